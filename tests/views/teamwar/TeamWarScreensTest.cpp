// The team war's screens and the two shops, on their own: what each shows of the model, what it sends, and where each
// ending leads.
#include <functional>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/TeamWar.h"
#include "net/protocol/requests/War.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/teamwar/AllianceShopLayer.h"
#include "views/teamwar/TeamWarChooseLayer.h"
#include "views/teamwar/TeamWarLayer.h"
#include "views/teamwar/TeamWarRules.h"
#include "views/teamwar/TeamWarShopLayer.h"
#include "views/teamwar/TeamWarTeamDetailLayer.h"
#include "views/teamwar/TeamWarTeamsInfoLayer.h"

// Plain SQLite has no such function; a build with encryption supplies it. It is declared with C
// linkage because a C++ name would not link to it.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace {

// The fixture makes kSelf the player; kMate is the other member, and the leader wherever a test
// needs the player not to lead.
constexpr uint32_t kSelf = 10001;
constexpr uint32_t kMate = 20002;
constexpr uint32_t kTeam = 7001;

Player& player() {
    return *Player::sharedPlayer();
}
TeamWarData& war() {
    return *TeamWarData::getIntance();
}

// Walks the tree depth first, the root included, a parent before its children and siblings in
// their order. The seats test relies on that order. The pointers own nothing and hold only as long
// as the nodes do.
template <class T>
std::vector<T*> allIn(engine::Node& root) {
    std::vector<T*> found;
    if (auto* self = dynamic_cast<T*>(&root)) found.push_back(self);
    for (const auto& child : root.children()) {
        for (T* each : allIn<T>(*child)) found.push_back(each);
    }
    return found;
}
template <class T>
T* findIn(engine::Node& root) {
    const auto found = allIn<T>(root);
    // Null means that no such node is left anywhere under the root, which is how the tests tell
    // that a screen has gone.
    return found.empty() ? nullptr : found.front();
}

// Gives null for an unknown member and for one that is not a label; callers that follow the result
// at once rely on the name being right.
engine::Label* label(BoundMembers& screen, std::string_view member) {
    return dynamic_cast<engine::Label*>(screen.boundMember(member));
}
// A missing member counts as hidden, so a false result does not prove that the member exists.
bool shown(BoundMembers& screen, std::string_view member) {
    engine::Node* node = screen.boundMember(member);
    return node && node->isVisible();
}

// `members` is only the count a row shows; the members themselves come in a message of their own.
// The dungeon defaults to 4, the one most tests open, and the 9000 is read back from the row's
// value label.
teamInfo team(uint32_t id, uint32_t leader, std::string name, uint8_t members, uint8_t dungeon = 4) {
    return {id, "", leader, std::move(name), 9000, 0, dungeon, members};
}
teamMember member(uint32_t id, std::string name, uint32_t teamId = kTeam) {
    return {id, std::move(name), 30, 0, 4000, teamId, 0};
}

class TeamWarScreensTest : public testing::Test {
protected:
    TeamWarScreensTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = kSelf;
        war().resetTeamWarData();
        // The two openers only note their arguments, so a test can tell a fight from a report, and
        // with which id it was asked for, without a battle screen.
        standIns.emplace_back("fight", [this](const OpenArgs& args) { fights.push_back(args); });
        standIns.emplace_back("fightReport", [this](const OpenArgs& args) { replays.push_back(args); });
    }
    ~TeamWarScreensTest() override {
        war().resetTeamWarData();
        player().resetPlayer();
    }

    // A battle with time left to its end and no time left to its start counts as on. The entry
    // test builds the opposite case, with only a start still to come.
    void battleOn(uint8_t id) {
        SCmd720 battle;
        battle.teamBattleId = id;
        battle.endTimeRest = 3600;
        engine::post(SCmd720::kNotification, battle);
    }
    // A row is the dungeon, its state and the own team there, 0 for none. The message is posted as
    // a notification, so the model and the open screens hear it as they would a reply.
    void dungeons(std::vector<teamFuben> rows) {
        SCmd725 message;
        message.teamFubenRow = std::move(rows);
        engine::post(SCmd725::kNotification, message);
    }
    void teams(std::vector<teamInfo> rows) {
        SCmd733 message;
        message.teamInfoRecommendRow = std::move(rows);
        // The flag marks the rows as the whole list, so each call stands for all the teams there
        // are.
        message.replaceFlag = 1;
        engine::post(SCmd733::kNotification, message);
    }
    /// The own team in dungeon 4 (three seats), led by `leader`, with `members`.
    void ownTeam(uint32_t leader, std::vector<teamMember> members) {
        battleOn(2);
        dungeons({{4, 1, kTeam}, {5, 0, 0}});
        SCmd730 own;
        // The member count is read here, before `members` is moved into the last message; after
        // the move the vector could no longer be relied on for its size.
        own.teamInfoRow = {team(kTeam, leader, "队长", static_cast<uint8_t>(members.size()))};
        engine::post(SCmd730::kNotification, own);
        SCmd740 list;
        list.teamMemberRow = std::move(members);
        list.replaceFlag = 1;
        engine::post(SCmd740::kNotification, list);
    }
    // The local reference ends with this function, but the scene holds the layer, so the result
    // stays good until the screen is removed. The dungeon is set before the first frame.
    TeamWarTeamDetailLayer& detail() {
        auto layer = TeamWarTeamDetailLayer::createSelf(&scene, true);
        layer->initData(4);
        driver.step();
        return *layer;
    }
    // Counts from the driver's current scene down, so a box is found whichever layer it was put
    // on.
    size_t boxes() const { return allIn<MessageBoxLayer>(driver.scene()).size(); }
    engine::Ref<engine::Node> dungeonScreen() { return TeamWarLayer::createSelf(&scene, true); }
    /// The teams of dungeon 4.
    engine::Ref<engine::Node> teamsScreen() {
        auto layer = TeamWarTeamsInfoLayer::createSelf(&scene, true);
        layer->initData(4);
        return layer;
    }

    test::Driver driver;
    // Declared after the driver, so the openers are taken back before the driver goes.
    std::vector<test::ScopedOpener> standIns;
    std::vector<OpenArgs> fights;
    std::vector<OpenArgs> replays;
    BaseScene& scene = driver.newScene();
};

