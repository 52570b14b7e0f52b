/*
 * Picks the node to tap when the random play wants off the current screen, and tells whether the
 * game is asking to leave. wayOut gathers the shown nodes that can take a tap, sets aside those
 * lying over a button that leaves the game, keeps those whose picture or words match the lists in
 * the header, and chooses one by the attempt number. Nothing is kept between calls: the running
 * scene is walked afresh, so node pointers are good only while that scene stands.
 */
#include "tests/monkey/WayOut.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Control.h"
#include "engine/controls/Menu.h"
#include "engine/files/FileUtils.h"
#include "engine/lists/ScrollView.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/Screen.h"

namespace test::monkey {

namespace {

// The edges count as inside: both (0, 0) and (width, height) pass.
bool onScreen(engine::Vec2 point) {
    const engine::Size window = engine::director().winSize();
    return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
}

// With no running scene the visitor is not called, so what the callers gather stays empty.
void forEachShownOnStage(const std::function<void(engine::Node&)>& visit) {
    if (engine::Node* scene = engine::director().runningScene()) forEachShown(*scene, visit);
}

/// A shown label of the words that say where to tap, whose middle lies on the screen where a touch reaches it.
bool saysTapHere(const engine::Node& node) {
    const auto* label = dynamic_cast<const engine::Label*>(&node);
    if (!label || std::ranges::find(kTapHereWords, label->string()) == std::end(kTapHereWords)) return false;
    const engine::Vec2 middle = middleOf(node);
    return onScreen(middle) && engine::touchReaches(node, middle);
}

bool showsWayOutPicture(const engine::Node& node) {
    return std::ranges::any_of(kWayOutPictures, [&node](const char* name) { return showsPicture(node, name); });
}

/// A button of the question that leaves the game, or of the exit prompt, other than the one that stays in the game.
bool leavesTheGame(const Driver& driver, const engine::Node& button, const std::string& words) {
    if (words == "取消") return false;
    const engine::Node* question = driver.findText(kLeaveQuestion);
    // The nearest message box above the button decides: it counts only if the leave question's own
    // text hangs under that same box. A "确定" in some other message box therefore stays a way out,
    // even while the question is shown elsewhere.
    for (const engine::Node* above = button.parent(); above; above = above->parent()) {
        const std::string name = classNameOf(*above);
        if (name == "GameExitTipLayer") return true;
        if (name != "MessageBoxLayer") continue;
        for (const engine::Node* asked = question; asked; asked = asked->parent())
            if (asked == above) return true;
        return false;
    }
    return false;
}

}  // namespace

bool showsPicture(const engine::Node& node, const char* name) {
    const engine::Node* picture = nullptr;
    // A node of neither kind leaves the picture null; casting null gives null again, so it ends at
    // the frame check below.
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(&node)) picture = item->normalImage();
    if (const auto* button = dynamic_cast<const engine::ControlButton*>(&node))
        picture = button->backgroundFor(engine::ControlButton::Normal);
    const engine::SpriteFrame* frame = nullptr;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(picture)) frame = sprite->spriteFrame();
    if (const auto* nine = dynamic_cast<const engine::Scale9Sprite*>(picture)) frame = nine->spriteFrame();
    if (!frame) return false;
    if (frame == engine::spriteFrameCache().findSpriteFrame(name)) return true;
    const std::string file = engine::fileUtils().fullPathForFilename(name);
    // Without the check for an empty path, a name that resolves to no file would match a texture
    // whose own path is empty.
    return frame->texture() && !file.empty() && frame->texture()->path() == file;
}

engine::Vec2 middleOf(const engine::Node& node) {
    const engine::Rect box = node.worldBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

bool pressable(const engine::Node& node) {
    if (node.contentSize().width < 1 || node.contentSize().height < 1) return false;
    // The kinds are tried in this order and the first that fits decides. A menu item also needs an
    // enabled menu as its direct parent, while a list's cell has no switch of its own to check.
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        const auto* menu = dynamic_cast<const engine::Menu*>(node.parent());
        if (!item->isEnabled() || !menu || !menu->isEnabled()) return false;
    } else if (const auto* control = dynamic_cast<const engine::Control*>(&node)) {
        if (!control->isEnabled()) return false;
    } else if (dynamic_cast<const engine::TableViewCell*>(&node) == nullptr) {
        const auto* touch = dynamic_cast<const engine::TouchNode*>(&node);
        // Layers, menus and scroll views do not count even with touch on; the nodes inside them
        // are judged by themselves.
        if (!touch || !touch->isTouchEnabled() || dynamic_cast<const engine::Layer*>(&node) ||
            dynamic_cast<const engine::Menu*>(&node) || dynamic_cast<const engine::ScrollView*>(&node))
            return false;
    }
    const engine::Vec2 middle = middleOf(node);
    return onScreen(middle) && engine::touchReaches(node, middle);
}

// The labels are joined in visiting order with nothing between them: "返" and "回" in two labels
// read as "返回", but a further label showing a number would spoil the match with a way-out word.
std::string wordsOf(engine::Node& node) {
    std::string words;
    forEachShown(node, [&](engine::Node& shown) {
        if (auto* label = dynamic_cast<engine::Label*>(&shown)) words += label->string();
    });
    return words;
}

bool asksToLeave(const Driver& driver) {
    bool asks = driver.shows(kLeaveQuestion);
    forEachShownOnStage([&](engine::Node& node) { asks |= classNameOf(node) == "GameExitTipLayer"; });
    return asks;
}

engine::Node* wayOut(const Driver& driver, int attempt) {
    std::vector<engine::Node*> shown;
    forEachShownOnStage([&](engine::Node& node) {
        if (pressable(node) || saysTapHere(node)) shown.push_back(&node);
    });
    // The boxes of the leaving buttons are gathered in a pass of their own, as such a button may
    // come later in the walk than a node that lies over it.
    std::vector<engine::Rect> leaving;
    for (engine::Node* node : shown) {
        if (leavesTheGame(driver, *node, wordsOf(*node))) leaving.push_back(node->worldBox());
    }
    std::vector<engine::Node*> found;
    for (engine::Node* node : shown) {
        const std::string words = wordsOf(*node);
        const engine::Vec2 middle = middleOf(*node);
        // A leaving button's middle lies in its own box, so this drops the button itself along
        // with its neighbours in the same spot.
        if (std::ranges::any_of(leaving, [&](const engine::Rect& box) { return box.contains(middle); })) continue;
        if (showsWayOutPicture(*node) || saysTapHere(*node) ||
            std::ranges::any_of(kWayOutWords, [&](std::string_view word) { return words == word; }))
            found.push_back(node);
    }
    // This must come before the remainder below, which would otherwise divide by zero.
    if (found.empty()) return nullptr;
    // With three found, attempts 0, 1, 2 and 3 take indexes 2, 1, 0 and 2 again.
    return found[found.size() - 1 - static_cast<size_t>(attempt) % found.size()];
}

}  // namespace test::monkey
