// The home screen's one layer: the role's plaque, the purse, the notice icons, the mail badge and the newest
// world-chat line, and the hub that opens what its buttons and notices name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class CircleMenuNode;
class MessageBoxLayer;
class DotNumSprite;
class DynamicLabelTTF;
class MenuNode;
struct playerRoleName;
struct SCmd110;
struct SCmd112;
struct SCmd116;
struct SCmd120;
struct SCmd450;
struct SCmd522;
struct SCmd600;
struct SCmd610;

class MainLayer : public Screen<engine::Layer> {
public:
    /// Tags of what the layer opens on itself or on the running scene, so that a second tap finds the first.
    static constexpr int kChatWindowTag = 90001;
    static constexpr int kAllianceTag = 2000;
    static constexpr int kRoleInformationTag = 163;
    static constexpr int kMailListTag = 5656;
    static constexpr int kFriendsZ = 10;
    static constexpr int kRechargeTag = 123;
    static constexpr int kAssistantTag = 111222333;
    static constexpr int kNoticeMenuTag = 1;
    static constexpr int kCountTag = 100;
    static constexpr int kMailButtonTag = 100;
    static constexpr int kRingTag = 11;

    /// Set by the mail list when the player opens a mail, so that the next mail-list reply opens it.
    static inline bool mIsReadMail = false;

    static engine::Ref<MainLayer> createSelf(engine::Node* parent, bool add);

    // Buttons of the layout.
    void onAddEnergy(engine::Node* sender);
    void onAddMoney(engine::Node* sender);
    void onRoleInfo(engine::Node* sender);
    void onVip(engine::Node* sender);
    void onChatPanel(engine::Node* sender);
    void doMenu(engine::Node* sender);
    void doMenuMissionCub(engine::Node* sender);
    void onMailMenu(engine::Node* sender);
    // Controls that a layout may give: the buff panel runs by itself; the VIP control opens the VIP screen without
    // a sound; the message control opens the chat over the running scene.
    void buff(engine::Node*) {}
    void vip(engine::Node* sender);
    void message(engine::Node* sender);

    /// Rebuilds the notice icons and the unread-mail badge from the model.
    void checkMsg();
    /// The experience ring, the energy button and the VIP label.
    void energyChanged();
    /// Gold, silver and level from the model, at once.
    void resourceRefresh();
    /// The newest world-chat line and the new-message count.
    void chatMessage(int channel);

    /// The function ring, recomputed from the model.
    void initCircleMenu();
    /// The menu strip has opened (false) or closed (true): the ring folds or unfolds with it.
    void onHideOtherNode(bool flag);

    engine::Node* noticeMenu() const;
    engine::Node* mailButton() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack110(const SCmd110&) { energyChanged(); }
    void onBack112(const SCmd112&);
    void onBack116(const SCmd116&) { checkMsg(); }
    void onBack120(const SCmd120&);
    void onBack450(const SCmd450&) {
        initCircleMenu();
        checkMsg();
    }
    void onBack522(const SCmd522&);
    /// Flies the prize's silver, gold and props from the middle of the screen to where they are kept.
    void onBack600(const SCmd600&);
    /// One flying picture: from `from` to `to` after `delay`, then `landed`.
    void fly(std::string_view picture, engine::Vec2 from, engine::Vec2 to, float delay, std::function<void()> landed);
    /// The icon swells and the amount counts up to the model's.
    void refreshSilver();
    void refreshGold();
    void onBack610(const SCmd610&);
    void onNewMapSceneOpen(int mapId);
    void openNotice(uint16_t type);
    /// An invitation to the alliance's builder: confirming opens the alliance menu.
    void openAllianceInvitation(const std::string& text);
    /// A two-button box over the running scene whose confirmation opens the menu.
    engine::Ref<MessageBoxLayer> openMenuBox(int menuId);
    void updateNotifyMsg();
    void onBackNewMessage() { checkMsg(); }
    /// The menu panel shrinks the foot of the screen while it is up (1); anything else brings it back.
    void onMainNode(int shown);
    void addAssistant();
    void openPrivateChat(uint32_t playerId);
    /// A player picked on the town map: the private chat with them.
    void onChatWithPlayer(const playerRoleName& who);
    /// Hands the role's facts to the platform once after each pass through the login screen.
    void uploadRoleFacts();
    void setSilver(uint64_t silver);
    void showMailBadge();

    engine::Ref<engine::Label> mLevelBMFont;
    engine::Ref<engine::Label> mEnergyLabel;
    engine::Ref<DotNumSprite> mMsgCountSprite;
    engine::Ref<engine::Label> mQuickMsgLabelTTF;
    engine::Ref<DynamicLabelTTF> mMoneyLabel;
    engine::Ref<DynamicLabelTTF> mSilverLabel;
    engine::Ref<engine::Label> mYueliLabel;
    engine::Ref<engine::Label> mVipLevelLabelTTF;
    engine::Ref<engine::MenuItemImage> mEnergyMenuItemImage;
    engine::Ref<engine::MenuItemImage> mRoleMenuItemImage;
    engine::Ref<engine::MenuItemImage> mVipMenuItemImage;
    engine::Ref<engine::Sprite> mEnergyLineSprite;
    engine::Ref<engine::Label> mCountryNameBMFont;
    engine::Ref<engine::Node> mTopNode;
    engine::Ref<engine::Node> mLeftNode;
    engine::Ref<engine::Node> mBottomNode;
    engine::Ref<engine::Node> mRightNode;
    engine::Ref<engine::Node> mMsgMenuContainer;
    engine::Ref<engine::Sprite> mSilverIconSprite;
    engine::Ref<engine::Sprite> mGoldIconSprite;
    engine::Ref<engine::Sprite> mSecretShopperSprite;
    engine::Ref<engine::Menu> mBuilderMenu;
    engine::Ref<engine::Menu> mMsgMenu;
    engine::Ref<engine::Menu> mOtherMenu;
    /// The main-mission tracker and the buff panel, which run themselves.
    engine::Ref<engine::Node> mMissionTraceLayer;
    engine::Ref<engine::Node> mBuffNode;
    engine::Ref<MenuNode> mBottomMenu;
    engine::Ref<CircleMenuNode> mCircleMenuNode;
};
