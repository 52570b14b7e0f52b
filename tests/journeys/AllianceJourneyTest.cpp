// The alliance as players meet it: a newcomer applies and is taken in, another founds his own; a veteran leader
// walks the base, donates, writes the introduction, appoints, holds a party and calls, while another member sees it.
#include "data/model/Player.h"
#include "devserver/state/Alliances.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/journeys/Journey.h"
#include "views/alliance/AllianceCryOutLayer.h"
#include "views/alliance/AllianceEatBuilderLayer.h"
#include "views/alliance/AllianceInfoLayer.h"
#include "views/alliance/AllianceLayer.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/alliance/AllianceScene.h"
#include "views/components/SceneManager.h"
#include "views/map/TiledLayer.h"

namespace test {
namespace {

// Each journey drives the real client through `driver` by tapping texts, nodes and map buildings,
// while a development server that the test can inspect and fast-forward answers it. Other players
// are `RawClient` connections to the same server, so an action on one side can be checked as a
// message heard on the other. Steps wait for a scene, text, message or change in `Player` before
// going on, since an answer takes effect only after it has come in. Where the normal route would
// be long, `server.inspect` changes or reads the server's world directly.
constexpr int kAllianceMenu = 201;

class AllianceJourney : public Journey {
protected:
    /// What the menu strip's alliance item does.
    void openAlliance() { SceneManager::sharedSceneManager().runMenu(kAllianceMenu); }
};

TEST_F(AllianceJourney, ANewcomerAppliesToAnAllianceAndIsTakenInByItsLeader) {
    play("alliancenew");
    createRole("alliancenew", "关平");
    openAlliance();
    ASSERT_TRUE(driver->waitForText("申请加入"));
    ASSERT_TRUE(driver->tap("申请加入"));
    ASSERT_TRUE(driver->waitForText("卧龙岗"));
    // The row's tag is matched against alliance id 2, the same id the player's role must carry
    // once he is taken in.
    AllianceApplyCell* row =
        find<AllianceApplyCell>(driver->scene(), [](const AllianceApplyCell& cell) { return cell.tag() == 2; });
    ASSERT_NE(row, nullptr);
    tapNode(*row->boundMember("mApplyMenu")->children().front());
    // A server message is awaited under its negated number, so -561 is the frame of `SCmd561`.
    ASSERT_TRUE(driver->waitForMessage(-561));
    ASSERT_TRUE(driver->waitFor([&] { return !row->boundMember("mApplyMenu")->isVisible(); }));

    // The made-up leader answers after a while.
    server.clock().advance(devserver::kAcceptAfter);
    // Advancing the clock only moves the time; the tick lets what has fallen due happen, here the
    // leader's acceptance.
    server.tick();
    // The same menu item shows a player without an alliance the choice to apply or found, and a
    // member the base. The client must therefore know the new alliance id before the menu is
    // opened again.
    ASSERT_TRUE(driver->waitFor([] { return Player::sharedPlayer()->getPlayerRole().allianceId == 2; }));
    openAlliance();
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("卧龙岗"));
    EXPECT_TRUE(driver->shows("孔明"));
}

TEST_F(AllianceJourney, ANewcomerFoundsHisOwnAllianceAndLandsInIt) {
    play("alliancefounder");
    createRole("alliancefounder", "关兴");
    openAlliance();
    ASSERT_TRUE(driver->waitForText("创建宗派"));
    ASSERT_TRUE(driver->tap("创建宗派"));
    AllianceLayer* popup = find<AllianceLayer>(driver->scene());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->nameBox(), nullptr);
    // The hint is tapped to put the cursor in the name box, so that the typed name lands there.
    // The spaces around it belong to the text.
    ASSERT_TRUE(driver->tap(" 请输入宗派名称 "));
    driver->type("青龙会");
    ASSERT_TRUE(driver->tap("创建"));
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("青龙会"));
    EXPECT_TRUE(driver->shows("关兴"));
}

