/*
 * Turns ids into picture paths and numbers into rows of digit pictures. The path methods fill a
 * pattern through formatText; most are generated from the macro list in the header. Numbers pass
 * through two stages: a frame list is worked out first as plain names, then numberSprite loads the
 * sheet and lays the named frames out from left to right. Fractions are turned into scaled
 * integers before their digits are read, so whole part and decimals come from the same truncated
 * value.
 */
#include "services/utils/BaseDataUtils.h"

#include <cmath>
#include <map>

#include "engine/render/SpriteFrame.h"
#include "services/text/Format.h"

namespace {

constexpr std::string_view kDot = "number/dot.png";
constexpr std::string_view kPercentage = "number/percentage.png";

/// Keeps a number that is meant to be a decimal fraction from falling just short of it in binary: 0.29 × 100 is
/// 28.999..., and truncating that would drop a whole unit.
int64_t truncateDecimal(double value) {
    // Casting infinity or NaN to an integer is undefined, so both read as 0.
    if (!std::isfinite(value)) return 0;
    // The nudge grows with the value, because the spacing of doubles does too, and copysign points
    // it away from zero for negatives as well. So 28.999999999999996 becomes about 29.00000003 and
    // truncates to 29.
    const double nudged = value + std::copysign(1e-9 * std::max(1.0, std::fabs(value)), value);
    return static_cast<int64_t>(nudged);
}

// Appends without clearing, so callers can build a number in pieces. Zero gives one frame,
// "number/0.png".
void appendDigits(uint64_t value, std::vector<std::string>& frames) {
    const std::string digits = std::to_string(value);
    for (char digit : digits) frames.push_back(formatText("number/%d.png", digit - '0'));
}

}  // namespace

// The id keeps its declared type on the way into formatText, so a numeric id fits "%d" and a text
// id fits "%s" with the same body.
#define YAV_PICTURE_NAME(name, type, pattern)  \
    std::string BaseDataUtils::name(type id) { \
        return formatText(pattern, id);        \
    }
YAV_PICTURE_NAMES(YAV_PICTURE_NAME)
#undef YAV_PICTURE_NAME

std::string BaseDataUtils::getFightEffectIconByEffectNo(uint16_t effect, int direction) {
    if (direction != 0 && direction != 1) return "";
    return formatText("fight/effect/%d%s.png", effect, direction == 1 ? "up" : "down");
}

std::string BaseDataUtils::getIconNameByLetter(std::string_view letter) {
    static const std::map<std::string_view, const char*> kIcons = {
        {"am", "icon/alliance_money_icon.png"},
        {"m", "icon/silver_icon.png"},
        {"g", "icon/money_icon.png"},
        {"y", "icon/yuli_icon.png"},
        {"e", "icon/exp_icon.png"},
        {"j", "icon/shengwang.png"},
        {"s", "icon/shengwang.png"},
    };
    // The whole text must match, case included: "am" and "m" are separate entries, and "M" has
    // none.
    auto found = kIcons.find(letter);
    return found == kIcons.end() ? "" : found->second;
}

engine::Color BaseDataUtils::getRoleColor(int quality) {
    static constexpr engine::Color kColors[] = {{255, 255, 255}, {0, 255, 0},   {0, 210, 210}, {128, 0, 128},
                                                {255, 255, 0},   {255, 127, 0}, {255, 0, 0}};
    // Quality 1 is index 0 of the table; a quality outside 1 to 7 gets grey.
    return quality >= 1 && quality <= 7 ? kColors[quality - 1] : engine::Color{166, 166, 166};
}

// For example 45001 goes to 4500, 450 and then 45. Values up to 100, zero included, come back
// unchanged.
uint64_t BaseDataUtils::getBeautyIdByPlayerBeautyId(uint64_t playerBeautyId) {
    while (playerBeautyId > 100) playerBeautyId /= 10;
    return playerBeautyId;
}

std::vector<std::string> BaseDataUtils::numberFrames(uint32_t value) {
    std::vector<std::string> frames;
    appendDigits(value, frames);
    return frames;
}

std::vector<std::string> BaseDataUtils::numberFrames(double value, int decimals) {
    std::vector<std::string> frames;
    if (!std::isfinite(value) || value < 0) value = 0;
    // Nine places keep the scale at 1,000,000,000 or less, and no negative count reaches the
    // padding below.
    decimals = std::clamp(decimals, 0, 9);
    const int64_t scale = static_cast<int64_t>(std::pow(10, decimals));
    // With one decimal 2.3 becomes 23, which splits into 2 and 3.
    const int64_t scaled = truncateDecimal(value * static_cast<double>(scale));
    appendDigits(static_cast<uint64_t>(scaled / scale), frames);
    // Only a whole number goes without its decimals: 2.04 to one place shows "2.0". The same tolerance as above keeps
    // a value that arithmetic left a hair off a whole number whole.
    const bool whole = std::fabs(value - std::round(value)) <= 1e-9 * std::max(1.0, value);
    if (decimals > 0 && !whole) {
        frames.emplace_back(kDot);
        std::string digits = std::to_string(scaled % scale);
        // The remainder loses its leading zeros as a number: 3.05 to two places is 305, its
        // remainder 5, and padding restores "05". The remainder is below the scale, so it never
        // has more digits than `decimals`.
        digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
        for (char digit : digits) frames.push_back(formatText("number/%d.png", digit - '0'));
    }
    return frames;
}

std::vector<std::string> BaseDataUtils::percentageFrames(double value) {
    std::vector<std::string> frames;
    // Negative values and NaN show as 0, but there is no upper limit: 1.5 gives 150.
    const int64_t percent = std::max<int64_t>(0, truncateDecimal(value * 100));
    appendDigits(static_cast<uint64_t>(percent), frames);
    frames.emplace_back(kPercentage);
    return frames;
}

engine::Ref<engine::Sprite> BaseDataUtils::numberSprite(const std::vector<std::string>& frames) {
    // The sheet has to be added before the loop, which looks the frames up by name.
    engine::spriteFrameCache().addSpriteFramesWithFile("number.plist");
    engine::Ref<engine::Sprite> container = engine::Sprite::create();
    double width = 0, height = 0;
    for (const auto& name : frames) {
        engine::Ref<engine::Sprite> digit = engine::Sprite::createWithSpriteFrameName(name);
        digit->setAnchor({0, 0});
        // With the anchor in the lower left corner, the width summed so far is the left edge of
        // this frame, so it must be set before its own width is added.
        digit->setPosition(width, 0);
        width += digit->contentSize().width;
        // The dot and the percent sign widen the number; its height is its digits'.
        if (name != kDot && name != kPercentage) height = digit->contentSize().height;
        container->addChild(digit);
    }
    container->setContentSize({width, height});
    return container;
}

engine::Ref<engine::Sprite> BaseDataUtils::getNumSpriteByNum(uint32_t value) {
    return numberSprite(numberFrames(value));
}

engine::Ref<engine::Sprite> BaseDataUtils::getNumSpriteByNum(double value, int decimals) {
    return numberSprite(numberFrames(value, decimals));
}

engine::Ref<engine::Sprite> BaseDataUtils::getNumPencentageSpriteByNum(double value) {
    return numberSprite(percentageFrames(value));
}
