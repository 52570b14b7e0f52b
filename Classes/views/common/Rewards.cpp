/*
 * Turns a reward text into a flat list of entries and draws a single entry into an icon slot.
 * Reading walks the JSON members in key order: a letter with its amount becomes one entry, while
 * the object under "p" is opened and gives one entry for each id that is a number. Which kind an
 * entry is rests on its letter alone, so drawing looks up the prop table when the letter is empty
 * and the letter's own icon and text when it is not.
 */
#include "views/common/Rewards.h"

#include <charconv>
#include <limits>
#include <memory>

#include <json/json.h>

#include "data/tables/Tables.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/RubyNode.h"

namespace {

constexpr char kPropsKey[] = "p";

/// A whole amount, clamped to 32 bits; anything else is 0.
uint32_t amountOf(const Json::Value& value) {
    constexpr auto kMost = std::numeric_limits<uint32_t>::max();
    // JsonCpp also takes a real without a fraction as whole, so 3.0 gives 3, while 2.5 and -1 fall
    // through to 0.
    if (value.isUInt64()) return value.asUInt64() > kMost ? kMost : static_cast<uint32_t>(value.asUInt64());
    if (value.isString()) {
        const std::string text = value.asString();
        uint64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The number must use up the whole string: "12" gives 12, "12x" gives 0, and "5000000000"
        // is held at 4294967295.
        if (error == std::errc() && end == text.data() + text.size()) return number > kMost ? kMost : uint32_t(number);
    }
    return 0;
}

}  // namespace

std::optional<uint32_t> propIdOf(std::string_view key) {
    uint32_t propId = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), propId);
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return propId;
}

Rewards readRewards(std::string_view text, size_t limit) {
    Rewards rewards;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return rewards;
    rewards.parsed = true;
    if (!root.isObject()) return rewards;
    // Set before any entry is picked, so {"p":{}} has `any` true and no entries.
    rewards.any = !root.empty();
    // The object's members come in ascending key order.
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& value = root[key];
        if (key != kPropsKey) {
            // The limit covers letters and props together; once it is reached the walk goes on but
            // adds nothing.
            if (rewards.entries.size() < limit) rewards.entries.push_back({key, 0, amountOf(value)});
            continue;
        }
        if (!value.isObject()) continue;
        for (const std::string& id : value.getMemberNames()) {
            const std::optional<uint32_t> propId = propIdOf(id);
            if (!propId) continue;
            if (rewards.entries.size() < limit) rewards.entries.push_back({{}, *propId, amountOf(value[id])});
        }
    }
    return rewards;
}

void showReward(RubyNode& slot, const RewardEntry& entry) {
    engine::Label* name = slot.getRubyNameLabelTTF();
    engine::Label* count = slot.getRubyNumLabelTTF();
    if (entry.isProp()) {
        const auto& prop = tables::BaseProp::sharedBaseProp().getBasePropById(entry.propId);
        props::showPicture(slot.getRubySprite(),
                           BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(prop.iconNo)));
        if (name) name->setString(prop.name);
    } else {
        props::showPicture(slot.getRubySprite(), BaseDataUtils::getResourceIconByLetter(entry.letter));
        if (name) name->setString(_(entry.letter));
    }
    if (count) count->setString(formatText("%d", entry.count));
    slot.run("normal_add_bg");
}
