/*
 * Checks the passport chooser and the e-mail login and registration forms reached from it. The
 * tests build these layers on the driver's scene, press buttons by calling their handlers with a
 * null sender, and step the driver before looking at the result: whether the chooser has gone,
 * which network was asked to authorise and which form is open. The stored share id and the relogin
 * flag steer the chooser, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "platform/ShareSDKManager.h"
#include "tests/driver/Driver.h"
#include "views/components/BaseScene.h"
#include "views/entry/PassportLayers.h"

namespace {

/// Notes the networks it is asked to authorise, and answers none of them.
class NotingKit : public ShareKit {
public:
    explicit NotingKit(std::vector<int>& asked) : mAsked(asked) {}
    void open(const std::string&, bool) override {}
    void setPlatformConfig(int, const engine::Value::Dictionary&) override {}
    // Reports no network as authorised, so a caller has no reason to skip authorize().
    bool hasAutorized(int) override { return false; }
    // The handler is dropped without being called, so the login stays pending and no answer can
    // change the scene while it is being checked.
    void authorize(int platform, AuthHandler) override { mAsked.push_back(platform); }
    void cancelAuthorize(int) override {}
    void getUserInfo(int, UserInfoHandler) override {}
    void showShareMenu(const std::vector<int>&, const engine::Value::Dictionary&, ShareHandler) override {}
    void showShareView(int, const engine::Value::Dictionary&, ShareHandler) override {}
    std::shared_ptr<engine::Value::Dictionary> getCredentialWithType(int) override { return nullptr; }

private:
    // Refers to a vector owned by the test, which has to outlive the kit.
    std::vector<int>& mAsked;
};

class PassportFormsTest : public testing::Test {
protected:
    // Cleared before as well as after, because the settings outlast a test and earlier ones may
    // have stored the same keys.
    PassportFormsTest() { forget(); }
    ~PassportFormsTest() override { forget(); }
    static void forget() {
        for (const char* key : {"platform_share_id", "platform_nickname", "needSocialRelogin"})
            engine::settings().remove(key);
    }
    // Counts by type among the direct children, so a leftover or second chooser shows up in the
    // number.
    int countOnScene() {
        int count = 0;
        for (const auto& child : scene.children()) count += dynamic_cast<PassportChooseLayer*>(child.get()) != nullptr;
        return count;
    }

    test::Driver driver;
    // Initialised from the driver, so it has to stay declared after it: members are built in order
    // of declaration.
    BaseScene& scene = driver.newScene();
};

TEST_F(PassportFormsTest, TheChooserGoesOnWithTheLastAccountOnlyWhenItMay) {
    // Share id 0 stands for the e-mail account, which has no network to authorise with and
    // therefore goes on by form.
    engine::settings().setString("platform_share_id", "0");
    engine::settings().setString("platform_nickname", "孔明");
    auto chooser = PassportChooseLayer::createSelf(&scene, true);
    ASSERT_TRUE(chooser);
    driver.step();
    EXPECT_EQ(PassportChooseLayer::curPlatformType, 0);
    EXPECT_TRUE(driver.shows("继续使用孔明登录"));

    // Without a social relogin asked for, it only closes.
    chooser->changeAccout(nullptr);
    driver.step();
    EXPECT_EQ(countOnScene(), 0);
    EXPECT_FALSE(scene.childByTag(passport_form::kLoginTag));

    // The same press with the flag set: the chooser closes as before, but now the login form opens
    // as well.
    engine::settings().setBool("needSocialRelogin", true);
    chooser = PassportChooseLayer::createSelf(&scene, true);
    driver.step();
    chooser->changeAccout(nullptr);
    driver.step();
    EXPECT_EQ(countOnScene(), 0);
    EXPECT_TRUE(scene.childByTag<PassportLoginLayer>(passport_form::kLoginTag)) << "the e-mail account logs in by form";
}

TEST_F(PassportFormsTest, EachWayOfLoggingInClosesTheChooser) {
    std::vector<int> asked;
    ShareSDKManager& share = *ShareSDKManager::sharedShareSDKManager();
    share.setKit(std::make_unique<NotingKit>(asked));
    // Without this flag the two rows for the last account would only close the chooser and ask for
    // no network.
    engine::settings().setBool("needSocialRelogin", true);
    // Each row gives the stored share id, the handler to press and what must follow. The last two
    // rows press the same handler, so only the stored id, 6 or 1, decides which network is asked.
    const struct {
        const char* way;
        const char* shareId;
        void (PassportChooseLayer::*press)(engine::Node*);
        std::vector<int> authorised;
        bool emailForm;
    } cases[] = {
        {"weibo", "10000", &PassportChooseLayer::weibo, {1}, false},
        {"qq", "10000", &PassportChooseLayer::qq, {6}, false},
        {"mail", "10000", &PassportChooseLayer::mail, {}, true},
        {"guest", "10000", &PassportChooseLayer::youke, {}, false},
        {"close", "6", &PassportChooseLayer::close, {}, false},
        {"last account on qq", "6", &PassportChooseLayer::changeAccout, {6}, false},
        {"last account on weibo", "1", &PassportChooseLayer::changeAccout, {1}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.way);
        // The kit writes to this one vector for every row, so it is emptied to keep an earlier
        // row's network out of the comparison.
        asked.clear();
        engine::settings().setString("platform_share_id", each.shareId);
        auto chooser = PassportChooseLayer::createSelf(&scene, true);
        ASSERT_TRUE(chooser);
        driver.step();
        EXPECT_EQ(chooser->zOrder(), PassportChooseLayer::kZOrder);
        ((*chooser).*each.press)(nullptr);
        driver.step();
        EXPECT_EQ(countOnScene(), 0);
        EXPECT_EQ(asked, each.authorised);
        auto* form = scene.childByTag<PassportLoginLayer>(passport_form::kLoginTag);
        EXPECT_EQ(form != nullptr, each.emailForm);
        if (form) {
            EXPECT_EQ(form->zOrder(), passport_form::kLoginZ);
            EXPECT_EQ(form->position(), (engine::Vec2{0, 0}));
            // Closed again, or the next row would find this form on the scene and fail its own
            // check.
            form->onClose(nullptr);
            driver.step();
        }
    }
    // The manager outlives this test and the vector that the noting kit writes to, so an ordinary
    // kit goes back in before that vector is destroyed.
    share.setKit(makeShareKit());
}

TEST_F(PassportFormsTest, TheLastAccountsButtonShowsItsPlatform) {
    // Besides 10000, the unlisted number 3 and the text "abc" show the guest picture. Since "0"
    // means e-mail, text that is not a number must not simply be taken for zero.
    const std::pair<const char*, const char*> cases[] = {{"6", "qq"},        {"1", "weibo"}, {"0", "email"},
                                                         {"10000", "guest"}, {"3", "guest"}, {"abc", "guest"}};
    for (const auto& [shareId, stem] : cases) {
        SCOPED_TRACE(shareId);
        engine::settings().setString("platform_share_id", shareId);
        auto chooser = PassportChooseLayer::createSelf(&scene, true);
        ASSERT_TRUE(chooser);
        driver.step();
        auto* item = dynamic_cast<engine::MenuItemSprite*>(chooser->boundMember("mChangeAccoutMenuItem"));
        ASSERT_NE(item, nullptr);
        // Checks the normal and the pressed picture. For share id 6 these are
        // passport/btn_qq_l.png and passport/btn_qq_l_hit.png.
        for (const auto& [image, suffix] :
             {std::pair{item->normalImage(), ""}, std::pair{item->selectedImage(), "_hit"}}) {
            auto* shown = dynamic_cast<engine::Sprite*>(image);
            ASSERT_NE(shown, nullptr);
            const std::string picture = std::string("passport/btn_") + stem + "_l" + suffix + ".png";
            // Compares texture objects, not pixels, so it relies on the same picture loaded twice
            // giving the same texture.
            EXPECT_EQ(shown->texture(), engine::Sprite::create(picture)->texture()) << picture;
        }
        chooser->close(nullptr);
        driver.step();
    }
}

TEST_F(PassportFormsTest, TheFormsAreMadeOnceAndSlideBetweenEachOther) {
    PassportLoginLayer* form = PassportChooseLayer::openLoginForm();
    ASSERT_TRUE(form);
    driver.step();
    // Typed in so that opening again can show two things: the form is the same one, and its
    // account box has been emptied.
    form->accountBox()->setText("a@b.example");
    EXPECT_EQ(PassportChooseLayer::openLoginForm(), form) << "the form on the scene is reused";
    EXPECT_EQ(form->accountBox()->text(), "");
    EXPECT_EQ(form->accountBox()->maxLength(), 50);
    EXPECT_EQ(form->passwordBox()->inputFlag(), engine::EditBox::InputFlag::Password);

    const float width = engine::winSize().width;
    form->changeFunToReg(nullptr);
    // Half a second is enough for the slide to end. The login form then stands one whole window
    // width to the left, and the registration form, being its child, moves with it.
    driver.wait(0.5f);
    auto* reg = form->childByTag<PassportRegLayer>(passport_form::kRegTag);
    ASSERT_TRUE(reg);
    EXPECT_NEAR(form->position().x, -width, 0.5f);
    EXPECT_EQ(reg->accountBox()->maxLength(), 200);
    reg->onBack(nullptr);
    driver.wait(0.5f);
    EXPECT_NEAR(form->position().x, 0, 0.5f);
    // Going back left the registration form in place, so this second change has to find it and not
    // add another.
    form->changeFunToReg(nullptr);
    driver.wait(0.5f);
    EXPECT_EQ(form->childByTag<PassportRegLayer>(passport_form::kRegTag), reg) << "the registration form is reused";

    form->onClose(nullptr);
    driver.step();
    EXPECT_FALSE(scene.childByTag(passport_form::kLoginTag));
}

TEST_F(PassportFormsTest, EachBoxIsMadeInItsPlaceForWhatItTakes) {
    auto login = PassportLoginLayer::createSelf(&scene, true);
    auto reg = PassportRegLayer::createSelf(&scene, true);
    ASSERT_TRUE(login && reg);
    driver.step();
    // The registration account takes 200 characters where the others take 50. Placeholders are
    // compared exactly, so their leading and trailing blanks count.
    const struct {
        const char* field;
        engine::EditBox* box;
        const char* place;
        int maxLength;
        const char* placeholder;
    } cases[] = {
        {"login account", login->accountBox(), "mAccountNode", 50, " 请输入Email账号 "},
        {"login password", login->passwordBox(), "mPasswordNode", 50, " 请输入密码 "},
        {"registration account", reg->accountBox(), "mAccountNode", 200, " 请输入Email账号  "},
        {"registration password", reg->passwordBox(), "mPasswordNode", 50, " 请输入密码 "},
    };
    engine::Texture* blank = engine::Sprite::create("btn/blank.png")->texture();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.field);
        ASSERT_NE(each.box, nullptr);
        EXPECT_EQ(each.box->maxLength(), each.maxLength);
        EXPECT_EQ(each.box->placeholder(), each.placeholder);
        // Both forms use the same member names for their places, so the expected parent is looked
        // up on the form that owns the box.
        const engine::Node* place = each.box->parent();
        EXPECT_EQ(place,
                  (each.box == login->accountBox() || each.box == login->passwordBox() ? login->boundMember(each.place)
                                                                                       : reg->boundMember(each.place)));
        // The size of the place, with anchor and position at zero, makes the box cover its place
        // exactly.
        EXPECT_EQ(each.box->contentSize(), place->contentSize());
        EXPECT_EQ(each.box->anchor(), (engine::Vec2{0, 0}));
        EXPECT_EQ(each.box->position(), (engine::Vec2{0, 0}));
        EXPECT_EQ(each.box->textLabel()->fontSize(), 9);
        EXPECT_EQ(each.box->textLabel()->color(), (engine::Color{0, 255, 0}));
        auto* frame = dynamic_cast<engine::Scale9Sprite*>(each.box->background());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->spriteFrame()->texture(), blank);
        EXPECT_EQ(frame->color(), (engine::Color{255, 255, 255})) << "the picture as it is drawn";
    }
}

}  // namespace
