// The alliance war played by several players at once: the leaders of two alliances fight one war to its end, a
// member who keeps to the home screen follows it through the war notice, a member hears of the war his own leader
// began, and a player replays the rounds from the fight reports.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "devserver/features/Features.h"
#include "devserver/state/Alliances.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/War.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/TimeUtils.h"
#include "tests/journeys/Journey.h"
#include "views/alliance/AllianceScene.h"
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"
#include "views/alliancewar/AllianceWarCampsLayer.h"
#include "views/alliancewar/AllianceWarFightInfoLayer.h"
#include "views/alliancewar/AllianceWarHoldLayer.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/alliancewar/AllianceWarMsgsTipLayer.h"
#include "views/alliancewar/AllianceWarScoreRankLayer.h"
#include "views/common/NotifyMenu.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/SceneManager.h"

namespace test {
namespace {

constexpr int kAllianceMenu = 201;
constexpr uint32_t kWarBuilding = 2;
constexpr int kWarBadge = 2020;
/// The veterans' alliance, whose leader is the first veteran; 铜雀台, which a second veteran is made to lead; and
/// 卧龙岗, led by a made-up leader who answers a challenge by himself.
constexpr uint32_t kVeterans = devserver::kVeteranAlliance;
constexpr uint32_t kTongque = 3;
constexpr uint32_t kWolong = 2;
constexpr int kCampCard = 1;
constexpr int kOtherCampCard = 2;

using Frames = std::vector<std::pair<int16_t, std::string>>;

class AllianceWarTogetherJourney : public Journey {
protected:
    AllianceWarTogetherJourney() {
        // Small steps: an answer after 5 s, the start 10 s later, a round every 3 s, at most 40 rounds.
        server.inspect([](devserver::World& world) {
            world.allianceWarRules() = {
                .answerAfter = 5, .startAfter = 10, .protectFor = 30, .roundEvery = 3, .rounds = 40, .clearAfter = 600};
            world.account("veteran1", 0);  // the veterans' leader, made first
        });
    }
    ~AllianceWarTogetherJourney() override {
        AllianceWarData::getIntance()->resetAllianceWarData();
        AllianceWarData::getIntance()->resetAllianceWarScoreData();
        AllianceWarMsgsTipLayer::shown().clear();
        EnterHelper::resetEnterArgsMap();
    }

    devserver::AllianceWarRules rules() {
        devserver::AllianceWarRules rules;
        server.inspect([&](devserver::World& world) { rules = world.allianceWarRules(); });
        return rules;
    }
    /// Moves the server clock on by `seconds` and lets what fell due happen.
    void pass(int64_t seconds) {
        server.clock().advance(seconds);
        server.tick();
    }

    /// Puts `account` into alliance `allianceId`, as its leader when `lead`.
    void join(const std::string& account, uint32_t allianceId, bool lead) {
        server.inspect([&](devserver::World& world) {
            devserver::Account& player =
                world.byName(account) ? *world.byName(account) : world.account(account, server.clock().now());
            player.role->role.allianceId = allianceId;
            if (lead) world.alliance(allianceId)->info.ownerId = player.playerId;
        });
    }
    std::string roleNameOf(const std::string& account) {
        std::string name;
        server.inspect([&](devserver::World& world) { name = world.byName(account)->role->role.roleName; });
        return name;
    }
    std::string allianceNameOf(uint32_t allianceId) {
        std::string name;
        server.inspect([&](devserver::World& world) { name = world.alliance(allianceId)->info.allianceName; });
        return name;
    }
    devserver::AllianceWar war() {
        devserver::AllianceWar found;
        server.inspect([&](devserver::World& world) {
            if (!world.allianceWars().empty()) found = world.allianceWars().begin()->second;
        });
        return found;
    }
    uint16_t durabilityOf(uint32_t owner, uint8_t doorId) {
        for (const allianceBattleDoor& door : war().doors)
            if (door.allianceId == owner && door.doorId == doorId) return door.doorDurability;
        return 0;
    }
    uint32_t warScoreOf(uint32_t playerId) {
        const auto members = war().members;
        const auto found = members.find(playerId);
        return found == members.end() ? 0 : found->second.score;
    }

