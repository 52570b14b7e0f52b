/*
 * Shows the targets the server offers for one material as a scrolling list, and tells the outcome
 * of a fight when the dialog is entered again. Entering sends request 620 for prop_id, so that id
 * has to be set beforehand; the answer builds the list or refills it. The rows share the rob list
 * held by Player: the list keeps just player ids, and each row looks its record up again by id
 * when it is filled. A tap on a row opens the fight, message 500 stores the result, and the next
 * onEnter turns it into a box.
 */
#include "views/paoding/RobMaterialLayer.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/requests/Alliance.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/paoding/PlayerListLayer.h"

namespace {

constexpr float kListHeight = 0.83f;
constexpr float kRowHeight = 0.15f;

Player& player() {
    return *Player::sharedPlayer();
}

// Null when the player is not on the current rob list. Use the pointer at once and don't keep it:
// it points at an element of a list that setRobList replaces.
const playerRecommend* targetOf(uint32_t playerId) {
    for (const playerRecommend& target : player().getRobList()) {
        if (target.playerId == playerId) return &target;
    }
    return nullptr;
}

// Takes the text id from rateWord, not the translated word, so it has to be asked before
// translation. "low" is green, "normal" blue, "larger" red, and what is left, "great", yellow.
engine::Color rateColour(std::string_view word) {
    if (word == "low") return {0, 255, 0, 255};
    if (word == "normal") return {0, 0, 255, 255};
    if (word == "larger") return {255, 0, 0, 255};
    return {255, 255, 0, 255};
}

}  // namespace

// ---- a player offered ----

engine::Ref<RobMaterialCell> RobMaterialCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RobMaterialCell>("RobMaterialCell.ccbi", parent, add);
}

void RobMaterialCell::parts(LayoutParts& parts) {
    parts.member("mMemberImage", mMemberImage);
    parts.member("mMemberName", mMemberName);
    parts.member("mMemberLevel", mMemberLevel);
    parts.member("mMemberPower", mMemberPower);
    parts.member("mMemberRate", mMemberRate);
    parts.member("mJob", mJob);
    parts.member("mOperateMenu", mOperateMenu);
    parts.member("mRobMenuItemImage", mRobMenuItemImage);
    parts.handler("onRobMenu", &RobMaterialCell::onRobMenu);
    parts.handler("onRob", &RobMaterialCell::onRob);
    parts.child<engine::ControlButton>("", {kMenuTag});
    parts.child("", {kRateChipTag});
}

void RobMaterialCell::set(uint32_t playerId) {
    mPlayerId = playerId;
    const playerRecommend* target = targetOf(playerId);
    // A player no longer on the list leaves the row as the layout made it; the id is already
    // stored by then.
    if (!target) return;
    if (mMemberImage) {
        const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(target->npcId);
        showPicture(*mMemberImage, BaseDataUtils::getNpcIconByGender(npc.gender));
    }
    if (mMemberName) mMemberName->setString(target->roleName);
    if (mMemberLevel) {
        mMemberLevel->setString(formatText(_("(Lv.%d)"), target->roleLevel));
        // The level follows the name on the same line, so the name's text must be set first for
        // its width to be right. A name at x 40 that is 90 wide puts the level at x 130.
        if (mMemberName)
            mMemberLevel->setPosition(mMemberName->position().x + mMemberName->contentSize().width,
                                      mMemberLevel->position().y);
    }
    if (mMemberPower) mMemberPower->setString(std::to_string(target->power));
    if (mJob) mJob->setVisible(target->jobFlag != 0);
    if (mMemberRate) {
        const std::string_view word = paoding::rateWord(target->robRate);
        mMemberRate->setString(_(word));
        mMemberRate->setColor(rateColour(word));
        // The two light colours, green and yellow, are the ones that need the chip; a refilled row
        // decides this anew from its current chance.
        if (engine::Node* chip = childByTag(kRateChipTag)) chip->setVisible(word == "low" || word == "great");
    }
    // Row buttons use -132, the list -131 and the dialog -130: the nearer to the finger, the lower
    // the number. A change to one of them has to keep that order.
    if (auto* button = childByTag<engine::ControlButton>(kMenuTag)) button->setTouchPriority(kTouchPriority);
    if (mOperateMenu) mOperateMenu->setTouchPriority(kTouchPriority);
}

// The material is read from prop_id at the moment of the tap, not when the row was filled. The
// fight gets the running scene as its parent, not this row, which a refill would remove.
void RobMaterialCell::onRobMenu(engine::Node*) {
    // No power check and no question: the fight starts at once.
    screens().open("fight", {.id = RobMaterialLayer::prop_id,
                             .value = mPlayerId,
                             .kind = paoding::kRobFightType,
                             .parent = engine::director().runningScene()});
}