TEST_F(TeamWarScreensTest, TheEntryShowsBothWindowsInRedAndOpensOnlyTheBattleThatIsOn) {
    TeamWarChooseLayer::test(&scene);
    driver.step(2);
    auto* entry = findIn<TeamWarChooseLayer>(scene);
    ASSERT_NE(entry, nullptr);
    // The panel asks for the battle by itself when it opens. The list of sent messages is not
    // cleared in the first part, so the same check further down proves that nothing was added.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{720});
    EXPECT_EQ(label(*entry, "mTime1LabelTTF")->string(), "08:00 - 16:00");
    EXPECT_EQ(label(*entry, "mTime2LabelTTF")->string(), "16:00 - 24:00");
    EXPECT_EQ(label(*entry, "mTime2LabelTTF")->color(), engine::Color(255, 0, 0));
    EXPECT_FALSE(shown(*entry, "mChoose1Button"));
    EXPECT_FALSE(shown(*entry, "mChoose2Button"));

    // A battle that has not begun changes nothing and asks for no dungeons.
    SCmd720 later;
    // Only the time to the start is given, ten minutes in seconds, so the battle is known but not
    // on.
    later.teamBattleId = 1;
    later.startTimeRest = 600;
    engine::post(SCmd720::kNotification, later);
    driver.step(2);
    EXPECT_FALSE(shown(*entry, "mChoose1Button"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{720});

    battleOn(2);
    // The ask for the dungeons does not go out within the post, so frames have to pass before it
    // can be checked.
    driver.step(2);
    EXPECT_EQ(label(*entry, "mTime2LabelTTF")->string(), "进行中");
    EXPECT_EQ(label(*entry, "mTime2LabelTTF")->color(), engine::Color(0, 255, 0));
    EXPECT_TRUE(shown(*entry, "mChoose2Button"));
    EXPECT_FALSE(shown(*entry, "mChoose1Button"));
    // The expected request is built in full and compared as a whole: the battle's id has to be
    // right, not just the message's number.
    CCmd725 asked;
    asked.teamBattleId = 2;
    EXPECT_TRUE(driver.sentLast(asked));

    // The shop opens over the panel, which stays.
    ASSERT_TRUE(driver.tap("商店"));
    driver.step();
    ASSERT_NE(findIn<TeamWarShopLayer>(scene), nullptr);
    findIn<TeamWarShopLayer>(scene)->back(nullptr);
    EXPECT_NE(findIn<TeamWarChooseLayer>(scene), nullptr);

    // Only the second battle's button is visible, so the text can lead to no other.
    ASSERT_TRUE(driver.tap("进入"));
    driver.step();
    EXPECT_EQ(findIn<TeamWarChooseLayer>(scene), nullptr);
    EXPECT_NE(findIn<TeamWarLayer>(scene), nullptr);
}

TEST_F(TeamWarScreensTest, EachBattleThatIsOnAsksForItsDungeonsOnTheNextFrame) {
    TeamWarChooseLayer::test(&scene);
    driver.step(2);
    // Drops the panel's own first request, so the counts below hold only the dungeon requests.
    driver.clearSent();
    battleOn(2);
    // The same battle twice in one frame: the asks are not merged, which is why two are expected
    // below.
    battleOn(2);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{}) << "not while the battle is heard";
    driver.step(2);
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{725, 725})) << "one ask for each battle that is on";
}

TEST_F(TeamWarScreensTest, ATouchOutsideTheEntryPanelClosesIt) {
    TeamWarChooseLayer::test(&scene);
    driver.step();
    // A point close to the screen's corner, well away from the panel.
    driver.tapAt({4, 4});
    driver.step();
    EXPECT_EQ(findIn<TeamWarChooseLayer>(scene), nullptr);
}

TEST_F(TeamWarScreensTest, EachDungeonShowsItsStateAndTheOpenOneLeadsToItsTeams) {
    battleOn(2);
    // Done, open after the first, an unknown state, and the list stops after the first closed one.
    dungeons({{4, 3, 0}, {5, 4, 0}, {6, 2, 0}});
    auto layer = TeamWarLayer::createSelf(&scene, true);
    driver.step();
    const auto rows = allIn<TeamWarMonsterInfoNode>(*layer);
    ASSERT_EQ(rows.size(), 3u);
    for (TeamWarMonsterInfoNode* row : rows) {
        SCOPED_TRACE(int(row->dungeonId()));
        // The ids stand in for the states sent above: 4 is done, 5 is open and 6 has the state the
        // row does not know.
        const bool done = row->dungeonId() == 4, open = row->dungeonId() == 5, unknown = row->dungeonId() == 6;
        EXPECT_EQ(shown(*row, "mFinishedLabelTTF"), done);
        // The layout's own look stays for a state it does not know: the button shown, the two labels hidden.
        EXPECT_EQ(shown(*row, "mButton"), open || unknown);
        EXPECT_FALSE(shown(*row, "mNoOpenLabelTTF"));
    }
    EXPECT_TRUE(driver.shows("月下渡口"));
    EXPECT_TRUE(driver.shows("战利宝箱*2"));

    ASSERT_TRUE(driver.tap("挑战"));
    driver.step();
    EXPECT_EQ(findIn<TeamWarLayer>(scene), nullptr);
    auto* teamsScreen = findIn<TeamWarTeamsInfoLayer>(scene);
    ASSERT_NE(teamsScreen, nullptr);
    CCmd733 asked;
    asked.teamBattleId = 2;
    // Two rows show the button, so the test takes the dungeon from the screen that opened. The
    // request has to match that screen, whichever row was tapped.
    asked.teamFubenId = teamsScreen->dungeonId();
    EXPECT_TRUE(driver.sentLast(asked));
}

