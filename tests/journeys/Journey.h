// What every journey shares: the stand-in server in the same process, the game started against it, the way in to
// home, and a few looks at what shows.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "engine/base/Notifications.h"
#include "engine/editbox/EditBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "net/protocol/Registry.h"
#include "tests/devserver/RawClient.h"
#include "tests/driver/Driver.h"
#include "views/alliance/AllianceScene.h"
#include "views/chat/ChatLayer.h"
#include "views/components/SceneManager.h"
#include "views/entry/BeginLayer.h"
#include "views/entry/CreateRoleLayer.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightResult.h"
#include "views/map/TiledLayer.h"
#include "views/menu/MenuIconNode.h"
#include "views/menu/MenuNode.h"

namespace test {

inline constexpr char kWaiting[] = "请稍候……";
inline constexpr char kEnter[] = "进入游戏";

class Journey : public testing::Test {
protected:
    Journey() { server.start(); }

    void play(std::string account = {}) {
        driver.emplace(test::DriverOptions{.server = &server, .account = std::move(account)});
    }

    /// From the login screen to home, with the server shown: the platform signs in at the first tap on the enter
    /// button, the game at the second.
    void enterGame(const std::string& account) {
        ASSERT_TRUE(driver->waitForScene(scene_id::kLogin));
        ASSERT_TRUE(driver->waitForText("桃园"));
        ASSERT_TRUE(driver->tap(kEnter));
        ASSERT_TRUE(driver->waitForText(account));
        bool entered = false;  // watched from before the tap, which may already bring the answer
        engine::Observers observers;
        observers.add("-190", [&entered](const engine::Payload&) { entered = true; });
        ASSERT_TRUE(driver->tap(kEnter));
        ASSERT_TRUE(driver->waitFor([&] { return entered; }));
        reachHome();
    }

    /// From the login screen of an account without a role: the role named `name` with the first weapon, the
    /// opening story read to its end, and home.
    void createRole(const std::string& account, std::string_view name) {
        ASSERT_TRUE(driver->waitForScene(scene_id::kLogin));
        ASSERT_TRUE(driver->waitForText("桃园"));
        ASSERT_TRUE(driver->tap(kEnter));
        ASSERT_TRUE(driver->waitForText(account));
        ASSERT_TRUE(driver->tap(kEnter));
        ASSERT_TRUE(driver->waitForMessage(-103));
        CreateRoleLayer* creation = find<CreateRoleLayer>(driver->scene());
        ASSERT_NE(creation, nullptr);
        watchTheOpening();
        engine::EditBox* box = creation->nameBox();
        ASSERT_TRUE(driver->tap(box->text()));
        for (const char byte : std::string(box->text()))
            if ((byte & 0xC0) != 0x80) driver->app().key(engine::Headless::Key::Backspace);
        driver->type(name);
        ASSERT_TRUE(driver->tap("创建角色"));
        readIntroAndTakeTheWeapon();
    }

    /// A new role's form comes under the opening, which takes every touch until it has played.
    void watchTheOpening() {
        ASSERT_NE(find<BeginLayer>(driver->scene()), nullptr);
        ASSERT_TRUE(driver->waitFor([&] { return find<BeginLayer>(driver->scene()) == nullptr; }));
    }

    /// After role creation: the opening story read to its end, the weapon the carousel shows taken, and home.
    void readIntroAndTakeTheWeapon() {
        ASSERT_TRUE(driver->waitForText("点击继续"));
        for (int page = 0; page < 20 && driver->shows("点击继续"); ++page) {
            ASSERT_TRUE(driver->tap("点击继续"));
            driver->wait(0.5f);
        }
        ASSERT_TRUE(driver->waitForText("选择兵器"));
        ASSERT_TRUE(driver->tap("确定"));
        ASSERT_TRUE(driver->waitForMessage(-190));
        reachHome();
    }

    /// Home with nothing pending, and the day's news closed when it shows.
    void reachHome() {
        ASSERT_TRUE(driver->waitForScene(scene_id::kHome));
        // The town's players are asked for once: by the home's entry, or earlier by the connection when it comes up
        // first, and then home's own requests follow it.
        ASSERT_TRUE(driver->waitFor([&] {
            const std::vector<int> sent = driver->sentNumbers();
            return !driver->shows(kWaiting) && std::ranges::find(sent, 992) != sent.end();
        })) << testing::PrintToString(driver->sentNumbers());
        driver->wait(0.5f);
        if (!driver->shows("公告")) return;
        ASSERT_TRUE(driver->tapMember("mEnterButton"));
        ASSERT_TRUE(driver->waitFor([&] { return !driver->shows("公告"); }));
    }

    /// Whether a shown text holds `part`: a chat line reads as one text, its writer before the words.
    bool showsPart(std::string_view part) const {
        for (const std::string& text : driver->texts())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }

    /// Whether `node` and all above it are shown at full size.
    static bool shownOnScreen(const engine::Node& node) {
        for (const engine::Node* up = &node; up; up = up->parent()) {
            if (!up->isVisible() || up->scaleX() < 0.99f) return false;
        }
        return true;
    }

    /// Taps the home ring's icon of the function `key`. The ring folds away while the strip's panel is open: the
    /// panel is closed, or the ring unfolded, first.
    void tapRingIcon(std::string_view key) {
        auto* icon = find<MenuIconNode>(driver->scene(), [key](const MenuIconNode& node) { return node.key() == key; });
        ASSERT_NE(icon, nullptr) << key;
        if (!shownOnScreen(*icon)) {
            engine::Node* unfold = driver->findMember("mHideControlButton");
            if (unfold && shownOnScreen(*unfold)) {
                tapNode(*unfold);
            } else {
                ASSERT_TRUE(driver->tapMember("mOtherMenuItem"));
            }
            ASSERT_TRUE(driver->waitFor([&] { return shownOnScreen(*icon); }, 2)) << key;
        }
        tapNode(*icon);
    }

