#include <string>

#include <gtest/gtest.h>
#include <json/json.h>

#include "engine/base/Notifications.h"
#include "engine/editbox/EditBox.h"
#include "engine/settings/Settings.h"
#include "net/ClientSocket.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "platform/Device.h"
#include "platform/PlatformIntergration.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/CreateRoleLayer.h"
#include "views/entry/IntroStoryNode.h"
#include "views/entry/LoginLayer.h"
#include "views/entry/SelectArmsLayer.h"

namespace {

/// The configuration of the sample pack, which holds the introduction's words.
void loadConfiguration() {
    GameConfig& config = GameConfig::sharedGameConfig();
    config.setStaticRows(
        {.configRow = [](const std::string&) { return Json::Value(Json::objectValue); }, .preloadRobProps = [] {}});
    config.load();
}

template <class T>
T* find(engine::Node& node) {
    for (const auto& child : node.children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
        if (T* found = find<T>(*child)) return found;
    }
    return nullptr;
}

struct SocketFirst {
    SocketFirst() { net::ClientSocket::sharedClientSocket(); }
};

struct CreateRoleTest : testing::Test, SocketFirst {
    CreateRoleTest() {
        PlatformIntergration::getInstance()->setPlatformType(1);
        scene = &driver.newScene();
    }
    CreateRoleLayer* openFromLogin(std::string_view result) {
        engine::settings().setString("platform_accout", "li_bai");
        LoginLayer::createSelf(scene, true);
        driver.step();
        engine::post(result);
        driver.step(3);
        return find<CreateRoleLayer>(*scene);
    }
    void suggest(std::string name) {
        SCmd103 reply;
        reply.roleName = std::move(name);
        engine::post("-103", reply);
        driver.step();
    }
    template <class Request>
    std::string packed(Request request) {
        return request.pack();
    }

    test::Driver driver;
    BaseScene* scene = nullptr;
};

TEST_F(CreateRoleTest, ANewAccountTypesAChineseNameCreatesTheRoleAndChoosesAWeapon) {
    loadConfiguration();
    CreateRoleLayer* role = openFromLogin("needActive");
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(find<LoginLayer>(*scene), nullptr);
    EXPECT_EQ(role->getAccout(), "li_bai");
    // The first random name is asked for on arrival.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{103});
    suggest("云中客");
    EXPECT_EQ(role->nameBox()->text(), "云中客");

    driver.clearSent();
    driver.tapAt(role->nameBox()->convertToWorldSpace({20, 16}));
    role->nameBox()->setText("");
    driver.type("李太白");
    driver.step();
    ASSERT_EQ(role->nameBox()->text(), "李太白");
    ASSERT_TRUE(driver.tap("创建角色"));
    CCmd102 create;
    create.npcGender = 1;
    create.roleName = "李太白";
    create.playerAccount = "li_bai";
    create.playerAccountType = 1;
    ASSERT_FALSE(driver.sent().empty());
    EXPECT_EQ(driver.sent().back().number, 102);
    EXPECT_EQ(driver.sent().back().body, create.pack());

    engine::post("needArms");
    driver.step(2);
    SelectArmsLayer* arms = find<SelectArmsLayer>(*scene);
    ASSERT_NE(arms, nullptr);
    EXPECT_FALSE(role->nameBox()->isVisible());
    // The introduction comes first; taps take it line by line to its end, which brings the confirm button.
    IntroStoryNode* story = find<IntroStoryNode>(*scene);
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(driver.shows("确定"));
    for (int tap = 0; tap < 20 && find<IntroStoryNode>(*scene); ++tap) {
        driver.tapAt({160, 240});
        driver.wait(0.5f);
    }
    EXPECT_EQ(find<IntroStoryNode>(*scene), nullptr);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    CCmd113 weapon;
    weapon.itemId = 1001;  // the sword stands in front at first
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{113});
    EXPECT_EQ(driver.sent()[0].body, weapon.pack());

    driver.clearSent();
    engine::post("-113");
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{101});
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{101});
}

TEST_F(CreateRoleTest, SwitchingGenderKeepsATypedNameAndOtherwiseShowsTheRememberedOne) {
    CreateRoleLayer* role = openFromLogin("needActive");
    ASSERT_NE(role, nullptr);
    suggest("云中客");
    driver.clearSent();
    role->select(driver.findMember("mButton1"));  // already male: nothing
    EXPECT_TRUE(driver.sentNumbers().empty());

    role->select(driver.findMember("mButton2"));  // no female name yet: ask for one
    EXPECT_EQ(role->getNpcId(), CreateRoleLayer::kFemale);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{103});
    suggest("月下人");
    role->select(driver.findMember("mButton1"));
    EXPECT_EQ(role->nameBox()->text(), "云中客");

    role->nameBox()->setText("自取之名");
    role->select(driver.findMember("mButton2"));
    EXPECT_EQ(role->nameBox()->text(), "自取之名");
}

TEST_F(CreateRoleTest, AGuestCreatesWithTheDeviceIdAsAccount) {
    CreateRoleLayer* role = openFromLogin("needActive");
    ASSERT_NE(role, nullptr);
    role->setAccoutType(0);
    role->nameBox()->setText("游客");
    driver.clearSent();
    role->enter(nullptr);
    CCmd102 create;
    create.npcGender = 1;
    create.roleName = "游客";
    create.playerAccount = role->getDeviceUUID();
    EXPECT_FALSE(create.playerAccount.empty());
    EXPECT_EQ(create.playerAccount, Device::getInstance()->getUUID()) << "one device, one id, the whole run";
    create.playerAccountType = 0;
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{102});
    EXPECT_EQ(driver.sent()[0].body, create.pack());
}

TEST_F(CreateRoleTest, TheCarouselTurnsByItsSidesAndTheFrontItemEndsOnItsMarker) {
    auto arms = SelectArmsLayer::createSelf(scene, true);
    ASSERT_NE(arms, nullptr);
    driver.step();
    EXPECT_EQ(arms->itemAt(1), 2);
    arms->turnRightToFront(0.2f);
    EXPECT_TRUE(arms->isMoving());
    EXPECT_EQ(arms->itemAt(1), 3);
    EXPECT_EQ(arms->itemAt(2), 2);
    EXPECT_EQ(arms->itemAt(3), 1);
    driver.wait(0.3f);
    EXPECT_FALSE(arms->isMoving());
    // The new front item stands on the front marker, at full size, before it starts to bob.
    engine::Node* front = arms->childByTag(3);
    engine::Node* marker = arms->childByTag(SelectArmsLayer::kFrontMarker);
    EXPECT_NEAR(front->position().x, marker->position().x, 0.01);
    EXPECT_NEAR(front->position().y, marker->position().y, 5.01);
    EXPECT_FLOAT_EQ(front->scaleX(), 1);

    arms->turnLeftToFront(0.2f);
    driver.wait(0.3f);
    EXPECT_EQ(arms->itemAt(1), 2);
    EXPECT_EQ(SelectArmsLayer::itemIdOf(arms->itemAt(1)), 1001);
    EXPECT_EQ(SelectArmsLayer::itemIdOf(7), 0);
}

}  // namespace

namespace {

TEST_F(CreateRoleTest, SceneTwoIsTheWeaponStepAlone) {
    engine::Ref<BaseScene> made = screens().makeScene(scene_id::kCreateRole);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getSceneID(), scene_id::kCreateRole);
    EXPECT_NE(find<SelectArmsLayer>(*made), nullptr);
    EXPECT_EQ(find<CreateRoleLayer>(*made), nullptr);
}

}  // namespace
