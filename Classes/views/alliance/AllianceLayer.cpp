/*
 * Lets a player without an alliance found one or browse those recommended and apply. AllianceLayer
 * switches between a choice and a creation form; browsing sends CCmd537, and its reply opens
 * AllianceApplyLayer over the popup. That layer builds a table whose rows read the recommended and
 * applied lists stored on the player, so those lists must be filled before it opens. Applying
 * sends CCmd561, and the rows redraw themselves on its reply. Founding sends CCmd531, whose reply
 * closes the popup and changes the scene.
 */
#include "views/alliance/AllianceLayer.h"

#include <algorithm>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/SceneManager.h"

namespace {

// The choices menu, the logo menu and the popup's own menu all carry tag 1. They do not clash
// because each is looked up under a different parent.
constexpr int kChoicesMenuTag = 1;
constexpr int kLogoMenuTag = 1;
// The marks of the four logos: logo n has its mark at tag n + 10, so logos 1 to 4 use 11 to 14.
constexpr int kFirstMark = 11;
constexpr int kLastMark = 14;
constexpr int kLogoPictureTag = 100;
constexpr int kOwnMenuTag = 1;
// Above the 100 that onEnter gives the popup's own menu, so the list covers that menu's buttons.
constexpr int kListZ = 200;
constexpr int kAllianceScene = 202;
/// The mission step that asks the player to look at the alliance.
constexpr uint8_t kAcceptedMission = 2;
constexpr uint8_t kMenuStep = 6;
constexpr int32_t kAllianceMenu = 201;
constexpr engine::Scale9Sprite::Insets kNameInsets{8, 8, 8, 8};

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

engine::Size windowSize() {
    return engine::winSize();
}

}  // namespace

// A row.

engine::Ref<AllianceApplyCell> AllianceApplyCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceApplyCell>("AllianceApplyCell.ccbi", parent, add);
}

void AllianceApplyCell::parts(LayoutParts& parts) {
    parts.member("mAllianceName", mAllianceName);
    parts.member("mAllianceOwnerLevel", mAllianceOwnerLevel);
    parts.member("mAllianceOwnerName", mAllianceOwnerName);
    parts.member("mMemberNum", mMemberNum);
    parts.member("mApplyMenu", mApplyMenu);
    parts.member("mAllianceOwnerImage", mAllianceOwnerImage);
    parts.member("mApplied", mApplied);
    parts.handler("onApplyMenu", &AllianceApplyCell::onApplyMenu);
}

// Each row listens for itself, so one reply makes the rows on the stage check again whether they
// have been applied to.
void AllianceApplyCell::onEnter() {
    Screen::onEnter();
    stage().observe(&AllianceApplyCell::onBack561, this);
}

// Fills the row from the recommended list and remembers the index, so that onBack561 can fill it
// again. An index outside the current list leaves the row showing what it did before.
void AllianceApplyCell::set(int index) {
    mIndex = index;
    // Set before the range check, so the button has its priority even when the row has nothing new
    // to show.
    if (mApplyMenu) mApplyMenu->setTouchPriority(kMenuPriority);
    const auto& list = player().getAllianceRecommend();
    // The list is the one the popup opened with; a later reply may hold fewer alliances.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    const allianceRecommend& entry = list[static_cast<size_t>(index)];
    if (mAllianceName) mAllianceName->setString(entry.allianceName);
    if (mAllianceOwnerName) mAllianceOwnerName->setString(entry.ownerName);
    if (mAllianceOwnerImage) mAllianceOwnerImage->initWithFile(BaseDataUtils::getAllianceLogById(entry.allianceLogoId));
    if (mAllianceOwnerLevel) mAllianceOwnerLevel->setString(formatText("Lv.%d", entry.ownerLevel));
    if (mMemberNum) mMemberNum->setString(formatText("%d/%d", entry.memberNum, entry.memberMax));
    // The tag carries the alliance's id to onApplyMenu, so the application goes to the alliance
    // shown even if the list on the player has changed since.
    setTag(static_cast<int>(entry.allianceId));
    const auto& applied = player().getAllianceApplied();
    // The apply button and the applied mark exclude each other. With applied ids 7 and 12, the row
    // for 12 shows the mark and the row for 9 shows the button.
    const bool done = std::find(applied.begin(), applied.end(), entry.allianceId) != applied.end();
    if (mApplyMenu) mApplyMenu->setVisible(!done);
    if (mApplied) mApplied->setVisible(done);
}