TEST_F(AllianceJourney, ALeaderDonatesWritesAppointsHoldsAPartyAndCallsWhileAnotherMemberSeesIt) {
    play("veteran1");
    enterGame("veteran1");
    // The second veteran connects after the first has entered, because the first veteran made
    // leads the alliance. He is online before the donation, so its message reaches him.
    RawClient peer(server);
    peer.logIn("veteran2");
    // The party hall is 400 short of its next level.
    server.inspect([](devserver::World& world) {
        // The later checks rest on the hall standing at level 3: its experience becomes the need
        // of level 4 less 400, so a donation of 400 is just enough to reach level 4.
        for (allianceBuild& building : world.alliance(devserver::kVeteranAlliance)->buildings)
            if (building.buildId == 5) building.buildExp = devserver::buildingLevelNeed(building.buildLevel + 1) - 400;
    });
    openAlliance();
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("桃园结义"));

    // The party hall: a donation that raises it a level, heard by the other member.
    tapBuilding(5);
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceEatBuilderLayer>(driver->scene()) != nullptr; }));
    ASSERT_TRUE(driver->waitFor([&] { return driver->shows("再捐献 400 帮贡可升至 4 级"); }))
        << testing::PrintToString(driver->texts());
    ASSERT_TRUE(driver->tap("捐献"));
    ASSERT_TRUE(driver->waitForText("剩余帮贡:"));
    // The same word is tapped twice: first on the hall's panel, then in the donation dialog, whose
    // remaining-contribution text shows that it has opened.
    ASSERT_TRUE(driver->tap("捐献"));
    ASSERT_TRUE(driver->waitForText("捐献成功,感谢你为宗派出力"));
    ASSERT_TRUE(driver->waitFor([&] { return driver->shows("4"); }));
    const auto built = heard<SCmd570>(peer);
    ASSERT_TRUE(built);
    EXPECT_TRUE(std::ranges::any_of(built->allianceBuildRow,
                                    [](const allianceBuild& b) { return b.buildId == 5 && b.buildLevel == 4; }));
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("确定"));
    // The question about the party also has a 确定 button, so the old message must be gone before
    // that text is tapped again.
    ASSERT_TRUE(driver->waitFor([&] { return !driver->shows("捐献成功,感谢你为宗派出力"); }));

    // A party for the alliance, which the other member hears.
    ASSERT_TRUE(driver->tap("举办宴会"));
    ASSERT_TRUE(driver->waitForText("举办宴会需要花费 50 黄金,确定举办吗?"));
    driver->wait(0.5f);

    ASSERT_TRUE(driver->tap("确定"));
    // The second text is looked for only after the wait for the first has run out.
    ASSERT_TRUE(driver->waitForText("小酌三杯") || driver->waitForText("品尝"));
    const auto party = heard<SCmd670>(peer);
    ASSERT_TRUE(party);
    EXPECT_EQ(party->partyId, 1);
    peer.request(CCmd672{});
    ASSERT_TRUE(heard<SCmd672>(peer)) << "the other member eats at it";
    ASSERT_TRUE(driver->tap("返回"));

    // The introduction, written in the information panel.
    tapBuilding(0);
    AllianceInfoLayer* info = nullptr;
    // The search runs anew at each poll and leaves its last result in `info`, so the pointer is
    // set once the wait succeeds.
    ASSERT_TRUE(driver->waitFor([&] { return (info = find<AllianceInfoLayer>(driver->scene())) != nullptr; }));
    driver->wait(0.3f);
    tapNode(*info->editor());
    // One Backspace is sent per character, not per byte: UTF-8 continuation bytes have the form
    // 10xxxxxx and are skipped. 桃 is E6 A1 83, so only E6 counts and one key is sent. The loop
    // runs over a copy because the keys shorten the editor's own text.
    for (const char byte : std::string(info->editor()->text()))
        if ((byte & 0xC0) != 0x80) driver->app().key(engine::Headless::Key::Backspace);
    driver->type("桃园三结义,共图大业。");
    driver->app().key(engine::Headless::Key::Return);
    ASSERT_TRUE(driver->waitForMessage(-530));
    EXPECT_EQ(Player::sharedPlayer()->getPlayerAlliance().intro, "桃园三结义,共图大业。");
    tapNode(*info->boundMember("mHomeMenu")->children().back());  // its close button
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceInfoLayer>(driver->scene()) == nullptr; }));

    // The members: the leader lowers the made-up deputy to guardian; the other veteran hears the new list.
    tapBuilding(3);
    AllianceMemberList* list = nullptr;
    ASSERT_TRUE(driver->waitFor([&] { return (list = find<AllianceMemberList>(driver->scene())) != nullptr; }));
    AllianceMemberListCell* row = nullptr;
    ASSERT_TRUE(driver->waitFor([&] {
        row = find<AllianceMemberListCell>(driver->scene(), [](const AllianceMemberListCell& cell) {
            return cell.memberId() == devserver::kFirstMadeUpMember;
        });
        return row != nullptr;
    }));
    driver->wait(0.3f);
    tapNode(*row->operateMenu()->childByTag(AllianceMemberListCell::kOperateButton));
    driver->wait(0.4f);  // the operations open
    tapNode(*row->operateMenu()->childByTag(AllianceMemberListCell::kDemote));
    ASSERT_TRUE(driver->waitForMessage(-554));
    // A higher number is a lower rank: the leader holds position 1, a guardian 3.
    EXPECT_EQ(Player::sharedPlayer()->getAllianceMemberMap().at(devserver::kFirstMadeUpMember).positionId, 3);
    ASSERT_TRUE(heard<SCmd550>(peer));
    ASSERT_TRUE(driver->tap("返回"));
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceMemberList>(driver->scene()) == nullptr; }));

    // A call in the slogan hall.
    tapBuilding(7);
    AllianceCryOutLayer* hall = nullptr;
    ASSERT_TRUE(driver->waitFor([&] { return (hall = find<AllianceCryOutLayer>(driver->scene())) != nullptr; }));
    tapNode(*hall->childByTag(1)->childByTag<engine::Menu>(0)->children().front());  // the first call's button
    ASSERT_TRUE(driver->waitForText("呐喊成功,宗派繁荣 +10"));
}

