/*
 * Drives the main menu strip and the folding panel of function buttons. Once the layout is loaded,
 * the buttons get their frames or locks; on entering the stage, the menus take their touch
 * priority and the counts are put on the buttons. Opening and closing go through run, which tells
 * other screens before it plays the timeline, and onTimelineFinished does the work that needs the
 * panel fully open or closed. The stored open or closed setting links the toggle with the next
 * entry. Announcing a new function sets the target button first, then expands the panel and posts
 * where that button lies.
 */
#include "views/menu/MenuNode.h"

#include <algorithm>

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "views/common/DotNumSprite.h"
#include "views/common/GraySprite.h"
#include "views/common/GuilderNode.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/menu/MenuRules.h"

namespace {

// The frames and marks below are looked up in the loaded sheets first and as picture files second,
// by pictureSprite and greySprite.
constexpr char kLayout[] = "MenuNode.ccbi";
constexpr char kFrameSelected[] = "icon/menu_icon_s.png";
constexpr char kFrame[] = "icon/menu_icon.png";
constexpr char kLock[] = "icon/icon_lock.png";
constexpr char kBubble[] = "icon/bubble.png";
constexpr char kToggleOpen[] = "icon/side_menu_icon.png";
constexpr char kToggleClosed[] = "icon/side_menu_icon_s.png";
constexpr char kBattleDeclared[] = "icon/exclamation_mark_icion.png";
constexpr char kBattleOn[] = "icon/attack3.png";
constexpr uint8_t kLockedOpacity = 170;
constexpr float kBadgePlace = 0.8f;
constexpr float kLockPlace = 0.8f;
constexpr int kTotalZ = 100;
constexpr float kBattleMarkScale = 0.8f;
constexpr float kBattleMarkBob = 5;
/// The function buttons and the toggle are drawn a little smaller than the window's scale.
constexpr float kButtonScale = 0.9f;

// The timelines.
constexpr char kShow[] = "show";
constexpr char kHide[] = "hide";
constexpr char kExpand[] = "normal";
constexpr char kCollapse[] = "back";

constexpr int kWorkButton = 31;
constexpr uint16_t kWorkGuide = 33;
constexpr int kMapSection = 64;

Player& player() {
    return *Player::sharedPlayer();
}

void clickSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

/// A sprite of a sheet frame or, failing that, of a picture file.
engine::Ref<engine::Sprite> pictureSprite(std::string_view picture) {
    if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(picture)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    return engine::Sprite::create(picture);
}

engine::Ref<GraySprite> greySprite(std::string_view picture) {
    // The same order of lookup as for plain sprites. The result can lack a sprite frame, which
    // buildOtherMenu tests before it uses the picture.
    if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(picture)) {
        return GraySprite::createWithSpriteFrame(frame);
    }
    return GraySprite::create(picture);
}

/// A frame behind the picture, centred on it.
void putBehind(engine::Node* image, std::string_view picture, int zOrder) {
    if (!image) return;
    auto frame = pictureSprite(picture);
    frame->setAnchor({0.5f, 0.5f});
    // A child's position counts from its parent's lower left corner, so half the size is the
    // centre: 50 by 40 in a picture of 100 by 80. A negative order draws the frame behind the
    // picture.
    frame->setPosition({image->contentSize().width / 2, image->contentSize().height / 2});
    image->addChild(frame, zOrder);
}

/// A frame whose lower left corner meets the picture's: centred on its own size.
engine::Ref<engine::Sprite> frameOnItsOwnSize(std::string_view picture) {
    auto frame = pictureSprite(picture);
    frame->setAnchor({0.5f, 0.5f});
    frame->setPosition({frame->contentSize().width / 2, frame->contentSize().height / 2});
    return frame;
}

}  // namespace

engine::Ref<MenuNode> MenuNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MenuNode>(kLayout, parent, add);
}

void MenuNode::parts(LayoutParts& parts) {
    parts.member("mMainMenu", mMainMenu);
    parts.member("mOtherMenuMenu", mOtherMenu);
    parts.member("mActivityMenuItem", mActivityMenuItem);
    parts.member("mMainMenuItem", mMainMenuItem);
    parts.member("mMapMenuItem", mMapMenuItem);
    parts.member("mPackageMenuItem", mPackageMenuItem);
    parts.member("mOtherMenuItem", mOtherMenuItem);
    parts.member("mOtherMenuContainer", mOtherMenuContainer);
    parts.member("mTanChuangSprite", mTanChuangSprite);
    parts.member("mBgSprite", mBgSprite);
    parts.handler("doMenu", &MenuNode::doMenu);
    parts.handler("more", &MenuNode::more);
    parts.handler("showOver", &MenuNode::showOver);
    parts.handler("hideMenu", &MenuNode::hideMenu);
    for (const char* timeline : {kShow, kHide, kExpand, kCollapse}) parts.timeline(timeline);
}

void MenuNode::onLayoutLoaded() {
    // Runs before onEnter needs the result: checkCdNum writes its sum into the total badge that is
    // created here.
    buildOtherMenu();
}

void MenuNode::buildOtherMenu() {
    if (!mOtherMenu) return;
    // The opened functions are read once, so a function opened later does not change its button
    // here; onFinishMenuNode enables that one.
    const std::vector<uint16_t> opened = player().getPlayFuncRow();
    const std::vector<uint16_t> always = menus::alwaysAvailable(opened);
    for (const uint16_t id : menus::kLockableFunctions) {
        auto* button = mOtherMenu->childByTag<engine::MenuItemSprite>(id);
        if (!button) continue;
        if (!menus::isLocked(id, opened)) {
            putBehind(button->selectedImage(), kFrameSelected, -1);
            putBehind(button->normalImage(), kFrame, -2);
            continue;
        }
        // Locked: the function's picture in grey, in a faded frame, with a lock at the frame's corner.
        auto frame = frameOnItsOwnSize(kFrame);
        frame->setOpacity(kLockedOpacity);
        const auto& row = tables::BaseMenu::sharedBaseMenu().getBaseMenuById(id);
        auto grey = row.icon.empty() ? nullptr : greySprite(row.icon);
        // Covers both an empty icon name in the table and a picture that could not be found, so
        // that a locked button still shows something.
        if (!grey || !grey->spriteFrame()) {
            // A function the menu table does not draw keeps its own picture, greyed.
            grey = GraySprite::create();
            if (auto* normal = dynamic_cast<engine::Sprite*>(button->normalImage()))
                grey->setSpriteFrame(normal->spriteFrame());
        }
        // Grey picture, frame and lock share one lower left corner, so the lock is placed by the
        // frame's size: at 80 by 80 on a frame of 100 by 100. Order -1 puts the frame behind the
        // picture and order 0 the lock before it.
        const engine::Size frameSize = frame->contentSize();
        grey->addChild(frame, -1);
        auto lock = pictureSprite(kLock);
        lock->setPosition({frameSize.width * kLockPlace, frameSize.height * kLockPlace});
        grey->addChild(lock, 0);
        // The grey picture is shown only while the button is disabled, so the two calls belong
        // together. The normal image is left alone, ready for the unlocking.
        button->setDisabledImage(grey);
        button->setEnabled(false);
    }
    for (const uint16_t id : always) {
        auto* button = mOtherMenu->childByTag<engine::MenuItemSprite>(id);
        if (!button || !button->normalImage()) continue;
        // The button is handed the same image it already holds. This reference keeps the image
        // alive should the button let go of the old one first.
        engine::Ref<engine::Node> normal(button->normalImage());
        normal->addChild(frameOnItsOwnSize(kFrame), -1);
        button->setNormalImage(normal);
    }
    if (mOtherMenuItem) {
        // Created once with 0 and kept hidden. checkCdNum changes the number later, and the end of
        // the collapse decides whether it shows.
        mTotalBadge = DotNumSprite::create(0, kBubble);
        const engine::Size size = mOtherMenuItem->contentSize();
        mTotalBadge->setPosition({size.width * kBadgePlace, size.height * kBadgePlace});
        mOtherMenuItem->addChild(mTotalBadge, kTotalZ, kBadgeTag);
        mTotalBadge->setVisible(false);
    }
    // Scaling the buttons takes the frames and locks along, since those are attached inside the
    // button images and need no scale of their own.
    for (const auto& child : mOtherMenu->children()) fixContentScale(*child, kButtonScale);
    if (mOtherMenuItem) fixContentScale(*mOtherMenuItem, kButtonScale);
}

