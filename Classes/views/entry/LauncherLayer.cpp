/*
 * Takes the player from start to login through a version check. checkVersionRequest asks the
 * platform, whose answer comes back as a notice to checkVersion; that has a package installed,
 * prepares a download or goes on to the login. A finished download asks for the version again, so
 * the login is reached through a new answer and not directly. The downloader is made in
 * checkVersion, started by update() and dropped when the layer leaves the stage.
 */
#include "views/entry/LauncherLayer.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "net/Dispatch.h"
#include "platform/Device.h"
#include "platform/PlatformIntergration.h"
#include "services/config/GameConfig.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/Tips.h"
#include "views/entry/DictionaryText.h"

namespace {

constexpr char kLayout[] = "LauncherLayer.ccbi";
constexpr char kRecheckVersion[] = "recheckVersionRequest";
constexpr char kVersionQuery[] = "?ctl=ApiApp&met=returnVersion&version=";
constexpr char kVersionKey[] = "current-version-code";
constexpr int kStateUpdate = 1;
constexpr int kStateInstall = 2;
constexpr company_type kOwnBuild = 1;

// Gives 0 for text that is empty, not numeric or out of range, since stoi throws for these. 0 is
// neither of the states above, so an answer without a usable state leads to the login.
int number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

engine::Ref<LauncherLayer> LauncherLayer::createSelf(engine::Node* parent, bool add) {
    auto layer = loadScreen<LauncherLayer>(kLayout, parent, add);
    if (layer) layer->setTag(kTag);
    return layer;
}

void LauncherLayer::parts(LayoutParts& parts) {
    parts.member("mProcessLabelTTF", mProcessLabelTTF);
    parts.member("mBgSprite", mBgSprite);
}

void LauncherLayer::onEnter() {
    stage().observe(platform_notice::kVersionCheckResult,
                    [this](const engine::Value::Dictionary& result) { checkVersion(result); });
    stage().observe(net::kNetworkError, [this] { networkError(); });
    stage().observe(kRecheckVersion, [this] { checkVersionRequest(); });
    // A failed check is simply asked again, just as on the "recheckVersionRequest" notice.
    stage().observe(platform_notice::kVersionCheckFailure, [this] { checkVersionRequest(); });
    // The notice comes for other message boxes too, so the pressed box is compared with the update
    // question; only refusing that one ends the game.
    stage().observe(kCancelMessage, [this](const MessageBoxPressed& pressed) {
        if (mUpdateBox && pressed.box.get() == mUpdateBox.get()) cancleUpdate();
    });
    // The downloader goes with the layer: a download under way is given up and tells nothing more.
    stage().onLeave([this] { mDownloader.reset(); });
}

void LauncherLayer::onEnterFinished() {
    Screen::onEnterFinished();
    checkVersionRequest();
}

std::string LauncherLayer::getVersion() {
    return engine::settings().getString(kVersionKey);
}

void LauncherLayer::checkVersionRequest() {
    mStoragePath = engine::fileUtils().writablePath();
    // The error_code overloads report a failure here instead of throwing, and the version check is
    // sent either way.
    std::error_code error;
    if (!std::filesystem::is_directory(mStoragePath, error)) {
        std::filesystem::create_directories(mStoragePath, error);
        std::filesystem::permissions(mStoragePath, std::filesystem::perms::all, error);
    }
    PlatformIntergration::getInstance()->versionCheck(getVersion());
}

void LauncherLayer::checkVersion(const engine::Value::Dictionary& result) {
    const int state = number(dictionaryText(result, "state"));
    if (state == kStateInstall) {
        setStatus("need install latest version!");
        if (PlatformIntergration::getInstance()->getPlatformType() == kOwnBuild) {
            mPackageUrl = dictionaryText(result, "zip_url");
            Device::getInstance()->updatePackage(mPackageUrl);
            return;
        }
    }
    // Besides the state 0, an install state on a platform type other than kOwnBuild gets here and
    // goes on to the login.
    if (state != kStateUpdate) return enterLogin();

    const std::string current = dictionaryText(result, "current_version");
    mPackageUrl = dictionaryText(result, "zip_url");
    // The version offered closes the query: for "1.2" the address ends in "version=1.2".
    mVersionFileUrl = dictionaryText(result, "passport") + kVersionQuery + current;
    engine::UpdateSource source{.versionUrl = mVersionFileUrl,
                                .packageUrl = mPackageUrl,
                                .target = mStoragePath,
                                .packageVersion = std::string(passport::kPackageVersion),
                                .connectTimeout = kConnectTimeout};
    // Must be in place before update() or the question below, as both paths start this object. A
    // later answer replaces it.
    mDownloader = std::make_unique<engine::Updater>(engine::settings(), std::move(source));
    // On wifi the download starts at once; on another connection the player is asked first, with
    // the new version's number.
    if (Device::getInstance()->netState() == "wifi") return update();
    auto box = ::confirm(*this, Tip::kNewVersion, {current}, [this] { commitUpdate(); });
    // Kept so that the cancel notice can be matched to this question.
    mUpdateBox = box.get();
}

void LauncherLayer::update() {
    // Empty until checkVersion has prepared a download, and again once the layer has left the
    // stage.
    if (!mDownloader) return;
    mDownloader->start([this](int percent) { onProgress(percent); },
                       [this](engine::UpdateResult result) {
                           switch (result) {
                               case engine::UpdateResult::kUpdated:
                                   return onSuccess();
                               case engine::UpdateResult::kUpToDate:
                                   return onError(kErrorNoNewVersion);
                               case engine::UpdateResult::kNetworkFailed:
                                   return onError(kErrorNetwork);
                               case engine::UpdateResult::kUnpackFailed:
                                   return onError(kErrorUnpack);
                           }
                       });
}

void LauncherLayer::commitUpdate() {
    // Takes the question off the screen before the download begins to report its progress.
    engine::post(kRemoveMessageBox);
    update();
}

void LauncherLayer::cancleUpdate() {
    // Refusing the update ends the game; it does not go on to the login with the old files.
    engine::director().end();
}

void LauncherLayer::networkError() {
    setStatus(_("network error! check up the network please"));
}

void LauncherLayer::onError(int code) {
    if (code == kErrorNoNewVersion) {
        // This text is soon replaced, as the login follows at once; it stays only if the
        // configuration can't be loaded and its own message takes over.
        setStatus("no new version");
        enterLogin();
    } else if (code == kErrorNetwork) {
        setStatus("network error");
    }
}

void LauncherLayer::onProgress(int percent) {
    // The doubled sign prints one percent sign: 42 gives "downloading 42%".
    setStatus(formatText("downloading %d%%", percent));
}

void LauncherLayer::onSuccess() {
    setStatus("download ok");
    // Files looked up before the update may now be found at the update's places.
    engine::FileUtils& files = engine::fileUtils();
    files.setSearchPaths(files.searchPaths());
    // Sends the version stored in the settings once more; the new answer decides whether to update
    // further or enter the login.
    checkVersionRequest();
}

void LauncherLayer::enterLogin() {
    // A configuration that can't be read leaves the player here with the reason, rather than on a half-loaded game.
    try {
        GameConfig::sharedGameConfig().load();
    } catch (const std::invalid_argument& error) {
        engine::logWarning("LauncherLayer configuration: {}", error.what());
        setStatus(formatText(_("config load failed: %s"), error.what()));
        return;
    }
    SceneManager::sharedSceneManager().runScene(scene_id::kLogin, true);
}

void LauncherLayer::setStatus(std::string_view text) {
    // The layout may lack the label; the launcher then works on without showing its status.
    if (mProcessLabelTTF) mProcessLabelTTF->setString(text);
}
