// Every road into a screen that the game names, taken by a veteran from home: each scene id of the scene table, each
// menu id that a button or a content row carries, each icon of the home ring, each message-box code that leads to a
// screen, and each named opener. None shows the not-open-yet toast, and each brings up its scene or its screen.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/Toast.h"
#include "views/country/AssistantRules.h"
#include "views/fight/FightHelperNode.h"
#include "views/fight/FightPlan.h"
#include "views/menu/MenuIconNode.h"

namespace {

namespace id = scene_id;
using test::Journey;

/// A scene that does not set an id of its own reports this one; the road is also known by the scene's tag.
constexpr int kNoOwnId = BaseScene::kNoSceneId;
/// How long a road may take in the game's seconds: a scene change goes through the loading scene, and some screens
/// open only on the server's answer.
constexpr float kRoadTime = 10;
constexpr int kAnyTag = -1;

std::string className(const engine::Node& node) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : typeid(node).name();
}

/// Every node built from a layout below `node`, `node` included.
void collectScreens(engine::Node& node, std::set<engine::Node*>& screens) {
    if (dynamic_cast<engine::LayoutOwner*>(&node)) screens.insert(&node);
    for (const auto& child : node.children()) collectScreens(*child, screens);
}

/// Where a road must lead: the scene it runs (by the id asked for, which becomes the scene's tag, and the id the
/// scene reports), or the screen class it puts on the stage; or, for a screen that shows only at some time, nowhere
/// for now, but without saying that it is not open.
struct Destination {
    int tag = 0;
    int reported = 0;
    std::string screen;
    bool quiet = false;
};

Destination scene(int asked, int reported) {
    return {.tag = asked, .reported = reported};
}
Destination scene(int asked) {
    return scene(asked, asked);
}
Destination screen(std::string name) {
    return {.screen = std::move(name)};
}
/// A fight's scenes are tagged with the fight's type: only the id the fight scene reports counts.
Destination fightScene() {
    return {.tag = kAnyTag, .reported = id::kFight};
}
Destination quiet() {
    return {.quiet = true};
}

class EveryRoad : public Journey {
protected:
    void SetUp() override {
        play("veteran");
        enterGame("veteran");
        driver->wait(1);
    }

    BaseScene* top() const { return topBaseScene(); }

    /// Home again, with nothing of the last road left on it.
    void backHome() {
        if (BaseScene* running = top(); running && running->tag() == id::kHome) {
            std::set<engine::Node*> now;
            collectScreens(*running, now);
            for (engine::Node* shown : now) {
                if (mBefore.contains(shown)) continue;
                engine::Node* parent = shown->parent();
                if (parent == running || mBefore.contains(parent)) shown->removeFromParent();
            }
            driver->step(2);
        } else {
            SceneManager::sharedSceneManager().resetToScene(id::kHome, false);
            ASSERT_TRUE(driver->waitForScene(id::kHome));
            reachHome();
        }
        ASSERT_TRUE(driver->waitFor([&] { return !driver->shows(test::kWaiting); }));
        mBefore.clear();
        collectScreens(*top(), mBefore);
    }

    /// Whether the road has come to `where`.
    bool arrived(const Destination& where) const {
        BaseScene* running = top();
        if (!running || running->tag() == id::kTransition) return false;
        if (where.quiet) return true;
        if (where.screen.empty()) {
            return (where.tag == kAnyTag || running->tag() == where.tag) && running->getSceneID() == where.reported;
        }
        std::set<engine::Node*> now;
        collectScreens(*running, now);
        for (engine::Node* shown : now)
            if (!mBefore.contains(shown) && className(*shown) == where.screen) return true;
        return false;
    }

    /// Takes the road `take` from home and checks where it leads; `what` names it in a failure.
    void road(const std::string& what, const Destination& where, const std::function<void()>& take) {
        SCOPED_TRACE(what);
        backHome();
        if (testing::Test::HasFatalFailure()) return;
        take();
        bool notOpen = false;
        const bool there = driver->waitFor(
            [&] {
                notOpen = notOpen || driver->shows(kNotOpenYet);
                return arrived(where);
            },
            kRoadTime);
        if (where.quiet) driver->wait(1);
        notOpen = notOpen || driver->shows(kNotOpenYet);
        EXPECT_FALSE(notOpen) << what << " says it is not open yet";
        EXPECT_TRUE(there) << what << " did not reach "
                           << (where.screen.empty() ? std::to_string(where.tag) : where.screen)
                           << "; the running scene is " << (top() ? top()->tag() : 0);
    }

    std::set<engine::Node*> mBefore;
};

