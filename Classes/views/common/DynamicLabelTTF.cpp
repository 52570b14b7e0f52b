/*
 * Rolls a number label frame by frame towards its target. The label's text is the only record of
 * the value on show: each tick parses it, asks nextDynamicValue for the next value and writes that
 * back.
 */
#include "views/common/DynamicLabelTTF.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/scene/Timers.h"

namespace {

// The name under which the timer is started and stopped; both calls must use the same one.
constexpr char kTimer[] = "dynamicValue";

int shownValue(const std::string& text) {
    // Stays 0 when the text doesn't start with a number.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// From 0 to 100 it gives 10, 19, 27 and so on; from 90 it gives 91 up to 98, then 100.
int nextDynamicValue(int shown, int target) {
    // Taken in 64 bits, since the difference of two ints may not fit an int.
    const int64_t diff = int64_t{target} - shown;
    const int64_t distance = std::llabs(diff);
    if (distance > 10) return static_cast<int>(shown + diff / 10);
    if (distance >= 3) return static_cast<int>(shown + diff / distance);
    return target;
}

DynamicLabelTTF::DynamicLabelTTF(std::string_view, std::string_view font, float size, engine::Size box,
                                 engine::HAlign h, engine::VAlign v)
    : Label("0", font, size, box, h, v) {}

engine::Ref<DynamicLabelTTF> DynamicLabelTTF::createWithFontDefinition(std::string_view text,
                                                                       const engine::FontDefinition& definition) {
    auto label = create(text, definition.fontName, definition.fontSize, definition.dimensions, definition.alignment,
                        definition.verticalAlignment);
    label->setColor(definition.fillColor);
    return label;
}

void DynamicLabelTTF::setDynamicValue(int value) {
    mTarget = value;
    // The running timer reads mTarget afresh each frame, so storing the new target is enough.
    if (mRunning) return;
    mRunning = true;
    timers().everyFrame(kTimer, [this](float) { updateDynamicValue(); });
}

void DynamicLabelTTF::updateDynamicValue() {
    const int shown = shownValue(string());
    const int next = nextDynamicValue(shown, mTarget);
    if (next == mTarget && std::llabs(int64_t{mTarget} - shown) < 3) {
        timers().stop(kTimer);
        mRunning = false;
    }
    setString(std::to_string(next));
}
