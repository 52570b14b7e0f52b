/*
 * Plans repeated sweeps of the selected section, sends the request and shows the gains, on two
 * faces of a card that turns. Loading works out what one sweep yields, and onEnterFinished adds
 * the stepper. A change of the stepper goes through checkFightTimes, which copies its value into
 * mTimes, to setTimes, which redraws the forecast. startBat sends that count, and onBack600 fills
 * the result face and turns to it; continuebat turns back. Whichever face shows, its menu must
 * also hold the touch priority, so a turn and a priority swap belong together.
 */
#include "views/map/FightBatNormalLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/Navigation.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/MapFight.h"

namespace {

constexpr engine::Color kNameColour{255, 174, 89, 255};
constexpr engine::Color kAmountColour{0, 255, 0, 255};
constexpr float kListFont = 10;
constexpr float kAmountX = 70;

// Takes y by reference and leaves it at the top of the next line: with labels 12 high, calls draw
// at 0, -17 and -34. An empty amount adds the name alone.
void addLine(engine::Node& list, float& y, const std::string& name, const std::string& amount) {
    auto label = engine::Label::create(name, "Helvetica-Bold", kListFont);
    label->setColor(kNameColour);
    label->setAnchor({0, 1});
    label->setPosition(0, y);
    list.addChild(label);
    if (!amount.empty()) {
        auto value = engine::Label::create(amount, "Helvetica", kListFont);
        value->setColor(kAmountColour);
        value->setAnchor({0, 1});
        value->setPosition(kAmountX, y);
        list.addChild(value);
    }
    y -= label->contentSize().height + 5;
}

}  // namespace

// ---- a line of the plan ----

engine::Ref<FightBatPrizeNode> FightBatPrizeNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FightBatPrizeNode>("FightBatPrizeNode.ccbi", parent, add);
}

void FightBatPrizeNode::parts(LayoutParts& parts) {
    parts.member("mLabelTTF1", mLabelTTF1);
    parts.member("mLabelTTF2", mLabelTTF2);
    parts.member("mIconSprite", mIconSprite);
}

void FightBatPrizeNode::initData(uint64_t now, uint64_t gained, const std::string& icon, bool levelUp) {
    if (mLabelTTF1) mLabelTTF1->setString(std::to_string(now));
    if (mLabelTTF2) mLabelTTF2->setString(std::to_string(gained));
    if (mIconSprite) mIconSprite->initWithSpriteFrameName(icon);
    // Set on each call rather than only switched on, so lowering the number of sweeps takes the
    // mark away again.
    if (engine::Node* mark = childByTag(kLevelUpTag)) mark->setVisible(levelUp);
    // Undoes the hiding done in onLayoutLoaded: a line appears once it has figures to show.
    setVisible(true);
}

// ---- the dialog ----

engine::Ref<FightBatNormalLayer> FightBatNormalLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FightBatNormalLayer>("FightBatNormalLayer.ccbi", parent, add, kZOrder);
}

void FightBatNormalLayer::parts(LayoutParts& parts) {
    parts.member("mMenu1", mMenu1);
    parts.member("mMenu2", mMenu2);
    parts.member("mTiLi1LabelTTF", mTiLi1LabelTTF);
    parts.member("mTiLi2LabelTTF", mTiLi2LabelTTF);
    parts.member("mMissionDayLabelTTF", mMissionDayLabelTTF);
    parts.member("mFightTimesLabelTTF", mFightTimesLabelTTF);
    parts.handler("close", &FightBatNormalLayer::close);
    parts.handler("continuebat", &FightBatNormalLayer::continuebat);
    parts.handler("startBat", &FightBatNormalLayer::startBat);
}

// Walks from the plan face through its child 1 to line n and gives null at the first gap, which is
// why callers test the result.
FightBatPrizeNode* FightBatNormalLayer::prizeNode(int n) const {
    engine::Node* plan = childByTag(kPlanTag);
    engine::Node* prizes = plan ? plan->childByTag(1) : nullptr;
    return prizes ? prizes->childByTag<FightBatPrizeNode>(n) : nullptr;
}

