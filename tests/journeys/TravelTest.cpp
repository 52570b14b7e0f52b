// The travel board as a player walks it: throws across the first country into the second with its box, a fight
// event won and its prize collected, a prize stop, and an event that leads to another scene and back.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "devserver/features/Youli.h"
#include "devserver/state/World.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "views/common/PrizeLayer.h"
#include "views/components/SceneManager.h"
#include "views/fight/FightResult.h"
#include "views/youli/YouLiLayer.h"

namespace {

using test::Journey;

constexpr uint8_t kFightEvent = 3;
constexpr uint8_t kArenaEvent = 11;

class Travel : public Journey {
protected:
    const playerYouli& record() const { return Player::sharedPlayer()->getYouliInfo(); }
    YouLiLayer* board() const { return find<YouLiLayer>(driver->scene()); }
    std::string shown() const {
        std::string all;
        for (const std::string& text : driver->texts()) all += text + " | ";
        return all + " at " + std::to_string(record().youliPositionId);
    }

    /// Moves the role on the server to `position`, with nothing open, before the next throw.
    void standOn(uint16_t position) {
        server.inspect([position](devserver::World& world) {
            auto& travel = world.byName("veteran1")->role->travel;
            travel.youliPositionId = position;
            travel.youliState = 4;
        });
    }

    /// One throw, to the end of its hops: a paid throw confirmed, a country's box taken on the way.
    void throwOnce() {
        closePrize();
        driver->clearSent();
        bool thrown = false;
        engine::Observers observers;
        observers.add("-471", [&thrown](const engine::Payload&) { thrown = true; });
        ASSERT_TRUE(driver->tap("掷骰"));
        if (driver->shows("确定")) {
            ASSERT_TRUE(driver->tap("确定"));  // a paid throw
        }
        ASSERT_TRUE(driver->waitFor([&] { return thrown; })) << shown();
        ASSERT_TRUE(driver->waitFor(
            [&] {
                if (driver->findText("确定")) driver->tap("确定");
                return board() && !board()->isThrowing();
            },
            30))
            << shown();
        driver->wait(0.6f);  // an event's popup flies in from the token's cell
    }

    /// The panel of what a prize brought covers the board until a tap anywhere closes it.
    void closePrize() {
        if (!find<dv::PrizeLayer>(driver->scene())) return;
        driver->tapAt({engine::winSize().width / 2, engine::winSize().height / 2});
        ASSERT_TRUE(driver->waitFor([&] { return !find<dv::PrizeLayer>(driver->scene()); }));
    }

    /// Taps `text` and waits for the answer `number`, watched from before the tap, which may already bring it.
    void tapAndHear(std::string_view text, int number) {
        bool heard = false;
        engine::Observers observers;
        observers.add(std::to_string(-number), [&heard](const engine::Payload&) { heard = true; });
        ASSERT_TRUE(driver->tap(text)) << shown();
        ASSERT_TRUE(driver->waitFor([&] { return heard; })) << shown();
    }

    /// Lets the event go, or collects its prize, so that the next throw may follow.
    void clearEvent() {
        if (record().youliState == 1) tapAndHear("放弃", 472);
        if (record().youliState == 3) tapAndHear("领奖", 473);
        driver->wait(1);
    }

    /// The next stop after `from` whose event is of `type`, within the track.
    static uint16_t nextStop(int from, int type) {
        for (int position = from + 1; position <= devserver::kTravelStops; ++position)
            if (devserver::travelEventType(position) == type) return static_cast<uint16_t>(position);
        return 0;
    }

    /// The fight of the event: watched to its win, then back on the board with the event finished.
    void fightIt() {
        ASSERT_TRUE(driver->tap("前往"));
        ASSERT_TRUE(driver->waitForScene(scene_id::kFight, 30));
        ASSERT_TRUE(driver->waitFor([&] { return find<FightSucceedLayer>(driver->scene()) != nullptr; }, 300));
        driver->wait(1);
        ASSERT_TRUE(driver->tapMember("mCommitButton"));
        ASSERT_TRUE(driver->waitForScene(scene_id::kYouLi, 30));
        ASSERT_TRUE(driver->waitFor([&] { return record().youliState == 3 && board(); }));
        driver->wait(2);
    }

    /// The arena's event: the arena scene, and its way back to the board.
    void visitTheArena() {
        ASSERT_TRUE(driver->tap("前往"));
        ASSERT_TRUE(driver->waitForScene(scene_id::kArena, 30));
        driver->wait(1);
        ASSERT_TRUE(driver->tap("返回"));
        ASSERT_TRUE(driver->waitForScene(scene_id::kYouLi, 30));
        ASSERT_TRUE(driver->waitFor([&] { return board() != nullptr; }));
        driver->wait(2);
    }
};

TEST_F(Travel, TheVeteranThrowsAcrossACountryMeetsAFightAPrizeAndAnotherSceneOnTheBoard) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(scene_id::kYouLi, true));
    ASSERT_TRUE(driver->waitForScene(scene_id::kYouLi));
    ASSERT_TRUE(driver->waitFor([&] { return board() != nullptr; }));
    driver->wait(2);
    EXPECT_TRUE(driver->shows("8")) << "two of ten throws used today";

    // Across the border from the first country's last stop: the first country's box, then the second's title.
    standOn(6);
    const uint64_t silver = Player::sharedPlayer()->getPlayerResource().silver;
    throwOnce();
    EXPECT_GT(record().youliPositionId, 6);
    EXPECT_GT(Player::sharedPlayer()->getPlayerResource().silver, silver) << "the first country's box";
    clearEvent();

    // On along the track, aiming for a fight and the arena's stop, taking every prize on the way; the server is
    // only ever moved forwards, as throws move it.
    bool prize = false, fought = false, visited = false;
    for (int attempt = 0; attempt < 80 && !(prize && fought && visited); ++attempt) {
        const int at = record().youliPositionId;
        const uint16_t aim = nextStop(at + 1, !visited ? kArenaEvent : kFightEvent);
        if (aim > at + 1 && (!visited || !fought)) standOn(static_cast<uint16_t>(aim - 1));
        throwOnce();
        if (HasFatalFailure()) return;
        const int type = devserver::travelEventType(record().youliPositionId);
        if (record().youliState == 3) {
            prize = true;
        } else if (record().youliState == 1 && type == kFightEvent && !fought) {
            fightIt();
            fought = true;
        } else if (record().youliState == 1 && type == kArenaEvent && !visited) {
            visitTheArena();
            visited = true;
        }
        if (HasFatalFailure()) return;
        clearEvent();
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(prize);
    EXPECT_TRUE(fought);
    EXPECT_TRUE(visited);
    EXPECT_EQ(record().youliState, 4);
}

}  // namespace
