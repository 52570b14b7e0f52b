#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/files/Value.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/System.h"
#include "views/components/Screen.h"

class ServerListTableViewDelegate;

/// The login screen: the platform account, the chosen game server and the enter button that sends the game login.
/// The server's answer decides what follows: role creation, the arms choice or the home scene.
class LoginLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 3999;
    static constexpr int kZOrder = 1;
    static constexpr int kListAreaTag = 564;
    static constexpr int kPanelListTag = 1111;
    static constexpr uint16_t kShareNeverChosen = 10000;
    static constexpr float kScrollStep = 0.15f;
    static constexpr int kTouchPriority = 2;

    LoginLayer();

    static engine::Ref<LoginLayer> createSelf(engine::Node* parent, bool add);

    virtual uint8_t getAccountType() const { return mAccountType; }
    virtual void setAccountType(uint8_t type) { mAccountType = type; }
    virtual const std::string& getAccout() const { return mAccount; }
    virtual void setAccout(std::string account) { mAccount = std::move(account); }
    virtual const std::string& getSessionId() const { return mSessionId; }
    virtual void setSessionId(std::string session) { mSessionId = std::move(session); }
    virtual const std::string& getDeviceUUID() const { return mDeviceUuid; }
    virtual void setDeviceUUID(std::string uuid) { mDeviceUuid = std::move(uuid); }
    virtual uint16_t getPlatformShareId() const { return mPlatformShareId; }
    virtual void setPlatformShareId(uint16_t id) { mPlatformShareId = id; }

    engine::Node* serverPanel() const { return mServerPanel; }
    ServerListTableViewDelegate* serverList() const;

    // The layout's handlers.
    void serverList(engine::Node* sender);
    void clickUserName(engine::Node* sender);
    void login(engine::Node* sender);

    // What the layer hears while it is on the stage.
    void onServerList(const std::string& body);
    void onSelectServer(const gameServer* server);
    void onBackLoginSucessed(const engine::Value::Dictionary& login);
    void onAuthorizeSuccess(int platform);
    void onGetUserInfoSuccess(const std::string* name);
    void onGameAccoutFaile(uint16_t shareId);
    void active();
    void arms();
    void onBack190();

    /// The content of the layout's list node, the area of the server list.
    engine::Size listArea() const;

    /// The two copies of the hills behind the entry screens (tags 100 and 101), which scroll endlessly to the left;
    /// added at `zOrder`, behind the layer's own nodes at -1.
    static void addScrollingBackground(engine::Node& layer, int zOrder = -1);
    /// Moves them on by one step; runs every frame.
    static void scrollBackground(engine::Node& layer);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBackLogingUpdateOnce(const engine::Value::Dictionary& login);
    void openRoleCreation(bool arms);

    std::string mAccount;
    std::string mSessionId;
    std::string mDeviceUuid;
    uint8_t mAccountType = 0;
    uint16_t mPlatformShareId = kShareNeverChosen;
    engine::Value::Dictionary mPendingLogin;
    engine::Ref<engine::Node> mServerPanel;

    engine::Ref<engine::Sprite> mBgSprite;
    engine::Ref<engine::ControlButton> mServerButton;
    engine::Ref<engine::ControlButton> mUserNameButton;
    engine::Ref<engine::Label> mClickToChangeAccoutTipLabelTTF;
    engine::Ref<engine::Label> mClickToChangeServerTipLabelTTF;
    engine::Ref<engine::Label> mUserNameLabelTTF;
    engine::Ref<engine::Label> mServerNameLabelTTF;
    engine::Ref<engine::Label> mVersionLabelTTF;
    engine::Ref<engine::MenuItemSprite> mEnterGameMenuItem;
};