    /// Everything the server has told `peer` since the last look.
    static Frames drain(const RawClient& peer) {
        Frames frames = peer.answer(CCmd220{});
        peer.frame();  // the answer's own request for the contact data
        return frames;
    }
    template <class Message>
    static std::vector<Message> all(const Frames& frames) {
        std::vector<Message> found;
        for (const auto& [number, body] : frames)
            if (number == -Message::kNumber) found.push_back(wire::unpack<Message>(body));
        return found;
    }
    /// The states of the battle lists among `frames`, -1 for an empty one.
    static std::vector<int> states(const Frames& frames) {
        std::vector<int> found;
        for (const SCmd680& battles : all<SCmd680>(frames))
            found.push_back(battles.allianceBattleRow.empty() ? -1
                                                              : battles.allianceBattleRow.front().allianceBattleState);
        return found;
    }

    AllianceWarMsgsTipLayer* notice() const { return find<AllianceWarMsgsTipLayer>(driver->scene()); }
    int notices() const {
        int count = 0;
        for (const auto& child : driver->scene().children())
            count += dynamic_cast<AllianceWarMsgsTipLayer*>(child.get()) ? 1 : 0;
        return count;
    }
    AllianceWarLayer* warScreen() const { return find<AllianceWarLayer>(driver->scene()); }
    AllianceWarBuilderInfoLayer* buildings() const { return find<AllianceWarBuilderInfoLayer>(driver->scene()); }

    /// From home by the menu strip's alliance item to the base map.
    void openAlliance() {
        SceneManager::sharedSceneManager().runMenu(kAllianceMenu);
        ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
        ASSERT_TRUE(driver->waitFor([&] { return find<AllianceTiledLayer>(driver->scene()) != nullptr; }));
        driver->wait(1);
    }
    /// From home to the war hall, by the base map's war building.
    void openWarHall() {
        openAlliance();
        if (HasFatalFailure()) return;
        tapBuilding(kWarBuilding);
        ASSERT_TRUE(driver->waitFor([&] { return warScreen() != nullptr; }));
    }
    /// Back home from the base map, by its way to the town.
    void backHome() {
        // The war buildings take every touch while they show: their own way back leads out of them first.
        if (AllianceWarBuilderInfoLayer* panel = buildings()) {
            auto* back = find<engine::Label>(*panel, [](engine::Label& label) { return label.string() == "返回"; });
            ASSERT_NE(back, nullptr);
            tapNode(*back->parent());
            ASSERT_TRUE(driver->waitFor([&] { return buildings() == nullptr; }));
            driver->wait(0.5f);
        }
        if (AllianceWarLayer* screen = warScreen()) {
            tapNode(*screen->boundMember("mBackMenu")->children().front());
            ASSERT_TRUE(driver->waitFor([&] { return warScreen() == nullptr; }));
        }
        driver->wait(0.5f);
        ASSERT_TRUE(driver->tap("回城"));
        reachHome();
    }

    /// Taps the card of camp `card` on the camps panel (1 the own alliance's, 2 the other's).
    void tapCamp(int card) {
        auto* camps = waitForNode<AllianceWarCampsLayer>();
        ASSERT_NE(camps, nullptr);
        auto* node = camps->boundMember("mContextNode")->childByTag<AllianceWarCampNode>(card);
        ASSERT_NE(node, nullptr);
        tapNode(*node->boundMember("mButton"));
    }
    /// The durability text of gate `doorId` on the war buildings' panel.
    std::string gateText(uint8_t doorId) const {
        AllianceWarBuilderInfoLayer* panel = buildings();
        if (!panel) return {};
        auto* gate = panel->childByTag<AllianceWarBuilderInfoNode>(doorId - 9);
        auto* value = gate ? dynamic_cast<engine::Label*>(gate->boundMember("mValueLabelTTF")) : nullptr;
        return value ? value->string() : std::string();
    }
    /// Whether a row of the fight reports shows within the list, where a finger can reach it.
    static bool inView(engine::Node& row) {
        auto* panel = find<AllianceWarFightInfoLayer>(*engine::director().runningScene());
        if (!panel || !shownOnScreen(row)) return false;
        const engine::Rect list = panel->boundMember("mListNode")->worldBox();
        const engine::Rect box = row.worldBox();
        const float middle = box.origin.y + box.size.height / 2;
        return middle > list.origin.y && middle < list.origin.y + list.size.height;
    }
    static std::string labelOf(engine::Node& node, std::string_view member) {
        const auto* screen = dynamic_cast<const BoundMembers*>(&node);
        auto* label = screen ? dynamic_cast<engine::Label*>(screen->boundMember(member)) : nullptr;
        return label ? label->string() : std::string();
    }

