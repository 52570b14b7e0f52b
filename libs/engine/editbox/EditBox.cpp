#include "engine/editbox/EditBox.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kPadding = 6;
constexpr std::string_view kDot = "\u25CF";
constexpr Color kPlaceholderColor{160, 160, 160, 255};

bool continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The text as one line: line breaks and other control characters of pasted text are dropped.
std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) line += byte;
    }
    return line;
}

}  // namespace

size_t characterCount(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char byte) { return !continues(byte); }));
}

std::string_view firstCharacters(std::string_view text, size_t characters) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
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
    mPlaceholderLabel = Label::create("", "Helvetica", 16);
    mPlaceholderLabel->setColor(kPlaceholderColor);
    for (Label* label : {mLabel.get(), mPlaceholderLabel.get()}) {
        label->setAnchor({0, 0.5});
        mClip->addChild(label);
    }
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
    if (!mClip) return;
    mClip->setArea({{kPadding, 0}, {std::max(0.0f, size.width - 2 * kPadding), size.height}});
    for (Label* label : {mLabel.get(), mPlaceholderLabel.get()}) label->setPosition(kPadding, size.height / 2);
    if (mBackground) stretchOver(*mBackground, size);
}

void EditBox::setText(std::string_view text) {
    const std::string line = oneLine(text);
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
    for (Label* label : {mLabel.get(), mPlaceholderLabel.get()}) {
        label->setFontName(font);
        label->setFontSize(size);
    }
}

void EditBox::setFontColor(Color color) {
    mLabel->setColor(color);
}

void EditBox::setPlaceholderFontColor(Color color) {
    mPlaceholderLabel->setColor(color);
}

void EditBox::show() {
    std::string shown = mText + mComposing;
    if (mFlag == InputFlag::Password) {
        const size_t characters = characterCount(shown);
        shown.clear();
        for (size_t i = 0; i < characters; ++i) shown += kDot;
    }
    mLabel->setString(shown);
    mPlaceholderLabel->setString(mPlaceholder);
    mPlaceholderLabel->setVisible(shown.empty());

    // Long text shows its end, where the player types.
    const float room = contentSize().width - 2 * kPadding;
    const float overflow = std::max(0.0f, mLabel->contentSize().width - room);
    mLabel->setPositionX(kPadding - overflow);
}

void EditBox::changed() {
    show();
    if (mOnChanged) {
        const Ref<EditBox> keep(this);
        mOnChanged(*this);
    }
}

void EditBox::beginEditing() {
    if (!isEditing()) setTextInputFocus(this);
}

void EditBox::endEditing() {
    mComposing.clear();
    if (isEditing()) setTextInputFocus(nullptr);
    show();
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
    if (std::exchange(mPressed, false) && takesTouchAt(touch.location)) beginEditing();
}

void EditBox::insertText(std::string_view text) {
    mComposing.clear();
    std::string line = oneLine(text);
    if (mMaxLength > 0) {
        const size_t have = characterCount(mText);
        const size_t room = have < static_cast<size_t>(mMaxLength) ? mMaxLength - have : 0;
        line = firstCharacters(line, room);
    }
    if (line.empty()) return show();  // the composition, if any, is gone
    mText += line;
    changed();
}

void EditBox::composeText(std::string_view text, int) {
    mComposing = oneLine(text);
    show();
}

void EditBox::deleteBackward() {
    if (!mComposing.empty() || mText.empty()) return;
    size_t start = mText.size() - 1;
    while (start > 0 && continues(mText[start])) --start;
    mText.erase(start);
    changed();
}

void EditBox::returnPressed() {
    mComposing.clear();
    const Ref<EditBox> keep(this);
    if (mOnReturn) mOnReturn(*this);
    endEditing();
}

}  // namespace engine
