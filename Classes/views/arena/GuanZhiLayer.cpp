/*
 * Compares the player's official rank with the one above it and asks the server for the promotion.
 * Texts and button state are worked out afresh from the Player model and the honor table, so
 * nothing shown is kept as separate state. A press only sends the request; the popup is filled
 * again when the reply reaches onBack111, which also starts the promotion effect. Closing the
 * popup posts an event for whoever listens. A separate single-rank node sends the same request
 * from its own button.
 */
#include "views/arena/GuanZhiLayer.h"

#include "data/model/Player.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "net/protocol/requests/Account.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/arena/ArenaRules.h"
#include "views/common/PrizeLayer.h"
#include "views/components/SceneManager.h"

namespace {

// A blank that overwrites the label's former text once the requirement is met.
constexpr char kNothingMissing[] = " ";
constexpr char kClosedEvent[] = "CLOSEGUANZHI";
constexpr char kNoticesEvent[] = "UPDATE_NOTIFY_MSG";

struct Ranks {
    tables::baseHonor current;
    tables::baseHonor next;
    // Relies on the table handing back the top row again when asked for the id above it, as
    // playerRanks does.
    bool top() const { return current.honorId == next.honorId; }
};

/// The player's rank and the one above it; at the top both are the top rank.
Ranks playerRanks() {
    auto& honors = tables::BaseHonor::sharedBaseHonor();
    const uint32_t rank = Player::sharedPlayer()->getPlayerRole().honorId;
    return {honors.getBaseHonorById(rank), honors.getBaseHonorById(rank + 1)};
}

/// "12" at the top rank, else "12 → 15".
std::string comparison(const Ranks& ranks, int64_t now, int64_t next) {
    if (ranks.top()) return std::to_string(now);
    return formatText("%d %s %d", now, _("right_arrow"), next);
}

/// The comparison of one member of the two ranks' object columns.
std::string comparison(const Ranks& ranks, const Json::Value& now, const Json::Value& next, const char* name) {
    // Reads the same member name from both objects, so the two numbers in the line always describe
    // the same quantity.
    return comparison(ranks, tables::jsonWholeMember(now, name), tables::jsonWholeMember(next, name));
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// The comparison.

engine::Ref<GuanZhiUpNode> GuanZhiUpNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GuanZhiUpNode>("GuanZhiUpNode.ccbi", parent, add);
}

void GuanZhiUpNode::parts(LayoutParts& parts) {
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mShengWangLabelTTF", mShengWangLabelTTF);
    parts.member("mShengWangLessLabelTTF", mShengWangLessLabelTTF);
    parts.member("mLevelLabelTTF", mLevelLabelTTF);
    parts.member("mLevelLessLabelTTF", mLevelLessLabelTTF);
    parts.member("mYueLiLabelTTF", mYueLiLabelTTF);
    parts.member("mYinLiangLabelTTF", mYinLiangLabelTTF);
    parts.member("mFangYuLabelTTF", mFangYuLabelTTF);
    parts.member("mGongJiLabelTTF", mGongJiLabelTTF);
    parts.member("mShengMingLabelTTF", mShengMingLabelTTF);
    parts.member("mNextNameLabelTTF", mNextNameLabelTTF);
    parts.member("mNextShengMingLabelTTF", mNextShengMingLabelTTF);
    parts.member("mNextFangYuLabelTTF", mNextFangYuLabelTTF);
    parts.member("mNextGongJiLabelTTF", mNextGongJiLabelTTF);
    parts.member("mNextYinLiangLabelTTF", mNextYinLiangLabelTTF);
    parts.member("mNextYueLiLabelTTF", mNextYueLiLabelTTF);
}

// Reads the model and the table on each call, so it can be run again after a promotion. At the top
// rank the requirements shown are those of the top rank itself, because next and current are then
// the same row.
void GuanZhiUpNode::initData() {
    Player& player = *Player::sharedPlayer();
    const uint32_t prestige = player.getPlayerResource().prestige;
    const uint32_t level = player.getPlayerRole().roleLevel;
    const Ranks ranks = playerRanks();
    const auto needPrestige = static_cast<uint32_t>(ranks.next.needPrestige);
    const auto needLevel = static_cast<uint32_t>(ranks.next.needLevel);

    // The catalogue's texts are templates that the checked formatter fills: a translation holds no conversion that
    // could read what was not passed.
    setText(mShengWangLabelTTF, std::to_string(needPrestige));
    // The test comes before the subtraction because both values are unsigned: 500 needed with 320
    // owned shows 180 missing, while 500 with 600 would wrap to a huge number.
    setText(mShengWangLessLabelTTF,
            needPrestige > prestige ? formatText(_("(otherNeed%d)"), needPrestige - prestige) : kNothingMissing);
    setText(mLevelLabelTTF, std::to_string(needLevel));
    // Unlike the prestige line, this one shows the level the player has, not the difference: 30
    // needed at level 27 passes 27 to the text.
    setText(mLevelLessLabelTTF, needLevel > level ? formatText(_("(curLevel%d)"), level) : kNothingMissing);

    if (ranks.top()) {
        setText(mNameLabelTTF, formatText("%s (%s)", ranks.current.honorName, _("topHonor")));
    } else {
        setText(mNameLabelTTF, formatText("%s %s %s", ranks.current.honorName, _("right_arrow"), ranks.next.honorName));
    }
    const Json::Value& salaryNow = ranks.current.json5;
    const Json::Value& salaryNext = ranks.next.json5;
    setText(mYueLiLabelTTF, comparison(ranks, salaryNow, salaryNext, "y"));
    setText(mYinLiangLabelTTF, comparison(ranks, salaryNow, salaryNext, "m"));

    // Only a rank whose additions are an array has none to show; an object without its member "1" adds nothing.
    const bool shown = !ranks.current.json4.isArray();
    const Json::Value& now = tables::jsonMember(ranks.current.json4, "1");
    const Json::Value& next = tables::jsonMember(ranks.next.json4, "1");
    const std::pair<engine::Label*, const char*> lines[] = {
        {mFangYuLabelTTF, "defence"}, {mGongJiLabelTTF, "attack"}, {mShengMingLabelTTF, "hp"}};
    // Visibility is set in both directions, so a line hidden for one rank comes back when initData
    // runs for a rank that has additions.
    for (const auto& [label, name] : lines) {
        if (!label) continue;
        label->setVisible(shown);
        if (shown) label->setString(comparison(ranks, now, next, name));
    }
}

// The popup.

engine::Ref<GuanZhiLayer> GuanZhiLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GuanZhiLayer>("GuanZhiLayer.ccbi", parent, add);
}