void MenuNode::holdPriorities() {
    // This is called on entering and again after each expansion. The flag lets only the first call
    // of a stay set up the holds, and leaving the stage clears it so that the next entry sets them
    // up anew.
    if (!mHoldingPriorities) {
        mHoldingPriorities = true;
        // Off the stage both menus rest at 0, whatever they had before.
        holdPriority(stage(), mMainMenu.get(), kTouchPriority, kRestingPriority);
        holdPriority(stage(), mOtherMenu.get(), kTouchPriority, kRestingPriority);
        stage().onLeave([this] { mHoldingPriorities = false; });
    }
    // Taken again each time, in case something else changed them meanwhile.
    for (engine::Menu* menu : {mMainMenu.get(), mOtherMenu.get()}) {
        if (menu) menu->setTouchPriority(kTouchPriority);
    }
}

void MenuNode::onEnter() {
    stage().observe("newFunctionOver", &MenuNode::newFunctionOver, this);
    stage().observe("FINISHMENUNODE", &MenuNode::onFinishMenuNode, this);
    stage().observe("OnlyShowMainMenu", [this] { onOnlyShowMainMenu(); });
    holdPriorities();
    checkCdNum();
}

void MenuNode::onEnterFinished() {
    // With no stored choice the default is true, so the menu starts out shown. The toggle in more
    // must use the same default, or its first tap would go the wrong way.
    run(engine::settings().getBool(kShowMenuKey, true) ? kShow : kHide);
}

engine::Vec2 MenuNode::markerPlace() const {
    if (engine::Node* button = mOtherMenu ? mOtherMenu->childByTag(mMarkerButton) : nullptr) {
        // A button's position is given in the space of its menu, so the menu does the conversion
        // and its present scale enters the result.
        return mOtherMenu->convertToWorldSpace(button->position());
    }
    // A function without a button of its own lands on the toggle, where the panel opens from.
    if (!mOtherMenuItem) return {};
    const engine::Size size = mOtherMenuItem->contentSize();
    return mOtherMenuItem->convertToWorldSpace({size.width / 2, size.height / 2});
}

void MenuNode::initMenu(int menuId) {
    auto* item = mMainMenu ? mMainMenu->childByTag<engine::MenuItemImage>(menuId) : nullptr;
    if (item) item->setNormalSpriteFrame(kToggleClosed);
}

// Puts the panel into its open state at once, without a timeline. The scale of 1 is also what more
// takes as the sign of an open panel.
void MenuNode::showOtherMenu() {
    if (mOtherMenuContainer) mOtherMenuContainer->setVisible(true);
    if (mOtherMenu) mOtherMenu->setScale(1.0);
    if (mTanChuangSprite) mTanChuangSprite->setScale(1.0);
}

void MenuNode::setToggleImage(std::string_view frame) {
    if (auto* toggle = mMainMenu ? mMainMenu->childByTag<engine::MenuItemImage>(kToggleTag) : nullptr) {
        toggle->setNormalSpriteFrame(frame);
    }
}

// Adds without clearing: the caller removes the child under the badge tag first, or two counts
// would lie on top of each other. On a button of 120 by 100 the badge sits at 96 by 80.
void MenuNode::addBadge(engine::Node& button, int count) {
    auto badge = DotNumSprite::create(count, kBubble);
    const engine::Size size = button.contentSize();
    badge->setPosition({size.width * kBadgePlace, size.height * kBadgePlace});
    button.addChild(badge, 0, kBadgeTag);
}

