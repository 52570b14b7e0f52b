/*
 * Shows the two daily battles with their hours and opens the way into the one that is running.
 * Both start as waiting with their buttons hidden; entering registers the observer, and once the
 * entry has finished a 720 request goes out. The answer is read from TeamWarData, and a started
 * battle gets its label recoloured and its button shown. From there the player goes on to the
 * dungeons, which replace this layer, or to the shop, which is added beside it.
 */
#include "views/teamwar/TeamWarChooseLayer.h"

#include "data/model/TeamWarData.h"
#include "data/tables/CommonTables.h"
#include "engine/actions/Actions.h"
#include "net/protocol/requests/War.h"
#include "services/text/Catalogue.h"
#include "views/teamwar/TeamWarLayer.h"
#include "views/teamwar/TeamWarShopLayer.h"

namespace {

constexpr engine::Color kWaiting{255, 0, 0};
constexpr engine::Color kDoing{0, 255, 0};

}  // namespace

// The reset comes before the layer is created, so the layer does not start from the battle of an
// earlier visit.
int TeamWarChooseLayer::test(engine::Node* parent) {
    TeamWarData::getIntance()->resetTeamWarData();
    createSelf(parent, true);
    return 0;
}

engine::Ref<TeamWarChooseLayer> TeamWarChooseLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarChooseLayer>("TeamWarChooseLayer.ccbi", parent, add, kZOrder);
}

void TeamWarChooseLayer::parts(LayoutParts& parts) {
    parts.member("mChoose1Button", mChoose1Button);
    parts.member("mChoose2Button", mChoose2Button);
    parts.member("mDesc1LabelTTF", mDesc1LabelTTF);
    parts.member("mDesc2LabelTTF", mDesc2LabelTTF);
    parts.member("mTime1LabelTTF", mTime1LabelTTF);
    parts.member("mTime2LabelTTF", mTime2LabelTTF);
    parts.member("mNode", mNode);
    parts.member("mMenu", mMenu);
    parts.handler("choose", &TeamWarChooseLayer::choose);
    parts.handler("shop", &TeamWarChooseLayer::shop);
}

void TeamWarChooseLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    const std::pair<uint32_t, std::pair<engine::Label*, engine::ControlButton*>> battles[] = {
        {2, {mTime2LabelTTF, mChoose2Button}}, {1, {mTime1LabelTTF, mChoose1Button}}};
    for (const auto& [id, nodes] : battles) {
        const tables::baseTeamBattle& row = tables::BaseTeamBattle::sharedBaseTeamBattle().getBaseTeamBattleById(id);
        if (engine::Label* time = nodes.first) {
            time->setString(row.startTime + " - " + row.endTime);
            time->setColor(kWaiting);
        }
        // A button stays hidden until onBack720 finds its battle running, so choose cannot be
        // tapped before then.
        if (engine::ControlButton* button = nodes.second) button->setVisible(false);
    }
}

void TeamWarChooseLayer::onEnter() {
    stage().modal(kTouchPriority, {mChoose1Button, mChoose2Button, mMenu}, kLeftPriority);
    mOutside.panel = this;
    // The outside listener sits one step ahead of the panel's own priority, and its panel is set
    // first so that it has a target when touches arrive.
    stage().touches(&mOutside, kTouchPriority - 1, false);
    stage().observe(&TeamWarChooseLayer::onBack720, this);
}

void TeamWarChooseLayer::onEnterFinished() {
    // The observer was registered in onEnter, so the reply to this request cannot be missed.
    CCmd720{}.execute();
}

bool TeamWarChooseLayer::touchedOutside(const engine::Touch& touch) {
    if (mNode && !mNode->worldBox().contains(touch.location))
        timers().once("close", 0, [this] {
            engine::Ref<TeamWarChooseLayer> keep(this);
            removeFromParent();
        });
    return false;
}

void TeamWarChooseLayer::onBack720(const SCmd720&) {
    const teamBattle& battle = TeamWarData::getIntance()->getTeamBattle();
    // Any time left before the start means the battle is still waiting, so the red hours and the
    // hidden button stay.
    if (battle.startTimeRest != 0) return;
    // An id other than 1 or 2 gives null for both the label and the button, so nothing is lit, yet
    // the commands below are still sent.
    engine::Label* time = battle.teamBattleId == 1   ? mTime1LabelTTF.get()
                          : battle.teamBattleId == 2 ? mTime2LabelTTF.get()
                                                     : nullptr;
    engine::ControlButton* button = battle.teamBattleId == 1   ? mChoose1Button.get()
                                    : battle.teamBattleId == 2 ? mChoose2Button.get()
                                                               : nullptr;
    if (time) {
        time->setString(_("teamWarDoing"));
        time->setColor(kDoing);
    }
    if (button) button->setVisible(true);
    // Each battle heard asks on the next frame, through an action of its own.
    runAction(engine::call([] { TeamWarData::getIntance()->sendCmds(); }));
}

void TeamWarChooseLayer::choose(engine::Node*) {
    // The reference keeps this layer alive through its own removal. The dungeon layer is created
    // first because parent() must be read while this layer is still attached.
    engine::Ref<TeamWarChooseLayer> keep(this);
    TeamWarLayer::createSelf(parent(), true);
    removeFromParent();
}

void TeamWarChooseLayer::shop(engine::Node*) {
    TeamWarShopLayer::createSelf(parent(), true);
}
