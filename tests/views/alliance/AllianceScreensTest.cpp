// The alliance's screens as a member meets them: the building header and its donations, the base map, joining and
// founding, the information panel, the members, the centre, the party hall and the slogan hall.
#include <algorithm>
#include <functional>
#include <thread>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/lists/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/timeline/Timeline.h"
#include "net/Dispatch.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Alliance.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "services/core/Clock.h"
#include "services/queue/MTNotificationQueue.h"
#include "services/script/FormulaUtils.h"
#include "services/utils/TimeUtils.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceBuilderTopNode.h"
#include "views/alliance/AllianceCentreLayer.h"
#include "views/alliance/AllianceCryOutLayer.h"
#include "views/alliance/AllianceEatBuilderLayer.h"
#include "views/alliance/AllianceInfoLayer.h"
#include "views/alliance/AllianceLayer.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/alliance/AllianceRules.h"
#include "views/alliance/AllianceScene.h"
#include "views/bounty/AllianceMissionLayer.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

// Declared by hand because the headers included above do not bring it in. With C linkage the
// linker does not compare parameters, so this signature has to match the library's exactly. The
// length counts bytes.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace {

using alliance::kDeputy;
using alliance::kLeader;
using alliance::kMember;

Player& player() {
    return *Player::sharedPlayer();
}

using test::findIn;

// Each test starts with the player as leader of the sample alliance, holding 500 alliance money,
// on an empty scene. The war, shop, mission and chat screens are replaced by openers that write to
// opened, so a test can see what was asked for and with which arguments.
class AllianceScreensTest : public testing::Test {
protected:
    // The countdowns read the wall clock: a still one keeps a slow run from moving what they show.
    AllianceScreensTest() {
        // The clock goes in before the data, so that a time stamped while the sample alliance is
        // filled in comes from the same clock that a test later advances.
        gameclock::setClockSource(clock);
        player().resetPlayer();
        alliance::sampleAlliance();
        standIns = test::recordOpenings({"allianceWar", "allianceShop", "allianceMission", "chat"}, opened);
    }
    ~AllianceScreensTest() override {
        // Hand-over values, player and clock are shared by the whole process. Whatever a test
        // changed in them must be gone before the next one starts.
        EnterHelper::resetEnterArgsMap();
        player().resetPlayer();
        gameclock::setClockSource(nullptr);
    }

    MessageBoxLayer* box() const { return findIn<MessageBoxLayer>(driver.scene()); }
    // The post is held twice, on the player and in the player's own row of the member map. Both
    // are written together, since a screen that reads the one must not disagree with a screen that
    // reads the other. The brackets add an empty row if the player has none.
    static void setPost(uint8_t post) {
        player().setAlliancePositionId(post);
        player().getAllianceMemberMap()[player().getPlayerRole().playerId].positionId = post;
    }

    // The clock stands at 10:00 in the morning of its zone, eight hours ahead of UTC, well away
    // from a change of day. It moves when a test calls advance; waiting on the driver runs frames
    // and leaves it alone.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1'798'509'600, 8 * 3600);
    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    // The scene comes from the driver, so the driver has to be declared above it: members are
    // initialised in the order of their declaration.
    BaseScene& scene = driver.newScene();
    std::vector<test::Opened> opened;
};

// ---- the building header and donations ----

TEST_F(AllianceScreensTest, TheDonationOpensAtWhatTheNextLevelStillNeedsAndShowsTheMoneyThatWouldRemain) {
    // The hall of row 5 at level 2 needs 1000 + 500*3 + 100*9 = 3400 for level 3; 3280 are there.
    player().setAllianceBuilding({{11, 1, 5, 2, 3280}});
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    header->initData(uint16_t{5});
    driver.step();
    EXPECT_TRUE(driver.shows("再捐献 120 帮贡可升至 3 级"));
    ASSERT_TRUE(driver.tap("捐献"));
    driver.step();
    auto* popup = findIn<ControlStepperLayer>(driver.scene());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->forAlliance());
    EXPECT_EQ(popup->stepper()->value(), 120);
    // The 500 held less the proposed 120 leaves 380; after the change to 100 it is 400.
    EXPECT_TRUE(driver.shows("380"));
    popup->stepper()->setValue(100, true);
    driver.step();
    EXPECT_TRUE(driver.shows("400"));
    driver.tap("捐献");
    driver.wait(0.3f);
    CCmd571 donation;
    // The request names the building by its own id, 11, and not by the 5 with which the header was
    // asked to show it.
    donation.allianceBuildId = 11;
    donation.playerAllianceMoney = 100;
    EXPECT_TRUE(driver.sentLast(donation));
    EXPECT_EQ(findIn<ControlStepperLayer>(driver.scene()), nullptr) << "its closing timeline removes it";

    // The need is still 120 but just 50 are held, so now the money is the tighter bound: the popup
    // opens at 50 and would leave 0.
    player().getPlayerResource().allianceMoney = 50;
    driver.tap("捐献");
    driver.step();
    popup = findIn<ControlStepperLayer>(driver.scene());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stepper()->value(), 50);
    EXPECT_TRUE(driver.shows("剩余帮贡:"));
    EXPECT_TRUE(driver.shows("0"));
}

TEST_F(AllianceScreensTest, ABuildingWhoseIdIsAHundredIsStillABuildingAndTheCentreDonatesToTheAlliance) {
    // Whether a donation goes to a building or to the alliance must follow from what the header
    // shows. An id as round as 100 would be mistaken for the alliance if the popup told the two
    // apart by a special id value.
    player().setAllianceBuilding({{100, 1, 5, 1, 0}});
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    header->initData(uint16_t{5});
    driver.step();
    driver.tap("捐献");
    driver.step();
    driver.tap("捐献");
    driver.wait(0.3f);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{571}) << "the server's building id is no flag";
    CCmd571 donation;
    donation.allianceBuildId = 100;
    donation.playerAllianceMoney = 500;
    EXPECT_TRUE(driver.sentLast(donation));

    driver.clearSent();
    // The same header object is turned from the building to the alliance, and the same two taps
    // now have to send request 538 instead of 571.
    header->initAllianceCentreData();
    driver.tap("捐献");
    driver.step();
    driver.tap("捐献");
    driver.wait(0.3f);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{538});
    SCmd570 list;
    // For a header on building 5 this list would mean level 10 and the MAX text. The header shows
    // the alliance now, so it must not take the level over.
    list.allianceBuildRow = {{100, 1, 5, 10, 0}};
    engine::post(SCmd570::kNotification, list);
    driver.step();
    EXPECT_FALSE(driver.shows("10  MAX")) << "the alliance's header ignores the building list";
}

TEST_F(AllianceScreensTest, AtTheTopLevelTheHeaderSaysMaxAndWithoutMoneyTheDonationIsAToast) {
    player().setAllianceBuilding({{11, 1, 5, 10, 0}});
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    header->initData(uint16_t{5});
    driver.step();
    EXPECT_TRUE(driver.shows("10  MAX"));
    EXPECT_TRUE(driver.shows("MAX"));
    // The money is emptied after the header was drawn, so the toast shows that the button looks at
    // the money when it is tapped and not at what it held before.
    player().getPlayerResource().allianceMoney = 0;
    driver.tap("捐献");
    driver.step();
    EXPECT_EQ(findIn<ControlStepperLayer>(driver.scene()), nullptr);
    EXPECT_TRUE(driver.shows("你的帮贡不足,无法捐献"));
}

TEST_F(AllianceScreensTest, ADonationWithNothingLeftToGiveSendsZeroAndEachReplyBringsTheThanks) {
    // Level 3 needs 3400 and 5000 are there. In 32 unsigned bits the difference is 4294965696, so
    // the popup opens at all the money held and not at 0.
    player().setAllianceBuilding({{11, 1, 5, 2, 5000}});
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    header->initData(uint16_t{5});
    driver.step();
    driver.tap("捐献");
    driver.step();
    auto* popup = findIn<ControlStepperLayer>(driver.scene());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->stepper()->value(), 500) << "more than enough already wraps round: the money is the limit";
    // No request was confirmed before this reply: the thanks hang on the reply alone.
    engine::post(SCmd571::kNotification, SCmd571{});
    driver.step();
    EXPECT_TRUE(driver.shows("捐献成功,感谢你为宗派出力"));
}

TEST_F(AllianceScreensTest, NothingLeftForTheNextLevelOrNoSuchBuildingOpensAtZeroAndSendsZero) {
    struct Case {
        const char* what;
        allianceBuild shown;
        std::vector<allianceBuild> list;  // what the model holds when the popup opens
    };
    const Case cases[] = {
        {"exactly what level 3 needs is there", {11, 1, 5, 2, 3400}, {{11, 1, 5, 2, 3400}}},
        {"the building has left the list", {11, 1, 5, 2, 0}, {{12, 1, 6, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.clearSent();
        auto header = AllianceBuilderTopNode::createSelf(&scene, true);
        header->initData(c.shown);
        // The header has already been given the record to show. Changing the model's list
        // afterwards makes the second case, in which the popup finds no building 11 although the
        // header still shows it.
        player().setAllianceBuilding(c.list);
        header->donate(nullptr);
        driver.step();
        auto* popup = findIn<ControlStepperLayer>(scene);
        ASSERT_NE(popup, nullptr);
        // With both bounds at 0 the stepper cannot be moved, so the money shown stays at the full
        // 500. Confirming is still allowed and sends a donation of 0 for building 11.
        EXPECT_EQ(popup->stepper()->minimumValue(), 0);
        EXPECT_EQ(popup->stepper()->maximumValue(), 0);
        EXPECT_EQ(popup->stepper()->value(), 0);
        EXPECT_EQ(static_cast<engine::Label*>(driver.findMember("mAllilanceMoney"))->string(), "500");
        popup->onConfirmMenu(nullptr);
        driver.wait(0.3f);
        CCmd571 donation;
        donation.allianceBuildId = 11;
        donation.playerAllianceMoney = 0;
        EXPECT_TRUE(driver.sentLast(donation));
        // The header is taken off the scene so that the next case's searches by type and by member
        // name meet just their own header.
        header->removeFromParent();
    }
}

TEST_F(AllianceScreensTest, ABuildingWhoseLevelsAreAnEmptyListShowsNoBonusName) {
    // The static data writes an empty object as "[]"; the header must not ask it for a member.
    auto& builds = tables::BaseAllianceBuild::sharedBaseAllianceBuild();
    // The table is shared by the whole process. A copy is kept to be put back at the end, and the
    // checks in between are EXPECTs, because a failing ASSERT would leave the test before the
    // table is restored.
    const auto kept = builds.getBaseAllianceBuildMap();
    auto hall = builds.getBaseAllianceBuildById(5);
    // jsoncpp treats asking an array for a named member as an error, unlike asking an empty
    // object, so the header has to look at the kind of value first.
    hall.levelInfo = Json::Value(Json::arrayValue);
    auto changed = kept;
    changed[5] = hall;
    builds.setBaseAllianceBuildMap(changed);
    player().setAllianceBuilding({{11, 1, 5, 2, 3280}});
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    EXPECT_NO_THROW(header->initData(uint16_t{5}));
    driver.step();
    EXPECT_EQ(static_cast<engine::Label*>(driver.findMember("mEffectNameLabelTTF"))->string(), "");
    // The need does not come from the level list: 3400 - 3280 is still reckoned with that list
    // empty.
    EXPECT_TRUE(driver.shows("再捐献 120 帮贡可升至 3 级"));
    builds.setBaseAllianceBuildMap(kept);
}

TEST_F(AllianceScreensTest, TheMoneyThatWouldRemainIsReckonedFromTheMoneyTheModelHoldsAtEachStep) {
    player().setAllianceBuilding({{11, 1, 5, 2, 3280}});
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    header->initData(uint16_t{5});
    header->donate(nullptr);
    driver.step();
    auto* popup = findIn<ControlStepperLayer>(scene);
    ASSERT_NE(popup, nullptr);
    // The popup opened at 120 while 500 were held. With 700 in the model the same 120 must leave
    // 580; a popup that remembered the money from its opening would show 380.
    player().getPlayerResource().allianceMoney = 700;
    // The handler is called directly because the stepper's value has not changed, so it would have
    // nothing to report by itself.
    popup->valueChanged(popup->stepper(), engine::ControlEvent::ValueChanged);
    EXPECT_EQ(static_cast<engine::Label*>(driver.findMember("mAllilanceMoney"))->string(), "580");
}

TEST_F(AllianceScreensTest, TheHeadersButtonHearsFirstOnTheStageAndDropsToTenOffItAndThePopupHearsBeforeIt) {
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    header->initData(uint16_t{5});
    driver.step();
    // Holding a reference keeps the menu alive after its header has been removed, so that its
    // priority can still be read at the end.
    engine::Ref<engine::Menu> menu(static_cast<engine::Menu*>(driver.findMember("mMenu")));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), -300);
    header->donate(nullptr);
    driver.step();
    auto* popup = findIn<ControlStepperLayer>(scene);
    ASSERT_NE(popup, nullptr);
    // Lower numbers hear a touch earlier: the stepper at -400, then the popup's buttons at -392,
    // then the header's button at -300. The popup must stay below the header's number, or a tap on
    // it could reach the button beneath.
    EXPECT_EQ(popup->childByTag(1)->childByTag<engine::Menu>(1)->touchPriority(), -392);
    EXPECT_EQ(popup->stepper()->touchPriority(), -400);
    header->removeFromParent();
    EXPECT_EQ(menu->touchPriority(), 10);
}

TEST_F(AllianceScreensTest, TheDonationBoxClosesOverAHallWhoseHistoryListHearsTouchesFirst) {
    // The mission hall's history list holds a more urgent priority than the box; drawn beneath it, it must not take
    // the taps meant for the box's buttons.
    player().setAllianceBuilding({{11, 1, static_cast<uint16_t>(alliance::constant(alliance::kMissionHallKey)), 2, 0}});
    // The returned reference is dropped, as the scene holds the layer from here on.
    AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("任务记录"));
    driver.step();
    // The list is built from this reply, so without at least one notice there might be no scroll
    // view to compete for the taps.
    SCmd667 history;
    history.noticeTplRow = {{201, {"张翼德"}, ""}};
    engine::post(SCmd667::kNotification, history);
    driver.step();
    auto* header = findIn<AllianceBuilderTopNode>(scene);
    ASSERT_NE(header, nullptr);
    // The box is opened from the header within the mission hall, which puts it over the history
    // list that has just been filled.
    header->donate(nullptr);
    driver.wait(0.3f);
    ASSERT_NE(findIn<ControlStepperLayer>(scene), nullptr);
    ASSERT_TRUE(driver.tap("取消"));
    driver.wait(0.3f);
    EXPECT_EQ(findIn<ControlStepperLayer>(scene), nullptr) << "cancel closes the box";
    auto* list = findIn<engine::ScrollView>(scene);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isTouchEnabled()) << "the list hears touches again once the box is gone";

    // A reply that comes late, while the box is up, builds the list anew beneath it.
    header->donate(nullptr);
    driver.wait(0.3f);
    ASSERT_NE(findIn<ControlStepperLayer>(scene), nullptr);
    // This reply rebuilds the list while the box is up, so a list pointer taken earlier must not
    // be used after it. It is looked up again below.
    engine::post(SCmd667::kNotification, history);
    driver.step();
    ASSERT_TRUE(driver.tap("取消"));
    driver.wait(0.3f);
    EXPECT_EQ(findIn<ControlStepperLayer>(scene), nullptr) << "cancel closes the box over a list built under it";
    list = findIn<engine::ScrollView>(scene);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isTouchEnabled());
}

TEST_F(AllianceScreensTest, TheAlliancesReplyLeavesABuildingsHeaderOnItsBuildingAndTheNeedNeverShowsNegative) {
    player().setAllianceBuilding({{11, 1, 5, 2, 5000}});
    auto header = AllianceBuilderTopNode::createSelf(&scene, true);
    header->initData(uint16_t{5});
    driver.step();
    EXPECT_TRUE(driver.shows("再捐献 0 帮贡可升至 3 级")) << "more than the 3400 needed is there";
    // This is the reply to a donation to the alliance. The header listens while it stands on a
    // building and must keep that building.
    engine::post(SCmd538::kNotification, SCmd538{});
    driver.step();
    EXPECT_FALSE(header->showsAlliance()) << "a donation to the alliance does not turn a hall's header";
    EXPECT_TRUE(driver.shows("再捐献 0 帮贡可升至 3 级"));

    // The alliance at level 0 needs 7500 for level 1, and the alliance's money is the widest its field holds.
    allianceInfo info = player().getPlayerAlliance();
    info.allianceLevel = 0;
    player().setPlayerAlliance(info);
    // The largest 32-bit value tests the edge of the subtraction: 7500 less 4294967295 wraps round
    // to 7501, which would pass for a real need. The next amount, 12030, tests the plain case of a
    // difference that would be negative.
    player().setAllianceMoney(UINT32_MAX);
    header->initAllianceCentreData();
    driver.step();
    EXPECT_TRUE(driver.shows("再捐献 0 帮贡可升至 1 级"));
    player().setAllianceMoney(12030);
    engine::post(SCmd538::kNotification, SCmd538{});
    driver.step();
    EXPECT_TRUE(driver.shows("再捐献 0 帮贡可升至 1 级")) << "not -4530";
}

// ---- the base map ----

TEST_F(AllianceScreensTest, TheMapsPanelBadgesAndCountdown) {
    allianceInfo info = player().getPlayerAlliance();
    info.allianceState = 2;
    // 3725 seconds are 01:02:05. Together with the arrival time set below they fix the end of the
    // countdown.
    info.dismissTimeRest = 3725;
    info.intro = "";
    player().setPlayerAlliance(info);
    player().setAllianceReceivedTime(model::nowSeconds());
    // An empty entry is enough: being in the online map is what makes a player count as online.
    player().getOnlinePlayerMap()[10001] = {};
    auto map = AllianceTiledLayer::createSelf(&scene, true);
    ASSERT_NE(map, nullptr);
    driver.step();
    EXPECT_TRUE(driver.shows("宗主很懒,什么也没有留下"));
    EXPECT_TRUE(driver.shows("4/35"));
    EXPECT_TRUE(driver.shows(" (当前在线)")) << "the leader is the player, on the online map";
    EXPECT_FALSE(map->childByTag(AllianceTiledLayer::kCountdownTag)->isVisible());
    // The label stays hidden until its timer has fired for the first time, so the frames have to
    // run on before there is a text to read.
    driver.wait(0.6f);
    EXPECT_TRUE(map->childByTag(AllianceTiledLayer::kCountdownTag)->isVisible());
    // Counted from the record's arrival by the clock.
    const auto* countdown = map->childByTag<engine::Label>(AllianceTiledLayer::kCountdownTag);
    EXPECT_EQ(countdown->string(), "宗派将于 01:02:05 后解散");
    // Clock and frames are moved separately. The clock gives the figure and the timer writes it,
    // so the text changes by one second just when the clock is advanced and then enough frames are
    // run.
    clock->advance(1);
    driver.wait(1);
    EXPECT_EQ(countdown->string(), "宗派将于 01:02:04 后解散");
    for (const auto& child : map->badges()->children()) EXPECT_NE(child->tag(), 2013);

    // Back in the normal state, the count is hidden and stays so.
    info.allianceState = 1;
    SCmd530 normal;
    normal.allianceInfoRow = info;
    // The count is hidden by the record itself, before another frame. The wait that follows shows
    // that no later tick of the timer brings it back.
    engine::post(SCmd530::kNotification, normal);
    EXPECT_FALSE(countdown->isVisible());
    driver.wait(1);
    EXPECT_FALSE(countdown->isVisible());
}

TEST_F(AllianceScreensTest, TheMapLinesItsBadgesUpInTheOrderOfTheirTypes) {
    // Someone else's mission waits for a taker, and a feast is on that the player has not tasted.
    playerMissionAlliance mission;
    // The publisher has to be someone else, as the player's own mission would not be one waiting
    // for the player to take.
    mission.publisherId = player().getPlayerRole().playerId + 1;
    player().getPlayerMissionAllianceMap()[1] = mission;
    player().getPlayerAlliancePartyInfo().partyId = 2;
    player().getPlayerAlliancePartyInfo().tasteFlag = 0;
    auto map = AllianceTiledLayer::createSelf(&scene, true);
    driver.step();
    std::vector<int> tags;
    // The first badge starts at x = 1 and each next one where the one before it ends, so the
    // running sum is the expected position. After the last badge it must also be the width of the
    // whole row.
    float right = 1;
    for (const auto& child : map->badges()->children()) {
        tags.push_back(child->tag());
        EXPECT_FLOAT_EQ(child->position().x, right) << child->tag();
        right += child->contentSize().width;
    }
    EXPECT_EQ(tags, (std::vector<int>{2011, 2012, 2014, 2015}));
    EXPECT_FLOAT_EQ(map->badges()->contentSize().width, right);
}

TEST_F(AllianceScreensTest, ABuildingTappedOnTheMapOpensItsScreenAndItsClosingRefreshesTheBadges) {
    auto map = AllianceTiledLayer::createSelf(&scene, true);
    driver.step();
    // The third value is the building's id, and 3 is the members' building. The object is posted
    // as the map would post it after a tap.
    mapNpcInfo hall{mapNpcInfo::kBuild, 11, 3, "", "", {}, {}, true};
    engine::post(mapevent::kClickBuildWithId, hall);
    driver.step();
    auto* members = findIn<AllianceMemberList>(*map);
    ASSERT_NE(members, nullptr);
    hall.id = 2;
    engine::post(mapevent::kClickBuildWithId, hall);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "allianceWar");
    // Id 0 is the information building and would open its panel. With enabled off the same object
    // must have no effect.
    hall.enabled = false;
    hall.id = 0;
    engine::post(mapevent::kClickBuildWithId, hall);
    driver.step();
    EXPECT_EQ(findIn<AllianceInfoLayer>(*map), nullptr) << "a disabled object does nothing";

    player().getPlayerCdNumMap()[alliance::kSloganCounter] = {alliance::kSloganCounter, 3, 0, 3, 0};
    // Nothing tells the map that the counter has changed. Closing the members' screen is what
    // makes it work out its badges again, and the one for the slogans, 2015, drops out.
    members->removeFromParent();
    driver.step(2);
    for (const auto& child : map->badges()->children()) EXPECT_NE(child->tag(), 2015) << "no call left today";
}

TEST_F(AllianceScreensTest, TheHandOverValueOpensTheWarOnceAndAnyOtherValueStays) {
    // The value is the id of the building to open on arrival, here 2 for the war. It is read once
    // and then cleared, or each later visit to the base would open the war again.
    EnterHelper::setArgForNodeName(alliance::kTiledLayerArg, 2);
    engine::director().replaceScene(AllianceScene::create());
    driver.step(3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "allianceWar");
    EXPECT_EQ(EnterHelper::getArgForNodeName(alliance::kTiledLayerArg), EnterHelper::kNoValue);

    // 77 belongs to no building. The base opens nothing for it and leaves the value where it is,
    // so it clears just what it has used.
    EnterHelper::setArgForNodeName(alliance::kTiledLayerArg, 77);
    engine::director().replaceScene(AllianceScene::create());
    driver.step(3);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(EnterHelper::getArgForNodeName(alliance::kTiledLayerArg), 77);

    // The party building's id, as a party notice leaves it, opens the party hall.
    EnterHelper::setArgForNodeName(alliance::kTiledLayerArg, alliance::constant(alliance::kPartyHallKey));
    engine::director().replaceScene(AllianceScene::create());
    driver.step(3);
    EXPECT_NE(findIn<AllianceEatBuilderLayer>(*engine::director().runningScene()), nullptr);
    EXPECT_EQ(EnterHelper::getArgForNodeName(alliance::kTiledLayerArg), EnterHelper::kNoValue);
}

TEST_F(AllianceScreensTest, TheChatButtonOpensTheAllianceChannelHighAndOnlyAllianceLinesShowTheMarker) {
    // The scene is not put on the stage, so its handlers are called directly here. The test that
    // follows covers the notifications that lead to them.
    auto base = AllianceScene::create();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getSceneID(), AllianceScene::kSceneId);
    base->msgCome(1);
    EXPECT_FALSE(base->marker()->isVisible());
    base->msgCome(3);
    EXPECT_TRUE(base->marker()->isVisible());
    // Opening the chat counts as having read the lines, so it takes the marker away.
    base->talk(nullptr);
    EXPECT_FALSE(base->marker()->isVisible());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "chat");
    // 3 is the same channel number that made the marker appear above.
    EXPECT_EQ(opened[0].args.value, 3);
    EXPECT_EQ(opened[0].args.id, AllianceScene::kChatTag);
    EXPECT_EQ(opened[0].args.zOrder, AllianceScene::kChatZ);
}

TEST_F(AllianceScreensTest, TheBaseOnTheStageHearsAllianceLinesAndObjectsAndALeaverIsSentHome) {
    // A value other than 0 is set first, as otherwise the check for 0 at the end would hold even
    // if the base never reset it.
    SceneManager::sharedSceneManager().setAllianceId(2);
    engine::director().replaceScene(AllianceScene::create());
    driver.step(3);
    auto* base = dynamic_cast<AllianceScene*>(engine::director().runningScene());
    ASSERT_NE(base, nullptr);
    // The casts below rely on the order of the children: the map, then the chat menu, then the
    // marker. The size is asserted first because an index beyond the end would crash the whole run
    // instead of failing this test.
    ASSERT_GE(base->children().size(), 3u);
    EXPECT_EQ(base->children()[0].get(), base->map());
    auto* menu = dynamic_cast<engine::Menu*>(base->children()[1].get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), AllianceScene::kChatMenuPriority);
    EXPECT_EQ(base->children()[2].get(), base->marker()) << "the marker is the scene's, not the menu's";
    engine::post("MSG_COUNT_CHANGE", 1);
    EXPECT_FALSE(base->marker()->isVisible());
    engine::post("MSG_COUNT_CHANGE", 3);
    EXPECT_TRUE(base->marker()->isVisible());

    // An object that is no building sounds and opens nothing; a disabled one does not even sound.
    driver.clearSounds();
    // The object carries id 0, the information building's. If the base looked at the id before the
    // type, a tap on this figure would open the panel.
    mapNpcInfo object{mapNpcInfo::kNpc, 11, 0, "", "", {}, {}, true};
    engine::post(mapevent::kClickBuildWithId, object);
    object.type = mapNpcInfo::kBuild;
    object.enabled = false;
    engine::post(mapevent::kClickBuildWithId, object);
    driver.step();
    // Two objects were posted and one click is heard: the figure's. The disabled building is
    // turned away before the sound.
    EXPECT_EQ(driver.sounds(), std::vector<std::string>{"music/effect/click.mp3"});
    EXPECT_EQ(findIn<AllianceInfoLayer>(*base), nullptr);

    // Leaving the alliance does not change the scene at once. A box tells the player, and its
    // confirmation leads home, which may take several frames.
    engine::post("OUT_ALLIANCE");
    driver.step();
    ASSERT_NE(box(), nullptr);
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_TRUE(driver.waitForScene(scene_id::kHome, 5));
    EXPECT_EQ(SceneManager::sharedSceneManager().getAllianceId(), 0) << "reset as the base leaves";
}

// ---- joining and founding ----

