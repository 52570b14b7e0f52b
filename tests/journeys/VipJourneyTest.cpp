// The VIP rights as the veteran reads them: from home's VIP mark, each level's card turned to its detail and back.
#include "data/model/Player.h"
#include "tests/journeys/Journey.h"
#include "views/vip/VipLayer.h"

namespace {

using test::Journey;

// Opens the VIP panel from home and, for levels 1 to 4, taps a card, reads its detail and taps the
// panel to turn it back. Each pass must end with the detail hidden, because the next card is
// tapped from the front.
TEST_F(Journey, TheVeteranReadsTheVipRightsLevelByLevel) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(driver->tapMember("mVipMenuItemImage"));
    auto* vip = waitForNode<VipLayer>();
    ASSERT_NE(vip, nullptr);
    driver->wait(0.5f);
    const std::vector<std::string> privileges = {"竞技场奖励提高 10%", "竞技场奖励提高 20%", "竞技场奖励提高 30%",
                                                 "竞技场奖励提高 50%"};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        engine::Node* card = vip->boundMember(fmt::format("mVip{}Button", level));
        ASSERT_NE(card, nullptr);
        tapNode(*card);
        ASSERT_TRUE(driver->waitFor([&] { return vip->showsDetail(); }, 3));
        driver->wait(0.5f);
        // Levels count from 1 and the list from 0: level 4 reads entry 3, the 50% line.
        EXPECT_TRUE(driver->shows("1、" + privileges[static_cast<size_t>(level - 1)]));
        EXPECT_TRUE(driver->shows(fmt::format("VIP{}礼包", level)));
        const engine::Rect box = vip->boundMember("mVipNode")->worldBox();
        driver->tapAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height * 0.85f});
        // Without this wait, the next pass could take the old detail for its own.
        ASSERT_TRUE(driver->waitFor([&] { return !vip->showsDetail(); }, 3));
        driver->wait(0.5f);
    }
    tapNode(*vip->boundMember("mCloseButton"));
    // The panel may take a moment to leave the scene, so its absence is polled.
    EXPECT_TRUE(driver->waitFor([&] { return find<VipLayer>(driver->scene()) == nullptr; }, 2));
}

}  // namespace
