#pragma once

#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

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
};

/// Gives the focus to `target`, or takes it away with null; the input method opens and closes with it.
void setTextInputFocus(TextInputTarget* target);
TextInputTarget* textInputFocus();

}  // namespace engine