    /// Replays the round of `row` from the fight reports and waits until the reports show again.
    void replay(AllianceWarFightInfoNode& row, const std::vector<std::string>& fighters) {
        driver->clearSent();
        tapNode(*row.boundMember("mReportButton"));
        ASSERT_TRUE(driver->waitForScene(scene_id::kFight, 30));
        ASSERT_TRUE(driver->waitForRequest(501)) << "the report is asked for by its id";
        for (const std::string& name : fighters)
            EXPECT_TRUE(driver->waitFor([&] { return showsPart(name); })) << name << " fights in the replay";
        ASSERT_TRUE(driver->waitFor(
            [&] {
                const auto* running = dynamic_cast<const BaseScene*>(engine::director().runningScene());
                return running && running->getSceneID() == AllianceScene::kSceneId &&
                       find<AllianceWarFightInfoLayer>(driver->scene()) != nullptr;
            },
            300))
            << "the replay ends on the reports it was started from";
    }
};

// ---- two clients, one war ----

TEST_F(AllianceWarTogetherJourney, TheLeadersOfTwoAlliancesFightOneWarToItsEnd) {
    play("veteran1");
    RawClient rival(server);
    rival.logIn("veteran3");
    join("veteran3", kTongque, true);
    const std::string own = roleNameOf("veteran1");
    const std::string other = roleNameOf("veteran3");
    const std::string tongque = allianceNameOf(kTongque);
    server.inspect([](devserver::World& world) { world.alliance(kVeterans)->resources.allianceMoney = 50000; });
    enterGame("veteran1");
    openWarHall();
    ASSERT_FALSE(HasFatalFailure());

    // The veterans' leader picks 铜雀台 among the alliances that can be challenged, and confirms.
    ASSERT_TRUE(driver->waitFor([] { return Player::sharedPlayer()->getAlliancePositionId() == 1; }));
    ASSERT_TRUE(driver->waitForText("约战")) << "the leader's choice comes with the battle list";
    ASSERT_TRUE(driver->tap("约战"));
    ASSERT_TRUE(driver->waitForMessage(-681));
    auto* hold = find<AllianceWarHoldLayer>(driver->scene());
    ASSERT_NE(hold, nullptr);
    engine::Node* slot = nullptr;
    ASSERT_TRUE(driver->waitFor([&] {
        for (int tag = 1; tag <= 4 && !slot; ++tag) {
            engine::Node* card = hold->boundMember("mChooseNode")->childByTag(tag);
            auto* name = card ? card->childByTag<engine::Label>(2) : nullptr;
            if (card && card->isVisible() && name && name->string() == tongque) slot = card;
        }
        return slot != nullptr;
    }));
    tapNode(*slot->childByTag(6));
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("发起约战吗?"); }));
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForMessage(-684));
    ASSERT_TRUE(driver->waitForText(" 等待对方响应中 "));

    // 铜雀台's leader hears the challenge and accepts it; both see the countdown to the start.
    const Frames challenged = drain(rival);
    ASSERT_EQ(states(challenged), std::vector<int>{0});
    EXPECT_EQ(all<SCmd680>(challenged).front().allianceBattleRow.front().allianceId, kVeterans);
    CCmd685 accept;
    accept.allianceBattleState = 1;
    const Frames accepted = rival.answer(accept);
    ASSERT_EQ(states(accepted), std::vector<int>{1});
    EXPECT_EQ(all<SCmd680>(accepted).front().allianceBattleRow.front().startTimeRest, rules().startAfter);
    ASSERT_TRUE(driver->waitForText(" 约架成功 "));
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("约战"));
    ASSERT_TRUE(driver->waitFor([&] {
        for (int left = 10; left > 5; --left)
            if (driver->shows(TimeUtils::getRestCountTimeString(left))) return true;
        return false;
    })) << "the hold panel counts down to the start";

    // The war starts: the veterans' leader goes to attack 铜雀台's camp, whose leader stays to defend it.
    pass(rules().startAfter);
    ASSERT_NE(waitForNode<AllianceWarCampsLayer>(), nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return notice() && notice()->text() == "联盟战已经打响,速去阵营参战!"; }));
    tapNode(*notice()->boundMember("mCancelButton"));
    ASSERT_TRUE(driver->waitFor([&] { return notice() == nullptr; }));
    driver->clearSent();
    tapCamp(kOtherCampCard);
    ASSERT_TRUE(driver->waitFor([] { return AllianceWarData::getIntance()->getCampId() == 2; }));
    const std::vector<int> sent = driver->sentNumbers();
    ASSERT_NE(std::ranges::find(sent, 691), sent.end());
    EXPECT_EQ(AllianceWarData::getIntance()->getCampId(), 2) << "the defender's camp, at 铜雀台's gates";
    CCmd691 defend;
    defend.campId = 2;
    ASSERT_EQ(rival.numbers(defend).back(), -690);
    ASSERT_NE(buildings(), nullptr);
    ASSERT_TRUE(driver->waitForText("120/120"));

    // Round by round 铜雀台's first gate wears down, as both see it.
    int before = 120;
    for (int round = 1; round <= 2; ++round) {
        pass(rules().roundEvery);
        ASSERT_TRUE(driver->waitFor([&] { return gateText(11) == formatText("%d/120", durabilityOf(kTongque, 11)); }));
        const int now = durabilityOf(kTongque, 11);
        EXPECT_LT(now, before) << "round " << round;
        before = now;
    }
    const Frames fought = drain(rival);
    EXPECT_EQ(states(fought), (std::vector<int>{3, 3})) << "each round";

    // The score ranking: the veterans' leader has it open while a round passes, and it moves under his eyes; the
    // other leader hears the same ranking.
    ASSERT_TRUE(driver->tap("积分榜"));
    auto* ranking = waitForNode<AllianceWarScoreRankLayer>();
    ASSERT_NE(ranking, nullptr);
    const auto ownRow = [&]() -> AllianceWarScoreRankNode* {
        return find<AllianceWarScoreRankNode>(
            *ranking, [&](AllianceWarScoreRankNode& row) { return labelOf(row, "mNameLabelTTF") == own; });
    };
    const uint32_t ownId = playerIdOf("veteran1");
    ASSERT_TRUE(driver->waitFor(
        [&] { return ownRow() && labelOf(*ownRow(), "mScoreLabelTTF") == std::to_string(warScoreOf(ownId)); }));
    const uint32_t scoreBefore = warScoreOf(ownId);
    pass(rules().roundEvery);
    ASSERT_GT(warScoreOf(ownId), scoreBefore);
    ASSERT_TRUE(driver->waitFor([&] {
        return ownRow() && labelOf(*ownRow(), "mScoreLabelTTF") == std::to_string(warScoreOf(ownId));
    })) << "the ranking redraws as the scores move";
    const auto rivalRankings = all<SCmd694>(drain(rival));
    ASSERT_FALSE(rivalRankings.empty());
    const auto& heardRows = rivalRankings.back().allianceScoreRankRow;
    const auto heardOwn = std::ranges::find(heardRows, ownId, &allianceScoreRank::playerId);
    ASSERT_NE(heardOwn, heardRows.end());
    EXPECT_EQ(heardOwn->score, warScoreOf(ownId));
    tapNode(*ranking->boundMember("mMenu")->children().front());
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarScoreRankLayer>(driver->scene()) == nullptr; }));
    ASSERT_TRUE(shownOnScreen(*buildings())) << "the war panel is back";

    // 铜雀台's leader repairs the gate under attack; the next round starts from the repaired gate.
    uint64_t gateId = 0;
    for (const allianceBattleDoor& door : war().doors)
        if (door.allianceId == kTongque && door.doorId == 11) gateId = door.allianceDoorId;
    const uint16_t worn = durabilityOf(kTongque, 11);
    CCmd701 repair;
    repair.allianceDoorId = gateId;
    repair.doorDurabilityRepair = 10;
    const auto repaired = all<SCmd700>(rival.answer(repair));
    ASSERT_EQ(repaired.size(), 1u);
    const auto gate =
        std::ranges::find(repaired.front().allianceBattleDoorRow, gateId, &allianceBattleDoor::allianceDoorId);
    ASSERT_NE(gate, repaired.front().allianceBattleDoorRow.end());
    EXPECT_EQ(gate->doorDurability, worn + 10);
    pass(rules().roundEvery);
    const devserver::AllianceWar afterRepair = war();
    const allianceBattleRecord& hit = afterRepair.records[1].back();
    const int damage = std::stoi(hit.recordContentRow2.front().noticeParamRow.at(2));
    EXPECT_EQ(durabilityOf(kTongque, 11), worn + 10 - damage);
    ASSERT_TRUE(driver->waitFor([&] { return gateText(11) == formatText("%d/120", durabilityOf(kTongque, 11)); }));

    // The gate fight: both leaders stand in it, and its latest round plays again as a real fight.
    tapNode(*buildings()->childByTag<AllianceWarBuilderInfoNode>(2)->boundMember("mButton"));
    auto* gateFight = waitForNode<AllianceWarInfoLayer>();
    ASSERT_NE(gateFight, nullptr);
    EXPECT_EQ(gateFight->camp(), 2);
    ASSERT_TRUE(driver->waitFor([&] { return showsPart(own) && showsPart(other); }))
        << "the members of both alliances at the gate";
    tapNode(*gateFight->boundMember("mInfoMenuItem"));
    ASSERT_NE(waitForNode<AllianceWarFightInfoLayer>(), nullptr);
    ASSERT_TRUE(driver->waitForMessage(-710));
    AllianceWarFightInfoNode* row = nullptr;
    ASSERT_TRUE(driver->waitFor([&] {
        row = find<AllianceWarFightInfoNode>(driver->scene(), [](AllianceWarFightInfoNode& node) {
            return inView(node) && node.boundMember("mReportButton")->isVisible();
        });
        return row != nullptr;
    }));
    replay(*row, {own, other});
    ASSERT_FALSE(HasFatalFailure());
    tapNode(*find<AllianceWarFightInfoLayer>(driver->scene())->boundMember("mMenu")->children().front());
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarFightInfoLayer>(driver->scene()) == nullptr; }));

    // The rounds run on until 铜雀台's gates are down: the veterans win, both hear the end, and each player who stood
    // in a camp has a prize.
    driver->wait(0.5f);
    drain(rival);
    pass(rules().roundEvery * rules().rounds);
    const devserver::AllianceWar ended = war();
    EXPECT_EQ(ended.battle.allianceBattleState, 4);
    EXPECT_EQ(durabilityOf(kTongque, 11) + durabilityOf(kTongque, 12) + durabilityOf(kTongque, 13), 0);
    EXPECT_GT(durabilityOf(kVeterans, 11) + durabilityOf(kVeterans, 12) + durabilityOf(kVeterans, 13), 0);
    ASSERT_TRUE(driver->waitForMessage(-260)) << "the prize of the player's rank";
    ASSERT_TRUE(driver->waitFor([&] { return notice() && notice()->text() == "我盟城门坚守未破,"; }))
        << "the notice tells the veterans their gates held";
    EXPECT_EQ(notices(), 1);
    const Frames end = drain(rival);
    EXPECT_EQ(states(end).back(), 4);
    EXPECT_FALSE(all<SCmd260>(end).empty()) << "the other leader's prize";
    CCmd700 gates;
    const auto heardGates = all<SCmd700>(rival.answer(gates));
    ASSERT_EQ(heardGates.size(), 1u);
    for (const allianceBattleDoor& door : heardGates.front().allianceBattleDoorRow) {
        if (door.allianceId == kTongque) {
            EXPECT_EQ(door.doorDurability, 0);
        }
    }
    tapNode(*notice()->boundMember("mCancelButton"));
    ASSERT_TRUE(driver->waitFor([&] { return notice() == nullptr; }));
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarCampsLayer>(driver->scene()) != nullptr; }));
    ASSERT_TRUE(driver->waitForText("战争已结束, 点击阵营查看战报"));
}