    /// Taps the button `menuId` of home's menu strip, the strip's panel of functions opened first when it is folded.
    void openFromStrip(int menuId) {
        auto* strip = find<MenuNode>(driver->scene());
        ASSERT_NE(strip, nullptr);
        engine::Node* button = strip->otherMenu()->childByTag(menuId);
        ASSERT_NE(button, nullptr);
        // The panel is open when the button and all above it show, the menus above it at full size (the buttons
        // themselves are drawn a little smaller).
        bool open = button->isVisible();
        for (const engine::Node* up = button->parent(); up; up = up->parent())
            open = open && up->isVisible() && up->scaleX() > 0.99f;
        if (!open) {
            ASSERT_TRUE(driver->tapMember("mOtherMenuItem"));
            driver->wait(0.5f);
        }
        tapNode(*button);
    }

    /// On the alliance base: the map object of building `id`, scrolled into the window by dragging the map, and tapped.
    void tapBuilding(uint32_t id) {
        AllianceTiledLayer* base = find<AllianceTiledLayer>(driver->scene());
        ASSERT_NE(base, nullptr);
        TiledLayer* map = base->tiledLayer();
        ASSERT_NE(map, nullptr);
        engine::Node* hall = nullptr;
        for (const auto& [key, object] : map->objects())
            if (object.id == id) hall = map->getTileMap()->childByTag(static_cast<int>(key));
        ASSERT_NE(hall, nullptr);
        const engine::Size window = engine::director().winSize();
        for (int drags = 0; drags < 10; ++drags) {
            const engine::Vec2 at =
                hall->convertToWorldSpace({hall->contentSize().width / 2, hall->contentSize().height / 2});
            if (at.y > window.height * 0.3f && at.y < window.height * 0.7f) break;
            const float by = at.y < window.height * 0.3f ? 150.f : -150.f;
            driver->drag({window.width / 2, window.height / 2}, {window.width / 2, window.height / 2 + by}, 8);
            driver->wait(0.3f);
        }
        tapNode(*hall);
        driver->step(2);
    }

    /// Taps the middle of `node`, as a finger on it would.
    void tapNode(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        driver->tapAt(node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }

    /// Taps the chat button at the left end of home's foot, beside the newest line, wherever the open menu strip
    /// has shrunk the foot to.
    void openChat() {
        const engine::Node* line = driver->findMember("mQuickMsgLabelTTF");
        ASSERT_NE(line, nullptr);
        const engine::Node* menu = line->parent()->childByTag(1);
        ASSERT_TRUE(menu && !menu->children().empty());
        const engine::Rect button = menu->children().front()->worldBox();
        driver->tapAt({button.origin.x + button.size.width / 2, button.origin.y + button.size.height / 2});
        ASSERT_TRUE(driver->waitFor([&] { return chatLayer() != nullptr; })) << testing::PrintToString(driver->texts());
    }
    ChatLayer* chatLayer() const { return find<ChatLayer>(driver->scene()); }

    /// The first node of type `Wanted` under `node`, itself included, shown or not.
    template <class Wanted>
    static Wanted* find(engine::Node& node) {
        return find<Wanted>(node, [](const Wanted&) { return true; });
    }
    /// The first node of type `Wanted` under `node` that `which` chooses.
    template <class Wanted, class Which>
    static Wanted* find(engine::Node& node, const Which& which) {
        if (auto* wanted = dynamic_cast<Wanted*>(&node); wanted && which(*wanted)) return wanted;
        for (const auto& child : node.children())
            if (Wanted* found = find<Wanted>(*child, which)) return found;
        return nullptr;
    }
    /// Waits until the running scene holds a `Wanted`, and gives it.
    template <class Wanted>
    Wanted* waitForNode(float seconds = Driver::kPatience) {
        Wanted* found = nullptr;
        if (!driver->waitFor([&] { return (found = find<Wanted>(driver->scene())) != nullptr; }, seconds))
            return nullptr;
        return found;
    }

    /// Waits for the fight scene and watches the fight to the panel that ends it: whether it was won, none when no
    /// fight came or ended.
    std::optional<bool> watchFightToItsEnd() {
        if (!driver->waitForScene(scene_id::kFight, 30) || !waitForNode<FightLayer>()) return std::nullopt;
        bool won = false;
        if (!driver->waitFor(
                [&] {
                    won = find<FightSucceedLayer>(driver->scene()) != nullptr;
                    return won || find<FightFailedLayer>(driver->scene()) != nullptr;
                },
                300))
            return std::nullopt;
        driver->wait(1);
        return won;
    }

    void write(std::string_view text) {
        engine::EditBox* box = chatLayer()->editBox();
        const engine::Rect area = box->worldBox();
        driver->tapAt({area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
        driver->type(text);
        ASSERT_TRUE(driver->tap("发送"));
    }

    uint32_t playerIdOf(std::string_view account) {
        uint32_t id = 0;
        server.inspect([&](devserver::World& world) { id = world.byName(account)->playerId; });
        return id;
    }

    /// The body of the next frame numbered `number` that reaches `peer`, passing over others.
    template <class Message>
    static std::optional<Message> heard(const test::RawClient& peer) {
        for (int frames = 0; frames < 50; ++frames) {
            const auto [number, body] = peer.frame();
            if (number == 0) break;
            if (number == -Message::kNumber) return wire::unpack<Message>(body);
        }
        return std::nullopt;
    }

    devserver::DevServer server;
    std::optional<test::Driver> driver;
};

}  // namespace test
