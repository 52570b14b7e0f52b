/*
 * Runs a push button that shows a title and background for its current state. The state is worked
 * out from the enabled and highlighted flags, and changes to looks, size or flags go through
 * refresh, which applies the look, sizes the button and lays out its children. A touch is tracked
 * from its beginning to its end or cancellation; it drives the highlight and sends the control
 * events.
 */
#include "engine/controls/Button.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Size kMargins{24, 12};

}  // namespace

ControlButton::ControlButton() {
    setAnchor({0.5, 0.5});
    mTitle = Label::create("", "Helvetica", 16);
    mTitle->setAnchor({0.5, 0.5});
    addChild(mTitle, 1);
    mLooks[Disabled].titleColor = {126, 126, 126, 255};
    mLooks[Disabled].hasColor = true;
}

ControlButton::ControlButton(std::string_view title, std::string_view font, float fontSize, Ref<Node> background)
    : ControlButton() {
    // Setting the label's font does not call refresh, so it comes before the title, whose refresh
    // measures the label.
    mTitle->setFontName(font);
    mTitle->setFontSize(fontSize);
    setTitleFor(Normal, title);
    setBackgroundFor(Normal, std::move(background));
}

ControlButton::State ControlButton::state() const {
    return !isEnabled() ? Disabled : isHighlighted() ? Highlighted : Normal;
}

const std::string& ControlButton::titleFor(State state) const {
    // A state without its own title borrows the normal one; hasTitle lets an empty title count as
    // its own.
    return mLooks[state].hasTitle ? mLooks[state].title : mLooks[Normal].title;
}

void ControlButton::setTitleFor(State state, std::string_view title) {
    mLooks[state].title = title;
    mLooks[state].hasTitle = true;
    refresh();
}

Color ControlButton::titleColorFor(State state) const {
    return mLooks[state].hasColor ? mLooks[state].titleColor : mLooks[Normal].titleColor;
}

void ControlButton::setTitleColorFor(State state, Color color) {
    mLooks[state].titleColor = color;
    mLooks[state].hasColor = true;
    refresh();
}

Node* ControlButton::backgroundFor(State state) const {
    return mLooks[state].background ? mLooks[state].background.get() : mLooks[Normal].background.get();
}

void ControlButton::setBackgroundFor(State state, Ref<Node> background) {
    Ref<Node>& slot = mLooks[state].background;
    if (slot == background) return;
    if (slot) removeChild(slot);
    slot = std::move(background);
    if (slot) addChild(slot, -1);
    refresh();
}

void ControlButton::setPreferredSize(Size size) {
    mPreferredSize = size;
    refresh();
}

void ControlButton::setContentSize(Size size) {
    Control::setContentSize(size);
    // refresh calls this method itself; storing that computed size would end automatic sizing and
    // make the two call each other without end.
    if (!mSizing) {
        // A size given from outside, by a layout say, is kept like a preferred one.
        mPreferredSize = size;
        refresh();
    }
}

void ControlButton::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    refresh();
}

void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    refresh();
}

void ControlButton::refresh() {
    const State now = state();
    mTitle->setString(titleFor(now));
    mTitle->setColor(titleColorFor(now));

    Size size = mPreferredSize;
    // If either side is zero or less, both grow to fit the title: a preferred 200 by 0 with a 60
    // by 20 title gives 200 by 32.
    if (size.width <= 0 || size.height <= 0) {
        const Size title = mTitle->contentSize();
        size = {std::max(size.width, title.width + kMargins.width),
                std::max(size.height, title.height + kMargins.height)};
    }
    mSizing = true;
    setContentSize(size);
    mSizing = false;
    mTitle->setPosition(size.width / 2, size.height / 2);

    Node* shown = backgroundFor(now);
    for (const Look& look : mLooks) {
        Node* background = look.background;
        if (!background) continue;
        background->setVisible(background == shown);
        stretchOver(*background, size);
    }
}

void ControlButton::onStageChanged() {
    // Leaving the stage drops the press without an event, and a later touch end is then ignored.
    if (!isOnStage() && mTracking) {
        mTracking = false;
        setHighlighted(false);
    }
    Control::onStageChanged();
}

bool ControlButton::onTouchBegan(const Touch& touch) {
    if (mTracking || !takesTouchAt(touch.location)) return false;
    mTracking = true;
    setHighlighted(true);
    sendEvent(ControlEvent::Down);
    return true;
}

void ControlButton::onTouchMoved(const Touch& touch) {
    if (mTracking) setHighlighted(touchReaches(*this, touch.location));
}

void ControlButton::onTouchEnded(const Touch& touch) {
    // Clearing first means that a handler which takes the button off the stage finds no press to
    // drop.
    if (!std::exchange(mTracking, false)) return;
    setHighlighted(false);
    // A button disabled during the press reports UpOutside even if the touch ends over it.
    sendEvent(isEnabled() && touchReaches(*this, touch.location) ? ControlEvent::UpInside : ControlEvent::UpOutside);
}

void ControlButton::onTouchCancelled(const Touch&) {
    if (!std::exchange(mTracking, false)) return;
    setHighlighted(false);
    sendEvent(ControlEvent::Cancel);
}

}  // namespace engine