void MenuNode::checkCdNum() {
    if (!mOtherMenu) return;
    int total = 0;
    auto& counters = tables::BaseCdNum::sharedBaseCdNum();
    const std::vector<menus::CounterBadge> badges = menus::counterBadges(player());
    // Counter by counter, each clears its button and puts its own count there: of two that share a button, the
    // later one's count stays on it, and both go into the total.
    for (const uint8_t counter : menus::kBadgeCounters) {
        // The table names the button for each counter. A counter whose button is not on the panel
        // is left out of the total as well.
        const uint16_t tag = counters.getBaseCdNumById(counter).menuTag;
        engine::Node* button = mOtherMenu->childByTag(tag);
        if (!button) continue;
        button->removeChildByTag(kBadgeTag);
        const auto badge = std::ranges::find(badges, counter, &menus::CounterBadge::counter);
        // The old badge is gone by now, so a counter with nothing to report leaves its button
        // bare.
        if (badge == badges.end()) continue;
        addBadge(*button, badge->count);
        total += badge->count;
    }

    engine::Node* alliance = mOtherMenu->childByTag(menus::kAllianceFunction);
    // The alliance button counts only when the function is open and the player belongs to an
    // alliance; an id of 0 means none.
    if (alliance && player().isFuncOpened(menus::kAllianceFunction) && player().getPlayerRole().allianceId != 0) {
        alliance->removeChildByTag(kBadgeTag);
        alliance->removeChildByTag(kBattleMarkTag);
        const int waiting = menus::allianceBadge(player());
        if (waiting > 0) addBadge(*alliance, waiting);
        // The battle mark does not depend on the waiting count, so the button can carry a mark, a
        // badge, both or neither. Only the first battle in the list decides the picture.
        const auto& battles = AllianceWarData::getIntance()->getAllianceBattleRow();
        if (!battles.empty()) {
            auto mark = pictureSprite(battles.front().allianceBattleState == 1 ? kBattleDeclared : kBattleOn);
            const engine::Size size = alliance->contentSize();
            mark->setAnchor({0.5f, 0});
            // This comes to a fifth of the width: 20 on a button 100 wide. With the anchor at its
            // lower middle the mark stands at half height, left of the centre.
            mark->setPosition({size.width / 2 - 0.3f * size.width, size.height / 2});
            mark->setScale(kBattleMarkScale);
            // The two moves cancel out, 5 up and 5 down, so the mark returns to its place after
            // each round of 0.9 seconds and does not drift.
            mark->runAction(engine::forever(engine::sequence(
                {engine::moveBy(0.5f, {0, kBattleMarkBob}), engine::moveBy(0.4f, {0, -kBattleMarkBob})})));
            alliance->addChild(mark, 0, kBattleMarkTag);
        }
        total += waiting;
    }
    if (mTotalBadge) {
        // The number is stored while the badge is hidden; onTimelineFinished reads it at the end
        // of a collapse to decide whether to show it.
        mTotalBadge->setNum(total);
        mTotalBadge->setVisible(false);
    }
}

// The notification goes out before the timeline starts, so listeners hear of the change as it
// begins: 1 for expanding or showing, 0 for collapsing or hiding. Other names are played without
// one.
void MenuNode::run(std::string_view timeline) {
    if (timeline == kExpand) {
        if (mTotalBadge) mTotalBadge->setVisible(false);
        engine::post("HIDE_OTHER_NODE", 1);
    } else if (timeline == kShow) {
        engine::post("HIDE_OTHER_NODE", 1);
    } else if (timeline == kCollapse || timeline == kHide) {
        engine::post("HIDE_OTHER_NODE", 0);
    }
    // The class name is needed: a plain run here would call this method again without end.
    Screen::run(timeline);
    engine::logInfo("run animation :{}", timeline);
}

void MenuNode::more(engine::Node*) {
    clickSound();
    if (!mOtherMenu) return;
    if (engine::settings().getBool(kShowMenuKey, true)) {
        // The timeline plays only from a panel at rest, which is scale 1 when open and 0 when
        // closed. The setting is switched in either case, and onEnterFinished reads it at the next
        // entry.
        if (mOtherMenu->scaleX() == 1.0f) run(kCollapse);
        engine::settings().setBool(kShowMenuKey, false);
    } else {
        if (mOtherMenu->scaleX() == 0.0f) run(kExpand);
        engine::settings().setBool(kShowMenuKey, true);
    }
}