TEST_F(TeamWarScreensTest, TheTeamsOfADungeonShowWhoLeadsHowFullEachIsAndTheHintWhenThereAreNone) {
    battleOn(2);
    dungeons({{4, 1, 0}});
    auto layer = TeamWarTeamsInfoLayer::createSelf(&scene, true);
    layer->initData(4);
    driver.step();
    EXPECT_TRUE(driver.shows("暂无队伍, 快来创建一支吧"));

    // Dungeon 4 has three seats: team 7002 with 3 members is full, and 7003 with 1 still has room.
    teams({team(7002, 90001, "赵<b>云", 3), team(7003, 90002, "貂蝉", 1)});
    driver.step();
    EXPECT_FALSE(driver.shows("暂无队伍, 快来创建一支吧"));
    EXPECT_TRUE(driver.shows("赵<b>云的队伍 ")) << "a name is shown as written";
    EXPECT_TRUE(driver.shows("3 / 3"));
    EXPECT_TRUE(driver.shows("已满员"));
    EXPECT_TRUE(driver.shows("1 / 3"));
    ASSERT_TRUE(driver.tap("加入"));
    CCmd742 join;
    join.teamBattleId = 2;
    join.teamId = 7003;
    EXPECT_TRUE(driver.sentLast(join)) << "only the team with a seat offers the way in";

    SCmd734 gone;
    // Both ids go in one message, which empties the list, so the hint has to come back without a
    // new list being sent.
    gone.teamIdRemoveRow = {7002, 7003};
    engine::post(SCmd734::kNotification, gone);
    driver.step();
    EXPECT_TRUE(driver.shows("暂无队伍, 快来创建一支吧"));

    ASSERT_TRUE(driver.tap("创建队伍"));
    CCmd731 create;
    create.teamBattleId = 2;
    create.teamFubenId = 4;
    EXPECT_TRUE(driver.sentLast(create));
    SCmd730 own;
    // The own team arrives before the reply to the creation. Both are posted with no frame between
    // them, so the screen has both when it changes over.
    own.teamInfoRow = {team(7004, kSelf, "青云客", 1)};
    engine::post(SCmd730::kNotification, own);
    engine::post(SCmd731::kNotification, SCmd731{});
    EXPECT_NE(findIn<TeamWarTeamsInfoLayer>(scene), nullptr) << "the own team opens on the next frame";
    driver.step(2);
    EXPECT_EQ(findIn<TeamWarTeamsInfoLayer>(scene), nullptr);
    EXPECT_NE(findIn<TeamWarTeamDetailLayer>(scene), nullptr);
}