// The button does not change here; it gives way to the mark when the reply arrives and the id is
// among those applied to.
void AllianceApplyCell::onApplyMenu(engine::Node*) {
    buttonSound();
    CCmd561 request;
    request.allianceId = static_cast<uint32_t>(tag());
    request.execute();
}

void AllianceApplyCell::onBack561(const SCmd561&) {
    set(mIndex);
}

// The list.

AllianceApplyTableViewDelegate::AllianceApplyTableViewDelegate() {
    // The ids are gathered in the constructor because init builds the table next, and the table's
    // row count comes from them.
    initTableViewData();
}

engine::Ref<AllianceApplyTableViewDelegate> AllianceApplyTableViewDelegate::create() {
    auto list = engine::make<AllianceApplyTableViewDelegate>();
    return list->init() ? list : nullptr;
}

bool AllianceApplyTableViewDelegate::init() {
    initTableView();
    return true;
}

// Copies the ids, so the number of rows stays that of the moment the list was made, even if a
// later reply changes the player's list.
void AllianceApplyTableViewDelegate::initTableViewData() {
    mIds.clear();
    for (const allianceRecommend& entry : player().getAllianceRecommend()) mIds.push_back(entry.allianceId);
}

void AllianceApplyTableViewDelegate::initTableView() {
    // A rebuild drops the old area first, and the table built on it, so two lists never lie on top
    // of each other.
    if (mArea) mArea->removeFromParent();
    const engine::Size window = windowSize();
    mArea = engine::make<engine::Node>();
    // Sizes follow the window: the area takes 0.63 of its height and a row 0.15, so about four
    // rows show at once. On a window 1000 high that is 630 against 150.
    mArea->setContentSize({window.width * 0.8f, window.height * 0.63f});
    addChild(mArea);
    mTable = makeList(*mArea, {.count = [this] { return static_cast<int>(mIds.size()); },
                               .cellSize = {window.width * 0.8f, window.height * 0.15f},
                               .fill =
                                   [](engine::TableViewCell& cell, int row) {
                                       // A reused cell keeps its row; its tag is the alliance's id.
                                       AllianceApplyCell* shown = nullptr;
                                       // The table hands back cells that scrolled out of view.
                                       // Looking for a row already inside keeps a second one from
                                       // being stacked on it; a new row is made only for a fresh
                                       // cell.
                                       for (const auto& child : cell.children())
                                           if (auto* found = dynamic_cast<AllianceApplyCell*>(child.get()))
                                               shown = found;
                                       if (!shown) shown = AllianceApplyCell::createSelf(&cell, true);
                                       if (shown) shown->set(row);
                                   },
                               .order = kTopDown});
    mTable->setTableViewName(kListName);
    mTable->setPageNum(static_cast<int>(mIds.size()));
}

// The list popup.

engine::Ref<AllianceApplyLayer> AllianceApplyLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceApplyLayer>("AllianceApplyLayer.ccbi", parent, add);
}

void AllianceApplyLayer::parts(LayoutParts& parts) {
    parts.member("mTableView", mTableView);
    parts.member("mCloseMenu", mCloseMenu);
    parts.member("mTip", mTip);
    parts.handler("onCloseMenu", &AllianceApplyLayer::onCloseMenu);
}

// The modal stage is set up before the list, whose table then gets the same touch priority in
// showList.
void AllianceApplyLayer::onEnter() {
    Screen::onEnter();
    stage().modal(kTouchPriority, {mCloseMenu});
    showList();
}

// Shows either the tip or the list. With nothing recommended the list is not built at all.
void AllianceApplyLayer::showList() {
    if (player().getAllianceRecommend().empty()) {
        if (mTip) mTip->setVisible(true);
        return;
    }
    if (mTip) mTip->setVisible(false);
    // Built once and kept, so entering the stage again reuses the list along with the ids it
    // copied.
    if (!mList) {
        mList = AllianceApplyTableViewDelegate::create();
        if (mList && mTableView) mTableView->addChild(mList);
    }
    if (mList && mList->getTableView()) mList->getTableView()->setTouchPriority(kTouchPriority);
}

