/*
 * Implements a single-line text field fed by the text input focus. The committed text and the
 * composition still being typed are kept apart, and `show` rebuilds the labels, the underline and
 * the scroll position from them after each change. Typing and deleting go through `changed`, which
 * also calls the change handler, while the setters just redraw. Lengths are counted in UTF-8
 * characters, so limits and deletions do not cut one in half. A press released on the box starts
 * the editing; a press elsewhere, disabling, return or leaving the stage ends it.
 */
#include "engine/editbox/EditBox.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kPadding = 6;
constexpr std::string_view kDot = "\u25CF";
constexpr Color kPlaceholderColor{160, 160, 160, 255};

// In UTF-8 each byte after a character's first has the form 10xxxxxx. For "é", bytes C3 A9, A9
// masked with C0 gives 80, so it continues; C3 gives C0 and starts a character.
bool continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The text as one line: line breaks and other control characters of pasted text are dropped.
std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char byte : text) {
        // The cast matters where `char` is signed: bytes from 0x80 up would be negative there and
        // multi-byte characters would be lost. Tabs go as well, and "a\nb" becomes "ab".
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) line += byte;
    }
    return line;
}

}  // namespace

// Counts code points, so a combining accent counts apart from its letter.
size_t characterCount(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char byte) { return !continues(byte); }));
}

std::string_view firstCharacters(std::string_view text, size_t characters) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        // Stops at the first byte of the character after the last one wanted. In "éab" with a
        // limit of 2, the loop breaks at "b" with `end` at 3 and returns "éa". The result points
        // into `text`, which must outlive it.
        if (!continues(text[end]) && seen++ == characters) break;
    }
    return text.substr(0, end);
}

EditBox::EditBox(Size size, Ref<Node> background) {
    setAnchor({0.5, 0.5});
    setBackground(std::move(background));
    mClip = ClippingNode::rectangle({});
    addChild(mClip);
    mLabel = Label::create("", "Helvetica", 16);
    mComposingLabel = Label::create("", "Helvetica", 16);
    mPlaceholderLabel = Label::create("", "Helvetica", 16);
    mPlaceholderLabel->setColor(kPlaceholderColor);
    for (Label* label : labels()) {
        label->setAnchor({0, 0.5});
        mClip->addChild(label);
    }
    mUnderline = mClip->addChild(make<LayerColor>(kWhite, Size{}));
    setContentSize(size);
    show();
}

void EditBox::setBackground(Ref<Node> background) {
    if (mBackground) removeChild(mBackground);
    mBackground = std::move(background);
    if (mBackground) addChild(mBackground, -1);
    setContentSize(contentSize());
}

void EditBox::setContentSize(Size size) {
    Control::setContentSize(size);
    // The constructor sets the background before the clip and the labels exist; this return keeps
    // that first call from using them.
    if (!mClip) return;
    // A box narrower than both paddings gets an empty area instead of a negative width.
    mClip->setArea({{kPadding, 0}, {std::max(0.0f, size.width - 2 * kPadding), size.height}});
    for (Label* label : labels()) label->setPosition(kPadding, size.height / 2);
    if (mBackground) stretchOver(*mBackground, size);
    show();
}

void EditBox::setText(std::string_view text) {
    const std::string line = oneLine(text);
    // A maximum of zero or less means no limit.
    mText = mMaxLength > 0 ? std::string(firstCharacters(line, mMaxLength)) : line;
    show();
}

void EditBox::setPlaceholder(std::string_view text) {
    mPlaceholder = text;
    show();
}

void EditBox::setMaxLength(int characters) {
    mMaxLength = characters;
    if (mMaxLength > 0) mText = firstCharacters(mText, mMaxLength);
    show();
}

void EditBox::setInputFlag(InputFlag flag) {
    mFlag = flag;
    show();
}

void EditBox::setFont(std::string_view font, float size) {
    for (Label* label : labels()) {
        label->setFontName(font);
        label->setFontSize(size);
    }
    show();
}

void EditBox::setFontColor(Color color) {
    mLabel->setColor(color);
    mComposingLabel->setColor(color);
}

void EditBox::setPlaceholderFontColor(Color color) {
    mPlaceholderLabel->setColor(color);
}