void FightBatNormalLayer::onLayoutLoaded() {
    if (engine::Node* plan = childByTag(kPlanTag)) plan->setVisible(true);
    if (engine::Node* result = childByTag(kResultTag)) result->setVisible(false);
    for (int n = 1; n <= 3; ++n) {
        if (FightBatPrizeNode* node = prizeNode(n)) node->setVisible(false);
    }
    // The dialog is given no section, so the right one must be selected in Player before the
    // dialog is created.
    const uint16_t section = Player::sharedPlayer()->getSectionIdSelected();
    mPerSweep = maprules::perSweep(
        tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(section),
        [](uint16_t npcId) { return tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId).prize; },
        tables::BaseMap::sharedBaseMap().getBaseMapById(section).json13);
    // Has to follow the perSweep result, which setTimes multiplies. It gives the plan a first
    // forecast for one sweep before the stepper exists.
    setTimes(1);
}

void FightBatNormalLayer::onEnter() {
    stage().modal(kTouchPriority, {});
    for (engine::Menu* menu : {mMenu1.get(), mMenu2.get()}) {
        if (!menu) continue;
        // Each menu gets its own priority while the dialog is up and goes back to 0 on leaving.
        // The callback holds the menu weakly, since the menu may be gone by the time it runs.
        menu->setTouchPriority(kMenuPriority);
        stage().onLeave([menu = engine::Weak<engine::Menu>(menu)] {
            if (menu) menu->setTouchPriority(0);
        });
    }
    stage().observe(&FightBatNormalLayer::onBack590, this);
    stage().observe(&FightBatNormalLayer::onBack600, this);
    stage().observe(&FightBatNormalLayer::onBack120, this);
    stage().observe(&FightBatNormalLayer::onBack112, this);
}

// Looks the mission up afresh in Player each time, so the line follows progress that arrives while
// the dialog is open.
std::optional<maprules::Progress> FightBatNormalLayer::missionHere() const {
    Player& player = *Player::sharedPlayer();
    return maprules::missionOnSection(player.getPlayerCurMissionDay(), player.getMissionAllianceId(),
                                      player.getPlayerMissionAllianceMap(), player.getSectionIdSelected());
}

// The two counts have different jobs: progress.done decides whether the mission is finished, while
// done is the number printed. With 2 of 5 done and 3 sweeps planned the text reads 5/5 and not yet
// the finished wording, since those sweeps have not been fought.
std::string FightBatNormalLayer::missionText(const maprules::Progress& progress, int done) const {
    const std::string name = _(progress.alliance ? "missionAlliance" : "missionDay");
    if (progress.done < progress.need) return fmt::format("{}:({}/{})", name, done, progress.need);
    return fmt::format("({}{})", name, _("RenWuWanCheng"));
}

void FightBatNormalLayer::onEnterFinished() {
    const int energy = Player::sharedPlayer()->getPlayerEnergy();
    mStepper = DVControlStepper::create();
    if (mStepper) {
        // The upper bound is at least 2, so that the range stays valid with little energy: at 0
        // the bounds would otherwise be 1 to 0, and at 1 they would collapse to a single value.
        mStepper->setBounds(1, std::max(energy, 2));
        mStepper->setRate(1, energy);
        mStepper->addHandler(engine::ControlEvent::ValueChanged,
                             [this](engine::Node* sender) { valueChanged(sender); });
        // The label serves as a placeholder: the stepper takes its parent and position, and the
        // label is hidden beneath it.
        if (mFightTimesLabelTTF && mFightTimesLabelTTF->parent()) {
            mStepper->setPosition(mFightTimesLabelTTF->position());
            mFightTimesLabelTTF->parent()->addChild(mStepper);
            mFightTimesLabelTTF->setVisible(false);
        }
        // Shares the priority that onEnter gave the menus, so the stepper is treated like the
        // dialog's other controls.
        mStepper->setTouchPriority(kMenuPriority);
    }
    // The daily mission proposes its remaining sweeps first, then the alliance mission, which keeps the line.
    Player& player = *Player::sharedPlayer();
    const std::vector<maprules::Progress> missions =
        maprules::missionsOnSection(player.getPlayerCurMissionDay(), player.getMissionAllianceId(),
                                    player.getPlayerMissionAllianceMap(), player.getSectionIdSelected());
    for (const maprules::Progress& progress : missions) {
        if (!mMissionDayLabelTTF) break;
        mMissionDayLabelTTF->setVisible(true);
        // Signed arithmetic matters here: 5 done of 3 needed gives -2, and a finished mission then
        // proposes nothing.
        const int remaining = int{progress.need} - int{progress.done};
        if (remaining > 0) {
            mTimes = remaining;
            setTimes(remaining);
            if (mStepper) mStepper->setValue(remaining, false);
        }
        mMissionDayLabelTTF->setString(missionText(progress, progress.done));
    }
    // Hiding the line is also a signal: setTimes and onBack590 leave the mission text alone while
    // the label is invisible.
    if (missions.empty() && mMissionDayLabelTTF) mMissionDayLabelTTF->setVisible(false);
    // Reads the count back from the stepper, so mTimes ends as the value it really holds rather
    // than the mission's proposal. It also writes the energy lines for the first time.
    checkFightTimes(true);
}