void AllianceApplyLayer::onCloseMenu(engine::Node*) {
    buttonSound();
    removeFromParent();
}

// The popup.

engine::Ref<AllianceLayer> AllianceLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceLayer>("AllianceLayer.ccbi", parent, add);
}

void AllianceLayer::parts(LayoutParts& parts) {
    parts.member("mCreateAllianceNode", mCreateAllianceNode);
    parts.member("mCreateOrBrowseNode", mCreateOrBrowseNode);
    parts.member("mInputNode", mInputNode);
    parts.member("mCreateMenu", mCreateMenu);
    parts.handler("onBrowseMenu", &AllianceLayer::onBrowseMenu);
    parts.handler("onCancelMenu", &AllianceLayer::onCancelMenu);
    parts.handler("onCloseMenu", &AllianceLayer::onCloseMenu);
    parts.handler("onConfirmMenu", &AllianceLayer::onConfirmMenu);
    parts.handler("onCreatMenu", &AllianceLayer::onCreatMenu);
    parts.handler("onLogMenu", &AllianceLayer::onLogMenu);
}

// Stretches the pictures to the content scale, then checks whether a guided mission wants the
// alliance data.
void AllianceLayer::onLayoutLoaded() {
    const float sx = contentScaleFactors().width;
    const float sy = contentScaleFactors().height;
    if (mCreateMenu) {
        if (engine::Node* left = mCreateMenu->childByTag(1)) {
            left->setScaleX(sx);
            left->setScaleY(sy);
        }
        if (engine::Node* right = mCreateMenu->childByTag(2)) {
            // The negative factor mirrors the right half horizontally, so it faces the left one.
            right->setScaleX(-sx);
            right->setScaleY(sy);
        }
    }
    if (mCreateAllianceNode)
        if (engine::Node* picture = mCreateAllianceNode->childByTag(kLogoPictureTag)) {
            picture->setScaleX(sx);
            picture->setScaleY(sy);
        }
    // A guided mission that sends the player to the alliance asks for it.
    Player& p = player();
    const auto& missions = p.getPlayerMissionMap();
    const auto mission = missions.find(p.getMissionMainPlayerMissionIdSelected());
    // The selected mission may be missing from the map, and its entry must not be read then.
    if (mission == missions.end()) return;
    const auto& step =
        tables::BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(mission->second.missionId);
    // All three must hold: the mission is accepted, its step is of the menu kind, and the menu it
    // points to is the alliance's.
    if (mission->second.missionState == kAcceptedMission && step.stepType == kMenuStep &&
        step.targetId == kAllianceMenu)
        CCmd530{}.execute();
}

engine::Menu* AllianceLayer::choicesMenu() const {
    return mCreateOrBrowseNode ? mCreateOrBrowseNode->childByTag<engine::Menu>(kChoicesMenuTag) : nullptr;
}

// Null until onCreatMenu has run once, since the box is made there and not by the layout.
// onCreatMenu uses this to tell whether the box still has to be made.
engine::EditBox* AllianceLayer::nameBox() const {
    return mCreateAllianceNode ? mCreateAllianceNode->childByTag<engine::EditBox>(kNameTag) : nullptr;
}

// Listens for the replies to founding and browsing, raises the menus' touch priority and starts on
// the choice with the form hidden.
void AllianceLayer::onEnter() {
    Screen::onEnter();
    stage().observe(&AllianceLayer::onBack531, this);
    stage().observe(&AllianceLayer::onBack537, this);
    auto* own = childByTag<engine::Menu>(kOwnMenuTag);
    auto* logos = mCreateAllianceNode ? mCreateAllianceNode->childByTag<engine::Menu>(kLogoMenuTag) : nullptr;
    stage().modal(kTouchPriority, {});
    for (engine::Menu* menu : {own, logos, choicesMenu()}) {
        if (menu) menu->setTouchPriority(kMenuPriority);
    }
    if (mCreateOrBrowseNode) mCreateOrBrowseNode->setVisible(true);
    if (mCreateAllianceNode) mCreateAllianceNode->setVisible(false);
    if (own) own->setZOrder(100);
}

