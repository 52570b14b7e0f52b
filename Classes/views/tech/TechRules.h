// The tech screen's rules that don't depend on nodes: where the player stands in the chain, the attribute totals of
// what is learned, the totem of a tech, the parallax of the backdrop and the look of a page's nodes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <json/value.h>

namespace tech {

/// The stored level that marks every tech complete.
inline constexpr int32_t kAllComplete = 8;

/// The current tech and level: a stored level of 8 reads as one past the last tech, at level 0.
struct Standing {
    uint16_t tech = 0;
    int32_t level = 0;
    bool operator==(const Standing&) const = default;
};
Standing standing(uint16_t storedTech, int32_t storedLevel);

/// The nine shown attributes with their label ids, in the layer's order.
struct Attribute {
    std::string_view key;
    int id;
};
inline constexpr std::array<Attribute, 9> kAttributes = {{{"attack", 31},
                                                          {"hp", 32},
                                                          {"defence", 33},
                                                          {"crit", 34},
                                                          {"unhit", 35},
                                                          {"block", 36},
                                                          {"uncrit", 37},
                                                          {"hit", 38},
                                                          {"unblock", 39}}};
/// The label id of an attribute key, or 0 for one without a label ("speed").
int attributeId(std::string_view key);

/// Adds every entry of a bonus object's "1" member to `totals`.
void addBonus(std::map<std::string, uint32_t>& totals, const Json::Value& bonus);
/// The totals of every level learned up to the standing, and of the completion of every opened tech but the last.
std::map<std::string, uint32_t> totals(uint16_t storedTech, int32_t storedLevel);

/// The totem's name frame of a tech, or empty past the four totems.
std::string_view totemFrame(uint16_t tech);

/// Where the backdrop's left half stands for a list whose content is `contentWidth` wide at horizontal offset
/// `offsetX`: across its whole spare width, never past either end.
float parallaxX(float halfWidth, float contentWidth, float offsetX);

/// How a level node of a page shows.
enum class Look { Closed, Learned, Current };
Look nodeLook(uint16_t pageTech, int level, Standing now);

}  // namespace tech
