// The gem composition's guide tip, on the road that a player takes to the workshop.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "services/text/Catalogue.h"
#include "tests/driver/Driver.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/equipment/ComposeDiamondLayer.h"

namespace {

TEST(ComposeGuide, TheTipPointsAtTheComposeButtonWhenThePanelComesWithTheScene) {
    test::Driver driver;
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerPropMap() = {{20011, {20011, 2001, 4}}};  // props known: the panel comes as the scene enters
    player.setFuncId(ComposeDiamondScene::kSceneId);

    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(ComposeDiamondScene::kSceneId, false));
    driver.step();
    auto* scene = dynamic_cast<ComposeDiamondScene*>(engine::director().runningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->layer(), nullptr);
    auto* guide = dynamic_cast<GuilderNode*>(scene->getGuilderNode());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getMTipsNode()->getGuilderLabelTTF()->string(), _("click_compose_btn"));
    EXPECT_TRUE(driver.shows(_("click_compose_btn")));
    player.resetPlayer();
}

}  // namespace