TEST_F(AllianceScreensTest, TheFoundingFormChoosesALogoSendsTheNameAndClosesBackToTheChoices) {
    // The joining popup is meant for a player without an alliance, which an alliance id of 0
    // stands for.
    player().getPlayerRole().allianceId = 0;
    auto popup = AllianceLayer::createSelf(&scene, true);
    EXPECT_EQ(engine::timelinesOf(popup.get())->running(), "") << "the popup shows at once, without a timeline";
    driver.step();
    ASSERT_TRUE(driver.tap("创建宗派"));
    driver.step();
    // The mark of a logo has the logo's number plus 10 as its tag. Collecting all the visible
    // marks proves both that the chosen one shows and that the others are hidden.
    const auto marks = [&] {
        std::vector<int> shown;
        for (int tag = 11; tag <= 14; ++tag)
            if (popup->boundMember("mCreateAllianceNode")->childByTag(tag)->isVisible()) shown.push_back(tag);
        return shown;
    };
    EXPECT_EQ(marks(), std::vector<int>{11});
    // The handler learns the logo from the tag of the node it is given, so the third logo's own
    // button is passed in. The founding request below must then carry logo 3.
    popup->onLogMenu(popup->boundMember("mCreateAllianceNode")->childByTag(1)->childByTag(3));
    EXPECT_EQ(marks(), std::vector<int>{13});
    popup->nameBox()->setText("青龙会");
    ASSERT_TRUE(driver.tap("创建"));
    CCmd531 founding;
    founding.allianceName = "青龙会";
    founding.allianceLogoId = 3;
    EXPECT_TRUE(driver.sentLast(founding));

    popup->onCloseMenu(nullptr);
    EXPECT_TRUE(popup->boundMember("mCreateOrBrowseNode")->isVisible()) << "close on the form goes back";
    popup->onCreatMenu(nullptr);
    EXPECT_EQ(popup->nameBox()->text(), "青龙会") << "the one name field keeps its text";
    // Two closes are needed from the form: the first goes back to the choices and the second
    // removes the popup.
    popup->onCloseMenu(nullptr);
    popup->onCloseMenu(nullptr);
    // The test's own reference keeps the popup alive after its removal, so its parent can still be
    // asked for.
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(AllianceScreensTest, TheRecommendedListMarksTheAppliedAndSurvivesAShorterListArriving) {
    player().getPlayerRole().allianceId = 0;
    auto popup = AllianceLayer::createSelf(&scene, true);
    driver.step();
    SCmd537 list;
    list.allianceRecommendRow = {{2, "卧龙岗", "孔明", 2, 18, 35, 33}, {3, "铜雀台", "孟德", 3, 30, 40, 41}};
    SCmd560 applied;
    applied.allianceId = {3};
    // The applications arrive before the list, so alliance 3 is already known as applied when its
    // row is drawn.
    engine::post(SCmd560::kNotification, applied);
    engine::post(SCmd537::kNotification, list);
    driver.step(2);
    auto* shownList = findIn<AllianceApplyLayer>(driver.scene());
    ASSERT_NE(shownList, nullptr);
    EXPECT_EQ(engine::timelinesOf(shownList)->running(), "") << "the list shows at once, without a timeline";
    EXPECT_TRUE(driver.shows("卧龙岗"));
    EXPECT_TRUE(driver.shows("Lv.41"));
    EXPECT_EQ(std::ranges::count(driver.texts(), std::string("申请")), 1) << "the applied alliance shows its mark";
    ASSERT_TRUE(driver.tap("申请"));
    CCmd561 application;
    // The tap can only have reached alliance 2, since alliance 3 shows its mark in place of the
    // button.
    application.allianceId = 2;
    EXPECT_TRUE(driver.sentLast(application));

    // The model's list shortens under the open list; the rows it no longer has keep what they show.
    player().setAllianceRecommend({});
    engine::post(SCmd561::kNotification, SCmd561{});
    driver.step();
    EXPECT_TRUE(driver.shows("卧龙岗"));
}

TEST_F(AllianceScreensTest, OpeningTheFormClicksForItsLogoTooAndCloseOnTheFormClicksForTheCancelItActsAs) {
    player().getPlayerRole().allianceId = 0;
    auto popup = AllianceLayer::createSelf(&scene, true);
    driver.step();
    // Counting also clears what was heard, so each call reports the clicks since the one before.
    // The first call below drops whatever the opening of the popup played.
    const auto clicks = [&] {
        const auto count = std::ranges::count(driver.sounds(), std::string("music/effect/click.mp3"));
        driver.clearSounds();
        return count;
    };
    clicks();
    popup->onCreatMenu(nullptr);
    EXPECT_EQ(clicks(), 2) << "the form's button, then the first logo's";
    popup->onCloseMenu(nullptr);
    EXPECT_EQ(clicks(), 2) << "close, then the cancel it acts as";
    popup->onCloseMenu(nullptr);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(AllianceScreensTest, TheMissionHookAsksForTheAllianceOnlyForAnAcceptedMainMissionThatPointsAtIt) {
    {
        // The database is opened, written and closed within this block, so the new rows are in the
        // file before a screen looks for them.
        SQLite::Database db((test::scratchDir() / GameConfig::sharedGameConfig().getDbName()).string(),
                            SQLite::OPEN_READWRITE);
        // The key has to be set before the first statement, as an encrypted database cannot be
        // read without it. The length is passed along because the key is handed over as raw bytes.
        sqlite3_key(db.getHandle(), buildSettings().databaseKey.data(),
                    static_cast<int>(buildSettings().databaseKey.size()));
        // Just step 9101 has both the kind, 6, and the target, 201, that the hook looks for. 9102
        // differs in the kind and 9103 in the target, so each condition is tested by itself.
        db.exec(
            "INSERT INTO base_mission_step (mission_step_id, mission_id, step_type, target_id) VALUES "
            "(9101, 9101, 6, 201), (9102, 9102, 5, 201), (9103, 9103, 6, 200)");
    }
    struct Case {
        const char* mission;
        uint32_t selected;
        uint32_t missionId;
        uint8_t state;
        bool asks;
    };
    const Case cases[] = {
        {"accepted, pointing at the alliance", 1, 9101, 2, true},
        {"not yet accepted", 1, 9101, 1, false},
        {"ready to hand in", 1, 9101, 3, false},
        {"a step of another kind", 1, 9102, 2, false},
        {"a step of another menu", 1, 9103, 2, false},
        {"no selected mission in the map", 7, 9101, 2, false},
    };
    player().getPlayerRole().allianceId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        player().getPlayerMissionMap().clear();
        // The mission always sits in the map under key 1. The last case selects 7 instead, and
        // looking that up must find nothing rather than fall back on the one mission there is.
        player().getPlayerMissionMap()[1] = {1, 0, c.missionId, c.state, {}};
        player().setMissionMainPlayerMissionIdSelected(c.selected);
        driver.clearSent();
        auto popup = AllianceLayer::createSelf(&scene, true);
        driver.step();
        // The whole list of requests is compared, so a popup that asked for something else, or
        // asked twice, fails as well.
        EXPECT_EQ(driver.sentNumbers(), c.asks ? std::vector<int>{530} : std::vector<int>{});
        popup->removeFromParent();
    }
}

TEST_F(AllianceScreensTest, AnEmptyRecommendedListShowsTheTipAndAListOfOneHasOnePageAndOneRow) {
    player().getPlayerRole().allianceId = 0;
    auto popup = AllianceLayer::createSelf(&scene, true);
    driver.step();
    engine::post(SCmd537::kNotification, SCmd537{});
    driver.step();
    auto* empty = findIn<AllianceApplyLayer>(*popup);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->boundMember("mTip")->isVisible());
    // With nothing to show, no table is made at all. Code that uses the list has to allow for
    // null.
    EXPECT_EQ(empty->list(), nullptr);
    // The empty list is taken away so that the next search by type finds the new one and not this
    // one.
    empty->removeFromParent();

    SCmd537 one;
    one.allianceRecommendRow = {{2, "卧龙岗", "孔明", 2, 18, 35, 33}};
    player().setAllianceRecommend(one.allianceRecommendRow);
    engine::post(SCmd537::kNotification, one);
    driver.step();
    auto* shown = findIn<AllianceApplyLayer>(*popup);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->zOrder(), 200);
    EXPECT_FALSE(shown->boundMember("mTip")->isVisible());
    ASSERT_NE(shown->list(), nullptr);
    EXPECT_EQ(shown->list()->getTableView()->getPageNum(), 1);
    const engine::Size window = engine::winSize();
    EXPECT_EQ(shown->list()->getTableView()->viewSize(), engine::Size(window.width * 0.8f, window.height * 0.63f));
    EXPECT_EQ(shown->list()->getTableViewData(), std::vector<uint32_t>{2});
    // The table's priority is compared with the layer's constant, so the two have to be changed
    // together.
    EXPECT_EQ(shown->list()->getTableView()->touchPriority(), AllianceApplyLayer::kTouchPriority);
    EXPECT_EQ(std::ranges::count(driver.texts(), std::string("卧龙岗")), 1);
}

// ---- the information panel ----

TEST_F(AllianceScreensTest, TheInformationPanelShowsThePostsActionsAndTheIntroductionPrompt) {
    allianceInfo info = player().getPlayerAlliance();
    info.intro = "";
    player().setPlayerAlliance(info);
    auto panel = AllianceInfoLayer::createSelf(&scene, true);
    driver.step();
    // The buttons are told apart by tag. 1 and 2 show for a leader, 11 and 21 for an ordinary
    // member; 3 and 4 are hidden for the leader while the alliance is in its normal state.
    const auto shown = [&](int tag) { return panel->boundMember("mHomeMenu")->childByTag(tag)->isVisible(); };
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(3));
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(shown(11));
    EXPECT_FALSE(shown(21));
    ASSERT_TRUE(panel->editor()->isVisible());
    EXPECT_EQ(panel->editor()->text(), "点此编辑宗派公告") << "the prompt stands as the text, to be written over";
    // Nothing was typed, so the prompt itself goes out as the announcement: the panel does not
    // tell its prompt from a text of the player's.
    panel->editor()->returnPressed();
    CCmd532 written;
    written.intro = "点此编辑宗派公告";
    EXPECT_TRUE(driver.sentLast(written)) << "return sends what the box holds";

    setPost(kMember);
    // Changing the post sends no notification, so the panel is told by hand to draw itself again.
    panel->initAllianceInfo();
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(11));
    EXPECT_TRUE(shown(21));
    EXPECT_FALSE(panel->editor()->isVisible());
    EXPECT_TRUE(driver.shows("宗主很懒,什么也没有留下"));
}

