// The country's scene with its pages, and each of its popups, pages and cells, opened and closed many times with
// their samples, give back every node, observer, timer and touch handler they took.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/country/Country.h"
#include "views/country/CountryScene.h"

namespace {

TEST(CountryRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry features;
    registerCountry(features);
    ASSERT_EQ(features.layoutClasses().size(), 11u);
    // A role of Zhao, as the building pages meet it before their samples fill them.
    Player::sharedPlayer()->getPlayerRole().countryId = 2;
    for (const auto& entry : features.layoutClasses()) {
        SCOPED_TRACE(entry.name);
        BaseScene& scene = driver.newScene();
        const auto [before, after] = test::heldAround(driver, [&] { test::openAndClose(driver, scene, entry); });
        EXPECT_EQ(after, before);
    }
    Player::sharedPlayer()->resetPlayer();
}

// The scene is entered on its buildings page, every page is chosen in turn (each built once and kept while the scene
// lives), and another scene takes its place.
TEST(CountryRounds, TheSceneAndItsPagesGiveBackAllTheyTookAfter200Rounds) {
    test::Driver driver;
    Player::sharedPlayer()->getPlayerRole().countryId = 2;
    driver.newScene();
    const auto [before, after] = test::heldAround(driver, [&] {
        auto country = CountryScene::create();
        ASSERT_NE(country, nullptr);
        engine::director().replaceScene(country);
        driver.step();
        for (const int page :
             {country::kAssistantPage, country::kGoalPage, country::kKingPage, country::kBuildingsPage}) {
            country->setCurLayer(page);
            driver.step(2);
            ASSERT_NE(country->page(page), nullptr) << page;
            ASSERT_TRUE(country->page(page)->isOnStage()) << page;
        }
        country = nullptr;
        driver.newScene();
    });
    EXPECT_EQ(after, before);
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace
