/*
 * Fills in three small widgets: a soul tinted by its level, a monster's entry, and a weapon's
 * picture with its level text. The soul's colours lie in one table shared by all souls, which the
 * constructor fills. For a weapon, initWeaponInfo loads the picture's frames and sets the lasting
 * look, while makeWeaponInfo adds a short flash on top and takes its frame from the cache without
 * loading it, so the frames must be there first.
 */
#include "views/common/SoulNode.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "views/common/PropNode.h"

namespace {
constexpr int kLevelsPerColour = 5;
constexpr int kLastColour = 10;
/// Overlays of the item's level go on its picture at these levels.
constexpr int kOverlayLevels[] = {10, 20};
constexpr int kTopOverlay = 20;
}  // namespace

// Each new soul assigns the same shared table again, so a change made through color() lasts only
// until the next soul is constructed.
SoulNode::SoulNode() {
    color() = {
        {1, {255, 255, 255, 255}}, {2, {0, 255, 0, 255}},    {3, {0, 255, 255, 255}}, {4, {0, 0, 255, 255}},
        {5, {166, 166, 166, 255}}, {6, {128, 0, 128, 255}},  {7, {255, 127, 0, 255}}, {8, {255, 215, 0, 255}},
        {9, {255, 215, 0, 255}},   {10, {255, 215, 0, 255}},
    };
}

engine::Ref<SoulNode> SoulNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SoulNode>("SoulNode.ccbi", parent, add);
}

std::map<int, engine::Color>& SoulNode::color() {
    static std::map<int, engine::Color> colours;
    return colours;
}

// Five levels share a colour: 0 to 4 give entry 1, level 12 gives 12 / 5 + 1 = 3, and from 45 up
// the index is held at 10. White is the answer while the table has no such entry, as before the
// first soul is constructed.
engine::Color SoulNode::colorForLevel(uint8_t level) {
    const int index = std::min(level / kLevelsPerColour + 1, kLastColour);
    auto found = color().find(index);
    return found == color().end() ? engine::Color{255, 255, 255, 255} : found->second;
}

void SoulNode::parts(LayoutParts& parts) {
    parts.member("mSoulSprite", mSoulSprite);
    parts.timeline("run");
}

void SoulNode::setLevel(uint8_t level) {
    setColor(colorForLevel(level));
}

void SoulNode::setColor(engine::Color color) {
    if (mSoulSprite) mSoulSprite->setColor(color);
}

engine::Ref<NpcNode> NpcNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<NpcNode>("NpcNode.ccbi", parent, add);
}

void NpcNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mNpcNameLabelTTF", mNpcNameLabelTTF);
    parts.member("mNpcLevelLabelTTF", mNpcLevelLabelTTF);
    parts.member("mNpcDescLabelTTF", mNpcDescLabelTTF);
    parts.member("mNpcSprite", mNpcSprite);
    parts.member("mNpcTypeSprite", mNpcTypeSprite);
    parts.handler("onClick", &NpcNode::onClick);
    parts.mayHandle("onOnlyBgAction", &NpcNode::onOnlyBgAction);
}

namespace weapons {

// An item of level 1 counts as having no level of its own: strengthened by 3 it shows 3, while an
// item of level 10 shows 13.
int shownLevel(int itemLevel, int strengthenLevel) {
    return itemLevel == 1 ? strengthenLevel : strengthenLevel + itemLevel;
}

std::string infoText(const std::string& name, int itemLevel, int strengthenLevel) {
    const int level = shownLevel(itemLevel, strengthenLevel);
    // Level 0, such as a level 1 item not strengthened, shows the bare name.
    return level == 0 ? name : fmt::format("{}  Lv. {}", name, level);
}

int flashOverlay(int itemLevel) {
    return std::min(itemLevel, kTopOverlay);
}

}  // namespace weapons

void WeaponNode::parts(LayoutParts& parts) {
    parts.member("mItemSprite", mItemSprite);
    parts.member("mWeaponInfoLabelTTF", mWeaponInfoLabelTTF);
}

void WeaponNode::initWeaponInfo(uint16_t itemId, int strengthenLevel) {
    const auto& row = tables::BaseItem::sharedBaseItem().getBaseItemById(itemId);
    const int picture = row.value4;
    // The sheet must be loaded before the overlays below are created, since they are looked up by
    // frame name.
    engine::spriteFrameCache().addSpriteFramesWithFile(fmt::format("item/big/{}.plist", picture));
    if (mItemSprite) {
        props::showPicture(mItemSprite, fmt::format("{}/1.png", picture));
        // Clears the overlays of the weapon shown before, and a flash still running, so that a
        // reused node does not pile them up.
        mItemSprite->removeAllChildren();
        for (int threshold : kOverlayLevels) {
            // The thresholds rise, so the first one not reached ends the loop: level 9 gets no
            // overlay, level 10 one, level 25 both.
            if (row.itemLevel < threshold) break;
            auto overlay = engine::Sprite::createWithSpriteFrameName(fmt::format("{}/{}.png", picture, threshold));
            overlay->setPosition(mItemSprite->contentSize().width / 2, mItemSprite->contentSize().height / 2);
            mItemSprite->addChild(overlay);
        }
    }
    if (mWeaponInfoLabelTTF)
        mWeaponInfoLabelTTF->setString(weapons::infoText(row.itemName, row.itemLevel, strengthenLevel));
}

void WeaponNode::makeWeaponInfo(uint16_t itemId) {
    if (!mItemSprite) return;
    const auto& row = tables::BaseItem::sharedBaseItem().getBaseItemById(itemId);
    auto overlay = engine::Sprite::createWithSpriteFrameName(
        fmt::format("{}/{}.png", row.value4, weapons::flashOverlay(row.itemLevel)));
    overlay->setPosition(mItemSprite->contentSize().width / 2, mItemSprite->contentSize().height / 2);
    overlay->setScale(3);
    // The tag is what remove() finds the flash by; the lasting overlays carry no such tag and
    // stay.
    mItemSprite->addChild(overlay, 0, kFlashTag);
    // The flash starts at three times its size, shrinks to normal within a second, and is then
    // taken off.
    overlay->runAction(engine::sequence({engine::scaleTo(1.0f, 1), engine::call([this] { remove(); })}));
}

void WeaponNode::remove() {
    if (mItemSprite) mItemSprite->removeChildByTag(kFlashTag);
}