// Redraws the forecast for a given count without touching mTimes or the stepper, so it can be
// called before either is set up.
void FightBatNormalLayer::setTimes(int times) {
    Player& player = *Player::sharedPlayer();
    const playerResource& purse = player.getPlayerResource();
    const uint16_t roleLevel = player.getPlayerRole().roleLevel;
    // Before the role arrives there is no level, and no mark to reach.
    const int64_t mark = roleLevel == 0
                             ? INT64_MAX
                             : tables::BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(roleLevel).levelExp;
    // Clamped before the cast, because a negative count turned unsigned would become an enormous
    // forecast.
    const uint64_t count = static_cast<uint64_t>(std::max(times, 0));
    const uint64_t exp = count * mPerSweep.exp;
    // The level mark compares present experience plus the gain with the level's threshold. With
    // 900 held, 30 per sweep and a threshold of 1000, 3 sweeps reach 990 and show no mark, while 4
    // reach 1020 and do.
    if (FightBatPrizeNode* node = prizeNode(1)) {
        node->initData(purse.exp, exp, BaseDataUtils::getIconNameByLetter("e"),
                       static_cast<int64_t>(purse.exp + exp) >= mark);
    }
    if (FightBatPrizeNode* node = prizeNode(2)) {
        node->initData(purse.silver, count * mPerSweep.silver, BaseDataUtils::getIconNameByLetter("m"), false);
    }
    if (FightBatPrizeNode* node = prizeNode(3)) {
        node->initData(purse.yueli, count * mPerSweep.yueli, BaseDataUtils::getIconNameByLetter("y"), false);
    }
    if (mMissionDayLabelTTF && mMissionDayLabelTTF->isVisible()) {
        const auto progress = missionHere();
        // Shows the progress as it would stand after the planned sweeps, and goes blank when no
        // mission is found for the section any more.
        mMissionDayLabelTTF->setString(progress ? missionText(*progress, progress->done + times) : std::string());
    }
}

void FightBatNormalLayer::checkFightTimes(bool) {
    // The stepper is the source of the count. Without one the count is 0, which also disables the
    // start item below.
    mTimes = mStepper ? static_cast<int>(mStepper->value()) : 0;
    if (mMenu1) {
        if (auto* start = mMenu1->childByTag<engine::MenuItem>(kStartTag)) start->setEnabled(mTimes > 0);
    }
    const int energy = Player::sharedPlayer()->getPlayerEnergy();
    if (mTiLi1LabelTTF) mTiLi1LabelTTF->setString(std::to_string(energy));
    // One sweep is counted as one energy: 30 energy and 4 sweeps leave 26.
    if (mTiLi2LabelTTF) mTiLi2LabelTTF->setString(std::to_string(energy - mTimes));
    setTimes(mTimes);
}

void FightBatNormalLayer::valueChanged(engine::Node*) {
    checkFightTimes(true);
}

void FightBatNormalLayer::startBat(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd371 request;
    request.mapId = Player::sharedPlayer()->getSectionIdSelected();
    // mTimes is kept from going below 0 before it is narrowed, as a negative value would wrap to a
    // large number of sweeps.
    request.times = static_cast<uint16_t>(std::max(mTimes, 0));
    request.sellFlag = mSellFlag;
    // Only sends. The card does not turn here but in onBack600, so the plan stays in view until
    // the result is there.
    request.execute();
}

void FightBatNormalLayer::flip(engine::Node* in, engine::Node* out) {
    // A turn that comes while the last one runs (an answer arriving as the player turns back) replaces it, from the
    // faces' full width: a turn measures the width it starts from, and a half-turned face would stay narrow.
    for (engine::Node* face : {in, out}) {
        if (!face) continue;
        face->stopAllActions();
        face->setScaleX(1);
    }
    // The incoming face waits the 0.5 seconds the outgoing one takes to turn edge-on and hide, so
    // the faces follow each other and the whole turn lasts a second. Changing one duration means
    // changing the delay too.
    if (in) {
        in->runAction(engine::sequence({engine::delay(0.5f), engine::show(),
                                        engine::eased(engine::cardFlip(0.5f, 270, 90), engine::easing::inOut(2))}));
    }
    if (out) {
        out->runAction(
            engine::sequence({engine::eased(engine::cardFlip(0.5f, 0, 90), engine::easing::inOut(2)), engine::hide()}));
    }
}

