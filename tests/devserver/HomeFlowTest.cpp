// What home, mail, friends and chat ask of the stand-in server, over real loopback sockets: the order of each
// answer, refusals, and lines that reach the other clients.
#include <set>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/messages/Function.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/War.h"
#include "tests/devserver/RawClient.h"

namespace devserver {
namespace {

using test::RawClient;
using Numbers = std::vector<int16_t>;

// Runs the server behind real sockets and checks what one logged-in veteran, and sometimes further
// clients, read back. Requests go out through RawClient, whose answer() returns the frames and
// whose numbers() reduces them to their order; pushes from others are read one by one with
// frame(). State is set up or examined through inspect() and changeRole(). Pushed frames wait in
// order, so a test has to read each one before it can expect the next.
template <class T>
T decoded(const std::pair<int16_t, std::string>& frame) {
    // Does not stop on a mismatch: ASSERT macros need a function returning void. The body is then
    // unpacked as T all the same, so the first failure reported is the one to look at.
    EXPECT_EQ(frame.first, -T::kNumber);
    return wire::unpack<T>(frame.second);
}

// Finds the first T anywhere in an answer, where decoded() insists that one given frame is a T. If
// there is none, the caller gets a default message with empty rows, and an at(0) on such a row
// throws.
template <class T>
T only(const std::vector<std::pair<int16_t, std::string>>& frames) {
    for (const auto& frame : frames) {
        if (frame.first == -T::kNumber) return wire::unpack<T>(frame.second);
    }
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

class HomeFlowTest : public testing::Test {
protected:
    void SetUp() override {
        mServer.start();
        mOwnClient = std::make_unique<RawClient>(mServer);
        // A plain pointer to the client that mOwnClient owns, used by the lambdas of the tests.
        mClient = mOwnClient.get();
        mClient->logIn("veteran1");
        // The account is looked up after the login and its id kept, because per-player ids are
        // composed from it. The value is used right after this call, so inspect() must have run
        // its callback by the time it returns.
        mServer.inspect([&](World& world) { mId = world.byName("veteran1")->playerId; });
    }

    /// A per-player id of the veteran.
    uint64_t id(uint64_t tableId) const { return composedId(tableId, mId); }

    // Also used to read: a test can put its expectations in the callback and so look at the role
    // inside the server.
    void changeRole(const std::function<void(Role&)>& change) {
        mServer.inspect([&](World& world) { change(*world.byName("veteran1")->role); });
    }

    DevServer mServer;
    std::unique_ptr<RawClient> mOwnClient;
    RawClient* mClient = nullptr;
    uint32_t mId = 0;
};

// Lets a request be written as one expression. R has to be named by the caller, since it can't be
// deduced from a lambda.
template <class R>
R with(std::function<void(R&)> fill) {
    R request;
    fill(request);
    return request;
}

TEST_F(HomeFlowTest, EachRequestIsAnsweredInItsOrderWithTheChangedStateBeforeTheReply) {
    // Mail and reward ids travel as 32 bits in these requests, while id() yields 64.
    const auto mail = [&](uint64_t n) { return static_cast<uint32_t>(id(n)); };
    // In this order, as each changes the veteran's state for the next.
    const std::vector<std::pair<std::function<Numbers()>, Numbers>> flows = {
        {[&] { return mClient->numbers(CCmd230{}); }, {-230}},
        {[&] { return mClient->numbers(CCmd610{}); }, {-610}},
        {[&] { return mClient->numbers(with<CCmd992>([](auto& r) { r.mapId = 1; })); }, {-992}},
        {[&] { return mClient->numbers(CCmd450{}); }, {-450}},
        {[&] { return mClient->numbers(with<CCmd451>([&](auto& r) { r.playerRewardId = mail(1); })); },
         {-600, -120, -260, -450, -451}},
        {[&] { return mClient->numbers(with<CCmd411>([](auto& r) { r.activityId = 126; })); }, {-411}},
        {[&] { return mClient->numbers(with<CCmd418>([](auto& r) { r.activityId = 126, r.id = 3; })); },
         {-600, -120, -260, -411, -418}},
        {[&] { return mClient->numbers(CCmd460{}); }, {-460}},
        {[&] { return mClient->numbers(CCmd116{}); }, {-116}},
        {[&] { return mClient->numbers(CCmd720{}); }, {-720}},
        {[&] { return mClient->numbers(CCmd530{}); }, {-550, -540, -530}},
        {[&] { return mClient->numbers(with<CCmd611>([&](auto& r) { r.playerMsgId = mail(2); })); }, {-611, -610}},
        {[&] { return mClient->numbers(with<CCmd614>([&](auto& r) { r.playerMsgId = mail(1); })); },
         {-614, -600, -120, -260, -610}},
        {[&] { return mClient->numbers(with<CCmd613>([&](auto& r) { r.playerMsgId = std::to_string(mail(5)); })); },
         {-613}},
        {[&] { return mClient->numbers(with<CCmd262>([&](auto& r) { r.playerPropId = id(9008), r.propNum = 2; })); },
         {-260, -120, -262}},
        {[&] { return mClient->numbers(with<CCmd262>([&](auto& r) { r.playerPropId = id(4001), r.propNum = 1; })); },
         {-260, -160, -262}},
        {[&] { return mClient->numbers(with<CCmd263>([&](auto& r) { r.playerPropId = id(1300), r.propNum = 3; })); },
         {-260, -120, -263}},
        {[&] { return mClient->numbers(CCmd520{}); }, {-520}},
        {[&] { return mClient->numbers(CCmd524{}); }, {-524}},
        {[&] { return mClient->numbers(with<CCmd523>([](auto& r) { r.playerId = kFirstRival; })); }, {-520, -523}},
        {[&] { return mClient->numbers(with<CCmd523>([](auto& r) { r.playerId = kFirstRival + 2; })); }, {-525, -523}},
        {[&] { return mClient->numbers(with<CCmd921>([](auto& r) { r.msg = "大家好"; })); }, {-921}},
        {[&] {
             // The expected frame is the writer's own line coming back, as with the world and
             // private lines around it.
             return mClient->numbers(with<CCmd923>([](auto& r) { r.allianceId = kVeteranAlliance, r.msg = "集合"; }));
         },
         {-923}},
        {[&] { return mClient->numbers(with<CCmd922>([](auto& r) { r.playerId = kFirstRival + 1, r.msg = "在吗"; })); },
         {-922}},
    };
    // The requests are sent here, not when the table is built. A wrong answer doesn't end the
    // loop, so after one failure later flows may fail just because the state they build on is
    // missing.
    for (size_t i = 0; i < flows.size(); ++i) EXPECT_EQ(flows[i].first(), flows[i].second) << "flow " << i;

    changeRole([&](Role& role) {
        EXPECT_EQ(role.rewards.playerRewardRow.size(), 1u);
        // Steps count from 0, so index 2 is the third day claimed above; state 2 means claimed.
        EXPECT_EQ(role.activity(126).steps[2].prizeState, 2);
        // The role starts with five mails, and the fifth was deleted above.
        EXPECT_EQ(role.mails.playerMsgRow.size(), 4u);
        EXPECT_EQ(role.mails.playerMsgRow[0].attachTaken, 1);
        // Request 523 serves two lists. Removing kFirstRival sent back the friends in 520, and
        // removing kFirstRival + 2 the enemies in 525, which is why one list has shrunk and the
        // other is empty.
        EXPECT_EQ(role.friends.playerFriendRow.size(), 1u);
        EXPECT_TRUE(role.enemies.playerEnemyRow.empty());
        EXPECT_EQ(role.resources.playerEnergy, 120u + 40);
        // 1 000 000 + reward 5 000 + day three 6 000 + mail 5 000 + three buns at 20
        EXPECT_EQ(role.resources.playerSilver, 1'016'060u);
    });
}

TEST_F(HomeFlowTest, TheMailReadIsFirstAndTheAnswersCarryWhatChanged) {
    const uint32_t arena = static_cast<uint32_t>(id(2));
    // The answer brings 611 and then the whole list in 610, and it is the list that is examined
    // here.
    const auto read = mClient->answer(with<CCmd611>([&](auto& r) { r.playerMsgId = arena; }));
    const SCmd610 list = only<SCmd610>(read);
    ASSERT_EQ(list.playerMsgRow.size(), 5u);
    EXPECT_EQ(list.playerMsgRow[0].playerMsgId, arena);
    EXPECT_EQ(list.playerMsgRow[0].readFlag, 1);
    // The attachment is JSON text: "g" is the gold and "p" maps prop ids to amounts. Taking it
    // below yields exactly these 20 gold and one prop 3001.
    EXPECT_EQ(list.playerMsgRow[0].msgAttach, R"({"g":20,"p":{"3001":1}})");

    const auto taken = mClient->answer(with<CCmd614>([&](auto& r) { r.playerMsgId = arena; }));
    EXPECT_EQ(only<SCmd600>(taken).prizeRow.resourceInfo.gold, 20u);
    // The push carries the new total, 8888 + 20 = 8908, while 600 above carries the gain alone.
    EXPECT_EQ(only<SCmd120>(taken).playerGold, 8888u + 20);
    // A total as well: five were held and the mail adds one.
    EXPECT_EQ(only<SCmd260>(taken).playerPropRow.at(0).propNum, 6u);

    // Deleting by a list of ids: the unknown one is left out of the answer.
    const auto deleted = mClient->answer(with<CCmd613>([&](auto& r) { r.playerMsgId = std::to_string(arena) + ",7"; }));
    EXPECT_EQ(only<SCmd613>(deleted).playerMsgIdRow, std::vector<uint32_t>{arena});

    // A new mail, announced by 998, is first in the next list.
    SCmd998 notice;
    // The mail is stored in the world here, and the notice built from it is kept for the push.
    // Storing it doesn't announce it.
    mServer.inspect([&](World& world) {
        Account& account = *world.byName("veteran1");
        notice = mailNotice(
            world.addMail(account, {.msgType = 9, .msgTitle = "补偿", .msgContent = "维护补偿"}, makePrize(0, 100)));
    });
    // Fatal, because the next line waits for the frame that this push sends.
    ASSERT_TRUE(mServer.push("veteran1", notice));
    EXPECT_EQ(decoded<SCmd998>(mClient->frame()).id, notice.id);
    const SCmd610 after = only<SCmd610>(mClient->answer(CCmd610{}));
    EXPECT_EQ(after.playerMsgRow.at(0).playerMsgId, notice.id);
    // The 100 is the second argument of makePrize. The first was 0 and leaves no key in the text.
    EXPECT_EQ(after.playerMsgRow.at(0).msgAttach, R"({"m":100})");
    EXPECT_EQ(after.playerMsgRow.at(0).msgTplId, kPlainMailTemplate);
    // A mail with free text goes out under the plain template, with the text as the template's one
    // parameter.
    EXPECT_EQ(after.playerMsgRow.at(0).msgContentParamRow, std::vector<std::string>{"维护补偿"});
}

TEST_F(HomeFlowTest, ARefusalIsMessageOneAlone) {
    // Each entry pairs a description, printed on failure, with a request. Several differ from an
    // accepted one in a single point: six of prop 9008 where two are used elsewhere, or ids parted
    // by a semicolon where a comma is expected.
    const std::vector<std::pair<std::string, std::function<Numbers()>>> refused = {
        {"an unknown reward", [&] { return mClient->numbers(with<CCmd451>([](auto& r) { r.playerRewardId = 9; })); }},
        {"the online prize too early", [&] { return mClient->numbers(CCmd461{}); }},
        {"a seven-day prize claimed already",
         [&] { return mClient->numbers(with<CCmd418>([](auto& r) { r.activityId = 126, r.id = 1; })); }},
        {"a day still to come",
         [&] { return mClient->numbers(with<CCmd418>([](auto& r) { r.activityId = 126, r.id = 5; })); }},
        {"an attachment taken already",
         [&] {
             // Mail 3 starts out with its attachment already taken, so no earlier request is
             // needed.
             return mClient->numbers(with<CCmd614>([&](auto& r) { r.playerMsgId = static_cast<uint32_t>(id(3)); }));
         }},
        {"a mail without attachment",
         [&] {
             // Mail 4 has nothing attached, a case apart from one already taken, though both end
             // in the same refusal.
             return mClient->numbers(with<CCmd614>([&](auto& r) { r.playerMsgId = static_cast<uint32_t>(id(4)); }));
         }},
        {"mail ids that are not numbers",
         [&] { return mClient->numbers(with<CCmd613>([](auto& r) { r.playerMsgId = "1;2"; })); }},
        {"a prop that isn't used from the bag",
         [&] { return mClient->numbers(with<CCmd262>([&](auto& r) { r.playerPropId = id(2001), r.propNum = 1; })); }},
        {"more props than there are",
         [&] { return mClient->numbers(with<CCmd262>([&](auto& r) { r.playerPropId = id(9008), r.propNum = 6; })); }},
        {"a prop that can't be sold",
         [&] { return mClient->numbers(with<CCmd263>([&](auto& r) { r.playerPropId = id(4001), r.propNum = 1; })); }},
        {"someone else's prop",
         [&] { return mClient->numbers(with<CCmd263>([](auto& r) { r.playerPropId = 130010099, r.propNum = 1; })); }},
        {"an empty line", [&] { return mClient->numbers(CCmd921{}); }},
        {"a partner who doesn't exist",
         [&] { return mClient->numbers(with<CCmd922>([](auto& r) { r.playerId = 4242, r.msg = "喂"; })); }},
        {"another alliance",
         [&] { return mClient->numbers(with<CCmd923>([](auto& r) { r.allianceId = 2, r.msg = "喂"; })); }},
        {"deleting a stranger", [&] { return mClient->numbers(with<CCmd523>([](auto& r) { r.playerId = 4242; })); }},
        {"a move off the town map", [&] { return mClient->numbers(CCmd996{}); }},
    };
    // Comparing with the single -1 also proves that no changed state was pushed along with the
    // refusal.
    for (const auto& [what, ask] : refused) EXPECT_EQ(ask(), Numbers{-1}) << what;
}

TEST_F(HomeFlowTest, TheOnlinePrizesFollowTheServersClockAndAnEndedTeamWarMakesWayForTheNext) {
    EXPECT_EQ(mClient->numbers(CCmd461{}), Numbers{-1});
    // The first prize falls due 300 seconds after the login, and moving the server's clock spares
    // the test the wait.
    mServer.clock().advance(300);
    const auto claimed = mClient->answer(CCmd461{});
    EXPECT_EQ(mClient->numbers(CCmd461{}), Numbers{-1});  // the next one's countdown starts at the claim
    // The frames are kept and reduced to numbers by hand, as their contents are needed below too.
    Numbers numbers;
    for (const auto& frame : claimed) numbers.push_back(frame.first);
    EXPECT_EQ(numbers, (Numbers{-600, -120, -460, -461}));
    // The 460 sent along already describes the next prize: number 2, with a countdown of 900
    // seconds.
    EXPECT_EQ(only<SCmd460>(claimed).onlinePrizeId, 2);
    EXPECT_EQ(only<SCmd460>(claimed).prizeTimeRest, 900);

    // The day's battle ends at 16:00 on the server's day; the evening's is on from then until midnight.
    const int64_t day = nextMidnight(mServer.clock().now()) - kSecondsPerDay;
    mServer.clock().set(day + 16 * 3600);
    const auto war = only<SCmd720>(mClient->answer(CCmd720{}));
    // At 16:00 sharp the first battle counts as over and the second as begun, so its time to start
    // is 0.
    EXPECT_EQ(war.teamBattleId, 2);
    EXPECT_EQ(war.startTimeRest, 0u);
    // From 16:00 to midnight is 24 - 16 = 8 hours, or 28800 seconds.
    EXPECT_EQ(war.endTimeRest, 8 * 3600u);
}

TEST_F(HomeFlowTest, ExperienceLevelsTheRoleUpAndAFunctionOpenedAloneReadsAsNew) {
    changeRole([](Role& role) {
        role.role.roleLevel = 2;
        role.resources.playerExp = 0;
        role.functions.funIds = {1, 2};
        // The 1350 gathered carry the role up two levels: 400 take it from 2 to 3, 900 from 3 to
        // 4, and 50 remain as its new experience.
        role.meditation.exp = 400 + 900 + 50;  // levels 2 and 3, and a little over
    });
    const auto frames = mClient->answer(CCmd117{});
    Numbers numbers;
    for (const auto& frame : frames) numbers.push_back(frame.first);
    // Level, function and purse changes all come ahead of the 117 that answers the request.
    EXPECT_EQ(numbers, (Numbers{-112, -110, -150, -390, -600, -120, -116, -117}));
    EXPECT_EQ(only<SCmd112>(frames).roleLevel, 4);
    // Functions 1 and 2 were open before and are left out: the message lists what has just opened,
    // not everything that is open.
    EXPECT_EQ(only<SCmd390>(frames).funIds, std::vector<uint16_t>{4});
    EXPECT_EQ(only<SCmd120>(frames).playerExp, 50u);
    EXPECT_EQ(mClient->numbers(CCmd117{}), Numbers{-1});  // nothing gathered any more
}

TEST_F(HomeFlowTest, BuffsAreSentWithTheTimeTheyHaveLeft) {
    mServer.clock().advance(600);
    mClient->request(CCmd101{});
    // Reads frame by frame up to the first -190, passing over whatever isn't about buffs.
    for (auto frame = mClient->frame(); frame.first != -190; frame = mClient->frame()) {
        // A frame numbered 0 ends the test; without this the loop could go on waiting for a -190
        // that never comes.
        ASSERT_NE(frame.first, 0);
        if (frame.first != -160) continue;
        const auto buffs = wire::unpack<SCmd160>(frame.second).playerBuffRow;
        ASSERT_EQ(buffs.size(), 2u);
        // The first buff had an hour: 3600 - 600 = 3000. The server works out the time left when
        // it sends, so the 600 seconds passed since login show.
        EXPECT_EQ(buffs[0].timeRest, 3000u);
        EXPECT_EQ(buffs[1].timeRest, 90061u - 600);
    }
}

TEST_F(HomeFlowTest, ChatLinesReachTheirChannelsListenersAndComeBackToTheWriter) {
    // Two more connections to the same server, to tell who hears a line from who doesn't.
    RawClient second(mServer), third(mServer);
    second.logIn("veteran2");
    third.logIn("veteran3");
    uint32_t secondId = 0;
    mServer.inspect([&](World& world) { secondId = world.byName("veteran2")->playerId; });

    const auto echo = mClient->answer(with<CCmd921>([](auto& r) { r.msg = "大家好"; }));
    EXPECT_EQ(only<SCmd921>(echo).playerId, mId);
    // Both are read even though their contents are alike, since a line left unread would be taken
    // for the next one expected.
    for (const RawClient* other : {&second, &third}) {
        const auto heard = decoded<SCmd921>(other->frame());
        EXPECT_EQ(heard.playerId, mId);
        EXPECT_EQ(heard.roleName, "老将1");
        EXPECT_EQ(heard.msg, "大家好");
    }

    // Private: the partner hears it, the third doesn't.
    const auto whisper = second.answer(with<CCmd922>([&](auto& r) { r.playerId = mId, r.msg = "私聊"; }));
    // playerId means the partner in the request but the writer in the message, in the echo as well
    // as in what the partner receives.
    EXPECT_EQ(only<SCmd922>(whisper).playerId, secondId);
    const auto heard = decoded<SCmd922>(mClient->frame());
    EXPECT_EQ(heard.playerId, secondId);
    EXPECT_EQ(heard.msg, "私聊");
    // A line pushed to the third client would turn up ahead of this answer, so a lone -230 shows
    // that nothing was sent to it.
    EXPECT_EQ(third.numbers(CCmd230{}), Numbers{-230});

    // The alliance: every veteran is in the same one.
    third.numbers(with<CCmd923>([](auto& r) { r.allianceId = kVeteranAlliance, r.msg = "集合"; }));
    EXPECT_EQ(decoded<SCmd923>(mClient->frame()).msg, "集合");
    EXPECT_EQ(decoded<SCmd923>(second.frame()).msg, "集合");

    // A line sent by the HTTP fallback reaches the sockets alike.
    const auto [status, bytes] = mClient->post(mClient->key(), with<CCmd921>([](auto& r) { r.msg = "回来了"; }).pack());
    EXPECT_EQ(status, 200);
    // Both others have to hear it, though the writer sent it by post and not through its socket.
    EXPECT_EQ(decoded<SCmd921>(second.frame()).msg, "回来了");
    EXPECT_EQ(decoded<SCmd921>(third.frame()).msg, "回来了");

    // Friends see each other online.
    const auto friends = only<SCmd520>(mClient->answer(CCmd520{}));
    // Searched by the playerId member. The message is held in a named variable because the
    // iterator points into its row.
    const auto row = std::ranges::find(friends.playerFriendRow, secondId, &playerFriend::playerId);
    // Fatal, since the end iterator must not be dereferenced below.
    ASSERT_NE(row, friends.playerFriendRow.end());
    // An offline time of 0 marks a friend who is online.
    EXPECT_EQ(row->offlineSeconds, 0u);
}

TEST_F(HomeFlowTest, TheTownShowsTheOthersComingAndWalking) {
    const auto entered = only<SCmd992>(mClient->answer(with<CCmd992>([](auto& r) { r.mapId = 1; })));
    EXPECT_EQ(entered.roleShortInfoRow.size(), 3u);  // the made-up players

    RawClient second(mServer);
    second.logIn("veteran2");
    const auto joined = only<SCmd992>(second.answer(with<CCmd992>([](auto& r) { r.mapId = 1; })));
    // Three made-up players and the first veteran. The newcomer isn't in its own list, so 4 and
    // not 5.
    ASSERT_EQ(joined.roleShortInfoRow.size(), 4u);
    EXPECT_EQ(joined.roleShortInfoRow.back().playerId, mId);
    // Read here so that the first frame the watcher gets in the loop below belongs to a move.
    const auto came = decoded<SCmd994>(mClient->frame());
    EXPECT_EQ(came.roleName, "老将2");

    // Each move: the mover is seen by the other, a made-up player steps, and the mover's own position comes last.
    std::set<int16_t> seen;
    // x runs from 11 to 18, a new place each time, so a repeated or stale position would be
    // noticed.
    for (uint16_t step = 1; step <= 8; ++step) {
        const auto frames = second.answer(with<CCmd996>([&](auto& r) { r.x = 10 + step, r.y = 10, r.dir = 1; }));
        // Fatal, as back() needs at least one frame.
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(decoded<SCmd996>(frames.back()).roleShortInfoData.x, 10 + step);
        // The two clients get the same events in a different order: the watcher sees the mover
        // first and the made-up players after, while the mover's own position closes its answer.
        const auto moved = decoded<SCmd996>(mClient->frame());
        EXPECT_EQ(moved.roleShortInfoData.x, 10 + step);
        // Leaves out the last frame, the mover's own. Written as i + 1 < size() so that nothing is
        // subtracted from an unsigned size; with a single frame the body doesn't run.
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            seen.insert(frames[i].first);
            EXPECT_EQ(mClient->frame().first, frames[i].first);  // both see the made-up players alike
        }
    }
    // Collected over all eight moves, because a single step need not bring all three kinds.
    EXPECT_EQ(seen, (std::set<int16_t>{-996, -919, -994}));

    // Leaving for another map: the one left behind sees it.
    second.numbers(with<CCmd992>([](auto& r) { r.mapId = 2; }));
    // The message names the map that was left, 1, and not the one entered.
    EXPECT_EQ(decoded<SCmd995>(mClient->frame()).mapId, 1u);
}

}  // namespace
}  // namespace devserver