TEST_F(EveryRoad, EverySceneIdOpensItsScene) {
    // The scene table: the id asked for, and the id that the scene built for it reports.
    const std::vector<std::pair<int, int>> table = {
        {id::kTech, id::kTech},
        {id::kYouLi, id::kYouLi},
        {31, id::kWork},
        {32, id::kWork},
        {33, id::kWork},
        {50, kNoOwnId},
        {51, kNoOwnId},
        {id::kBiao, id::kBiao},
        {60, id::kMap},
        {61, id::kMap},
        {64, id::kMap},
        {id::kFight, id::kFight},
        {id::kElite, id::kElite},
        {id::kWild, id::kWild},
        {id::kWorldMap, kNoOwnId},
        {id::kRole, id::kRole},
        {id::kBeauty, id::kBeauty},
        {80, id::kStrengthen},
        {81, id::kStrengthen},
        {id::kEnchase, id::kEnchase},
        {id::kUpgradeStar, id::kUpgradeStar},
        {id::kComposeDiamond, id::kComposeDiamond},
        {id::kItem, id::kItem},
        {90, id::kArena},
        {91, id::kArena},
        {92, id::kArena},
        {id::kSkill, id::kSkill},
        {id::kStore, id::kStore},
        {id::kSecret, id::kSecret},
        {id::kPackage, id::kPackage},
        {id::kActivity, id::kActivity},
        {id::kYaoQianShu, id::kYaoQianShu},
        {id::kAlliance, id::kAllianceReported},
        {id::kCountry, id::kCountry},
        {id::kPaoding, id::kPaoding},
        {id::kFirstRecharge, id::kFirstRecharge},
    };
    for (const auto& [asked, reported] : table) {
        road("scene " + std::to_string(asked), scene(asked, reported),
             [asked] { SceneManager::sharedSceneManager().runScene(asked, true); });
    }
    // Home by either of its ids, from another scene.
    for (const int asked : {id::kHomeAlias, id::kHome}) {
        road("scene " + std::to_string(asked) + " from the tech scene", scene(id::kHome), [this, asked] {
            SceneManager::sharedSceneManager().runScene(id::kTech, true);
            ASSERT_TRUE(driver->waitForScene(id::kTech));
            SceneManager::sharedSceneManager().runScene(asked, true);
        });
    }
    // The entry's scenes last, as they leave the game.
    for (const int asked : {id::kCreateRole, id::kLogin, id::kLauncher}) {
        road("scene " + std::to_string(asked), scene(asked),
             [asked] { SceneManager::sharedSceneManager().runScene(asked, true); });
    }
}

TEST_F(EveryRoad, EveryMenuIdOpensItsScreen) {
    // The menu ids of the dispatch, of the home strip's buttons and of the ring that lead to a screen.
    std::vector<std::pair<int, Destination>> table = {
        {0, scene(id::kHome)},
        {3, scene(50, kNoOwnId)},
        {50, scene(51, kNoOwnId)},
        {51, scene(51, kNoOwnId)},
        {12, scene(id::kTech)},
        {30, scene(id::kYouLi)},
        {31, scene(31, id::kWork)},
        {32, scene(32, id::kWork)},
        {33, scene(33, id::kWork)},
        {52, scene(id::kBiao)},
        {60, scene(60, id::kMap)},
        {61, scene(61, id::kMap)},
        {64, scene(64, id::kMap)},
        {65, scene(id::kElite)},
        {69, scene(id::kWorldMap, kNoOwnId)},
        {70, scene(id::kRole)},
        {71, scene(id::kRole)},
        {74, scene(id::kBeauty)},
        {80, scene(81, id::kStrengthen)},
        {81, scene(81, id::kStrengthen)},
        {82, scene(id::kEnchase)},
        {83, scene(id::kUpgradeStar)},
        {84, scene(id::kComposeDiamond)},
        {85, scene(id::kItem)},
        {90, scene(id::kArena)},
        {91, scene(90, id::kArena)},
        {92, scene(90, id::kArena)},
        {135, screen("SettingLayer")},
        {136, scene(id::kSkill)},
        {138, scene(id::kStore)},
        {139, scene(id::kSecret)},
        {140, scene(id::kPackage)},
        {150, scene(id::kActivity)},
        {151, scene(id::kYaoQianShu)},
        {172, screen("MissionDayLayer")},
        {180, scene(id::kActivity)},
        {201, scene(id::kAlliance, id::kAllianceReported)},
        {202, scene(id::kAlliance, id::kAllianceReported)},
        {210, scene(id::kCountry)},
        {232, scene(id::kPaoding)},
        {233, scene(id::kFirstRecharge)},
        {235, screen("RobMaterialListLayer")},
        {240, screen("PracticeLayer")},
        {241, screen("RechargeLayer")},
    };
    // What the daily assistant's rows lead to: the menu ids that the counter table names for its go-to rows.
    for (const auto& [counter, row] : tables::BaseCdNum::sharedBaseCdNum().getBaseCdNum()) {
        if (row.value11 != assistant::kGoTo || row.menuTag == 0) continue;
        const bool known = std::ranges::any_of(table, [&](const auto& entry) { return entry.first == row.menuTag; });
        EXPECT_TRUE(known) << "counter " << counter << " leads to menu " << row.menuTag << ", which no road here takes";
    }
    for (const auto& [menu, where] : table) {
        road("menu " + std::to_string(menu), where, [menu] { SceneManager::sharedSceneManager().runMenu(menu); });
    }
}