TEST_F(AllianceJourney, AnOrdinaryMemberCanNotAppointAndSeesTheNewcomerAndTheParty) {
    RawClient leader(server);
    leader.logIn("veteran1");  // the first veteran leads the veterans' alliance
    play("veteran2");
    enterGame("veteran2");
    openAlliance();
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("桃园结义"));
    tapBuilding(3);
    AllianceMemberListCell* row = nullptr;
    ASSERT_TRUE(driver->waitFor([&] {
        row = find<AllianceMemberListCell>(driver->scene(), [](const AllianceMemberListCell& cell) {
            return cell.memberId() == devserver::kFirstMadeUpMember + 2;
        });
        return row != nullptr;
    }));
    EXPECT_FALSE(row->operateMenu()->isVisible()) << "a member operates on nobody";
    AllianceMemberList* list = find<AllianceMemberList>(driver->scene());
    EXPECT_FALSE(list->boundMember("mCloseMenu")->childByTag<engine::MenuItem>(1)->isEnabled());

    // Another player is taken in and a party begins; the open list and the map hear both.
    RawClient newcomer(server);
    newcomer.logIn("veteran3");
    server.inspect([](devserver::World& world) {
        devserver::Account* third = world.byName("veteran3");
        // Zero stands for no alliance, which lets him apply like a newcomer. The log-in comes
        // first because the account must exist before `byName` can find it.
        third->role->role.allianceId = 0;
    });
    CCmd561 apply;
    apply.allianceId = devserver::kVeteranAlliance;
    newcomer.request(apply);
    ASSERT_TRUE(heard<SCmd561>(newcomer));
    uint32_t mail = 0;
    // Agreeing names the application by its mail id, which is read straight from the leader's
    // mailbox. This must follow the answer to the application, as `front()` needs a mail to be
    // there.
    server.inspect([&](devserver::World& world) {
        mail = world.byName("veteran1")->role->mails.playerMsgRow.front().playerMsgId;
    });
    CCmd563 agree;
    agree.playerMsgId = mail;
    leader.request(agree);
    ASSERT_TRUE(heard<SCmd563>(leader));
    // The model is checked first and the drawn list next, which shows that the open list redraws
    // without being reopened.
    ASSERT_TRUE(driver->waitFor(
        [&] { return Player::sharedPlayer()->getAllianceMemberMap().contains(playerIdOf("veteran3")); }));
    ASSERT_TRUE(driver->waitForText("老将3"));

    CCmd671 hold;
    hold.partyId = 1;
    leader.request(hold);
    ASSERT_TRUE(driver->waitFor([] { return Player::sharedPlayer()->getPlayerAlliancePartyInfo().partyId == 1; }));
    // The close handler is called directly instead of tapping its button; `list` is still valid
    // because the panel has stayed open since it was found.
    list->onCloseMenu(nullptr);
    driver->wait(0.5f);
    tapBuilding(5);
    // With a party running, the hall offers the meal to an ordinary member too, and names the
    // leader who holds it.
    ASSERT_TRUE(driver->waitForText("品尝"));
    EXPECT_TRUE(driver->shows("老将1"));
}

}  // namespace
}  // namespace test