void RobMaterialCell::onRob(engine::Node* sender) {
    onRobMenu(sender);
}

// ---- the list ----

engine::Ref<RobMaterialTableViewDelegate> RobMaterialTableViewDelegate::create() {
    auto list = engine::make<RobMaterialTableViewDelegate>();
    list->readList();
    const engine::Size window = engine::winSize();
    // A window 800 high gives a view of 664 and rows of 120, so about five and a half rows show at
    // once.
    const engine::Size view{window.width, kListHeight * window.height};
    list->setContentSize(view);
    // The callbacks hold a plain pointer, since the list itself owns the table through mTable; a
    // counted reference in them would keep both alive for good.
    list->mTable = makeList(*list, {.count = [list = list.get()] { return static_cast<int>(list->mEntries.size()); },
                                    .cellSize = {window.width, kRowHeight * window.height},
                                    .fill =
                                        [list = list.get()](engine::TableViewCell& cell, int row) {
                                            // A cell can come back for another row, so its former
                                            // content goes first; otherwise two members would lie
                                            // on top of each other.
                                            cell.removeAllChildren();
                                            if (auto member = RobMaterialCell::createSelf(&cell, true))
                                                member->set(list->mEntries[static_cast<size_t>(row)]);
                                        },
                                    .order = kTopDown,
                                    .touchPriority = kTouchPriority});
    list->mTable->setTableViewName("TABLEVIEWEXT_ROBMATERIAL_EVENT");
    list->mTable->setPageNum(static_cast<uint16_t>(list->mEntries.size()));
    return list;
}

// Copies ids only. Changed chances therefore show as soon as the rows are filled again, while
// added or removed targets need this read first.
void RobMaterialTableViewDelegate::readList() {
    mEntries.clear();
    for (const playerRecommend& target : player().getRobList()) mEntries.push_back(target.playerId);
}

// Call it after each change to Player's rob list; the table does not notice such a change by
// itself. The ids are read before the reload because the table's callbacks count and index them.
void RobMaterialTableViewDelegate::refill() {
    readList();
    if (!mTable) return;
    mTable->reload();
    mTable->setPageNum(static_cast<uint16_t>(mEntries.size()));
}

// ---- the dialog ----

uint32_t RobMaterialLayer::prop_id = 0;

engine::Ref<RobMaterialLayer> RobMaterialLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RobMaterialLayer>("RobMaterialLayer.ccbi", parent, add);
}

void RobMaterialLayer::parts(LayoutParts& parts) {
    parts.member("mTableViewLayer", mTableViewLayer);
    parts.member("mRateBtn", mRateBtn);
    parts.member("mEmptyLabel", mEmptyLabel);
    parts.member("mReturnMenu", mReturnMenu);
    parts.member("mRefreshBtn", mRefreshBtn);
    parts.handler("onReturnMenu", &RobMaterialLayer::onReturnMenu);
    parts.handler("onRefreshBtn", &RobMaterialLayer::onRefreshBtn);
    parts.handler("onRate", &RobMaterialLayer::onRate);
    parts.handler("onBackIn", &RobMaterialLayer::onBackIn);
    parts.child("", {kRaisedTag, kRaisedMarkTag});
    parts.child<engine::TouchNode>("", {kRaisedTag, kRateButtonTag});
}

void RobMaterialLayer::onLayoutLoaded() {
    // Hidden until an answer to 620 arrives without targets, so that waiting does not look like an
    // empty list.
    if (mEmptyLabel) mEmptyLabel->setVisible(false);
}

// Null until the first answer with targets has made the list; onBack620 uses that to choose
// between making and refilling.
RobMaterialTableViewDelegate* RobMaterialLayer::list() const {
    return mTableViewLayer ? mTableViewLayer->childByTag<RobMaterialTableViewDelegate>(kListTag) : nullptr;
}