// ---- a third player, on the home screen ----

TEST_F(AllianceWarTogetherJourney, AMemberOnTheHomeScreenFollowsTheWarByItsNotice) {
    play("veteran2");
    RawClient leader(server);
    leader.logIn("veteran1");
    RawClient rival(server);
    rival.logIn("veteran3");
    join("veteran3", kTongque, true);
    const std::string veterans = allianceNameOf(kVeterans);
    const std::string tongque = allianceNameOf(kTongque);
    CCmd684 challenge;
    challenge.allianceId = kVeterans;
    ASSERT_EQ(rival.numbers(challenge), (std::vector<int16_t>{-680, -684}));

    // On the home screen the challenge to his alliance is announced, with both alliances.
    enterGame("veteran2");
    ASSERT_TRUE(driver->waitFor([&] { return notice() != nullptr; }));
    EXPECT_NE(notice()->text().find(tongque), std::string::npos);
    EXPECT_EQ(labelOf(*notice(), "mSelfNameLabelTTF"), veterans);
    EXPECT_EQ(labelOf(*notice(), "mOtherNameLabelTTF"), tongque);

    // His leader accepts and the fight starts while he stays there: the state follows, and no second notice piles
    // over the first.
    CCmd685 accept;
    accept.allianceBattleState = 1;
    ASSERT_EQ(leader.numbers(accept).back(), -685);
    pass(rules().startAfter);
    ASSERT_TRUE(
        driver->waitFor([] { return AllianceWarData::getIntance()->getWarState() == AllianceWarData::kFighting; }));
    driver->wait(0.5f);
    EXPECT_EQ(notices(), 1);

    // The notice leads to the war hall, which opens by itself on the camps; there the start is announced once.
    ASSERT_TRUE(driver->tap("前往"));
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitFor([&] { return warScreen() != nullptr; }));
    ASSERT_NE(waitForNode<AllianceWarCampsLayer>(), nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return notice() && notice()->text() == "联盟战已经打响,速去阵营参战!"; }));
    tapNode(*notice()->boundMember("mCancelButton"));
    ASSERT_TRUE(driver->waitFor([&] { return notice() == nullptr; }));
    pass(rules().roundEvery);
    driver->wait(1);
    EXPECT_EQ(notice(), nullptr) << "the start is announced once";
    backHome();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(notice(), nullptr);

    // The war ends while he is at home. The next time he comes home the notice tells the result, once the gates
    // have come, and leads to the ended war.
    pass(rules().roundEvery * rules().rounds);
    ASSERT_TRUE(driver->waitFor([] { return AllianceWarData::getIntance()->getWarState() == AllianceWarData::kOver; }));
    openAlliance();
    ASSERT_FALSE(HasFatalFailure());
    backHome();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(driver->waitFor([&] { return notice() != nullptr; }));
    const bool ownStands = durabilityOf(kVeterans, 11) + durabilityOf(kVeterans, 12) + durabilityOf(kVeterans, 13) > 0;
    const bool otherStands = durabilityOf(kTongque, 11) + durabilityOf(kTongque, 12) + durabilityOf(kTongque, 13) > 0;
    std::string result;
    if (ownStands) result += "我盟城门坚守未破,";
    if (otherStands) result += "<font color=\"yellow\">" + tongque + "</font>城门尚存,";
    if (ownStands && otherStands) result += "双方城门屹立不倒,此战平局。";
    if (!ownStands && !otherStands) result += "双方城门尽数被破,两败俱伤。";
    ASSERT_TRUE(driver->waitFor([&] { return notice() && notice()->text() == result; })) << result;
    ASSERT_TRUE(driver->tap("前往"));
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitFor([&] { return warScreen() != nullptr; }));
    ASSERT_TRUE(driver->waitForText(" 已结束 "));
}