TEST_F(TeamWarScreensTest, TheListsGiveTheirRowsTheirShareOfThePlaceAndATeamsCountFollowsItsLeader) {
    battleOn(2);
    dungeons({{4, 1, 0}, {5, 0, 0}});
    auto dungeonsLayer = TeamWarLayer::createSelf(&scene, true);
    driver.step();
    auto* dungeonList = findIn<CallbackList>(*dungeonsLayer);
    ASSERT_NE(dungeonList, nullptr);
    EXPECT_EQ(dungeonList->position(), engine::Vec2(0, 0));
    // A lower number gets the touch first, so a list at -201 comes before its screen's menu at
    // -200.
    EXPECT_EQ(dungeonList->touchPriority(), -201);
    // Three and a half rows fit the 320 points, about 91.4 each, so the fourth is cut in half.
    EXPECT_EQ(dungeonList->sizeOfRow(0), engine::Size(280, 320 / 3.5f));
    auto* row = findIn<TeamWarMonsterInfoNode>(*dungeonList);
    ASSERT_NE(row, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(row->boundMember("mSprite"));
    ASSERT_TRUE(picture && picture->texture());
    // Only the end of the path is compared, as its start depends on where the resources lie.
    EXPECT_TRUE(picture->texture()->path().ends_with("avatar/npc/half/203.png")) << picture->texture()->path();
    // Anchored at the middle of its lower edge, the picture grows upwards from a foot 1 point
    // above the row's bottom.
    EXPECT_EQ(picture->anchor(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(picture->position().y, 1);
    EXPECT_EQ(dynamic_cast<engine::TouchNode*>(row->boundMember("mButton"))->touchPriority(), -201);
    dungeonsLayer->removeFromParent();

    auto teamsLayer = teamsScreen();
    driver.step();
    teams({team(7002, 90001, "赵云", 2)});
    driver.step();
    auto* teamList = findIn<CallbackList>(*teamsLayer);
    ASSERT_NE(teamList, nullptr);
    EXPECT_EQ(teamList->position(), engine::Vec2(0, 0));
    EXPECT_EQ(teamList->touchPriority(), -201);
    // Three whole rows of 62 points fill the 186 points of the place.
    EXPECT_EQ(teamList->sizeOfRow(0), engine::Size(280, 186 / 3.0f));
    auto* teamRow = findIn<TeamWarTeamInfoNode>(*teamList);
    ASSERT_NE(teamRow, nullptr);
    engine::Label* leader = label(*teamRow, "mLeaderNameLabelTTF");
    // With the leader's label at 10 and 80 wide the count has to start at 90. A fixed place would
    // let a long name run into it.
    EXPECT_EQ(label(*teamRow, "mNumLabelTTF")->position().x, leader->position().x + leader->contentSize().width);
    EXPECT_EQ(label(*teamRow, "mValueLabelTTF")->string(), "9000");
    EXPECT_EQ(dynamic_cast<engine::TouchNode*>(teamRow->boundMember("mButton"))->touchPriority(), -201);
}

TEST_F(TeamWarScreensTest, TheTeamsOfAnotherDungeonAreNotListedBeforeThisOnesArrive) {
    battleOn(2);
    dungeons({{4, 1, 0}, {5, 1, 0}});
    // These teams belong to dungeon 4 and are in the model before the screen for dungeon 5 opens,
    // so the screen has to look at each team's dungeon and not take the list as it is.
    teams({team(7002, 90001, "赵云", 1)});
    auto layer = TeamWarTeamsInfoLayer::createSelf(&scene, true);
    layer->initData(5);
    driver.step();
    EXPECT_TRUE(allIn<TeamWarTeamInfoNode>(*layer).empty());
    EXPECT_FALSE(driver.shows("加入"));

    teams({team(7003, 90002, "貂蝉", 1, 5)});
    driver.step();
    const auto rows = allIn<TeamWarTeamInfoNode>(*layer);
    ASSERT_EQ(rows.size(), 1u);
    // The space at the end belongs to the label and keeps the name apart from the count that
    // follows.
    EXPECT_EQ(label(*rows.front(), "mLeaderNameLabelTTF")->string(), "貂蝉的队伍 ");
}

TEST_F(TeamWarScreensTest, EachScreenHoldsItsControlsAtItsPriorityAndLeavesThemLowWhenItGoes) {
    battleOn(2);
    dungeons({{4, 1, 0}});
    // `onStage` is the priority while the screen is up and `left` the one after its removal. The
    // second is always the larger number, so a control that outlives its screen falls back behind
    // those in use.
    struct Case {
        const char* screen;
        std::function<engine::Ref<engine::Node>()> open;
        std::vector<const char*> controls;
        int onStage;
        int left;
    };
    const Case cases[] = {
        {"entry",
         [this] { return engine::Ref<engine::Node>(TeamWarChooseLayer::createSelf(&scene, true)); },
         {"mChoose1Button", "mChoose2Button", "mMenu"},
         -192,
         10},
        {"dungeons", [this] { return dungeonScreen(); }, {"mMenu"}, -200, 5},
        {"teams", [this] { return teamsScreen(); }, {"mMenu", "mCreateTeamButton"}, -200, 5},
        {"own team",
         [this] {
             // The own team has to be in the model before its screen opens, and the player has to
             // lead it for the fight button to matter.
             ownTeam(kSelf, {member(kSelf, "青云客")});
             auto layer = TeamWarTeamDetailLayer::createSelf(&scene, true);
             layer->initData(4);
             return engine::Ref<engine::Node>(layer);
         },
         {"mMenu", "mFightButton"},
         -200,
         5},
        {"shop",
         [this] { return engine::Ref<engine::Node>(TeamWarShopLayer::createSelf(&scene, true)); },
         {"mMenu"},
         -200,
         10},
        // Each good's button lies above the shop's own priority.
        {"good",
         [this] {
             auto shop = TeamWarShopLayer::createSelf(&scene, true);
             // The shop stays on the scene, so the card can be returned alone; the removal below
             // then takes the card out of its shop and leaves the shop standing.
             return engine::Ref<engine::Node>(shop->goods(4));
         },
         {"mBuyButton"},
         -202,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // This reference keeps the screen and its controls alive after the removal, so their
        // priorities can still be read.
        engine::Ref<engine::Node> screen = c.open();
        driver.step();
        // A cast across from the node to its other base, through which the members are looked up
        // by name.
        auto* members = dynamic_cast<BoundMembers*>(screen.get());
        ASSERT_NE(members, nullptr);
        std::vector<engine::TouchNode*> controls;
        for (const char* name : c.controls) {
            controls.push_back(dynamic_cast<engine::TouchNode*>(members->boundMember(name)));
            ASSERT_NE(controls.back(), nullptr) << name;
            EXPECT_EQ(controls.back()->touchPriority(), c.onStage) << name;
        }
        screen->removeFromParent();
        // Read straight after the removal, with no frame between: the priorities have to drop as
        // the screen leaves.
        for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i]->touchPriority(), c.left) << c.controls[i];
    }
}

TEST_F(TeamWarScreensTest, NoTapOfTheEntryTheDungeonsOrTheTeamsMakesASound) {
    struct Case {
        const char* tap;
        std::function<engine::Ref<engine::Node>()> open;
        std::function<void(engine::Node&)> press;
    };
    const auto text = [this](const char* shown) {
        // The text is captured by value because the inner function is called long after `text` has
        // returned.
        return [this, shown](engine::Node&) { ASSERT_TRUE(driver.tap(shown)) << shown; };
    };
    // The close button is found by place, not by text: the middle of the menu's first item, turned
    // into world coordinates. An item of 40 by 30 is touched at its own point 20, 15.
    const auto close = [this](engine::Node& screen) {
        engine::Node* menu = dynamic_cast<BoundMembers&>(screen).boundMember("mMenu");
        // A failed assertion here leaves only this function, not the test; the loop then goes on
        // with its case.
        ASSERT_TRUE(menu && !menu->children().empty());
        engine::Node& item = *menu->children().front();
        driver.tapAt(item.convertToWorldSpace({item.contentSize().width / 2, item.contentSize().height / 2}));
    };
    const auto entry = [this] { return engine::Ref<engine::Node>(TeamWarChooseLayer::createSelf(&scene, true)); };
    const Case cases[] = {
        {"choose", entry, text("进入")},
        {"shop", entry, text("商店")},
        {"outside the entry", entry,
         [this](engine::Node&) {
             // This point lies outside the panel, so the tap takes the way that closes the entry.
             driver.tapAt({2, 2});
         }},
        {"fight", [this] { return dungeonScreen(); }, text("挑战")},
        {"close the dungeons", [this] { return dungeonScreen(); }, close},
        {"create a team", [this] { return teamsScreen(); }, text("创建队伍")},
        {"join", [this] { return teamsScreen(); }, text("加入")},
        {"close the teams", [this] { return teamsScreen(); }, close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        // The old screens go before the model is reset, so none of them hears the messages meant
        // for the next case.
        scene.removeAllChildren();
        war().resetTeamWarData();
        // The screen opens before its data arrives, so the texts to tap come from the messages
        // posted below.
        engine::Ref<engine::Node> screen = c.open();
        driver.step();
        battleOn(2);
        dungeons({{4, 1, 0}});
        // Led by another and with one member of three, so the row offers the way in.
        teams({team(kTeam, kMate, "赵云", 1)});
        driver.wait(0.3f);  // the box has grown to its size
        // Cleared only after the screen has opened, so whatever the opening may have played is not
        // blamed on the tap.
        driver.clearSounds();
        c.press(*screen);
        driver.step(2);
        EXPECT_EQ(driver.sounds(), std::vector<std::string>{});
    }
}

TEST_F(TeamWarScreensTest, AnOpenDungeonLeadsToItsTeamsAlsoWhenTheTapEndsADrag) {
    battleOn(2);
    dungeons({{4, 1, 0}});
    auto layer = TeamWarLayer::createSelf(&scene, true);
    driver.step();
    auto* row = findIn<TeamWarMonsterInfoNode>(*layer);
    ASSERT_NE(row, nullptr);
    // Leaves the shared touch record as after a drag from y 10 to y 60, which is 50 points. The
    // button must still act on it.
    dv::tvh() = {{10, 10}, {10, 60}, true, 50};
    row->fight(nullptr);
    driver.step();
    EXPECT_EQ(findIn<TeamWarLayer>(scene), nullptr);
    EXPECT_NE(findIn<TeamWarTeamsInfoLayer>(scene), nullptr);
}

TEST_F(TeamWarScreensTest, EmptySeatsComeFirstAndTheLeaderAndAMemberEachSeeTheirOwnButtons) {
    struct Case {
        uint32_t leader;
        const char* ownRow;    // the button in the player's own row
        const char* otherRow;  // what the other member's row shows
        bool fights;
    };
    // As leader the player can dissolve the team in the own row and kick in the other's. As member
    // the own row offers leaving, and the other one carries the leader's mark.
    const Case cases[] = {{kSelf, "解散", "踢出", true}, {kMate, "离队", "队长", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        // Two members for three seats, so exactly one seat stays free.
        ownTeam(c.leader, {member(kSelf, "青云客"), member(kMate, "赵云")});
        TeamWarTeamDetailLayer& layer = detail();
        EXPECT_EQ(shown(layer, "mFightButton"), c.fights);
        EXPECT_EQ(shown(layer, "mWaitingFightLabelTTF"), !c.fights);
        const auto seats = allIn<TeamWarTeamerInfoNode>(layer);
        ASSERT_EQ(seats.size(), 3u);
        // Filled from the top: the free seat, then the members in their order.
        std::vector<std::string> looks;
        for (TeamWarTeamerInfoNode* seat : seats) {
            EXPECT_NE(dynamic_cast<TeamWarTeamerInfoTableViewCell*>(seat->parent()), nullptr);
            engine::Node* name = seat->boundMember("mNameLabelTTF");
            // A free seat is told by its hidden member part, not by an empty name, as its label
            // may still hold the layout's text.
            const bool empty = !seat->childByTag(TeamWarTeamerInfoNode::kMemberTag)->isVisible();
            looks.push_back(empty ? "-" : dynamic_cast<engine::Label*>(name)->string());
        }
        EXPECT_EQ(looks, (std::vector<std::string>{"-", "青云客", "赵云"}));
        std::vector<std::string> marks;
        // Seat 0 is the free one, so seat 1 is the player's and seat 2 the mate's. All that is
        // visible is collected, so a row with two marks fails just like a row with none.
        for (TeamWarTeamerInfoNode* seat : {seats[1], seats[2]}) {
            for (const char* m : {"mJieSanButton", "mTiChuButton", "mLiDuiButton", "mLeaderLabelTTF"}) {
                if (shown(*seat, m)) marks.push_back(m);
            }
        }
        const std::map<std::string, std::string> byText = {
            {"解散", "mJieSanButton"}, {"踢出", "mTiChuButton"}, {"离队", "mLiDuiButton"}, {"队长", "mLeaderLabelTTF"}};
        // With the player leading, the list has to be mJieSanButton and then mTiChuButton, one for
        // each row.
        EXPECT_EQ(marks, (std::vector<std::string>{byText.at(c.ownRow), byText.at(c.otherRow)}));
        // Taken off the scene so that the next round meets only its own screen; the reference must
        // not be used after this.
        layer.removeFromParent();
    }
}

TEST_F(TeamWarScreensTest, AKickedMemberSeesTheTipOnceAndGoesBackOnceHoweverManyEndingsArrive) {
    ownTeam(kMate, {member(kMate, "赵云"), member(kSelf, "青云客")});
    detail();
    SCmd741 left;
    // An id that is neither the player nor the mate, so the message must not end the player's
    // stay.
    left.playerIdRow = {kMate + 1};
    engine::post(SCmd741::kNotification, left);
    driver.step(2);
    EXPECT_NE(findIn<TeamWarTeamDetailLayer>(scene), nullptr) << "another's leaving only reloads the seats";

    // Three endings follow with no frame between them: the player among those who left, an empty
    // own team and the dissolving. Whichever the screen acts on first, the others must add neither
    // a second box nor a second dungeon list.
    left.playerIdRow = {kSelf};
    engine::post(SCmd741::kNotification, left);
    engine::post(SCmd730::kNotification, SCmd730{});
    engine::post(SCmd732::kNotification, SCmd732{});
    driver.step(3);
    EXPECT_EQ(findIn<TeamWarTeamDetailLayer>(scene), nullptr);
    EXPECT_EQ(allIn<TeamWarLayer>(scene).size(), 1u);
    ASSERT_EQ(boxes(), 1u);
    EXPECT_EQ(findIn<MessageBoxLayer>(scene)->text(), "队伍已解散");
}

TEST_F(TeamWarScreensTest, TheLeadersFightAndAPushedReportBothSilenceTheTipOfTheDissolvingThatFollows) {
    // The two ways into a battle: the leader starts it with a tap, while a member is only sent the
    // finished report.
    for (const bool leads : {true, false}) {
        SCOPED_TRACE(leads);
        // Both records live as long as the fixture, so the second round must not see what the
        // first one opened.
        fights.clear();
        replays.clear();
        ownTeam(leads ? kSelf : kMate, {member(kSelf, "青云客"), member(kMate, "赵云")});
        TeamWarTeamDetailLayer& layer = detail();
        if (leads) {
            ASSERT_TRUE(driver.tap("开战"));
            ASSERT_EQ(fights.size(), 1u);
            // The fight is asked for by the team's id; the 9 is the same kind the report is opened
            // with below.
            EXPECT_EQ(fights[0].value, kTeam);
            EXPECT_EQ(fights[0].kind, 9);
        } else {
            SCmd502 report;
            report.fightReportId = "r1-1";
            engine::post(SCmd502::kNotification, report);
            driver.step();
            // Watched as a report, whatever its id: never a fight of its own.
            EXPECT_TRUE(fights.empty());
            ASSERT_EQ(replays.size(), 1u);
            EXPECT_EQ(replays[0].text, "r1-1");
            EXPECT_EQ(replays[0].kind, 9);
        }
        // Both ways have to set this mark before the dissolving arrives, as it keeps the tip from
        // being shown.
        EXPECT_TRUE(layer.fighting());
        SCmd734 gone;
        // The own team is named among the removed ones, which would bring up the tip if no fight
        // had begun.
        gone.teamIdRemoveRow = {kTeam};
        engine::post(SCmd734::kNotification, gone);
        driver.step(3);
        EXPECT_EQ(boxes(), 0u);
        EXPECT_EQ(findIn<TeamWarTeamDetailLayer>(scene), nullptr);
        // Each ending leads back to the dungeon list, which is cleared for the next round. The
        // loop runs over a copy of the pointers, so removing nodes does not disturb it.
        for (TeamWarLayer* list : allIn<TeamWarLayer>(scene)) list->removeFromParent();
    }
}

TEST_F(TeamWarScreensTest, CloseAsksTheLeaderToDissolveAndAMemberToLeaveInABoxBesideTheScreen) {
    // The screen sits on a layer of the home screen; its boxes go beside it, on that layer.
    auto home = engine::make<engine::Layer>();
    scene.addChild(home);
    const auto open = [&] {
        // The parent is `home` and not the scene, so a box put straight on the scene would show up
        // in the parent check.
        auto layer = TeamWarTeamDetailLayer::createSelf(home.get(), true);
        layer->initData(4);
        driver.step();
        return layer;
    };
    struct Case {
        uint32_t leader;
        const char* asked;
        int sent;
    };
    for (const Case& c :
         {Case{kSelf, "确定要解散队伍吗? 队员将离开队伍。", 732}, Case{kMate, "确定要离开队伍吗?", 743}}) {
        SCOPED_TRACE(c.sent);
        // The leader is listed first and the other of the two after, so the player is in the team
        // in both rounds.
        ownTeam(c.leader, {member(c.leader, "队长"), member(c.leader == kSelf ? kMate : kSelf, "青云客")});
        auto layer = open();
        // Drops what opening the screen sent, so that only the answer to the box is left to
        // compare.
        driver.clearSent();
        layer->close(nullptr);
        driver.step();
        ASSERT_EQ(boxes(), 1u);
        EXPECT_EQ(findIn<MessageBoxLayer>(scene)->text(), c.asked);
        EXPECT_EQ(findIn<MessageBoxLayer>(scene)->parent(), home.get());
        ASSERT_TRUE(driver.tap("确定"));
        driver.step();
        // One message and no other: 732 dissolves the team for the leader, 743 takes a member out.
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{c.sent});
        EXPECT_EQ(findIn<TeamWarTeamDetailLayer>(scene), nullptr) << "it goes at once";
        EXPECT_EQ(boxes(), 0u);
    }
    // A team that has lost its leader (the model clears it when it is gone): the box tells so, nothing is sent, and
    // the screen waits for the ending that follows, which tells it no second time.
    ownTeam(kSelf, {member(kSelf, "青云客")});
    auto layer = open();
    // Changed in the model behind the screen's back: no message is posted, so the screen learns of
    // it only when it is closed.
    war().getTeamInfo().leaderId = 0;
    driver.clearSent();
    layer->close(nullptr);
    driver.step(2);
    ASSERT_EQ(boxes(), 1u);
    EXPECT_EQ(findIn<MessageBoxLayer>(scene)->text(), "队伍已解散");
    EXPECT_EQ(findIn<MessageBoxLayer>(scene)->parent(), home.get());
    EXPECT_TRUE(driver.sentNumbers().empty());
    EXPECT_NE(findIn<TeamWarTeamDetailLayer>(scene), nullptr);
    // Only the name is posted, with no data, as the ending the screen is waiting for.
    engine::post(kTeamWarTeamJiesan);
    driver.step(2);
    // Still the one box from the close, which shows that the ending put up no other.
    EXPECT_EQ(boxes(), 1u);
    EXPECT_EQ(findIn<TeamWarTeamDetailLayer>(scene), nullptr);
    EXPECT_NE(findIn<TeamWarLayer>(scene), nullptr);
}

// Gives the player `count` of a prop through the message the game would get. No count and 0 send
// the same row.
void setScore(uint16_t prop, std::optional<uint32_t> count) {
    // The key belongs to this player and this prop, so a second call changes the same record and
    // adds none. The player's id has to be set first, as the fixture does.
    const uint64_t key = player().appendFuckIdBeforePlayerId(prop);
    SCmd260 props;
    props.playerPropRow = {{key, prop, count.value_or(0)}};
    engine::post(SCmd260::kNotification, props);
}

TEST_F(TeamWarScreensTest, TheTeamShopShowsItsSixGoodsInOrderAndItsScoreDownToTheLastPoint) {
    auto shop = TeamWarShopLayer::createSelf(&scene, true);
    driver.step();
    auto* score = label(*shop, "mSocerLabelTTF");
    EXPECT_EQ(score->string(), "0") << "the layout's text without a record";
    for (int tag = 1; tag <= 6; ++tag) {
        ASSERT_NE(shop->goods(tag), nullptr);
        // The card with tag 1 holds good 1, and so on up to 6: the tags follow the order of the
        // goods.
        EXPECT_EQ(shop->goods(tag)->goodId(), static_cast<uint32_t>(tag));
    }
    EXPECT_EQ(label(*shop->goods(1), "mLabelTTF")->string(), "20");
    EXPECT_EQ(label(*shop->goods(6), "mNameLabelTTF")->string(), "战利宝箱");
    // The prop's caption under its icon reads on the card's dark ground, in the card's light ink.
    auto* prop = dynamic_cast<PropNode*>(shop->goods(6)->boundMember("mPropNode"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getRubyNameLabelTTF()->color(), ShopGoodsNode::kCaptionColor);

    setScore(teamwar::kTeamShopScoreProp, 120);
    driver.step();
    // The score has to change through the message alone; the shop is not opened again.
    EXPECT_EQ(score->string(), "120");
    // Spending the last points drops the record: the score shows 0, not the points that were.
    setScore(teamwar::kTeamShopScoreProp, 0);
    driver.step();
    EXPECT_EQ(score->string(), "0");

    driver.clearSent();
    // The third card holds good 3, so the request has to name that id.
    shop->goods(3)->buy(nullptr);
    CCmd721 bought;
    bought.teamShopId = 3;
    EXPECT_TRUE(driver.sentLast(bought));
}

TEST_F(TeamWarScreensTest, TheAllianceShopPagesItsGoodsBySixAndHidesThePlacesPastTheLast) {
    setScore(teamwar::kAllianceShopScoreProp, 45);
    auto shop = AllianceShopLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_EQ(label(*shop, "mSocerLabelTTF")->string(), "45");
    // Eight goods by six to a page: six on the first page and two on the second.
    ASSERT_EQ(shop->list()->pages(), 2u);
    ASSERT_NE(shop->list()->bar(), nullptr);
    // The same notification a tap on a dot sends: the list's name with the click suffix, and the
    // page, counted from 1.
    engine::post(std::string(AllianceShopGoodsTableViewDelegate::kName) + kClickSuffix, 2);
    driver.step();
    EXPECT_EQ(shop->list()->table()->getPageIndex(), 2);
    AllianceShopGoodsCell* last = nullptr;
    for (AllianceShopGoodsCell* page : allIn<AllianceShopGoodsCell>(*shop)) {
        // The table may hold several pages at once, so the second is known by its first good, 6 +
        // 1 = 7.
        if (page->goods(1)->goodId() == 7) last = page;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->goods(2)->isVisible());
    for (int tag = 3; tag <= 6; ++tag) EXPECT_FALSE(last->goods(tag)->isVisible()) << tag;
    driver.clearSent();
    // The second place on the second page is good 6 + 2 = 8, the id the request has to carry.
    last->goods(2)->buy(nullptr);
    CCmd695 bought;
    bought.allianceShopId = 8;
    EXPECT_TRUE(driver.sentLast(bought));
}

TEST_F(TeamWarScreensTest, TheAllianceShopScoreFollowsThePropsMessages) {
    auto shop = AllianceShopLayer::createSelf(&scene, true);
    driver.step();
    auto* score = label(*shop, "mSocerLabelTTF");
    EXPECT_EQ(score->string(), "0") << "the layout's text while the player never held the prop";
    setScore(teamwar::kAllianceShopScoreProp, 45);
    driver.step();
    EXPECT_EQ(score->string(), "45");
    // The score has to follow a fall as well as a rise, as it does after each purchase.
    setScore(teamwar::kAllianceShopScoreProp, 30);
    driver.step();
    EXPECT_EQ(score->string(), "30");
    // Spending the last points drops the record: the score shows 0, not the points that were.
    setScore(teamwar::kAllianceShopScoreProp, 0);
    driver.step();
    EXPECT_EQ(score->string(), "0");
}

/// Leaves `goods` rows in the alliance shop table: the pack's first ones, then more alike up to that count.
void keepAllianceGoods(int goods) {
    // Changes the database in the test's scratch folder. It has to run before the shop opens,
    // because the pages are built from this table.
    SQLite::Database db((test::scratchDir() / GameConfig::sharedGameConfig().getDbName()).string(),
                        SQLite::OPEN_READWRITE);
    // The key has to be given right after opening and before the first statement, or SQLite cannot
    // read the encrypted file.
    sqlite3_key(db.getHandle(), buildSettings().databaseKey.data(),
                static_cast<int>(buildSettings().databaseKey.size()));
    // For 1 this leaves only the first good, and for 0 none at all.
    db.exec("DELETE FROM base_alliance_shop WHERE alliance_shop_id > " + std::to_string(goods));
    // The pack's own goods end at 8, so a count of 13 adds 9 to 13 and a count of 8 or less adds
    // nothing.
    for (int id = 9; id <= goods; ++id) {
        db.exec("INSERT INTO base_alliance_shop VALUES (" + std::to_string(id) +
                R"(, '{"p":{"4018":5}}', '{"p":{"1300":1}}'))");
    }
}

// The pages are the goods divided by six and rounded up: 13 goods make 3 pages, 6 + 6 + 1, with 1
// on the last.
struct ShopPages {
    int goods;
    size_t pages;
    /// Goods shown on the last page.
    int onLast;
};
// Takes over the whole team-war fixture and adds the shape of the shop as the test's parameter.
class AllianceShopPagesTest : public TeamWarScreensTest, public testing::WithParamInterface<ShopPages> {};

TEST_P(AllianceShopPagesTest, EveryPageHasItsDotUnderThePagesAndTheDotsTurnThemAtOnce) {
    const ShopPages& shape = GetParam();
    // Comes before the shop is made, which is when the goods are read.
    keepAllianceGoods(shape.goods);
    auto shop = AllianceShopLayer::createSelf(&scene, true);
    driver.step();
    auto* list = findIn<AllianceShopGoodsTableViewDelegate>(*shop);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parent(), shop.get());
    EXPECT_EQ(list->pages(), shape.pages);
    auto* table = findIn<TableViewExt>(*list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->parent(), list);
    EXPECT_EQ(table->position(), engine::Vec2(0, 0));
    EXPECT_EQ(table->touchPriority(), -201);
    auto* pageNode = shop->boundMember("mTabelViewNode");
    auto* barNode = shop->boundMember("mTabelViewBarNode");
    // Each page fills the layout's marked place exactly, so one page width is also one step of the
    // scroll.
    EXPECT_EQ(table->viewSize(), pageNode->contentSize());
    // Compared in world coordinates, as the list and the mark need not hang under the same parent.
    EXPECT_EQ(list->convertToWorldSpace({0, 0}), pageNode->convertToWorldSpace({0, 0}))
        << "the pages stand on their mark";

    // The dots: one a page, even for a single page or none, ten points a page wide, where the layout marks them.
    auto* bar = findIn<TableViewBar>(*shop);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent(), list);
    EXPECT_EQ(bar->tag(), 666);
    // The high order keeps the dots in front of the pages they share a parent with.
    EXPECT_EQ(bar->zOrder(), 1000);
    EXPECT_EQ(bar->position(), barNode->position());
    // Three pages give a bar 30 wide; no pages give 0.
    EXPECT_EQ(bar->width(), 10 * static_cast<int>(shape.pages));
    auto* dots = bar->childByTag<engine::Menu>(TableViewBar::kMenuTag);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->children().size(), shape.pages);
    EXPECT_EQ(dots->touchPriority(), -201);
    EXPECT_EQ(bar->childByTag(TableViewBar::kHighlightTag)->isVisible(), shape.pages > 0) << "no lit dot without pages";
    // With no pages there is no dot to tap and no cell to look at, so the empty shop ends here.
    if (shape.pages == 0) return;

    // A tap on the last dot shows the last page at once, its places past its goods hidden.
    const engine::Node* lastDot = dots->childByTag(static_cast<int>(shape.pages));
    ASSERT_NE(lastDot, nullptr);
    // The dot's position is in the menu's own space and has to be turned into world coordinates
    // for the tap.
    driver.tapAt(dots->convertToWorldSpace(lastDot->position()));
    EXPECT_EQ(table->getPageIndex(), shape.pages);
    // The pages move to the left: the third page of a list 300 wide stands at -300 * 2 = -600. The
    // test steps no frame first, so a slow scroll would fail.
    EXPECT_FLOAT_EQ(table->contentOffset().x, -pageNode->contentSize().width * static_cast<float>(shape.pages - 1));
    // Cells count from 0 while pages count from 1, hence the one less.
    engine::TableViewCell* cell = table->cellAtIndex(static_cast<int>(shape.pages) - 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(dynamic_cast<AllianceShopGoodsTableViewCell*>(cell), nullptr);
    AllianceShopGoodsCell* last = findIn<AllianceShopGoodsCell>(*cell);
    ASSERT_NE(last, nullptr);
    // With 13 goods the last page shows place 1 and hides 2 to 6.
    for (int tag = 1; tag <= 6; ++tag) EXPECT_EQ(last->goods(tag)->isVisible(), tag <= shape.onLast) << tag;
}

INSTANTIATE_TEST_SUITE_P(Goods, AllianceShopPagesTest,
                         testing::Values(ShopPages{13, 3, 1}, ShopPages{1, 1, 1}, ShopPages{0, 0, 0}),
                         [](const testing::TestParamInfo<ShopPages>& info) {
                             // Names the runs 13Goods, 1Goods and 0Goods; gtest wants names that
                             // are unique and made of letters, digits and underscores.
                             return std::to_string(info.param.goods) + "Goods";
                         });

TEST_F(TeamWarScreensTest, BothShopsLeaveTheirMenuAtALowPriority) {
    // The shop is passed twice, once as the node to remove and once as the holder of named
    // members, so one function serves both shop classes.
    const auto menuLeft = [&](engine::Ref<engine::Node> shop, BoundMembers& members) {
        driver.step();
        // The menu gets a reference of its own, so it can be read after its shop has left the
        // scene.
        engine::Ref<engine::Node> menu(members.boundMember("mMenu"));
        auto* touch = dynamic_cast<engine::TouchNode*>(menu.get());
        EXPECT_EQ(touch->touchPriority(), -200);
        shop->removeFromParent();
        driver.step();
        return touch->touchPriority();
    };
    auto alliance = AllianceShopLayer::createSelf(&scene, true);
    EXPECT_EQ(menuLeft(alliance, *alliance), 10);
    auto team = TeamWarShopLayer::createSelf(&scene, true);
    EXPECT_EQ(menuLeft(team, *team), 10);
}

TEST(TeamWarRules, SeatsPagesAndTheFirstMemberOfAnObject) {
    // Seats: empty ones first.
    EXPECT_EQ(teamwar::memberOfSeat(0, 3, 1), std::nullopt);
    // The arguments are the seat, the seats in all and the members. With 3 seats and 1 member the
    // first two are free, so seats 0 and 1 give nothing and seat 2 gives member 2 - 2 = 0.
    EXPECT_EQ(teamwar::memberOfSeat(1, 3, 1), std::nullopt);
    EXPECT_EQ(teamwar::memberOfSeat(2, 3, 1), 0u);
    // A full team has no free seats to skip, so seat and member are the same number.
    EXPECT_EQ(teamwar::memberOfSeat(0, 2, 2), 0u);
    // Pages of six.
    const auto sizes = [](size_t goods) {
        std::vector<uint16_t> ids(goods);
        std::vector<size_t> pages;
        for (const auto& page : teamwar::pagesOf(ids)) pages.push_back(page.size());
        return pages;
    };
    EXPECT_EQ(sizes(13), (std::vector<size_t>{6, 6, 1}));
    // An exact six must not leave an empty second page behind.
    EXPECT_EQ(sizes(6), std::vector<size_t>{6});
    EXPECT_TRUE(sizes(0).empty());
    // The reader's order: "1021" comes before "111".
    Json::Value goods;
    goods["p"]["111"] = 2;
    goods["p"]["1021"] = 5;
    // The keys are compared as text: at the second character "0" comes before "1", so 1021 wins
    // although 111 is the smaller number and was added first.
    const auto first = teamwar::firstOfP(goods);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 1021u);
    EXPECT_EQ(first->count, 5u);
    // A value that is plain text has no "p" to look into; the result has to be empty, not an
    // exception.
    EXPECT_FALSE(teamwar::firstOfP(Json::Value("text")));
}

}  // namespace