void FightBatNormalLayer::onBack600(const SCmd600& message) {
    // The shown face's menu takes the dialog's own priority: set after the dialog's handler, it is asked first. The
    // hidden face's menu rests behind the handler, which swallows its taps.
    if (mMenu1) mMenu1->setTouchPriority(0);
    if (mMenu2) mMenu2->setTouchPriority(kTouchPriority);
    engine::Node* result = childByTag(kResultTag);
    engine::Node* resources = result ? result->childByTag(1) : nullptr;
    engine::Node* props = result ? result->childByTag(2) : nullptr;
    if (resources) {
        // The same dialog can run several sweeps, so the lines of the previous result are removed
        // before new ones are added.
        resources->removeAllChildren();
        std::map<std::string, uint32_t> amounts;
        Player::proUsefulResourceInfo(message.prizeRow.resourceInfo, amounts);
        float y = 0;
        // The map is ordered by key, so the lines come out in key order whatever order the message
        // used.
        for (const auto& [key, amount] : amounts) addLine(*resources, y, _(key), fmt::format("+{}", amount));
    }
    if (props) {
        props->removeAllChildren();
        float y = 0;
        // An empty prize list still gets one line saying so, with no amount beside it.
        if (message.prizeRow.propInfoRow.empty()) addLine(*props, y, _("notGetProps"), "");
        for (const propInfo& prop : message.prizeRow.propInfoRow) {
            const std::string name = tables::BaseProp::sharedBaseProp().getBasePropById(prop.propId).name;
            addLine(*props, y, fmt::format(" {} ", name), fmt::format("* {}", prop.propNum));
        }
    }
    // Turned after both lists are filled, so the face already carries its new content when it
    // comes into view.
    flip(result, childByTag(kPlanTag));
    mapfight::moveGuide(4);
}

void FightBatNormalLayer::continuebat(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    timers().once("flipBack", 0.1f, [this] {
        // The first argument is the face coming in, so the plan returns and the result leaves. The
        // stepper is not reset, and the previous count is offered again.
        flip(childByTag(kPlanTag), childByTag(kResultTag));
        // The reverse of the swap in onBack600: the plan's menu goes ahead again and the result's
        // falls behind.
        if (mMenu1) mMenu1->setTouchPriority(kTouchPriority);
        if (mMenu2) mMenu2->setTouchPriority(0);
    });
}

void FightBatNormalLayer::close(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Three ways out. With more than one scene on the stack, the top scene is popped and the
    // dialog goes with it. In a lone scene, a sender tagged 2 removes just the dialog. Another
    // sender, or none, shrinks it away, moves the guide to step 5 and runs the home scene.
    if (engine::director().sceneStack().size() > 1) {
        SceneManager::sharedSceneManager().popTopScene();
    } else if (sender && sender->tag() == 2) {
        removeFromParent();
    } else {
        runAction(engine::sequence({engine::scaleTo(0.2f, 0.1f), engine::removeSelf()}));
        mapfight::moveGuide(5);
        screens().runScene(kHomeSceneId, true);
    }
}

void FightBatNormalLayer::onBack120(const SCmd120&) {
    // The stepper learns the new energy before the recount, because checkFightTimes takes the
    // count from it.
    if (mStepper) mStepper->setRate(1, Player::sharedPlayer()->getPlayerResource().energy);
    checkFightTimes(false);
}

void FightBatNormalLayer::onBack590(const SCmd590&) {
    if (!mMissionDayLabelTTF || !mMissionDayLabelTTF->isVisible()) return;
    const playerMissionDay& daily = Player::sharedPlayer()->getPlayerCurMissionDay();
    if (daily.missionProcessRow.empty()) return;
    const missionProcess& first = daily.missionProcessRow.front();
    // Built from the first daily process, with false marking it as not the alliance's. The planned
    // sweeps are added to the printed number: 2 done and 3 planned print 5.
    mMissionDayLabelTTF->setString(
        missionText({false, first.processNum, first.processNumNeed}, first.processNum + mTimes));
}

void FightBatNormalLayer::onBack112(const SCmd112&) {
    Player::postLevelUp(1);
}