TEST_F(EveryRoad, EveryRingIconOpensItsScreen) {
    const std::vector<std::pair<std::string, Destination>> table = {
        {"fund", scene(id::kActivity)},
        {"stonetogold", scene(id::kActivity)},
        {"activity", scene(id::kActivity)},
        {"firstrecharge", scene(id::kFirstRecharge)},
        {"store", scene(id::kStore)},
        {"paoding", scene(id::kPaoding)},
        {"yaoqianshu", scene(id::kYaoQianShu)},
        {"dazuo", screen("PracticeLayer")},
        {"missionday", screen("MissionDayLayer")},
        {"assistant", screen("AssistantLayer")},
        {"teamwar", screen("TeamWarChooseLayer")},
        {"onlineprize", screen("OnlinePrizeLayer")},
        {"offlineprize", screen("OfflinePrizeLayer")},
        {"country", scene(id::kCountry)},
    };
    for (const auto& [key, where] : table) {
        road("ring icon " + key, where, [this, key] {
            engine::Ref<MenuIconNode> icon = MenuIconNode::createSelf(top(), true);
            ASSERT_NE(icon, nullptr);
            icon->initNode(key);
            icon->onOnlinePrizeMenu(nullptr);
        });
    }
}

TEST_F(EveryRoad, EveryMessageBoxCodeThatLeadsSomewhereGetsThere) {
    struct Case {
        uint16_t code;
        uint32_t id;
        bool byClose;
        Destination where;
    };
    constexpr uint32_t kChallengeToken = 4007;
    const std::vector<Case> table = {
        {1, 0, false, scene(id::kYaoQianShu)},
        {2, 0, false, screen("RechargeLayer")},
        {7, 0, false, screen("RechargeLayer")},
        {3, 0, false, scene(id::kPaoding)},
        {20, kChallengeToken, false, screen("GoldBuyLayer")},
        {1019, 0, true, scene(id::kActivity)},
        {1020, 0, false, scene(32, id::kWork)},
        {1020, 0, true, scene(32, id::kWork)},
    };
    for (const Case& each : table) {
        road("box code " + std::to_string(each.code) + (each.byClose ? " closed" : " confirmed"), each.where,
             [this, each] {
                 engine::Ref<MessageBoxLayer> box = MessageBoxLayer::createSelf(top(), true);
                 ASSERT_NE(box, nullptr);
                 box->setTypeAndString(MessageBoxLayer::kTwoButtons, "去看看?");
                 box->setCodeAndId(each.code, each.id);
                 driver->step();
                 if (each.byClose) {
                     box->onCloseMenu(nullptr);
                 } else {
                     box->onConfirmMenu(nullptr);
                 }
             });
    }
}

