// What the bounty journeys share: the mission hall opened by a tap on its building of the alliance base, a mission
// that another member publishes, and the order in which the game hears the server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/journeys/Journey.h"
#include "views/alliance/AllianceRules.h"
#include "views/alliance/AllianceScene.h"
#include "views/bounty/AllianceMissionLayer.h"
#include "views/components/SceneManager.h"

namespace test {

class BountyJourney : public Journey {
protected:
    static constexpr int kAllianceMenu = 201;

    Player& player() const { return *Player::sharedPlayer(); }
    std::string shown() const { return testing::PrintToString(driver->texts()); }
    AllianceMissionLayer* hall() const { return find<AllianceMissionLayer>(driver->scene()); }
    AllianceMissionTipLayer* detail() const {
        return dynamic_cast<AllianceMissionTipLayer*>(driver->scene().childByTag(bounty::kTipTag));
    }

    /// The alliance base from the menu, and the mission hall by a tap on its building.
    void openHall() {
        SceneManager::sharedSceneManager().runMenu(kAllianceMenu);
        ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
        ASSERT_TRUE(driver->waitForText("桃园结义"));
        driver->wait(0.5f);
        tapBuilding(static_cast<uint32_t>(alliance::constant(alliance::kMissionHallKey)));
        ASSERT_TRUE(driver->waitFor([&] { return hall() != nullptr; })) << shown();
        driver->wait(0.5f);  // the hall's show timeline
    }

    /// `peer` signs in as the player's fellow member and publishes a mission of `quality`.
    static void peerPublishes(RawClient& peer, uint8_t quality) {
        peer.logIn("veteran2");
        CCmd661 publish;
        publish.missionQuality = quality;
        peer.request(publish);
        ASSERT_TRUE(heard<SCmd661>(peer));
    }

    /// Notes the order in which the game hears the messages numbered `numbers`, from now on.
    void listen(const std::vector<int>& numbers) {
        mHeard.clear();
        mListening.emplace();
        for (const int number : numbers) {
            mListening->add("-" + std::to_string(number),
                            [this, number](const engine::Payload&) { mHeard.push_back(-number); });
        }
    }

    std::optional<engine::Observers> mListening;
    std::vector<int> mHeard;
};

}  // namespace test