TEST_F(AllianceScreensTest, TheInformationPanelWaitsForTheRecordWithoutItsOwnMemberAndPlacesTheLevelAndStateAfter) {
    // Without the player among the members the panel asks for the alliance and draws nothing yet.
    player().getAllianceMemberMap().erase(player().getPlayerRole().playerId);
    allianceInfo info = player().getPlayerAlliance();
    // Another member becomes the leader, so that the state beside the name speaks of someone who
    // can be away, online or unknown.
    info.ownerId = 90012;
    info.ownerName = "张翼德";
    player().setPlayerAlliance(info);
    auto panel = AllianceInfoLayer::createSelf(&scene, true);
    driver.step();
    // The missing row is noticed on opening, and request 530 fetches the record. Until it comes no
    // name may appear, as the panel could not tell which actions the player has.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{530});
    EXPECT_FALSE(driver.shows("桃园结义"));
    const auto* state = dynamic_cast<engine::Label*>(panel->boundMember("mAllianceOwnerState"));
    ASSERT_NE(state, nullptr);
    // The label's first text is kept because the first case expects it unchanged.
    const std::string before = state->string();

    struct Case {
        const char* leader;
        bool online;
        bool member;
        std::string text;
        engine::Color color;
    };
    // The order matters: the leader unknown to both maps must leave the label as it was built, so
    // that case has to run before one that writes to it.
    const Case cases[] = {
        {"away, unknown to both maps", false, false, before, state->color()},
        {"away two hours", false, true, "(离线2小时)", alliance::kGrey},
        {"online", true, true, " (当前在线)", engine::Color{0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        // Both maps are cleaned of the leader first, so a case sees just what it puts in. In the
        // last one the leader has a row with two hours of absence and is online as well, and being
        // online wins.
        player().getOnlinePlayerMap().erase(90012);
        if (c.online) player().getOnlinePlayerMap()[90012] = {};
        player().getAllianceMemberMap().erase(90012);
        if (c.member)
            player().getAllianceMemberMap()[90012] = {90012, "张翼德", 27, 3, 0, alliance::kGuardian, 3900, 7200, 0};
        SCmd530 record;
        record.allianceInfoRow = info;
        engine::post(SCmd530::kNotification, record);
        driver.step();
        EXPECT_EQ(state->string(), c.text);
        EXPECT_EQ(state->color(), c.color);
        // Names differ in width, so the level and the state are placed anew behind them with each
        // record. The expected x is the left edge of the name plus its width.
        for (const auto& [label, after] :
             {std::pair{"mAllianceLevel", "mAllianceName"}, std::pair{"mAllianceOwnerState", "mAllianceOwnerName"}}) {
            const engine::Node* left = panel->boundMember(after);
            EXPECT_FLOAT_EQ(panel->boundMember(label)->position().x, left->position().x + left->contentSize().width)
                << label;
        }
    }
    EXPECT_TRUE(driver.shows("桃园结义"));
    EXPECT_TRUE(driver.shows("(3级)")) << "the catalogue's text of the level";
    EXPECT_TRUE(driver.shows("4/" + std::to_string(FormulaUtils::getMemberMaxNum(3))));
    EXPECT_TRUE(driver.shows("500")) << "the player's own alliance money";
}

TEST_F(AllianceScreensTest, TheInformationPanelCountsDownADissolvingAllianceAndHidesTheCountAgainInTheNormalState) {
    allianceInfo info = player().getPlayerAlliance();
    info.allianceState = 2;
    info.dismissTimeRest = 3725;
    player().setPlayerAlliance(info);
    player().setAllianceReceivedTime(model::nowSeconds());
    auto panel = AllianceInfoLayer::createSelf(&scene, true);
    driver.step();
    auto* countdown = dynamic_cast<engine::Label*>(panel->childByTag(AllianceInfoLayer::kCountdownTag));
    ASSERT_NE(countdown, nullptr) << "the count is the panel's own child";
    EXPECT_FALSE(countdown->isVisible());
    driver.wait(0.6f);
    EXPECT_TRUE(driver.shows("宗派将于 01:02:05 后解散"));
    // The clock moves by exactly the time that was left. The count must stop at zeros and remain
    // visible, as the alliance's state has not changed.
    clock->advance(3725);
    driver.wait(0.6f);
    EXPECT_TRUE(driver.shows("宗派将于 00:00:00 后解散")) << "a countdown that has run out";

    // The dissolving is cancelled: the new record hides the count and stops it.
    info.allianceState = 1;
    // The model and the notification carry the same record, so the result does not depend on which
    // of the two the panel reads.
    player().setPlayerAlliance(info);
    SCmd530 record;
    record.allianceInfoRow = info;
    engine::post(SCmd530::kNotification, record);
    driver.step();
    EXPECT_FALSE(countdown->isVisible());
    driver.wait(1);
    EXPECT_FALSE(countdown->isVisible());
}

TEST_F(AllianceScreensTest, AccusingAsksTheDeputyOnlyAndNotTheLeader) {
    auto panel = AllianceInfoLayer::createSelf(&scene, true);
    driver.step();
    panel->onAccuseMenu(nullptr);
    EXPECT_EQ(box(), nullptr) << "the leader accuses nobody";
    // A guardian does get an answer, which sets this case apart from the leader's silence above.
    setPost(alliance::kGuardian);
    panel->onAccuseMenu(nullptr);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), "只有副宗主才能弹劾宗主");
    // The search returns the first box it finds. Without the removal the next check could read
    // this old text again.
    box()->removeFromParent();

    setPost(kDeputy);
    panel->onAccuseMenu(nullptr);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), "确定要弹劾宗主吗?");
}

TEST_F(AllianceScreensTest, EachManagementBoxCarriesTheActionThatItsConfirmSends) {
    // A case names the handler to press and the post that may press it, then the code the box must
    // carry and the request that its confirmation must turn into.
    struct Case {
        const char* action;
        void (AllianceInfoLayer::*press)(engine::Node*);
        uint8_t post;
        uint16_t code;
        int request;
    };
    const Case cases[] = {
        {"leave", &AllianceInfoLayer::onLeaveMenu, kMember, 1007, 553},
        {"dissolve", &AllianceInfoLayer::onDissolveMenu, kLeader, 1004, 535},
        {"cancel", &AllianceInfoLayer::onCancelMenu, kLeader, 1006, 536},
        {"accuse", &AllianceInfoLayer::onAccuseMenu, kDeputy, 1005, 533},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The post is set before the panel is made, so the panel is already drawn for the right
        // role; accusing in particular needs a deputy.
        setPost(c.post);
        auto panel = AllianceInfoLayer::createSelf(&scene, true);
        driver.step();
        (panel.get()->*c.press)(nullptr);
        driver.step();
        ASSERT_NE(box(), nullptr);
        // The box hangs on the running scene and not on the panel, so redrawing or closing the
        // panel does not take the question away.
        EXPECT_EQ(box()->parent(), &driver.scene()) << "on the running scene";
        EXPECT_EQ(box()->getCode(), c.code);
        // Requests sent on opening are dropped, so the list below holds just what the confirmation
        // sent.
        driver.clearSent();
        ASSERT_TRUE(driver.tap("确定"));
        driver.step(10);
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{c.request});
        EXPECT_EQ(box(), nullptr);
        panel->removeFromParent();
    }
}

