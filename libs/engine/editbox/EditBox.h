#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/controls/Control.h"
#include "engine/nodes/Clipping.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/view/TextInput.h"

namespace engine {

/// One line of text typed by the player, in UTF-8. A tap on the box gives it the focus and opens the input method,
/// whose candidates show beside the box; a tap elsewhere, or Return, takes the focus away. Text that the input method
/// is still composing shows after the text but is not part of it until committed. Pasted text comes in as typed text,
/// on one line.
class EditBox : public Control, public TextInputTarget {
public:
    using InputFlag = engine::InputFlag;
    using InputMode = engine::InputMode;

    /// `background` is any node, stretched to the box; a nine-slice picture keeps its corners.
    explicit EditBox(Size size = {200, 32}, Ref<Node> background = nullptr);
    static Ref<EditBox> create(Size size, Ref<Node> background = nullptr) {
        return make<EditBox>(size, std::move(background));
    }

    const std::string& text() const { return mText; }
    /// Cut to the limit; tells no handler.
    void setText(std::string_view text);
    const std::string& placeholder() const { return mPlaceholder; }
    void setPlaceholder(std::string_view text);
    /// At most this many characters (not bytes); 0 or less for no limit. Text already longer is cut.
    int maxLength() const { return mMaxLength; }
    void setMaxLength(int characters);
    InputFlag inputFlag() const { return mFlag; }
    /// A password shows one dot for each character. The flag goes to the keyboard with the return key's kind.
    void setInputFlag(InputFlag flag);
    ReturnKey returnKey() const { return mReturnKey; }
    void setReturnKey(ReturnKey kind) { mReturnKey = kind; }
    /// The keys the keyboard offers; the box takes one line whatever the mode.
    InputMode inputMode() const { return mMode; }
    void setInputMode(InputMode mode) { mMode = mode; }

    Node* background() const { return mBackground; }
    void setBackground(Ref<Node> background);
    void setFont(std::string_view font, float size);
    void setFontColor(Color color);
    void setPlaceholderFontColor(Color color);

    /// Called after the text changed by typing, pasting or deleting.
    void setChangedHandler(std::function<void(EditBox&)> handler) { mOnChanged = std::move(handler); }
    /// Called when Return is pressed, before the focus goes.
    void setReturnHandler(std::function<void(EditBox&)> handler) { mOnReturn = std::move(handler); }

    bool isEditing() const { return textInputFocus() == this; }
    void beginEditing();
    void endEditing();

    /// What the box shows: the text (or dots), the composition after it, or the placeholder.
    Label* textLabel() const { return mLabel; }
    Label* composingLabel() const { return mComposingLabel; }
    Label* placeholderLabel() const { return mPlaceholderLabel; }
    const std::string& composition() const { return mComposing; }

    /// A disabled box ends its editing.
    void setEnabled(bool enabled) override;
    void setContentSize(Size size) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    void insertText(std::string_view text) override;
    void composeText(std::string_view text, int cursor) override;
    void deleteBackward() override;
    void returnPressed() override;
    Rect inputArea() const override { return worldBox(); }
    KeyboardSettings keyboard() const override { return {mFlag, mReturnKey, mMode}; }

protected:
    void onStageChanged() override;

private:
    void show();
    void changed();

    std::string mText;
    std::string mComposing;
    std::string mPlaceholder;
    Ref<Node> mBackground;
    Ref<ClippingNode> mClip;
    std::array<Label*, 3> labels() const { return {mLabel, mComposingLabel, mPlaceholderLabel}; }

    Ref<Label> mLabel;
    Ref<Label> mComposingLabel;
    Ref<Label> mPlaceholderLabel;
    Ref<LayerColor> mUnderline;
    std::function<void(EditBox&)> mOnChanged;
    std::function<void(EditBox&)> mOnReturn;
    int mMaxLength = 0;
    InputFlag mFlag = InputFlag::Plain;
    ReturnKey mReturnKey = ReturnKey::Default;
    InputMode mMode = InputMode::Any;
    bool mPressed = false;
};

/// The number of characters in UTF-8 `text`.
size_t characterCount(std::string_view text);
/// The first `characters` characters of `text`.
std::string_view firstCharacters(std::string_view text, size_t characters);

}  // namespace engine