void RobMaterialLayer::onEnter() {
    // The observers stand before the request below is sent, so its answer finds a handler.
    stage().observe(&RobMaterialLayer::onBack620, this);
    stage().observe(&RobMaterialLayer::onBack621, this);
    stage().observe(&RobMaterialLayer::onBack500, this);
    stage().modal(kTouchPriority, {});
    engine::Node* holder = childByTag(kRaisedTag);
    // The refresh button is bound by name, the rate button is found by tag inside its holder;
    // either may be absent from the layout and is then skipped.
    for (engine::TouchNode* node : {static_cast<engine::TouchNode*>(mRefreshBtn.get()),
                                    holder ? holder->childByTag<engine::TouchNode>(kRateButtonTag) : nullptr}) {
        if (!node) continue;
        node->setTouchPriority(kTouchPriority);
        // Weak, because the node may be gone by the time the stage is left and the default
        // priority is put back.
        stage().onLeave([node = engine::Weak<engine::TouchNode>(node)] {
            if (node) node->setTouchPriority(0);
        });
    }
    if (mReturnMenu) {
        mReturnMenu->setTouchPriority(kReturnPriority);
        stage().onLeave([menu = engine::Weak<engine::Menu>(mReturnMenu.get())] {
            if (menu) menu->setTouchPriority(0);
        });
    }
    CCmd620 request;
    request.propId = static_cast<int16_t>(prop_id);
    request.execute();
    // False on the first entry, as only onBack500 sets it. Once a fight has been reported,
    // entering again shows its box.
    if (mFought) addMessageBox();
}

void RobMaterialLayer::showRaised(bool raised) {
    if (mRateBtn) mRateBtn->setEnabled(!raised);
    // Holder and mark both carry tag 100, so the mark must be looked up within the holder, not
    // from the dialog.
    if (engine::Node* holder = childByTag(kRaisedTag)) {
        if (engine::Node* mark = holder->childByTag(kRaisedMarkTag)) mark->setVisible(raised);
    }
}

// The message only tells whether there are targets; the rows come from Player, whose rob list must
// already hold the new targets when this runs.
void RobMaterialLayer::onBack620(const SCmd620& message) {
    if (message.playerRecommendRow.empty()) {
        if (mEmptyLabel) mEmptyLabel->setVisible(true);
        return;
    }
    if (mEmptyLabel) mEmptyLabel->setVisible(false);
    if (RobMaterialTableViewDelegate* shown = list()) {
        shown->refill();
    } else if (mTableViewLayer) {
        mTableViewLayer->addChild(RobMaterialTableViewDelegate::create(), 0, kListTag);
    }
    // Any value but zero means the chance is already raised, which also locks the rate button.
    showRaised(message.useGoldFlag != 0);
}

void RobMaterialLayer::onBack621(const SCmd621& message) {
    showRaised(true);
    // Works on a copy, stores it back and then refills, since rows take their chance from Player.
    // A chance of 40 with 20 added becomes 60, so its word goes from "normal" to "larger" and its
    // colour from blue to red.
    auto targets = player().getRobList();
    for (playerRecommend& target : targets) target.robRate = static_cast<uint8_t>(target.robRate + message.robRateAdd);
    player().setRobList(targets);
    if (RobMaterialTableViewDelegate* shown = list()) shown->refill();
}

// Only stores the outcome; the box waits for onEnter.
void RobMaterialLayer::onBack500(const SCmd500& message) {
    mPrizes = message.fightPrize;
    mFought = true;
    mWon = message.winnerGroup == 1;
}

void RobMaterialLayer::addMessageBox() {
    // Tip 4 for a won fight that brought no prize at all, tip 3 with the material for any other won one.
    uint32_t tipId = 5;
    if (mWon) tipId = mPrizes.empty() ? 4 : 3;
    // A copy of the tip, as its text is rewritten below and the table's own text must keep its
    // placeholder.
    tables::baseTip tip = tables::BaseTip::sharedBaseTip().getBaseTipById(tipId);
    // The text for a lost fight is used as it stands; the other two get the material's name put
    // in.
    if (tipId != 5)
        tip.tipText = formatText(tip.tipText, tables::BaseProp::sharedBaseProp().getBasePropById(prop_id).name);
    // Made with the scene as parent but not added to it; the box is added to this dialog below, so
    // it goes away with it.
    auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), false);
    if (!box) return;
    box->initWithBaseTip(tip);
    if (tip.tipType != 0) box->run("out");
    addChild(box, kResultZ);
}

// Request 621 is sent only from the confirmation. Button, mark and chances stay as they are until
// onBack621 gets the answer.
void RobMaterialLayer::onRate(engine::Node*) {
    if (auto box = ::confirm(*this, kAskTip, {}, [] { CCmd621{}.execute(); })) box->setZOrder(kAskZ);
}

// The same request as on entering; its answer comes through onBack620 and refills the existing
// list.
void RobMaterialLayer::onRefreshBtn(engine::Node*) {
    CCmd620 request;
    request.propId = static_cast<int16_t>(prop_id);
    request.execute();
}

void RobMaterialLayer::onReturnMenu(engine::Node*) {
    // Removal may drop the last reference to the dialog, so nothing may touch its members after
    // this.
    removeFromParent();
}

void RobMaterialLayer::onBackIn(engine::Node*) {
    removeFromParent();
}