void MenuNode::onTimelineFinished(const std::string& name) {
    if (name == kExpand) {
        // The place is read only now because the panel is at its full scale; while it was still
        // growing, the button's place on the screen would not be the final one.
        engine::post("MenuNodeShowOver", markerPlace());
        setToggleImage(kToggleOpen);
        holdPriorities();
        checkCdNum();
        if (mTotalBadge) mTotalBadge->setVisible(false);
    } else if (name == kCollapse) {
        // With a total of 0 the badge stays hidden. From 1 upwards it stands for the counts on the
        // buttons that the closed panel now covers.
        if (mTotalBadge) mTotalBadge->setVisible(mTotalBadge->num() >= 1);
    }
}

void MenuNode::hideMenu(engine::Node*) {
    setToggleImage(kToggleClosed);
}

void MenuNode::showOver(engine::Node*) {
    engine::logInfo("enter showOver .... ");
    engine::logInfo("exit showOver .... ");
}

void MenuNode::doMenu(engine::Node* sender) {
    if (!sender) return;
    clickSound();
    const int tag = sender->tag();
    // Choosing a function closes the panel, except the alliance button for a player without an
    // alliance, which leaves it open.
    if (tag != menus::kAllianceFunction || player().getPlayerRole().allianceId != 0) run(kCollapse);
    // While the player's current function is this guide, the work button opens the guide's own
    // menu; otherwise the tapped button itself decides what is run.
    if (tag == kWorkButton && player().getFuncId() == kWorkGuide) {
        SceneManager::sharedSceneManager().runMenu(kWorkGuide);
    } else {
        SceneManager::sharedSceneManager().runMenuByEvent(sender);
    }
}

void MenuNode::newFunctionOver(int function) {
    engine::logInfo("enter newFunctionOver .... ");
    engine::logInfo("pSender:{}", function);
    if (function == kMapSection) {
        screens().runScene(kMapSection, true);
    } else {
        engine::logInfo("enter newFunctionOver if value != 64 ");
        // Where the icon lands is read once the panel is open.
        mMarkerButton = menus::buttonOfFunction(static_cast<uint16_t>(function));
        clickSound();
        run(kExpand);
    }
    engine::logInfo("exit newFunctionOver...");
}

void MenuNode::onFinishMenuNode(int function) {
    engine::logInfo("enter onFinishMenuNode .... ");
    auto* button =
        mOtherMenu ? mOtherMenu->childByTag<engine::MenuItemSprite>(menus::buttonOfFunction(function)) : nullptr;
    if (button) {
        // Enabling the button also replaces its grey disabled picture with the normal one, which
        // ends the lock set up in buildOtherMenu.
        button->setEnabled(true);
        button->setVisible(true);
        auto* normal = dynamic_cast<engine::Sprite*>(button->normalImage());
        engine::Node* scene = engine::director().runningScene();
        // The highlight copies the button's own picture, so it is left out when that image is no
        // sprite, has no frame, or no scene is running. The button has been unlocked by then
        // either way.
        if (normal && normal->spriteFrame() && scene) {
            auto spot = engine::Sprite::createWithSpriteFrame(normal->spriteFrame());
            const engine::Vec2 place = button->parent()->convertToWorldSpace(button->position());
            // The position names the anchor point, so the copy takes the button's anchor too and
            // lies over it. The place goes through world space because button and scene have
            // different parents.
            spot->setAnchor(button->anchor());
            spot->setPosition(scene->convertToNodeSpace(place));
            scene->addChild(GuilderLayer::create(spot));
        }
    }
    engine::logInfo("exit onFinishMenuNode .... ");
}

void MenuNode::onOnlyShowMainMenu() {
    engine::logInfo("enter OnlyShowMainMenu .... ");
    // Shows the strip without touching the stored setting, so the choice made with the toggle
    // still holds at the next entry.
    run(kShow);
}
