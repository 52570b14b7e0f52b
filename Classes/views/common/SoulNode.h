// The small shared cards and pictures: an orb tinted by a level, an NPC card and an equipment item's large picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/components/Screen.h"

/// A coloured orb whose tint follows a level: one colour for every five levels.
class SoulNode : public Screen<engine::Node> {
public:
    SoulNode();
    static engine::Ref<SoulNode> createSelf(engine::Node* parent, bool add);

    /// The colours by index, 1 to 10, shared by every orb.
    static std::map<int, engine::Color>& color();
    /// The colour of a level: index level / 5 + 1; levels past the table show its last colour.
    static engine::Color colorForLevel(uint8_t level);

    void setLevel(uint8_t level);
    /// Tints the orb.
    void setColor(engine::Color color) override;
    engine::Sprite* getSoulSprite() const { return mSoulSprite; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Sprite> mSoulSprite;
};

/// A person's card, which only layouts make: picture, type, name, level and description.
class NpcNode : public Screen<engine::Node> {
public:
    static engine::Ref<NpcNode> createSelf(engine::Node* parent, bool add);

    engine::Sprite* getNpcSprite() const { return mNpcSprite; }
    void setNpcSprite(engine::Ref<engine::Sprite> sprite) { mNpcSprite = std::move(sprite); }
    engine::Sprite* getNpcTypeSprite() const { return mNpcTypeSprite; }
    void setNpcTypeSprite(engine::Ref<engine::Sprite> sprite) { mNpcTypeSprite = std::move(sprite); }
    engine::Label* getNpcNameLabelTTF() const { return mNpcNameLabelTTF; }
    void setNpcNameLabelTTF(engine::Ref<engine::Label> label) { mNpcNameLabelTTF = std::move(label); }
    engine::Label* getNpcLevelLabelTTF() const { return mNpcLevelLabelTTF; }
    void setNpcLevelLabelTTF(engine::Ref<engine::Label> label) { mNpcLevelLabelTTF = std::move(label); }
    engine::Label* getNpcDescLabelTTF() const { return mNpcDescLabelTTF; }
    void setNpcDescLabelTTF(engine::Ref<engine::Label> label) { mNpcDescLabelTTF = std::move(label); }

    /// The card shows and asks nothing: a tap on it does nothing.
    void onClick(engine::Node*) {}
    /// A card's timeline may call this at its background step; it does nothing.
    void onOnlyBgAction(engine::Node*) {}

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mNpcNameLabelTTF;
    engine::Ref<engine::Label> mNpcLevelLabelTTF;
    engine::Ref<engine::Label> mNpcDescLabelTTF;
    engine::Ref<engine::Sprite> mNpcSprite;
    engine::Ref<engine::Sprite> mNpcTypeSprite;
};

namespace weapons {
/// The level that an item shows: its strengthen level, plus the item's own level unless that is 1.
int shownLevel(int itemLevel, int strengthenLevel);
/// "name" at level 0, else "name  Lv. n".
std::string infoText(const std::string& name, int itemLevel, int strengthenLevel);
/// The level overlay that flashes when an item is made: its own level's, or the 20 one past level 20.
int flashOverlay(int itemLevel);
}  // namespace weapons

/// An equipment item's large picture with the overlays of its level, and its name with the level it shows.
class WeaponNode : public Screen<engine::Node> {
public:
    /// The tag of the flashing overlay.
    static constexpr int kFlashTag = 666;

    /// Shows item `itemId` strengthened to `strengthenLevel` (the player's copy of it).
    void initWeaponInfo(uint16_t itemId, int strengthenLevel);
    /// A one-second flash of the level overlay over the picture.
    void makeWeaponInfo(uint16_t itemId);
    /// Takes the flashing overlay away.
    void remove();

    engine::Sprite* getItemSprite() const { return mItemSprite; }
    void setItemSprite(engine::Ref<engine::Sprite> sprite) { mItemSprite = std::move(sprite); }
    engine::Label* getWeaponInfoLabelTTF() const { return mWeaponInfoLabelTTF; }
    void setWeaponInfoLabelTTF(engine::Ref<engine::Label> label) { mWeaponInfoLabelTTF = std::move(label); }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Sprite> mItemSprite;
    engine::Ref<engine::Label> mWeaponInfoLabelTTF;
};