TEST_F(EveryRoad, EveryOpenerOpensItsScreen) {
    // Each opener with what its callers hand it, and the screen or scene it brings up.
    struct Case {
        std::function<OpenArgs()> args;
        Destination where;
    };
    const auto plain = [] { return OpenArgs{}; };
    const std::map<std::string, Case> table = {
        {"NewFunctionNode", {[] { return OpenArgs{.id = 12}; }, screen("NewFunctionNode")}},
        {"alliance", {plain, screen("AllianceLayer")}},
        {"allianceMission", {plain, screen("AllianceMissionLayer")}},
        {"allianceShop", {plain, screen("AllianceShopLayer")}},
        {"allianceWar", {plain, screen("AllianceWarLayer")}},
        {"allianceWarBuildings", {plain, screen("AllianceWarBuilderInfoLayer")}},
        {"allianceWarCamps", {plain, screen("AllianceWarCampsLayer")}},
        {"allianceWarFightInfo", {plain, screen("AllianceWarFightInfoLayer")}},
        {"allianceWarGateFight", {[] { return OpenArgs{.value = 1}; }, screen("AllianceWarInfoLayer")}},
        {"allianceWarHelp", {plain, screen("AllianceWarHelperLayer")}},
        {"allianceWarHold", {plain, screen("AllianceWarHoldLayer")}},
        // The war notice shows only while a war is on.
        {"allianceWarNotice", {plain, quiet()}},
        {"allianceWarScoreRank", {plain, screen("AllianceWarScoreRankLayer")}},
        {"assistant", {plain, screen("AssistantLayer")}},
        {"beautyCatch", {plain, screen("BeatyCatchLayer")}},
        {"beautyMood", {plain, screen("BeautyMood")}},
        {"chat", {plain, screen("ChatLayer")}},
        {"countrySelect", {plain, screen("CountrySelectLayer")}},
        {"elite", {plain, scene(id::kElite)}},
        {"fight", {[] { return OpenArgs{.id = 1110, .kind = fight::type::kCampaign}; }, fightScene()}},
        {"fightReport",
         {[] {
              const auto& reports = FightHelperNode::reportCache();
              return OpenArgs{.text = reports.empty() ? std::string() : reports.begin()->first};
          },
          fightScene()}},
        {"friends", {plain, screen("FriendListLayer")}},
        {"goal", {plain, screen("GoalLayer")}},
        {"goldBuy", {[] { return OpenArgs{.text = "j"}; }, screen("GoldBuyLayer")}},
        {"guanZhi", {plain, screen("GuanZhiLayer")}},
        {"itemDetail",
         {[] {
              Player& player = *Player::sharedPlayer();
              if (!player.getPlayerItemMap().empty())
                  player.setEquipmentSelected(player.getPlayerItemMap().begin()->first);
              return OpenArgs{};
          },
          screen("ItemLayer")}},
        {"mailBox", {[] { return OpenArgs{.text = "来信"}; }, screen("MessageBoxLayer")}},
        {"mailContent",
         {[] {
              const auto& mails = Player::sharedPlayer()->getPlayerMsgMap();
              return OpenArgs{.id = mails.empty() ? 0 : mails.begin()->first};
          },
          screen("MailContentLayer")}},
        {"mailList", {plain, screen("MailListLayer")}},
        {"makeSureFirstRecharge", {[] { return OpenArgs{.id = 1}; }, screen("MakeSureFirstRechargeLayer")}},
        {"mapByPlay", {[] { return OpenArgs{.id = 1, .value = 1110}; }, scene(id::kMap)}},
        {"missionDay", {plain, screen("MissionDayLayer")}},
        {"missionsCub", {plain, screen("MissionsCubLayer")}},
        {"newMapOpen", {[] { return OpenArgs{.id = 1}; }, screen("NewMapOpenLayer")}},
        {"notEnough", {[] { return OpenArgs{.id = 4007}; }, screen("NotEnoughMessageBoxLayer")}},
        {"offlinePrize", {plain, screen("OfflinePrizeLayer")}},
        {"onlinePrize", {plain, screen("OnlinePrizeLayer")}},
        {"paoding", {[] { return OpenArgs{.id = 1}; }, scene(id::kPaoding)}},
        {"playerRoleInfo", {plain, screen("PlayerRoleInfoLayer")}},
        {"practice", {[] { return OpenArgs{.id = 100, .value = 60, .kind = 3600}; }, screen("PracticeLayer")}},
        {"propExchange", {[] { return OpenArgs{.id = 3001}; }, screen("PropExchangeLayer")}},
        {"propSelect", {plain, screen("PropSelectNode")}},
        {"quickMessages", {plain, screen("MessageQuickListNode")}},
        {"recharge", {plain, screen("RechargeLayer")}},
        {"robMaterialList", {plain, screen("RobMaterialListLayer")}},
        {"robTargets", {plain, screen("PlayerListLayer")}},
        {"roleBeauties", {plain, scene(id::kRole)}},
        {"roleInformation", {plain, screen("RoleInformationLayer")}},
        {"roleNewItem", {plain, screen("RoleNewItemLayer")}},
        {"setting", {plain, screen("SettingLayer")}},
        {"sevenDays", {plain, screen("SevenDaysPrizeLayer")}},
        {"teamWarChoose", {plain, screen("TeamWarChooseLayer")}},
        {"vip", {plain, screen("VipLayer")}},
        {"workHall", {plain, screen("WorkLayer")}},
    };
    for (const std::string& name : screens().openerNames()) {
        const auto found = table.find(name);
        if (found == table.end()) {
            ADD_FAILURE() << "no road here takes the opener " << name;
            continue;
        }
        road("opener " + name, found->second.where, [this, &name, &found] {
            OpenArgs args = found->second.args();
            if (!args.parent) args.parent = top();
            EXPECT_TRUE(screens().open(name, args));
        });
    }
}

}  // namespace