TEST_F(AllianceScreensTest, TheInformationPanelLeavesItsMenuAndEditorAtPriorityOne) {
    auto panel = AllianceInfoLayer::createSelf(&scene, true);
    driver.step();
    auto* menu = dynamic_cast<engine::Menu*>(panel->boundMember("mHomeMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), AllianceInfoLayer::kTouchPriority);
    EXPECT_EQ(panel->editor()->touchPriority(), AllianceInfoLayer::kTouchPriority);
    // Returning closes the panel. Its two touch nodes come to rest at 1 here, whereas those of the
    // header, the member row, the centre and the party hall rest at 10.
    panel->onReturnMenu(nullptr);
    EXPECT_EQ(menu->touchPriority(), 1);
    EXPECT_EQ(panel->editor()->touchPriority(), 1);
}

// ---- the members and the centre ----

TEST_F(AllianceScreensTest, OnlyALeadersListStartsWithTheAddRowAndInvitingNeedsItsGrant) {
    // The add row is an entry of its own in the list of member ids. Code that walks these rows
    // must not look it up as a member.
    EXPECT_EQ(alliance::memberRows().front(), alliance::kAddMemberRow);
    auto list = AllianceMemberList::createSelf(&scene, true);
    driver.step();
    auto* add = list->boundMember("mCloseMenu")->childByTag<engine::MenuItem>(AllianceMemberList::kAddButtonTag);
    EXPECT_TRUE(add->isEnabled());
    list->removeFromParent();

    setPost(kMember);
    // Without the add row the first entry is a real member, the player's own id 10001.
    EXPECT_EQ(alliance::memberRows().front(), 10001u);
    list = AllianceMemberList::createSelf(&scene, true);
    auto centre = AllianceCentreLayer::createSelf(&scene, true);
    driver.step();
    add = list->boundMember("mCloseMenu")->childByTag<engine::MenuItem>(AllianceMemberList::kAddButtonTag);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(centre->addMemberButton()->isEnabled()) << "the centre's invitation asks for the same grant";
}

TEST_F(AllianceScreensTest, TheLeaderOpensADeputysOperationsAndTheExpelBoxNamesTheMemberAsPlainText) {
    // The name carries markup signs on purpose. The box's text is read as markup, so a raw name
    // could change how the question looks.
    player().getAllianceMemberMap()[90011].roleName = "<b>关</b>";
    auto row = AllianceMemberListCell::createSelf(&scene, true);
    row->set(90011);
    driver.step();
    EXPECT_TRUE(row->operateMenu()->isVisible());
    row->onOperateMenu(nullptr);
    // The menu node stays in place and its items are shown or hidden one by one, so the whole
    // state can be read from their tags.
    const auto shown = [&](int tag) { return row->operateMenu()->childByTag(tag)->isVisible(); };
    EXPECT_FALSE(shown(AllianceMemberListCell::kPromote));
    EXPECT_TRUE(shown(AllianceMemberListCell::kDemote));
    EXPECT_TRUE(shown(AllianceMemberListCell::kHandOver));
    EXPECT_TRUE(shown(AllianceMemberListCell::kExpel));
    row->onDownMenu(nullptr);
    CCmd554 demotion;
    demotion.playerId = 90011;
    // The posts count upwards from the leader at 1, so one step down from deputy, 2, is guardian,
    // 3.
    demotion.positionId = 3;
    EXPECT_TRUE(driver.sentLast(demotion));

    row->onKickOutMenu(nullptr);
    driver.step();
    // The signs come out in their full-width forms, which look alike to the player but are not
    // read as markup.
    EXPECT_TRUE(driver.shows("确定要将 ＜b＞关＜/b＞ (28级) 逐出宗派吗?"));
    ASSERT_TRUE(driver.tap("确定"));
    CCmd552 expulsion;
    expulsion.playerId = 90011;
    EXPECT_TRUE(driver.sentLast(expulsion));

    setPost(kDeputy);
    // The row does not follow the player's post by itself. Setting the same member again makes it
    // work out its operations for a deputy.
    row->set(90011);
    EXPECT_FALSE(row->operateMenu()->isVisible()) << "a deputy does not act on a deputy";
    row->set(90013);
    row->onOperateMenu(nullptr);
    EXPECT_TRUE(shown(AllianceMemberListCell::kExpel));
    EXPECT_FALSE(shown(AllianceMemberListCell::kHandOver));
}

TEST_F(AllianceScreensTest, AMembersPostShowsItsIconAndAnOrdinaryMemberNone) {
    auto row = AllianceMemberListCell::createSelf(&scene, true);
    auto* job = dynamic_cast<engine::Sprite*>(row->boundMember("mJob"));
    ASSERT_NE(job, nullptr);
    // Several icons can lie on one texture, so the same texture alone proves nothing. The place of
    // the frame within it has to match as well.
    const auto showsFrame = [&](const char* name) {
        const engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(name);
        return job->isVisible() && frame && job->spriteFrame() && job->spriteFrame()->texture() == frame->texture() &&
               job->spriteFrame()->rect().origin == frame->rect().origin;
    };
    // The order ends with the ordinary member, so the row has just shown an icon when it must hide
    // it. Rows are used again for other members, and a leftover icon would give one the wrong
    // post.
    const std::pair<uint8_t, const char*> posts[] = {
        {1, "alliance/zz.png"}, {2, "alliance/fuzongzhu.png"}, {3, "alliance/hufa.png"}, {4, nullptr}};
    for (const auto& [post, frame] : posts) {
        player().getAllianceMemberMap()[90011].positionId = post;
        row->set(90011);
        if (frame) {
            EXPECT_TRUE(showsFrame(frame)) << int{post};
        } else {
            EXPECT_FALSE(job->isVisible()) << "an ordinary member, after a leader";
        }
    }
}

TEST_F(AllianceScreensTest, TheMemberTableStandsInItsDataSourceWithPlainCellsAndOnlyTheAddRowTellsOfATap) {
    const engine::Size window = engine::winSize();
    int asked = 0;
    // The observer counts the notifications that a tap on a cell sends out. It lives as long as
    // this object, so it covers both cases.
    engine::Observers heard;
    heard.add(alliance::kAddMemberEvent, [&] { ++asked; });
    struct Case {
        uint8_t post;
        size_t rows;
        float firstHeight;
    };
    // The leader's table has the add row and four members and starts with the low add row, 0.05 of
    // the window's height. An ordinary member's has the four members alone and starts with a
    // member row of 0.15.
    for (const Case c : {Case{kLeader, 5, 0.05f}, Case{kMember, 4, 0.15f}}) {
        SCOPED_TRACE(c.post);
        setPost(c.post);
        asked = 0;
        auto popup = AllianceMemberList::createSelf(&scene, true);
        driver.step();
        AllianceMemberTableViewDelegate* list = popup->list();
        ASSERT_NE(list, nullptr);
        TableViewExt* table = list->getTableView();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->parent(), list);
        EXPECT_FLOAT_EQ(table->position().y, window.height * 0.01f);
        EXPECT_FLOAT_EQ(table->viewSize().height, window.height * 0.7f);
        EXPECT_EQ(table->getTableViewName(), AllianceMemberTableViewDelegate::kListName);
        EXPECT_EQ(table->getPageNum(), c.rows);
        EXPECT_EQ(table->touchPriority(), AllianceMemberList::kTouchPriority);
        EXPECT_FLOAT_EQ(table->cellRect(0).size.height, window.height * c.firstHeight);
        // A cell may be null for a row that is not in view, so it is asserted before it is
        // dereferenced.
        ASSERT_NE(table->cellAtIndex(0), nullptr);
        EXPECT_NE(dynamic_cast<AllianceMemberTableViewCell*>(table->cellAtIndex(0)), nullptr);
        // The tap is handed straight to the delegate, which leaves touch order and scrolling out
        // of this check.
        list->tableCellTouched(*table, *table->cellAtIndex(0));
        EXPECT_EQ(asked, c.post == kLeader ? 1 : 0) << "a member row's tap asks for nothing";
        popup->removeFromParent();
        driver.step();
    }
}

/// The row of `memberId` in the member list under `root`, or null.
AllianceMemberListCell* rowOf(engine::Node& root, uint32_t memberId) {
    // The cast yields null for any node that is not a member row, and the search then goes on into
    // its children. The first match in depth-first order is returned.
    if (auto* row = dynamic_cast<AllianceMemberListCell*>(&root); row && row->memberId() == memberId) return row;
    for (const auto& child : root.children()) {
        if (AllianceMemberListCell* found = rowOf(*child, memberId)) return found;
    }
    return nullptr;
}

TEST_F(AllianceScreensTest, AHandOverOrExpelBoxOutlivesItsRowWhenTheListIsRedrawnAndStillNamesTheMember) {
    // The box carries the action and the member in itself: a member list that arrives while it is open rebuilds the
    // rows, and the box still asks about the member it was opened for.
    struct Case {
        int item;
        uint16_t code;
        int request;
    };
    for (const Case c :
         {Case{AllianceMemberListCell::kHandOver, 1003, 534}, Case{AllianceMemberListCell::kExpel, 1002, 552}}) {
        SCOPED_TRACE(c.code);
        auto list = AllianceMemberList::createSelf(&scene, true);
        driver.step();
        AllianceMemberListCell* row = rowOf(*list, 90013);
        ASSERT_NE(row, nullptr);
        row->onOperateMenu(nullptr);
        if (c.item == AllianceMemberListCell::kHandOver)
            row->onTransMenu(nullptr);
        else
            row->onKickOutMenu(nullptr);
        driver.step();
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->getCode(), c.code);
        EXPECT_EQ(box()->getId(), 90013u);
        // This answer rebuilds the rows, so the row pointer from above must not be used after it.
        engine::post(SCmd550::kNotification, SCmd550{});
        driver.step();
        ASSERT_NE(box(), nullptr) << "the redrawn list leaves the box open";
        driver.clearSent();
        ASSERT_TRUE(driver.tap("确定"));
        // The box closes over several frames, and the wait lets it finish before its absence is
        // checked.
        driver.wait(0.5f);
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{c.request});
        EXPECT_EQ(box(), nullptr);
        list->removeFromParent();
        driver.step();
    }
}

TEST_F(AllianceScreensTest, TheInvitePanelKeepsOneNameFieldSendsItAsTypedAndClosesOnAnyAnswer) {
    auto list = AllianceMemberList::createSelf(&scene, true);
    driver.step();
    EXPECT_FALSE(list->addMemberLayer()->isVisible());
    list->onAddMemberMenu(nullptr);
    EXPECT_TRUE(list->addMemberLayer()->isVisible());
    engine::EditBox* field = list->nameBox();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->contentSize(), (engine::Size{100, 25}));
    EXPECT_EQ(field->maxLength(), 20);
    EXPECT_EQ(field->placeholder(), " 请输入昵称 ");
    EXPECT_EQ(field->touchPriority(), AllianceMemberList::kTouchPriority);
    EXPECT_EQ(field->position(), list->boundMember("mInputNode")->position());
    // A second box made with the same size and nothing else set serves as the measure, so the
    // check holds whatever the default font size is.
    const auto plain = engine::EditBox::create({100, 25}, nullptr);
    EXPECT_EQ(field->textLabel()->fontSize(), plain->textLabel()->fontSize()) << "the field keeps the box's own font";

    // The request still has its empty name at this point. It is filled in further down, when the
    // same object is compared a second time.
    CCmd581 invitation;
    list->onConfirmMenu(nullptr);
    EXPECT_TRUE(driver.sentLast(invitation)) << "an empty name is sent as it stands";
    EXPECT_TRUE(list->addMemberLayer()->isVisible()) << "the panel waits for the answer";

    field->setText("赵云");
    list->onCancelMenu(nullptr);
    EXPECT_FALSE(list->addMemberLayer()->isVisible());
    list->onAddMemberMenu(nullptr);
    EXPECT_EQ(list->nameBox(), field) << "the panel opens on the same field";
    // After two openings there must be one name field and not two. A field made anew on each
    // opening would lie over the old one and hide what was typed.
    const auto& held = list->addMemberLayer()->childByTag(1)->children();
    EXPECT_EQ(std::ranges::count_if(held, [](const auto& node) { return dynamic_cast<engine::EditBox*>(node.get()); }),
              1);
    list->onConfirmMenu(nullptr);
    invitation.roleName = "赵云";
    EXPECT_TRUE(driver.sentLast(invitation));
    SCmd581 refused;
    // The refusal closes the panel just as a success would, so a player who wants to try another
    // name has to open it again.
    refused.code = -3;
    engine::post(SCmd581::kNotification, refused);
    EXPECT_FALSE(list->addMemberLayer()->isVisible()) << "whatever the answer says";
}

TEST_F(AllianceScreensTest, TheMemberListIsRebuiltByTheExpelAndHandOverAnswersAndNotByAPromotionsAnswer) {
    auto popup = AllianceMemberList::createSelf(&scene, true);
    driver.step();
    AllianceMemberTableViewDelegate* list = popup->list();
    ASSERT_NE(list, nullptr);
    // The number of rows when the table was made is the base for all the counts below.
    const size_t made = list->getTableViewData().size();
    size_t added = 0;
    struct Case {
        std::function<void()> answer;
        bool rebuilds;
    };
    for (const Case& c : {Case{[] { engine::post(SCmd554::kNotification, SCmd554{}); }, false},
                          Case{[] { engine::post(SCmd552::kNotification, SCmd552{}); }, true},
                          Case{[] { engine::post(SCmd534::kNotification, SCmd534{}); }, true},
                          Case{[] { engine::post(SCmd550::kNotification, SCmd550{}); }, true}}) {
        const size_t before = list->getTableViewData().size();
        // A new member goes into the model before each answer, so a rebuild shows as a longer
        // list. The promotion leaves it as it was; the expulsion that follows picks up both
        // newcomers at once, made + 2, and the last two answers give made + 3 and made + 4.
        player().getAllianceMemberMap()[uint32_t(90100 + ++added)] = {90100 + uint32_t(added), "新人", 1, 1, 0, 4};
        c.answer();
        EXPECT_EQ(list->getTableViewData().size(), c.rebuilds ? made + added : before);
    }
    EXPECT_EQ(list->getTableView()->getPageNum(), made) << "the page count stays as the table was made";
}

