/*
 * Fills and runs the popup for one day of the seven-day login prize. test picks the day from the
 * player's prize list and, when asked, loads the layer onto the running scene and calls initData,
 * which fills the texts, icons and claim button and ends by drawing the path between the day
 * buttons. A claim sends the day that initData stored, so initData has to run before the button is
 * used. When a SCmd411 arrives the popup removes itself and test decides afresh which day to open.
 */
#include "views/prizes/SevenDaysPrizeLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/requests/Activities.h"
#include "views/common/PropNode.h"
#include "views/prizes/PrizeRules.h"

namespace {

/// The path's segments are a point wide: the segment draw takes half that.
constexpr float kLineRadius = 0.5f;

// Grey leaves the switch instead of returning, so the last line serves grey as well as any value
// that has no case.
engine::Color colourOf(prizes::PathColour colour) {
    switch (colour) {
        case prizes::PathColour::Orange:
            return {255, 127, 0, 127};
        case prizes::PathColour::Yellow:
            return {255, 255, 0, 255};
        case prizes::PathColour::Grey:
            break;
    }
    return {127, 127, 127, 255};
}

}  // namespace

engine::Ref<SevenDaysPrizeLayer> SevenDaysPrizeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SevenDaysPrizeLayer>("SevenDaysPrizeLayer.ccbi", parent, add);
}

void SevenDaysPrizeLayer::parts(LayoutParts& parts) {
    parts.member("mPropNode1", mPropNode1);
    parts.member("mPropNode2", mPropNode2);
    parts.member("mPropNode3", mPropNode3);
    parts.member("mStarDescLabelTTF", mStarDescLabelTTF);
    parts.member("mStarNameLabelTTF", mStarNameLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mPrizeMenuItem", mPrizeMenuItem);
    parts.member("mLineNode", mLineNode);
    parts.handler("click", &SevenDaysPrizeLayer::click);
    parts.handler("close", &SevenDaysPrizeLayer::close);
    parts.handler("getPrize", &SevenDaysPrizeLayer::getPrize);
}

void SevenDaysPrizeLayer::onEnter() {
    stage().modal(kTouchPriority, {mMenu.get()});
    stage().observe(&SevenDaysPrizeLayer::onBack411, this);
}

// The day comes back whether or not a popup opened: with no running scene, or when the load fails,
// the result is the same number. A non-zero result therefore does not prove that a popup is up.
int SevenDaysPrizeLayer::test(bool show) {
    const int day = prizes::sevenDayToShow(Player::sharedPlayer()->getSevenPrize());
    if (day == 0 || !show) return day;
    engine::Node* scene = engine::director().runningScene();
    if (!scene) return day;
    if (auto popup = createSelf(scene, true)) popup->initData(day);
    return day;
}

void SevenDaysPrizeLayer::initData(int day) {
    mDay = day;
    const auto& days = Player::sharedPlayer()->getSevenPrize();
    const Json::Value& all = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(kActivityId).params;
    // The activity's params are an object keyed by the day as text, so day 3 is looked up as "3".
    // A missing day gives the null value, and the name and description then come out empty.
    const std::string key = std::to_string(day);
    const Json::Value& entry = all.isObject() && all.isMember(key) ? all[key] : Json::Value::nullSingleton();
    // Within a day's array, index 0 holds the prizes, 1 the name and 2 the description. The null
    // singleton outlives the call, so a reference to it can be returned for an index past the end.
    auto element = [&entry](Json::ArrayIndex index) -> const Json::Value& {
        return entry.isArray() && index < entry.size() ? entry[index] : Json::Value::nullSingleton();
    };
    if (mStarNameLabelTTF) mStarNameLabelTTF->setString(element(1).isString() ? element(1).asString() : "");
    if (mStarDescLabelTTF) mStarDescLabelTTF->setString(element(2).isString() ? element(2).asString() : "");

    // Three icons: a day with more prizes shows the first three; one with fewer leaves the rest as they stand.
    const std::vector<prizes::PrizeEntry> prizeList = prizes::prizeEntries(element(0), true);
    PropNode* icons[] = {mPropNode1, mPropNode2, mPropNode3};
    for (int place = 0; place < kIcons && place < static_cast<int>(prizeList.size()); ++place) {
        PropNode* icon = icons[place];
        if (!icon) continue;
        const prizes::PrizeEntry& prize = prizeList[place];
        // A negative count is raised to 0 before the cast; -1 would otherwise become 4294967295.
        const auto count = static_cast<uint32_t>(std::max<int64_t>(prize.count, 0));
        if (prize.letter.empty())
            icon->initData(prize.propId, count);
        else
            icon->initData(prize.letter, count);
    }

    const bool claimable = prizes::sevenDayState(days, day) == 1;
    if (mPrizeMenuItem) mPrizeMenuItem->setVisible(claimable);
    if (engine::Node* holder = childByTag(kIconsTag))
        if (engine::Node* mark = holder->childByTag(kNothingMarkTag)) mark->setVisible(!claimable);
    drawPath();
}

// Rebuilds the path from nothing, so filling the layer again does not stack new segments on old
// ones. Day buttons are found in the menu by a tag equal to the day.
void SevenDaysPrizeLayer::drawPath() {
    if (!mLineNode) return;
    mLineNode->removeAllChildren();
    mPath = engine::make<engine::DrawNode>();
    const auto& days = Player::sharedPlayer()->getSevenPrize();
    auto button = [this](int day) { return mMenu ? mMenu->childByTag(day) : nullptr; };
    for (const activityPrize& entry : days) {
        // State 2 disables that day's button; nothing in this method enables one again.
        if (entry.prizeState != 2) continue;
        if (auto* item = dynamic_cast<engine::MenuItem*>(button(entry.prizeId))) item->setEnabled(false);
    }
    const auto colours = prizes::sevenDayPath(prizes::sevenDayProgress(days));
    // The whole path in grey first, then the orange step to come, the half-clear orange letting the grey through,
    // then the yellow days behind.
    using prizes::PathColour;
    for (const PathColour colour : {PathColour::Grey, PathColour::Orange, PathColour::Yellow}) {
        // Seven days make six segments: segment `day` joins `day` to `day + 1` and takes
        // `colours[day - 1]`, so day 1 reads index 0 and day 6 reads index 5.
        for (int day = 1; day < kDays; ++day) {
            if (colour != PathColour::Grey && colours[day - 1] != colour) continue;
            engine::Node* from = button(day);
            engine::Node* to = button(day + 1);
            // A button found here also proves that mMenu is set, since the lookup gives null
            // without it; the conversions below rely on that.
            if (!from || !to) continue;
            // The buttons sit in the menu, the line node beside it: both in the layer's space.
            const engine::Vec2 a = mLineNode->convertToNodeSpace(mMenu->convertToWorldSpace(from->position()));
            const engine::Vec2 b = mLineNode->convertToNodeSpace(mMenu->convertToWorldSpace(to->position()));
            mPath->drawSegment(a, b, kLineRadius, colourOf(colour));
        }
    }
    mLineNode->addChild(mPath);
}

void SevenDaysPrizeLayer::close(engine::Node*) {
    removeFromParent();
}

void SevenDaysPrizeLayer::getPrize(engine::Node*) {
    CCmd418 claim;
    claim.activityId = kActivityId;
    claim.id = static_cast<uint32_t>(mDay);
    claim.execute();
}

// test is static and reads no member, so it can follow removeFromParent, which may release this
// layer. The message is not read: the next day comes from the player's model, and day 0 opens
// nothing.
void SevenDaysPrizeLayer::onBack411(const SCmd411&) {
    removeFromParent();
    test(true);
}