void EditBox::show() {
    const auto shown = [this](const std::string& text) {
        if (mFlag != InputFlag::Password) return text;
        std::string dots;
        // One dot for each character, not for each byte, so "é" shows a single dot. The widths
        // measured below are then those of the dots.
        for (size_t i = characterCount(text); i > 0; --i) dots += kDot;
        return dots;
    };
    mLabel->setString(shown(mText));
    mComposingLabel->setString(shown(mComposing));
    mPlaceholderLabel->setString(mPlaceholder);
    mPlaceholderLabel->setVisible(mText.empty() && mComposing.empty());

    // Long text shows its end, where the player types. The composition follows the text, underlined.
    const float room = contentSize().width - 2 * kPadding;
    const float text = mLabel->contentSize().width, composing = mComposingLabel->contentSize().width;
    // Shifts left by what does not fit. In a box 112 wide the room is 100; text of 90 and a
    // composition of 30 overflow by 20, so x is -14 and the composition ends at 106, the right
    // padding. Text that fits starts at the left padding.
    const float x = kPadding - std::max(0.0f, text + composing - room);
    mLabel->setPositionX(x);
    mComposingLabel->setPositionX(x + text);
    const Size box = contentSize();
    mUnderline->setColor(mComposingLabel->color());
    mUnderline->setContentSize({composing, mComposing.empty() ? 0.0f : 1.0f});
    mUnderline->setPosition(x + text, (box.height - mComposingLabel->contentSize().height) / 2);
}

void EditBox::changed() {
    show();
    if (mOnChanged) {
        // The handler may remove the box, which must live until the call returns.
        const Ref<EditBox> keep(this);
        mOnChanged(*this);
    }
}

void EditBox::beginEditing() {
    if (!isEditing()) setTextInputFocus(this);
}

void EditBox::endEditing() {
    // An unfinished composition is dropped, not added to the text.
    mComposing.clear();
    if (isEditing()) setTextInputFocus(nullptr);
    show();
}

void EditBox::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled) endEditing();
}

void EditBox::onStageChanged() {
    if (!isOnStage()) endEditing();
    Control::onStageChanged();
}

bool EditBox::onTouchBegan(const Touch& touch) {
    if (takesTouchAt(touch.location)) {
        mPressed = true;
        return true;
    }
    // A press elsewhere ends the editing, and goes on to whatever is there.
    if (isEditing()) endEditing();
    return false;
}

void EditBox::onTouchEnded(const Touch& touch) {
    // A finger that slid off before lifting does not start the editing.
    if (std::exchange(mPressed, false) && takesTouchAt(touch.location)) beginEditing();
}

void EditBox::insertText(std::string_view text) {
    // Committed text takes the place of the composition.
    mComposing.clear();
    std::string line = oneLine(text);
    if (mMaxLength > 0) {
        const size_t have = characterCount(mText);
        // Testing before subtracting keeps the unsigned result from wrapping round. With a maximum
        // of 5 and 3 characters present, inserting "abcd" adds "ab".
        const size_t room = have < static_cast<size_t>(mMaxLength) ? mMaxLength - have : 0;
        line = firstCharacters(line, room);
    }
    if (line.empty()) return show();  // the composition, if any, is gone
    mText += line;
    changed();
}

void EditBox::composeText(std::string_view text, int) {
    // The length limit does not apply here; it is enforced when the text is inserted.
    mComposing = oneLine(text);
    show();
}

void EditBox::deleteBackward() {
    // While a composition is on show, the committed text is left alone.
    if (!mComposing.empty() || mText.empty()) return;
    // Steps back from the last byte to the start of its character: in "aé", bytes 61 C3 A9,
    // `start` goes from 2 to 1 and both bytes of "é" are erased.
    size_t start = mText.size() - 1;
    while (start > 0 && continues(mText[start])) --start;
    mText.erase(start);
    changed();
}

void EditBox::returnPressed() {
    mComposing.clear();
    // The handler may remove the box, and `endEditing` still needs it afterwards.
    const Ref<EditBox> keep(this);
    if (mOnReturn) mOnReturn(*this);
    endEditing();
}

}  // namespace engine