// ---- a war begun by the player's own leader ----

TEST_F(AllianceWarTogetherJourney, AWarBegunByHisOwnMadeUpLeaderReachesAMember) {
    play("veteran2");
    join("veteran2", kTongque, false);
    const std::string tongque = allianceNameOf(kTongque);
    const std::string wolong = allianceNameOf(kWolong);
    // 铜雀台's made-up leader challenges 卧龙岗 before the member comes.
    server.inspect([&](devserver::World& world) {
        devserver::declareAllianceWar(world, kTongque, kWolong, server.clock().now());
    });
    enterGame("veteran2");
    EXPECT_EQ(AllianceWarData::getIntance()->getWarState(), 0);
    EXPECT_EQ(notice(), nullptr) << "a challenge his own alliance sent is no news to announce at home";

    // In the war hall he sees the challenge wait for the other side, with no answer of his to give.
    openWarHall();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(driver->waitForText(" 等待对方响应中 "));
    auto* hold = find<AllianceWarHoldLayer>(driver->scene());
    ASSERT_NE(hold, nullptr);
    driver->wait(0.5f);  // the panel has come in
    ASSERT_TRUE(driver->tap("约战"));
    ASSERT_TRUE(driver->waitFor([&] { return hold->boundMember("mWaitResultNode")->isVisible(); }));
    EXPECT_FALSE(hold->boundMember("mAcceptMenu")->isVisible());
    EXPECT_FALSE(driver->shows("应战"));

    // 卧龙岗's leader accepts by himself; the hall counts down.
    pass(rules().answerAfter);
    ASSERT_TRUE(driver->waitForText(" 约架成功 "));
    backHome();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(notice(), nullptr) << "an accepted challenge is no news either";

    // The fight starts while he is at home. In the alliance the base map's war badge leads to the fight, which the
    // war hall announces.
    pass(rules().startAfter);
    ASSERT_TRUE(
        driver->waitFor([] { return AllianceWarData::getIntance()->getWarState() == AllianceWarData::kFighting; }));
    openAlliance();
    ASSERT_FALSE(HasFatalFailure());
    engine::Node* badge = nullptr;
    ASSERT_TRUE(driver->waitFor([&] {
        badge = find<NotifyMenuItem>(
            driver->scene(), [](NotifyMenuItem& item) { return item.tag() == kWarBadge && shownOnScreen(item); });
        return badge != nullptr;
    })) << "the war badge";
    tapNode(*badge);
    ASSERT_TRUE(driver->waitFor([&] { return warScreen() != nullptr; }));
    ASSERT_NE(waitForNode<AllianceWarCampsLayer>(), nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return notice() && notice()->text() == "联盟战已经打响,速去阵营参战!"; }));
    EXPECT_EQ(labelOf(*notice(), "mSelfNameLabelTTF"), tongque);
    EXPECT_EQ(labelOf(*notice(), "mOtherNameLabelTTF"), wolong);
    tapNode(*notice()->boundMember("mCancelButton"));
    ASSERT_TRUE(driver->waitFor([&] { return notice() == nullptr; }));

    // He stands at his own gates: the challenger's camp is camp 1.
    tapCamp(kCampCard);
    ASSERT_TRUE(driver->waitFor([] { return AllianceWarData::getIntance()->getCampId() == 1; }));
    EXPECT_EQ(war().members.at(playerIdOf("veteran2")).campId, 1);
    backHome();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(notice(), nullptr) << "the start was announced already";
}

// ---- the fight reports ----

TEST_F(AllianceWarTogetherJourney, APlayerReplaysARoundFromTheReportsAndReadsItsTextReport) {
    play("veteran1");
    server.inspect([&](devserver::World& world) {
        devserver::declareAllianceWar(world, kVeterans, kWolong, server.clock().now());
    });
    pass(rules().answerAfter + rules().startAfter);
    const std::string own = roleNameOf("veteran1");
    enterGame("veteran1");
    openWarHall();
    ASSERT_FALSE(HasFatalFailure());
    tapCamp(kCampCard);
    ASSERT_TRUE(driver->waitFor([] { return AllianceWarData::getIntance()->getCampId() == 1; }));
    ASSERT_NE(waitForNode<AllianceWarBuilderInfoLayer>(), nullptr);
    pass(rules().roundEvery * 2);
    ASSERT_TRUE(driver->waitFor([&] { return war().records[0].size() == 2; }));

    // The war buildings' reports: a row for each round at the own gates, the latest on top.
    driver->wait(1);
    ASSERT_TRUE(driver->tap("战报"));
    auto* reports = waitForNode<AllianceWarFightInfoLayer>();
    ASSERT_NE(reports, nullptr);
    const auto rowOf = [&](int round) {
        return find<AllianceWarFightInfoNode>(*reports, [&](AllianceWarFightInfoNode& node) {
            return labelOf(node, "mRoundLabelTTF") == formatText(_("[round%d]"), round);
        });
    };
    ASSERT_TRUE(driver->waitFor([&] { return rowOf(1) && rowOf(2); }));
    const allianceBattleRecord first = war().records[0].front();
    EXPECT_EQ(labelOf(*rowOf(1), "mNaiJiuValueLabelTTF"), formatText("%d/120", first.doorDurability));

    // The first round plays again as a real fight, its first duel the player's own; then the reports again.
    const allianceBattleRecordDetail detail = war().details.at(first.allianceBattleRecordId);
    ASSERT_FALSE(detail.battleVsRow.empty());
    std::string attacker;
    for (const battleMember& member : detail.battleMemberRow)
        if (member.playerId == detail.battleVsRow.front().firstPlayerId) attacker = member.roleName;
    replay(*rowOf(1), {own, attacker});
    ASSERT_FALSE(HasFatalFailure());
    reports = find<AllianceWarFightInfoLayer>(driver->scene());
    ASSERT_TRUE(shownOnScreen(*reports->boundMember("mListNode")));

    // Its text report: the duels by name, the result; the back button leads to the list, then out.
    driver->clearSent();
    tapNode(*rowOf(1)->boundMember("mWordReportButton"));
    ASSERT_TRUE(driver->waitForMessage(-711));
    ASSERT_TRUE(driver->waitFor([&] { return shownOnScreen(*reports->boundMember("mTextReportNode")); }));
    EXPECT_TRUE(driver->waitFor([&] { return driver->shows("[战果]") && driver->shows("vs"); }));
    EXPECT_TRUE(driver->shows(own));
    EXPECT_TRUE(driver->shows(attacker));
    EXPECT_TRUE(showsPart(formatText("%d", detail.doorDurabilityTotal)));
    EXPECT_EQ(driver->sentNumbers(), std::vector<int>{711});
    tapNode(*reports->boundMember("mMenu")->children().front());
    ASSERT_TRUE(driver->waitFor([&] { return shownOnScreen(*reports->boundMember("mListNode")); }));
    EXPECT_FALSE(reports->boundMember("mTextReportNode")->isVisible());
    tapNode(*reports->boundMember("mMenu")->children().front());
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarFightInfoLayer>(driver->scene()) == nullptr; }));
    EXPECT_NE(buildings(), nullptr);
}

}  // namespace
}  // namespace test