TEST_F(AllianceScreensTest, AMemberRowShowsItsLevelAfterTheNameItsOnlineStateInColourAndHoldsItsButtonHigh) {
    // The deputy 90011 is online and 90013 is not, so one row shows the state and the other the
    // time since the last visit.
    player().getOnlinePlayerMap()[90011] = {};
    auto row = AllianceMemberListCell::createSelf(&scene, true);
    const auto label = [&](const char* name) { return dynamic_cast<engine::Label*>(row->boundMember(name)); };
    struct Case {
        uint32_t id;
        const char* name;
        const char* contribution;
        const char* today;
        std::string time;
        engine::Color colour;
    };
    for (const Case& c :
         {Case{90011, "关云长", "4100", "120", "当前在线", {0, 255, 0, 255}},
          Case{90013, "简宪和", "800", "20", TimeUtils::getTimeOfOffline(90000), {166, 166, 166, 255}}}) {
        SCOPED_TRACE(c.id);
        // One row is set to two members in turn, so the second pass also proves that text and
        // colour of the first do not stay behind.
        row->set(c.id);
        EXPECT_EQ(label("mMemberName")->string(), c.name);
        EXPECT_FLOAT_EQ(label("mMemberLevel")->position().x,
                        label("mMemberName")->position().x + label("mMemberName")->contentSize().width);
        EXPECT_EQ(label("mMemberContribution")->string(), c.contribution);
        EXPECT_EQ(label("mTodayContribution")->string(), c.today);
        EXPECT_EQ(label("mMemberTime")->string(), c.time);
        EXPECT_EQ(label("mMemberTime")->color(), c.colour);
    }
    driver.step();
    EXPECT_EQ(row->operateMenu()->touchPriority(), AllianceMemberListCell::kMenuPriority);
    row->removeFromParent();
    // The row is off the stage but still held by the test, so its menu can be asked.
    EXPECT_EQ(row->operateMenu()->touchPriority(), 10) << "at rest once the row has gone";
}

TEST_F(AllianceScreensTest, TheCentresInvitationSendsATypedNameOnlyAndEmptiesItsField) {
    auto centre = AllianceCentreLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_FALSE(centre->addMemberLayer()->isVisible());
    engine::post(alliance::kAddMemberEvent);
    EXPECT_TRUE(centre->addMemberLayer()->isVisible()) << "the table's add row opens the same dialog";
    // The field is empty, and the centre then sends nothing and keeps its dialog open. The member
    // list's panel differs: it sends an empty name as it stands.
    centre->onAddMemberConfirmMenu(nullptr);
    EXPECT_TRUE(centre->addMemberLayer()->isVisible());
    EXPECT_TRUE(driver.sent().empty());
    centre->nameBox()->setText("赵云");
    centre->onAddMemberConfirmMenu(nullptr);
    CCmd581 invitation;
    invitation.roleName = "赵云";
    EXPECT_TRUE(driver.sentLast(invitation));
    // The field is emptied on sending, before an answer comes, so the dialog starts afresh the
    // next time.
    EXPECT_EQ(centre->nameBox()->text(), "");
    EXPECT_FALSE(centre->addMemberLayer()->isVisible());
}

TEST_F(AllianceScreensTest, TheCentresInvitationIsTappedOverTheMemberTableAndItsButtonsGoLowOnLeaving) {
    auto centre = AllianceCentreLayer::createSelf(&scene, true);
    driver.step();
    // Plain pointers are enough, as the centre's own reference keeps these nodes alive to the end
    // of the test, even after the centre has left the scene.
    std::vector<engine::TouchNode*> held = {static_cast<engine::TouchNode*>(centre->boundMember("mMenu")),
                                            static_cast<engine::TouchNode*>(centre->boundMember("mAddMemberMenu")),
                                            centre->addMemberButton(), centre->nameBox()};
    for (auto* node : held) EXPECT_EQ(node->touchPriority(), AllianceCentreLayer::kTouchPriority);

    // The dialog stands over the member table, whose list and row buttons hear touches before the dialog's own.
    ASSERT_TRUE(driver.tap("邀请成员"));
    driver.step();
    ASSERT_TRUE(centre->addMemberLayer()->isVisible());
    EXPECT_TRUE(driver.shows(" 请输入昵称 "));
    centre->nameBox()->setText("赵云");
    ASSERT_TRUE(driver.tap("邀请"));
    driver.step();
    CCmd581 invitation;
    invitation.roleName = "赵云";
    EXPECT_TRUE(driver.sentLast(invitation));
    EXPECT_FALSE(centre->addMemberLayer()->isVisible());
    ASSERT_TRUE(driver.tap("邀请成员"));
    driver.step();
    EXPECT_TRUE(driver.shows(" 请输入昵称 ")) << "the sent name is gone from the field";
    ASSERT_TRUE(driver.tap("取消"));
    driver.step();
    EXPECT_FALSE(centre->addMemberLayer()->isVisible());
    // The table must have been silenced while the dialog was open and has to hear again now. A tap
    // that goes through the table's own add row proves it.
    ASSERT_TRUE(driver.tap("点此邀请新成员")) << "the table hears its taps again once the dialog is closed";
    driver.step();
    EXPECT_TRUE(centre->addMemberLayer()->isVisible());

    ASSERT_TRUE(driver.tap("返回"));
    driver.step();
    EXPECT_EQ(findIn<AllianceCentreLayer>(scene), nullptr);
    // Once off the stage the buttons must not keep the high priority they had there.
    for (auto* node : held) EXPECT_EQ(node->touchPriority(), 10);
}

// ---- the party hall ----

TEST_F(AllianceScreensTest, TheHoldPanelAsksForTheVipLevelThatAKindNeeds) {
    // An empty record stands for no party known, which makes the hall ask for one and show the
    // panel for holding a party meanwhile.
    player().setPlayerAlliancePartyInfo({});
    player().getPlayerRole().vipLevel = 0;
    auto hall = AllianceEatBuilderLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{670}) << "no party known: it is asked for";
    EXPECT_TRUE(hall->holdItem()->isEnabled());
    // Choosing a kind decides whether the button can be pressed. Kind 2 asks for VIP 2 and the
    // player is at 0, so the button is switched off and a text says why.
    hall->choosePartyType(2);
    EXPECT_FALSE(hall->holdItem()->isEnabled());
    EXPECT_TRUE(driver.shows("需要 VIP2 (VIP2) 才能举办"));
    // Going back to kind 1 has to switch the button on again, or the confirmation below would
    // never open.
    hall->choosePartyType(1);
    hall->hold(nullptr);
    driver.step();
    EXPECT_TRUE(driver.shows("举办宴会需要花费 50 黄金,确定举办吗?"));
    ASSERT_TRUE(driver.tap("确定"));
    CCmd671 holding;
    holding.partyId = 1;
    EXPECT_TRUE(driver.sentLast(holding));
}

TEST_F(AllianceScreensTest, ThePartyPanelByTasteAndHostAndAPartyThatArrivesLaterCanBeEaten) {
    playerAlliancePartyInfo party = player().getPlayerAlliancePartyInfo();
    // The party has been tasted and belongs to someone else, so the eating button stays in view
    // but is switched off, and there is nothing to cancel.
    party.tasteFlag = 1;
    player().setPlayerAlliancePartyInfo(party);
    auto hall = AllianceEatBuilderLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(hall->eatItem()->isVisible());
    EXPECT_FALSE(hall->eatItem()->isEnabled());
    EXPECT_FALSE(hall->cancelItem()->isVisible());

    SCmd670 fresh;
    fresh.allianceId = 1;
    fresh.partyId = 3;
    fresh.playerId = 90012;
    fresh.roleName = "张翼德";
    fresh.restTime = 600;
    fresh.tasteFlag = 0;
    engine::post(SCmd670::kNotification, fresh);
    driver.step();
    EXPECT_TRUE(hall->eatItem()->isVisible());
    EXPECT_TRUE(hall->eatItem()->isEnabled()) << "a new party may be eaten at";
    // The gain follows the kind of the new party, 60 for kind 3, and its 600 seconds read as ten
    // minutes.
    EXPECT_TRUE(driver.shows("+ 60"));
    EXPECT_TRUE(driver.shows("00:10:00"));

    // The same party is now the player's own and already tasted. In that state the button to end
    // it takes the place of the eating button.
    fresh.playerId = 10001;
    fresh.tasteFlag = 1;
    engine::post(SCmd670::kNotification, fresh);
    driver.step();
    EXPECT_FALSE(hall->eatItem()->isVisible());
    EXPECT_TRUE(hall->cancelItem()->isVisible()) << "the host may end it";

    // A rest time of 0 means the party was over before the record arrived. The hall then also
    // clears the model's party, so that nothing later takes it for a running one.
    fresh.restTime = 0;
    engine::post(SCmd670::kNotification, fresh);
    driver.step();
    EXPECT_TRUE(hall->boundMember("mHoldNode")->isVisible()) << "over on arrival: the hold panel";
    EXPECT_EQ(player().getPlayerAlliancePartyInfo().allianceId, 0u);
}

