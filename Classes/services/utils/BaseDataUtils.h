#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"

// The picture of an id: X(name, argument type, file pattern). Several names share a scheme because the pictures of
// genders, numbers and maps were once kept apart and are no longer.
#define YAV_PICTURE_NAMES(X)                                                 \
    X(getRoleIconByGender, uint16_t, "avatar/npc/head/%d.png")               \
    X(getRoleIconByNo, uint16_t, "avatar/npc/head/%d.png")                   \
    X(getNpcIconByNo, uint16_t, "avatar/npc/head/%d.png")                    \
    X(getNpcIconByGender, uint16_t, "avatar/npc/head/%d.png")                \
    X(getMapIconNameByNo, uint16_t, "avatar/npc/head/%d.png")                \
    X(getRoleWholeByGender, uint16_t, "avatar/npc/head/%d.png")              \
    X(getRoleWholeByNo, uint16_t, "avatar/npc/head/%d.png")                  \
    X(getRoleFightNameByGender, uint16_t, "avatar/fight/%d.png")             \
    X(getRoleFightNameByNo, uint16_t, "avatar/fight/%d.png")                 \
    X(getNpcHalfByNo, uint16_t, "avatar/npc/half/%d.png")                    \
    X(getNpcHalfByGender, uint16_t, "avatar/npc/half/%d.png")                \
    X(getNpcWholeNameByNo, uint16_t, "avatar/npc/whole/%d.png")              \
    X(getNpcWholeNameByGender, uint16_t, "avatar/npc/whole/%d.png")          \
    X(getItemIconNameByNo, uint16_t, "item/icon/%d.png")                     \
    X(getItemImageNameByNo, uint16_t, "item/big/%d.png")                     \
    X(getItemNameByNo, uint16_t, "item/pic/%d.png")                          \
    X(getPropIconNameByNo, uint16_t, "prop/icon/%d.png")                     \
    X(getSkillIconNameByNo, uint16_t, "skill/icon/%d.png")                   \
    X(getSkillNameByNo, uint16_t, "text/skillname/%d.png")                   \
    X(getTechIconNameByNo, uint16_t, "tech/circle/%d.png")                   \
    X(getTechBgNameByNo, uint16_t, "tech/bg/%d.png")                         \
    X(getBeautySIconNameByNo, uint16_t, "beauty/sicon/%d.png")               \
    X(getBeautyIconNameByNo, uint16_t, "beauty/icon/%d.png")                 \
    X(getBeautyImgByNo, uint16_t, "beauty/big/%d.png")                       \
    X(getBeautyCircleIconByNo, uint16_t, "beauty/circle/%d.png")             \
    X(getRewardIconByNo, uint16_t, "prop/reward/%d.png")                     \
    X(getPropTypeIconByNo, uint32_t, "prop/prop_type_icon/%d.png")           \
    X(getEliteNameIconByMapId, uint32_t, "elite/%d.png")                     \
    X(getAllianceBuildIconById, uint16_t, "alliance/center/%d.png")          \
    X(getAllianceLogById, uint8_t, "alliance/alliancelog/icon/%d.png")       \
    X(getCountryFlagIconByCountryId, uint16_t, "country/flag/%d.png")        \
    X(getResourceIconByLetter, std::string_view, "prop/resourceIcon/%s.png") \
    X(getOutputIconByName, std::string_view, "prop/outputIcon/%s.png")

/// The naming schemes from ids to pictures, the quality colours and the digits of number sprites.
class BaseDataUtils {
public:
#define YAV_PICTURE_NAME(name, type, pattern) static std::string name(type id);
    YAV_PICTURE_NAMES(YAV_PICTURE_NAME)
#undef YAV_PICTURE_NAME

    /// Direction 1 is "up", 0 "down"; any other gives "".
    static std::string getFightEffectIconByEffectNo(uint16_t effect, int direction);
    /// The icon of a resource letter ("m" silver, "g" gold ...), or "" for a letter without one.
    static std::string getIconNameByLetter(std::string_view letter);
    /// The colour of a quality, opaque.
    static engine::Color getRoleColor(int quality);
    /// A player's beauty id begins with the beauty's table id: divides by 10 until it is at most 100.
    static uint64_t getBeautyIdByPlayerBeautyId(uint64_t playerBeautyId);

    /// The frames of "number.plist" that show `value`, most significant digit first.
    static std::vector<std::string> numberFrames(uint32_t value);
    /// The frames that show `value` with `decimals` digits after the dot; a whole number has no dot. The digits
    /// are those of the decimal value as written, not of its nearest binary fraction: 2.3 shows 2.3.
    static std::vector<std::string> numberFrames(double value, int decimals);
    /// The frames that show `value` as a percentage: 0.29 shows 29 and the percent sign.
    static std::vector<std::string> percentageFrames(double value);

    /// Number sprites from the "number.plist" sheet: an empty sprite holding the frames side by side from its
    /// lower left corner, as wide as they are together and as high as the last digit.
    static engine::Ref<engine::Sprite> getNumSpriteByNum(uint32_t value);
    static engine::Ref<engine::Sprite> getNumSpriteByNum(double value, int decimals);
    static engine::Ref<engine::Sprite> getNumPencentageSpriteByNum(double value);
    static engine::Ref<engine::Sprite> numberSprite(const std::vector<std::string>& frames);
};
