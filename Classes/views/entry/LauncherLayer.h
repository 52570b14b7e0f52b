#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/files/Value.h"
#include "engine/network/Updater.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

/// The launcher's face: its status label tells how the version check and the resource update go. It asks the passport
/// service for the current version, then has the platform install a new package, downloads a resource update, or
/// loads the configuration and opens the login scene.
class LauncherLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1;
    /// The downloader's error codes.
    static constexpr int kErrorNetwork = 1;
    static constexpr int kErrorNoNewVersion = 2;
    static constexpr int kErrorUnpack = 3;
    static constexpr float kConnectTimeout = 3;

    static engine::Ref<LauncherLayer> createSelf(engine::Node* parent, bool add);

    void checkVersionRequest();
    void checkVersion(const engine::Value::Dictionary& result);
    void networkError();
    /// Starts the download that `checkVersion` prepared.
    void update();
    void commitUpdate();
    void cancleUpdate();

    // What the downloader tells.
    void onError(int code);
    void onProgress(int percent);
    void onSuccess();

    const std::string& getStoragePath() const { return mStoragePath; }
    const std::string& getVersionFileUrl() const { return mVersionFileUrl; }
    const std::string& getPackageUrl() const { return mPackageUrl; }
    /// The version that the downloaded files have: empty before the first update.
    static std::string getVersion();

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void setStatus(std::string_view text);
    void enterLogin();

    engine::Ref<engine::Label> mProcessLabelTTF;
    engine::Ref<engine::Sprite> mBgSprite;
    std::string mStoragePath;
    std::string mVersionFileUrl;
    std::string mPackageUrl;
    std::unique_ptr<engine::Updater> mDownloader;
    engine::Weak<engine::Node> mUpdateBox;
};