TEST_F(AllianceScreensTest, APartyOfAKindWithoutPicturesShowsNoneAndEatingAnOverflowAsksFirst) {
    playerAlliancePartyInfo party = player().getPlayerAlliancePartyInfo();
    party.partyId = 2;
    player().setPlayerAlliancePartyInfo(party);
    player().getPlayerResource().energy = 100;  // the maximum at VIP 2 is 120; the gain is 40
    auto hall = AllianceEatBuilderLayer::createSelf(&scene, true);
    driver.step();
    hall->eat(nullptr);
    driver.step();
    EXPECT_TRUE(driver.shows("体力将超出上限,确定继续吗?"));
    // The question comes before the request: 100 + 40 would pass the maximum of 120, so nothing
    // may be sent until the player agrees.
    EXPECT_TRUE(driver.sent().empty());
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{672});

    SCmd670 odd;
    odd.allianceId = 1;
    // There is no kind 5 in the tables, so the lookup complains and the title picture is hidden
    // instead of keeping that of the party before.
    odd.partyId = 5;
    odd.restTime = 600;
    engine::post(SCmd670::kNotification, odd);
    driver.step();
    EXPECT_TRUE(test::complained("getBaseAlliancePartyById"));
    EXPECT_FALSE(hall->boundMember("mTitleSprite")->isVisible());
}

TEST_F(AllianceScreensTest, APartyOverOnArrivalLeavesTheUntastedButtonsBehindTheHoldPanel) {
    auto hall = AllianceEatBuilderLayer::createSelf(&scene, true);
    driver.step();
    // The party is the player's own and tasted, which brings out the cancel button. That gives the
    // next record something to undo.
    SCmd670 hosted;
    hosted.allianceId = 1;
    hosted.partyId = 1;
    hosted.playerId = player().getPlayerRole().playerId;
    hosted.restTime = 600;
    hosted.tasteFlag = 1;
    engine::post(SCmd670::kNotification, hosted);
    driver.step();
    ASSERT_TRUE(hall->cancelItem()->isVisible());

    hosted.restTime = 0;
    engine::post(SCmd670::kNotification, hosted);
    driver.step();
    EXPECT_TRUE(hall->boundMember("mHoldNode")->isVisible());
    // The hold panel covers these nodes, but they are put back to the state of an untasted party
    // all the same, so the next party does not start with the host's buttons.
    EXPECT_TRUE(hall->eatItem()->isVisible());
    EXPECT_FALSE(hall->cancelItem()->isVisible());
    EXPECT_TRUE(hall->boundMember("mPinChangNode")->isVisible());
    EXPECT_FALSE(hall->boundMember("mYiPingChangNode")->isVisible());
}

TEST_F(AllianceScreensTest, ThePartyHallsMenusAndKindsHearFirstOnTheStageAndDropToTenOffIt) {
    auto hall = AllianceEatBuilderLayer::createSelf(&scene, true);
    driver.step();
    std::vector<engine::TouchNode*> nodes;
    for (const char* menu : {"mCloseMenu", "mHoldMenu", "mEatMenu"})
        nodes.push_back(dynamic_cast<engine::TouchNode*>(hall->boundMember(menu)));
    // Each of the three kinds has a panel of its own under the hold node, and the part that hears
    // touches carries tag 12 in all of them.
    for (const int kind : {1, 2, 3})
        nodes.push_back(hall->boundMember("mHoldNode")->childByTag(kind)->childByTag<engine::TouchNode>(12));
    for (engine::TouchNode* node : nodes) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->touchPriority(), AllianceEatBuilderLayer::kTouchPriority);
    }
    // The hall's reference in the test keeps the collected nodes valid after the removal.
    hall->removeFromParent();
    for (engine::TouchNode* node : nodes) EXPECT_EQ(node->touchPriority(), 10);
}

TEST_F(AllianceScreensTest, EachPartyConfirmationSendsItsRequestWithoutASoundOfItsOwnAndCloses) {
    // A case names the button to tap, the party and energy that make this button appear and ask,
    // and the request its confirmation must send.
    struct Case {
        const char* button;
        playerAlliancePartyInfo party;
        uint16_t energy;
        int request;
    };
    const uint32_t me = player().getPlayerRole().playerId;
    const uint32_t now = model::nowSeconds();
    const Case cases[] = {
        {"举办宴会", {}, 120, 671},
        {"品尝", {1, 2, 90011, "关云长", 1800, now, 0}, 100, 672},  // the gain of 40 passes the maximum of 120
        {"结束宴会", {1, 2, me, "青云客", 1800, now, 1}, 120, 673},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        player().setPlayerAlliancePartyInfo(c.party);
        player().getPlayerResource().energy = c.energy;
        // Each case gets a fresh scene, so a hall left from the case before cannot take the tap.
        BaseScene& stage = driver.newScene();
        AllianceEatBuilderLayer::createSelf(&stage, true);
        driver.wait(0.3f);
        ASSERT_TRUE(driver.tap(c.button));
        driver.wait(0.3f);
        ASSERT_NE(box(), nullptr);
        driver.clearSent();
        // The tap on the hall's own button makes its sound before the box opens. It is cleared
        // here so that just the confirmation is listened to.
        driver.clearSounds();
        ASSERT_TRUE(driver.tap("确定"));
        driver.wait(0.5f);
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{c.request});
        EXPECT_TRUE(driver.sounds().empty()) << "the box's confirm is the hall's, which plays nothing";
        EXPECT_EQ(box(), nullptr);
    }
    // The reply comes with no eating before it in this last case. The tip takes its gain of 40
    // from the party that the model holds, which is of kind 2.
    engine::post(SCmd672::kNotification, SCmd672{});
    driver.step();
    EXPECT_TRUE(driver.shows("品尝美味佳肴,体力 +40")) << "the eaten party's gain";
}

// ---- the slogan hall ----

TEST_F(AllianceScreensTest, TheSloganHallShowsPricesAndTheTipNamesTheGainOfTheCallTappedLast) {
    // A missing counter must be read as such and not as calls left. The hall shows -1 for it
    // instead of failing.
    player().getPlayerCdNumMap().erase(alliance::kSloganCounter);
    auto hall = AllianceCryOutLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(driver.shows("-1")) << "no counter: -1 calls left";
    EXPECT_EQ(hall->childByTag(1)->childByTag<engine::Label>(AllianceCryOutLayer::kCurrency)->string(), "银两");
    EXPECT_EQ(hall->childByTag(2)->childByTag<engine::Label>(AllianceCryOutLayer::kCurrency)->string(), "元宝");
    EXPECT_EQ(hall->childByTag(1)->childByTag<engine::Label>(AllianceCryOutLayer::kCost)->string(), "10000");

    // The first call's button, in its panel.
    const engine::Rect first = hall->childByTag(1)->childByTag<engine::Menu>(0)->children().front()->worldBox();
    driver.tapAt({first.origin.x + first.size.width / 2, first.origin.y + first.size.height / 2});
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{541}) << "the first call goes at once";
    // The handler reads nothing but the tag here, so a bare node on the stack can stand for the
    // button. It is never added to a scene, and its tag is changed between the calls.
    engine::Node button;
    button.setTag(2);
    hall->onSloganMenu(&button);
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    CCmd541 call;
    call.sloganId = 2;
    EXPECT_TRUE(driver.sentLast(call));
    // 9 is the tag of no call, and the request goes out for slogan 3: a tag beyond the first two
    // is taken as the third.
    button.setTag(9);
    hall->onSloganMenu(&button);
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    call.sloganId = 3;
    EXPECT_TRUE(driver.sentLast(call));
    // Three calls went out and one reply comes. Its tip names 80, the gain of the third, because
    // the hall remembers the call that was tapped last.
    engine::post(SCmd541::kNotification, SCmd541{});
    driver.step();
    EXPECT_TRUE(driver.shows("呐喊成功,宗派繁荣 +80"));
}

TEST_F(AllianceScreensTest, TheSloganHallsHeaderShowsItsHallAndTheSilverShowsAllItsDigits) {
    // The amount does not fit into 32 bits. Cut down to them it would read 705032704, so the full
    // text shows that no narrower type lies on the way to the label.
    player().getPlayerResource().silver = 5'000'000'000ULL;
    auto hall = AllianceCryOutLayer::createSelf(&scene, true);
    driver.step();
    auto* header = findIn<AllianceBuilderTopNode>(*hall);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->buildId(), alliance::constant(alliance::kSloganHallKey));
    EXPECT_TRUE(driver.shows("呐喊繁荣")) << "the slogan hall's own bonus";
    EXPECT_TRUE(driver.shows("5000000000"));
}

/// The server's refusal of a request, decoded as the socket thread does.
void refuse(int16_t request) {
    SCmd1 refusal;
    refusal.commandId = request;
    refusal.code = 1;
    refusal.content = "银两不足";
    const std::string body = wire::pack(refusal);
    wire::MessageDecoder<SCmd1> decoder;
    // The decoding runs on a thread of its own and is joined at once, so the body and the decoder
    // outlive it. What it has put into the queue is delivered by the next line, on the test's own
    // thread, as the game loop would do.
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
}

TEST_F(AllianceScreensTest, ARefusedCallRedrawsTheHallWithNoTipOfAGainAndTheNextCallHasItsTip) {
    auto hall = AllianceCryOutLayer::createSelf(&scene, true);
    driver.step();
    const engine::Rect first = hall->childByTag(1)->childByTag<engine::Menu>(0)->children().front()->worldBox();
    const engine::Vec2 button{first.origin.x + first.size.width / 2, first.origin.y + first.size.height / 2};
    driver.tapAt(button);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{541});
    // The refusal carries the request's number negated, so 541 is refused as -541.
    refuse(-541);
    (void)test::complained("银两不足");
    // The silver is changed to a figure that was not on the screen before. If 123 appears, the
    // labels were drawn again after the refusal.
    player().getPlayerResource().silver = 123;
    // The hall hears the same notification as after a success. It must remember the refusal to
    // know that there is no gain to announce.
    engine::post(SCmd541::kNotification, SCmd541{});
    driver.step();
    EXPECT_EQ(box(), nullptr) << "a refused call gained nothing";
    EXPECT_TRUE(driver.shows("123")) << "the figures are drawn again";

    // The mark of the refusal must be used up by that one reply. If it stayed, this call would
    // succeed without its tip.
    driver.tapAt(button);
    engine::post(SCmd541::kNotification, SCmd541{});
    driver.step();
    ASSERT_NE(box(), nullptr);
}

}  // namespace
