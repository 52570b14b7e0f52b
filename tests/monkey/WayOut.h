// What the random play knows of the ways out of a screen: the buttons that close it or lead on, the words that say
// where to tap, and the buttons of the question that leaves the game, which it never presses.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace test {

class Driver;

namespace monkey {

/// The question that Back brings, whose confirmation ends the game.
inline constexpr char kLeaveQuestion[] = "确定要离开游戏吗?";

/// The words of the buttons that close a screen or lead on from it; the chapter's opening closes on "出征", a
/// message box that asks to agree cancels on "忽略", the new equipment's box leads on to the role screen on "装备",
/// and the alliance base leads home on "回城".
inline constexpr std::string_view kWayOutWords[] = {"关闭",     "返回", "取消", "确定",   "进入游戏",
                                                    "点击继续", "继续", "跳过", "知道了", "创建角色",
                                                    "领取",     "出征", "忽略", "装备",   "回城"};

/// The pictures of buttons that close a screen or lead on, a way-out word drawn in some of them: the close cross, the
/// beauty hub's "返回" that leads home from its tab bar, and the fight's "跳过".
inline constexpr const char* kWayOutPictures[] = {"btn/close.png", "menu/2/return.png", "fight/skip.png"};

/// Words that are no button but say where to tap: the lost fight's corner that leaves it.
inline constexpr std::string_view kTapHereWords[] = {"点此离开 ›"};

engine::Vec2 middleOf(const engine::Node& node);
/// A menu item or a button drawn as the picture `name`: a frame of a loaded sheet, or the picture file itself.
bool showsPicture(const engine::Node& node, const char* name);
/// Something a finger can press: an enabled menu item or control, a list's cell, or a node of its own that takes
/// touches, where a touch at its middle, on the screen, reaches it.
bool pressable(const engine::Node& node);
/// The text of a node and its shown descendants, for buttons that carry their words in a label.
std::string wordsOf(engine::Node& node);

/// Whether the game asks to leave: the question that Back brings, or the exit prompt of its own.
bool asksToLeave(const Driver& driver);

/// A button that closes a screen or leads on: one of the way-out pictures, one of the way-out words or the words that
/// say where to tap, but never one whose tap would land on a button that confirms leaving the game. The one drawn on
/// top is not always the one that hears the touch first, so each try takes the next, from the top down. Null when the
/// running scene shows none.
engine::Node* wayOut(const Driver& driver, int attempt);

}  // namespace monkey
}  // namespace test
