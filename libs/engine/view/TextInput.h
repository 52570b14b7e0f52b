#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

/// How the keyboard treats what is typed: plain text, a password (hidden), or sensitive text (no suggestions, nothing
/// learnt from it).
enum class InputFlag { Plain, Password, Sensitive };
/// The keyboard's return key, numbered as the device's keyboard numbers its kinds.
enum class ReturnKey { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };
/// What kind of text the keyboard offers keys for, numbered as the device's keyboard numbers its kinds: any text
/// (several lines), an e-mail address, a number, a phone number, a web address, a decimal number, one line of text.
enum class InputMode { Any = 0, EmailAddress = 1, Numeric = 2, PhoneNumber = 3, Url = 4, Decimal = 5, SingleLine = 6 };
/// What the device's keyboard is set to while a target has the focus.
struct KeyboardSettings {
    InputFlag flag = InputFlag::Plain;
    ReturnKey returnKey = ReturnKey::Default;
    InputMode mode = InputMode::Any;
    bool operator==(const KeyboardSettings&) const = default;
};

/// What takes typed text while it has the focus: an edit box. Keys and the input method's composition go to it.
class TextInputTarget {
public:
    virtual ~TextInputTarget();

    /// Text that the player typed or pasted, or that the input method committed. UTF-8.
    virtual void insertText(std::string_view text) = 0;
    /// Text that the input method is still composing, with the cursor in characters; "" when composition ends.
    virtual void composeText(std::string_view /*text*/, int /*cursor*/) {}
    virtual void deleteBackward() {}
    virtual void returnPressed() {}
    /// The box in world space, beside which the input method shows its candidates.
    virtual Rect inputArea() const { return {}; }
    /// The keyboard that typing into it wants.
    virtual KeyboardSettings keyboard() const { return {}; }
};

/// Gives the focus to `target`, or takes it away with null; the input method opens and closes with it.
void setTextInputFocus(TextInputTarget* target);
TextInputTarget* textInputFocus();

/// Hears the settings of each target that takes the focus, before the input method opens: the device's keyboard,
/// which the desktop lacks. Null for none.
void setKeyboardHandler(std::function<void(const KeyboardSettings&)> handler);

}  // namespace engine