// Swaps the choice for the creation form.
void AllianceLayer::onCreatMenu(engine::Node*) {
    buttonSound();
    if (mCreateOrBrowseNode) mCreateOrBrowseNode->setVisible(false);
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/createrole.plist");
    if (mCreateAllianceNode) mCreateAllianceNode->setVisible(true);
    // The name box is made at the first opening only. Cancelling just hides the form, so a name
    // typed earlier is still there when it opens again.
    if (mCreateAllianceNode && !nameBox()) {
        auto box = engine::EditBox::create({100, 20}, engine::Scale9Sprite::create("createrole/name.png", kNameInsets));
        box->setReturnKey(engine::ReturnKey::Go);
        box->setMaxLength(kMaxName);
        box->setPlaceholder(" 请输入宗派名称 ");
        box->setFont("Helvetica", 10);
        // Takes its place from the layout's input node, but hangs on the form itself, where
        // nameBox looks for it.
        if (mInputNode) box->setPosition(mInputNode->position());
        box->setTouchPriority(kNameBoxPriority);
        mCreateAllianceNode->addChild(box, 0, kNameTag);
    }
    // The choices stay disabled while the form is open; onCancelMenu enables them again.
    if (engine::Menu* choices = choicesMenu()) choices->setEnabled(false);
    // The form opens on the first logo, picked as a tap on it would.
    engine::Menu* logos = mCreateAllianceNode ? mCreateAllianceNode->childByTag<engine::Menu>(kLogoMenuTag) : nullptr;
    // Each opening goes back to logo 1, even if another was picked before the form was cancelled.
    onLogMenu(logos ? logos->childByTag(1) : nullptr);
}

// Stores the logo for onConfirmMenu and leaves one mark visible: logo 3 shows mark 13 and hides
// 11, 12 and 14.
void AllianceLayer::chooseLogo(int logo) {
    mLogoId = logo;
    if (!mCreateAllianceNode) return;
    for (int mark = kFirstMark; mark <= kLastMark; ++mark) {
        if (engine::Node* node = mCreateAllianceNode->childByTag(mark)) node->setVisible(mark == logo + 10);
    }
}

// The tag of the tapped item is the logo's number. Without a sender the logo stays as it was.
void AllianceLayer::onLogMenu(engine::Node* sender) {
    buttonSound();
    if (sender) chooseLogo(sender->tag());
}

// Sends the typed name and the chosen logo. The form stays open meanwhile, and the popup closes
// only when onBack531 hears the reply.
void AllianceLayer::onConfirmMenu(engine::Node*) {
    buttonSound();
    CCmd531 request;
    if (engine::EditBox* box = nameBox()) request.allianceName = box->text();
    request.allianceLogoId = static_cast<uint8_t>(mLogoId);
    request.execute();
}

// Undoes what onCreatMenu switched: the choice is visible and enabled again. The name box remains
// in the hidden form.
void AllianceLayer::onCancelMenu(engine::Node*) {
    buttonSound();
    if (mCreateOrBrowseNode) mCreateOrBrowseNode->setVisible(true);
    if (mCreateAllianceNode) mCreateAllianceNode->setVisible(false);
    if (engine::Menu* choices = choicesMenu()) choices->setEnabled(true);
}

// Closes in two steps: from the form it goes back to the choice, and from the choice it removes
// the popup.
void AllianceLayer::onCloseMenu(engine::Node* sender) {
    buttonSound();
    if (mCreateOrBrowseNode && mCreateOrBrowseNode->isVisible()) {
        removeFromParent();
        return;
    }
    onCancelMenu(sender);
}

// Only asks for the list. The layer opens in onBack537, after the reply, because it copies the
// recommended alliances when it is built.
void AllianceLayer::onBrowseMenu(engine::Node*) {
    buttonSound();
    CCmd537{}.execute();
}

void AllianceLayer::onBack537(const SCmd537&) {
    // Created without being attached, so that it can be added with its own z order.
    if (auto list = AllianceApplyLayer::createSelf(this, false)) addChild(list, kListZ);
}

// The scene change comes from the shared manager and uses none of the popup's members, which may
// be gone once it has left its parent.
void AllianceLayer::onBack531(const SCmd531&) {
    removeFromParent();
    SceneManager::sharedSceneManager().runScene(kAllianceScene, true);
}