void GuanZhiLayer::parts(LayoutParts& parts) {
    parts.member("mGuanZhiUpNode", mGuanZhiUpNode);
    parts.member("mMenu", mMenu);
    parts.handler("close", &GuanZhiLayer::close);
    parts.handler("jinSheng", &GuanZhiLayer::jinSheng);
}

// The first fill happens here, after the base class has done its own step; onEnter deals only with
// touch and the reply.
void GuanZhiLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    refresh();
}

void GuanZhiLayer::refresh() {
    if (mGuanZhiUpNode) mGuanZhiUpNode->initData();
    testPromotion();
}

void GuanZhiLayer::onEnter() {
    // The steps taken on leaving run last first: the menu's priority 0 is set after the modal hold gives back the
    // priority it found.
    stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
        if (menu) menu->setTouchPriority(0);
    });
    // Without this subscription a promotion would leave the old rank, requirements and button
    // state on the screen.
    stage().observe(&GuanZhiLayer::onBack111, this);
    stage().modal(kTouchPriority, {mMenu.get()});
}

// Null when the layout bound no menu or the menu has no item with that tag, so callers test the
// result.
engine::MenuItem* GuanZhiLayer::promoteButton() const {
    return mMenu ? mMenu->childByTag<engine::MenuItem>(kPromoteItemTag) : nullptr;
}

void GuanZhiLayer::testPromotion() {
    engine::MenuItem* button = promoteButton();
    if (!button) return;
    Player& player = *Player::sharedPlayer();
    const Ranks ranks = playerRanks();
    // At the top rank both ids are equal, which disables the button however much prestige the
    // player has.
    button->setEnabled(arena::canPromote(ranks.current, ranks.next, player.getPlayerResource().prestige,
                                         player.getPlayerRole().roleLevel));
}

void GuanZhiLayer::jinSheng(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Neither the texts nor the button change here; that waits for the reply.
    CCmd111{}.execute();
}

// Takes nothing from the message itself: the new rank is read from the Player model, which must
// therefore be up to date before this handler runs.
void GuanZhiLayer::onBack111(const SCmd111&) {
    if (mGuanZhiUpNode) mGuanZhiUpNode->initData();
    dv::runUpGuanZhiSprite();
    testPromotion();
    const engine::MenuItem* button = promoteButton();
    // This reads the state testPromotion has just set, so it must stay after that call. The
    // notices event goes out only when no further promotion is possible for now and the home scene
    // is on top; if the player can rise again at once, it is held back.
    if (button && !button->isEnabled() && SceneManager::sharedSceneManager().topScene() == scene_id::kHome)
        engine::post(kNoticesEvent);
}

void GuanZhiLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The parent may hold the last reference to the popup, so what follows the removal uses no
    // member, only a constant of this file.
    removeFromParent();
    engine::post(kClosedEvent);
}

// One rank.

engine::Ref<GuanZhiNode> GuanZhiNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GuanZhiNode>("GuanZhiNode.ccbi", parent, add);
}

void GuanZhiNode::parts(LayoutParts& parts) {
    parts.member("mUpButton", mUpButton);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mShengWangLabelTTF", mShengWangLabelTTF);
    parts.member("mYueLiLabelTTF", mYueLiLabelTTF);
    parts.member("mYinLiangLabelTTF", mYinLiangLabelTTF);
    parts.member("mFangYuAddLabelTTF", mFangYuAddLabelTTF);
    parts.member("mGongJiAddLabelTTF", mGongJiAddLabelTTF);
    parts.member("mShengMingAddLabelTTF", mShengMingAddLabelTTF);
    parts.handler("up", &GuanZhiNode::up);
}

void GuanZhiNode::onEnter() {
    if (!mUpButton) return;
    // The button passes through three touch priorities: this one while the node enters,
    // kReadyPriority once entering has finished, and 0 when it leaves.
    mUpButton->setTouchPriority(kEnterPriority);
    stage().onLeave([button = engine::Weak<engine::ControlButton>(mUpButton)] {
        if (button) button->setTouchPriority(0);
    });
}

void GuanZhiNode::onEnterFinished() {
    // Has to come after onEnter, whose value it replaces; the step registered there for leaving
    // still resets the button to 0.
    if (mUpButton) mUpButton->setTouchPriority(kReadyPriority);
}

void GuanZhiNode::up(engine::Node*) {
    // Sends the same request as the popup's jinSheng and changes nothing in this node.
    CCmd111{}.execute();
}
