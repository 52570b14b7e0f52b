/*
 * Shows the signed-in player's role screen, filled from the shared Player model and the base
 * tables. On entry initLayer does the whole fill: it empties the slots, places the owned items,
 * then sets the skill, beauty and tech entries. When new equipment is waiting, setFakeData first
 * shows the earlier state while an icon flies to its slot, and remove then puts the new state in
 * place. Replies 140 and 145 refresh only the beauty entry. The static ShouldOut asks for the
 * beauty circle across a scene push, and leaving the screen clears it along with the new items.
 */
#include "views/role/RoleLayer.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Account.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/SoulNode.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/MenuNode.h"
#include "views/role/RoleRules.h"

namespace {

constexpr engine::Color kRed{255, 113, 69};
constexpr engine::Color kGreen{0, 255, 0};
// In the equipment panel's coordinates, since the flying icon is added to that panel.
constexpr engine::Vec2 kFlyFrom{160, 320};
// Shared by the icon's flight and the layer's delay before remove, so the slots and totals change
// just as the icon lands.
constexpr float kFlyTime = 1.0f;
constexpr char kFilledFrame[] = "icon/frame_icon_h.png";
constexpr char kEmptySkillIcon[] = "skill/icon/1.png";
/// The member names of the nine attribute labels, in the order of the power.
constexpr std::array<const char*, 9> kAttributeMembers = {"hp",  "attack", "defence", "crit",   "uncrit",
                                                          "hit", "unhit",  "block",   "unblock"};

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

int32_t power(const std::array<uint32_t, 9>& v) {
    return FormulaUtils::getPower(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

/// The base item's nine attribute columns, in the order of the power.
std::array<int32_t, 9> itemColumns(const tables::baseItem& row) {
    // The columns are not a single run: value22 is left out, so index 3, crit, comes from value23.
    return {row.value19, row.value20, row.value21, row.value23, row.value24,
            row.value25, row.value26, row.value27, row.value28};
}

// A null item, or one that is not an image item, is passed over, because dynamic_cast gives null
// for both. Callers can therefore hand in the result of childByTag unchecked.
void setNormalPicture(engine::MenuItem* item, const std::string& picture) {
    if (auto* image = dynamic_cast<engine::MenuItemImage*>(item)) image->setNormalSpriteFrame(picture);
}

void showLabel(engine::Label* label, bool shown) {
    if (label) label->setVisible(shown);
}

// Gives null for an item the player doesn't hold. The pointer leads into the player's item map, so
// it must not be kept across a change of that map.
const playerItem* ownedItem(uint32_t playerItemId) {
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(playerItemId);
    return found == items.end() ? nullptr : &found->second;
}

}  // namespace

// Static because whoever raises it does so before this screen's layer exists.
bool RoleLayer::ShouldOut = false;

// ---- ItemCell ----

engine::Ref<ItemCell> ItemCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ItemCell>("ItemCell.ccbi", parent, add);
}

void ItemCell::parts(LayoutParts& parts) {
    parts.member("mItemLevel", mItemLevel);
    parts.member("mItemMenu", mItemMenu);
    parts.member("mMenuItemImage", mMenuItemImage);
    parts.member("mItemSprite", mItemSprite);
    parts.member("mItemFrameSprite", mItemFrameSprite);
    parts.handler("onItemMenu", &ItemCell::onItemMenu);
}

// An id of 0 means an empty look: no decoration, no level, and the picture numbered by the slot's
// position, with iconNo ignored. Any other id shows the filled frame and the picture numbered by
// iconNo. initLayer uses the empty form to reset slots, and setFakeData uses it to hold a new item
// back until its icon lands.
void ItemCell::initData(uint32_t playerItemId, uint8_t position, uint16_t iconNo) {
    if (mMenuItemImage) mMenuItemImage->setTag(position);
    engine::Node* decoration = childByTag(kDecorationTag);
    if (playerItemId == 0) {
        if (decoration) decoration->setVisible(false);
        if (mItemLevel) mItemLevel->setVisible(false);
        if (mItemSprite) showPicture(*mItemSprite, BaseDataUtils::getItemIconNameByNo(position));
    } else {
        if (mItemFrameSprite) showPicture(*mItemFrameSprite, kFilledFrame);
        if (decoration) decoration->setVisible(true);
        if (mItemLevel) {
            // Stays 0 when the id isn't in the item map, so the label still shows a number.
            int level = 0;
            if (const playerItem* item = ownedItem(playerItemId)) {
                const auto& row = tables::BaseItem::sharedBaseItem().getBaseItemById(item->itemId);
                level = weapons::shownLevel(row.itemLevel, item->strengthenLevel);
            }
            mItemLevel->setString(std::to_string(level));
            mItemLevel->setVisible(true);
        }
        if (mItemSprite) showPicture(*mItemSprite, BaseDataUtils::getItemIconNameByNo(iconNo));
    }
    // Stored for an empty slot as well, so a cell that is emptied doesn't keep its former item's
    // id.
    setUserValue(playerItemId);
}

void ItemCell::onItemMenu(engine::Node*) {
    buttonSound();
    if (playerItemId() == 0) return;
    // The opener is given no id, so the selection has to be in place before the detail opens.
    player().setEquipmentSelected(playerItemId());
    screens().open("itemDetail");
}

// ---- RoleLayer ----

engine::Ref<RoleLayer> RoleLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RoleLayer>("RoleLayer.ccbi", parent, add);
}

void RoleLayer::parts(LayoutParts& parts) {
    // Binds by index, which makes the order of kAttributeMembers the order of the labels.
    for (size_t i = 0; i < kAttributeMembers.size(); ++i) parts.member(kAttributeMembers[i], mAttributes[i]);
    parts.member("powerLabelTTF", mPowerLabel);
    parts.member("roleName", mRoleName);
    parts.member("roleLevel", mRoleLevel);
    parts.member("person", mPerson);
    parts.member("power", mPower);
    parts.member("skillMenu", mSkillMenu);
    parts.member("mSkillName", mSkillName);
    parts.member("mSkillLevel", mSkillLevel);
    parts.member("mBeautyName", mBeautyName);
    parts.member("mBeautyLevel", mBeautyLevel);
    parts.member("mTechName", mTechName);
    parts.member("mTechLevel", mTechLevel);
    parts.member("mBottomMenu", mBottomMenu);
    parts.member("mBeautyNode", mBeautyNode);
    parts.handler("onReturnMenu", &RoleLayer::onReturnMenu);
    parts.handler("onSkillMenu", &RoleLayer::onSkillMenu);
    parts.handler("onBeautyMenu", &RoleLayer::onBeautyMenu);
    parts.timeline("in");
    parts.timeline("out");
}

// Slots are found by tag under the equipment panel, the tag being the position. The result is null
// when the panel or the cell is absent, for example for an item part that has no slot here.
ItemCell* RoleLayer::slot(int position) const {
    engine::Node* panel = childByTag(kEquipmentTag);
    return panel ? panel->childByTag<ItemCell>(position) : nullptr;
}

void RoleLayer::onEnter() {
    // Observed before the requests below go out, so that neither reply can come without a
    // listener.
    stage().observe(&RoleLayer::onBack140, this);
    stage().observe(&RoleLayer::onBack145, this);
    stage().onLeave([] {
        // Emptying the list makes the flight a one-time show: the next entry finds nothing new and
        // goes straight to the real totals.
        player().setPlayerNewItem({});
        ShouldOut = false;
    });
    // Asks only while the list is empty. A player with no beauties therefore asks again on each
    // entry.
    if (player().getPlayerBeautyMap().empty()) CCmd140{}.execute();
    if (player().getPlayerBeautyFight().empty()) CCmd145{}.execute();
    // Doesn't wait for the replies: it fills from what the player holds now, and the beauty entry
    // is refreshed when they come.
    initLayer();
}

void RoleLayer::onEnterFinished() {
    // Acts as a tap on the beauty entry, so one fighting beauty opens her mood directly and two or
    // more open the circle. If the entry is missing, onSkillMenu gets null and returns.
    if (ShouldOut && mSkillMenu) onSkillMenu(mSkillMenu->childByTag(kBeautyEntry));
}

// Adds a guide only when the player's current function is the skill or the tech one.
void RoleLayer::onLayoutLoaded() {
    const uint16_t function = player().getFuncId();
    if (function == kSkillFunction) addGuide(kSkillEntry, "clickhereenterskill");
    if (function == kTechFunction) addGuide(kTechEntry, "clickhereentertech");
}

void RoleLayer::addGuide(int entry, std::string_view text) {
    engine::Node* item = mSkillMenu ? mSkillMenu->childByTag(entry) : nullptr;
    if (!item) return;
    engine::Ref<GuilderNode> guide = GuilderNode::createSelf(nullptr, false);
    if (!guide) return;
    // Added before the positions are worked out, because the guide's own conversion below depends
    // on its place in the node tree. The tag is how onSkillMenu finds it again.
    addChild(guide, kGuideZOrder, kGuideTag);
    // The item's position is in its parent menu's space. It goes through world space into this
    // layer's, and from there through world space again into the guide's.
    const engine::Vec2 place = convertToNodeSpace(item->parent()->convertToWorldSpace(item->position()));
    if (TipsNode* tips = guide->getMTipsNode()) {
        tips->setPosition(guide->convertToNodeSpace(convertToWorldSpace(place)));
        if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(_(text));
    }
    const engine::Rect box = item->worldBox();
    // Only the origin is converted. The size stays in world units, which match this layer's as
    // long as the layer isn't scaled.
    addChild(GuilderLayer::create(engine::Rect{convertToNodeSpace(box.origin), box.size}, GuilderLayer::kRectangle));
}

// Puts each owned item in the slot of its table row's part; if two share a part, the one met last
// stays. Slots with no item are left as they are, which is why initLayer empties them beforehand.
void RoleLayer::fillSlots() {
    auto& items = tables::BaseItem::sharedBaseItem();
    for (const auto& [id, item] : player().getPlayerItemMap()) {
        const auto& row = items.getBaseItemById(item.itemId);
        if (ItemCell* cell = slot(row.itemPart)) cell->initData(id, row.itemPart, row.value4);
    }
}

void RoleLayer::initLayer() {
    // Positions start at 1, as the slots' tags do.
    for (int position = 1; position <= kSlots; ++position)
        if (ItemCell* cell = slot(position)) cell->initData(0, static_cast<uint8_t>(position), 0);

    const playerRole& role = player().getPlayerRole();
    if (mRoleName) mRoleName->setString(role.roleName);
    if (mRoleLevel) mRoleLevel->setString(std::to_string(role.roleLevel));
    const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(role.npcId);
    if (mPerson) {
        showPicture(*mPerson, BaseDataUtils::getNpcWholeNameByGender(npc.gender));
        // The anchor is the middle of the bottom edge, so figures of different heights stand on
        // the same spot.
        mPerson->setAnchor({0.5, 0});
    }
    // Has to come before setFakeData at the end, which empties the slots of the new items again.
    fillSlots();

    // The skills.
    if (auto* entry = mSkillMenu ? mSkillMenu->childByTag<engine::MenuItem>(kSkillEntry) : nullptr)
        entry->setEnabled(player().isFuncOpened(kSkillFunction));
    const auto& uses = player().getPlayerSkillUse();
    if (uses.empty()) {
        if (mSkillMenu) setNormalPicture(mSkillMenu->childByTag<engine::MenuItem>(kSkillEntry), kEmptySkillIcon);
        showLabel(mSkillName, false);
        showLabel(mSkillLevel, false);
    } else {
        showLabel(mSkillName, true);
        showLabel(mSkillLevel, true);
        auto& skills = tables::BaseSkill::sharedBaseSkill();
        // Each skill's picture goes on the menu item tagged with its positionId, but there is one
        // name label for all, so the name of the last skill found is the one that stays.
        for (const playerSkillUse& use : uses) {
            const auto found = player().getPlayerSkillMap().find(use.playerSkillId);
            // A skill in use that the skill list doesn't hold yet shows nothing.
            if (found == player().getPlayerSkillMap().end()) continue;
            const auto& row = skills.getBaseSkillById(found->second.skillId);
            if (mSkillMenu)
                setNormalPicture(mSkillMenu->childByTag<engine::MenuItem>(use.positionId),
                                 BaseDataUtils::getSkillIconNameByNo(row.iconNo));
            if (mSkillName) mSkillName->setString(row.name);
        }
        // The total counts the skills of the figure's profession, not the whole skill table.
        const size_t ofProfession = skills.getSkillProfessionMapById(npc.professionId).size();
        if (mSkillLevel)
            mSkillLevel->setString(
                fmt::format("({}/{})", role::learnedSkills(player().getPlayerSkillMap()), ofProfession));
    }

    // The fighting beauties.
    auto* beautyEntry = mSkillMenu ? mSkillMenu->childByTag<engine::MenuItem>(kBeautyEntry) : nullptr;
    const auto& fighting = player().getPlayerBeautyFight();
    const auto& beauties = player().getPlayerBeautyMap();
    // The empty check comes first because front() on an empty list is undefined. Both failures, no
    // fighter and an unknown one, end up as end() and share one branch.
    const auto first = fighting.empty() ? beauties.end() : beauties.find(fighting.front());
    if (first == beauties.end()) {
        // None fights, or the one that does isn't in the beauty list yet: the entry waits for the lists.
        if (beautyEntry) beautyEntry->setEnabled(false);
        showLabel(mBeautyName, false);
        showLabel(mBeautyLevel, false);
    } else {
        if (beautyEntry) beautyEntry->setEnabled(true);
        auto& table = tables::BaseBeauty::sharedBaseBeauty();
        const auto& row = table.getBaseBeautyById(first->second.beautyId);
        setNormalPicture(beautyEntry, BaseDataUtils::getBeautyCircleIconByNo(row.imageNo));
        if (mBeautyName) {
            mBeautyName->setString(row.beautyName);
            mBeautyName->setVisible(true);
        }
        if (mBeautyLevel) {
            // Owned beauties against all in the table: two owned out of twenty would read
            // "(2/20)".
            mBeautyLevel->setString(fmt::format("({}/{})", beauties.size(), table.getBaseBeauty().size()));
            mBeautyLevel->setVisible(true);
        }
    }

    // The tech.
    auto* techEntry = mSkillMenu ? mSkillMenu->childByTag<engine::MenuItem>(kTechEntry) : nullptr;
    // A closed function disables the entry and hides both labels, so the table isn't asked about a
    // tech the player can't use yet.
    if (player().isFuncOpened(kTechFunction)) {
        if (techEntry) techEntry->setEnabled(true);
        const playerTech& tech = player().getPlayerTech();
        auto& table = tables::BaseTech::sharedBaseTech();
        const auto& row = table.getBaseTechById(static_cast<uint8_t>(tech.techId));
        setNormalPicture(techEntry, BaseDataUtils::getTechIconNameByNo(static_cast<uint16_t>(row.iconNo)));
        if (mTechName) mTechName->setString(row.name);
        if (mTechLevel)
            mTechLevel->setString(
                fmt::format("({}/{})", role::doneTechs(tech.techId, tech.techLevel), table.getBaseTech().size()));
        showLabel(mTechName, true);
        showLabel(mTechLevel, true);
    } else {
        if (techEntry) techEntry->setEnabled(false);
        showLabel(mTechName, false);
        showLabel(mTechLevel, false);
    }

    // Comes last, since setFakeData changes slots filled above and starts the animation.
    if (player().getPlayerNewItem().empty()) {
        setRealData();
    } else {
        setFakeData();
    }
}

void RoleLayer::showAttributes(const std::array<uint32_t, 9>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        if (mAttributes[i]) mAttributes[i]->setString(std::to_string(values[i]));
}

void RoleLayer::setRealData() {
    const auto values = role::powerValues(player().getPlayerAddition());
    showAttributes(values);
    // Worked out from the same nine values the labels show, so the power and the attributes agree.
    if (mPowerLabel) mPowerLabel->setString(std::to_string(power(values)));
}

// Shows the state before the new items and starts the flight of the first one. If hp was 5200, is
// now 5250 and the first item adds hp, the label reads 5200 until remove sets 5250. Its
// counterpart remove runs kFlyTime later and must undo what is held back here.
void RoleLayer::setFakeData() {
    auto& items = tables::BaseItem::sharedBaseItem();
    const auto& newItems = player().getPlayerNewItem();
    const playerItem* firstNew = nullptr;
    for (const uint32_t id : newItems) {
        const playerItem* item = ownedItem(id);
        // A new item that the item list doesn't hold is not shown.
        if (!item) continue;
        if (!firstNew) firstNew = item;
        const auto& row = items.getBaseItemById(item->itemId);
        // With id 0 the cell looks empty and its tap opens nothing, until fillSlots gives it the
        // real id.
        if (ItemCell* cell = slot(row.itemPart)) cell->initData(0, row.itemPart, row.value4);
    }
    const auto oldValues = role::powerValues(player().getOldPlayerAddition());
    const auto newValues = role::powerValues(player().getPlayerAddition());
    // None of the new ids is owned, so there is nothing to fly: the real totals are shown and
    // remove is not scheduled.
    if (!firstNew) return setRealData();

    const auto& firstRow = items.getBaseItemById(firstNew->itemId);
    const auto changed = role::changedBy(itemColumns(firstRow));
    for (size_t i = 0; i < changed.size(); ++i) {
        if (!mAttributes[i]) continue;
        // Only the first item's columns decide here: what it changes shows the old total, and the
        // rest already show the new one.
        const uint32_t shown = changed[i] ? oldValues[i] : newValues[i];
        mAttributes[i]->setString(std::to_string(shown));
    }
    if (mPowerLabel) {
        mPowerLabel->setString(std::to_string(power(oldValues)));
    }

    if (engine::Node* panel = childByTag(kEquipmentTag)) {
        auto icon = pictureSprite(BaseDataUtils::getItemIconNameByNo(firstRow.value1));
        // Anchored at its lower left corner, so that corner is what travels to the cell's
        // position.
        icon->setAnchor({0, 0});
        icon->setPosition(kFlyFrom);
        panel->addChild(icon);
        // Without a matching slot the target stays at the start: the icon stands still for a
        // second and goes.
        engine::Vec2 target = kFlyFrom;
        if (ItemCell* cell = slot(firstRow.itemPart)) target = cell->position();
        icon->runAction(engine::sequence({engine::moveTo(kFlyTime, target), engine::removeSelf()}));
    }
    // Runs on the layer and not on the icon, so the new state still arrives when there is no
    // equipment panel.
    runAction(engine::sequence({engine::delay(kFlyTime), engine::call([this] { remove(this); })}));
}

// Ends the show begun by setFakeData: the slots get their real items, then each changed attribute
// and the power get their new totals. Here all the new items count, not just the first.
void RoleLayer::remove(engine::Node*) {
    fillSlots();
    auto& items = tables::BaseItem::sharedBaseItem();
    const auto newValues = role::powerValues(player().getPlayerAddition());
    for (const uint32_t id : player().getPlayerNewItem()) {
        const playerItem* item = ownedItem(id);
        if (!item) continue;
        const auto changed = role::changedBy(itemColumns(items.getBaseItemById(item->itemId)));
        for (size_t i = 0; i < changed.size(); ++i) {
            DynamicLabelTTF* label = mAttributes[i];
            if (!changed[i] || !label) continue;
            label->setDynamicValue(static_cast<int>(newValues[i]));
            // The label grows to 1.2 in one second, turns red, shrinks back in another and turns
            // green, which it stays. The action runs on the label it captures.
            label->runAction(
                engine::sequence({engine::scaleTo(1.0f, 1.2f), engine::call([label] { setred(label); }),
                                  engine::scaleTo(1.0f, 1.0f), engine::call([label] { setgreen(label); })}));
        }
    }
    if (mPowerLabel) {
        mPowerLabel->setString(std::to_string(power(newValues)));
        mPowerLabel->runAction(engine::sequence({engine::scaleTo(0.5f, 1.2f), engine::scaleTo(0.5f, 1.0f)}));
    }
}

void RoleLayer::setred(engine::Node* node) {
    if (node) node->setColor(kRed);
}

void RoleLayer::setgreen(engine::Node* node) {
    if (node) node->setColor(kGreen);
}

// Refreshes the beauty entry's picture and enables it once both lists are there. It doesn't go
// through initLayer, which would start the flight again while new items are waiting.
void RoleLayer::initBeauty() {
    const auto& fighting = player().getPlayerBeautyFight();
    const auto& beauties = player().getPlayerBeautyMap();
    const auto first = fighting.empty() ? beauties.end() : beauties.find(fighting.front());
    auto* entry = mSkillMenu ? mSkillMenu->childByTag<engine::MenuItem>(kBeautyEntry) : nullptr;
    if (first == beauties.end() || !entry) return;
    entry->setEnabled(true);
    const auto& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(first->second.beautyId);
    setNormalPicture(entry, BaseDataUtils::getBeautyCircleIconByNo(row.imageNo));
}

// Fills the circle of fighting beauties. Place p owns the children tagged p, p + 3 and p + 6, the
// menu item tagged p and the name label at kCircleNameTag + p - 1; place 2, for instance, has
// children 2, 5 and 8. Unused places are hidden, and the used ones are then spread to suit their
// number.
void RoleLayer::initBeautyNode() {
    if (!mBeautyNode) return;
    auto* menu = mBeautyNode->childByTag<engine::Menu>(kCircleMenuTag);
    const auto& fighting = player().getPlayerBeautyFight();
    const auto& beauties = player().getPlayerBeautyMap();
    auto& table = tables::BaseBeauty::sharedBaseBeauty();
    int place = 1;
    for (const uint64_t id : fighting) {
        if (place > role::kCirclePlaces) break;
        const auto found = beauties.find(id);
        // A beauty not in the list yet takes no place, so the filled places stay in a row from 1.
        if (found == beauties.end()) continue;
        const auto& row = table.getBaseBeautyById(found->second.beautyId);
        for (const int child : {place, place + 3, place + 6})
            if (engine::Node* node = mBeautyNode->childByTag(child)) node->setVisible(true);
        if (auto* item = menu ? menu->childByTag<engine::MenuItem>(place) : nullptr) {
            setNormalPicture(item, BaseDataUtils::getBeautyCircleIconByNo(row.imageNo));
            // onBeautyMenu reads the id back from here to know which beauty was tapped.
            item->setUserValue(static_cast<int64_t>(id));
            item->setVisible(true);
        }
        if (auto* name = mBeautyNode->childByTag<engine::Label>(place + kCircleNameTag - 1))
            name->setString(row.beautyName);
        ++place;
    }
    // Taken before the next loop moves place on: after two beauties place is 3, so shown is 2.
    const size_t shown = static_cast<size_t>(place - 1);
    for (; place <= role::kCirclePlaces; ++place) {
        for (const int child : {place, place + 3, place + 6})
            if (engine::Node* node = mBeautyNode->childByTag(child)) node->setVisible(false);
        if (engine::Node* item = menu ? menu->childByTag(place) : nullptr) item->setVisible(false);
    }
    const float width = mBeautyNode->contentSize().width;
    for (const int at : {1, 2}) {
        // A share of 0 means the place keeps its present position. Otherwise it is a fraction of
        // the node's width: 0.5 of 600 puts the place at x 300.
        const float share = role::circlePlaceShare(shown, at);
        if (share == 0) continue;
        for (const int child : {at, at + 3, at + 6})
            if (engine::Node* node = mBeautyNode->childByTag(child)) node->setPositionX(share * width);
        if (engine::Node* item = menu ? menu->childByTag(at) : nullptr) item->setPositionX(share * width);
    }
}

void RoleLayer::showBeautyMood(uint64_t playerBeautyId) {
    screens().open("beautyMood", {.id = static_cast<int64_t>(playerBeautyId), .parent = this});
}

void RoleLayer::onReturnMenu(engine::Node*) {
    buttonSound();
    screens().runScene(scene_id::kHome, true);
}

// Handles taps on the skill, tech and beauty entries, and is also called by onEnterFinished. A
// null sender returns before the sound is played.
void RoleLayer::onSkillMenu(engine::Node* sender) {
    if (!sender) return;
    buttonSound();
    switch (sender->tag()) {
        // Pushed over this screen, whose return pops back to it.
        case kSkillEntry:
            SceneManager::sharedSceneManager().pushScene(scene_id::kSkill, true);
            break;
        case kTechEntry:
            SceneManager::sharedSceneManager().pushScene(scene_id::kTech, true);
            break;
        case kBeautyEntry: {
            const auto& fighting = player().getPlayerBeautyFight();
            // A single fighter needs no choice, so her mood opens at once. With none, the tap does
            // nothing more.
            if (fighting.size() == 1) {
                showBeautyMood(fighting.front());
            } else if (fighting.size() >= 2 && mBeautyNode) {
                if (mBeautyNode->isVisible()) {
                    run("in");
                } else {
                    run("out");
                    // Filled anew at each opening, so a change in the fighting list since the last
                    // one is shown.
                    initBeautyNode();
                }
            }
            break;
        }
        default:
            break;
    }
    // After any entry's tap, a guide still on the layer moves on to its next tip, if the config
    // has one.
    if (auto* guide = childByTag<GuilderNode>(kGuideTag)) {
        const Json::Value& rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
        // The checks matter because looking up a key in a Json::Value that is neither an object
        // nor null fails. A missing row leaves tip null, and the guide stays as it was.
        const Json::Value tip = rows.isObject() && rows["136"].isObject() ? rows["136"]["2"] : Json::Value();
        if (TipsNode* tips = guide->getMTipsNode(); tips && tip.isObject()) {
            const auto size = engine::winSize();
            // x and y are shares of the window: an x of 0.25 on a width of 640 gives 160.
            tips->setPosition(tip["x"].asDouble() * size.width, tip["y"].asDouble() * size.height);
            if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(tip["content"].asString());
        }
    }
}

void RoleLayer::onBeautyMenu(engine::Node* sender) {
    if (!sender) return;
    showBeautyMood(static_cast<uint64_t>(sender->userValue()));
    // Hidden here, so the next tap on the beauty entry finds the circle closed and opens it again.
    if (mBeautyNode) mBeautyNode->setVisible(false);
}

// The two replies may come in either order, so both handlers test both lists, and the entry is
// filled once the later one is in.
void RoleLayer::onBack140(const SCmd140&) {
    if (!player().getPlayerBeautyFight().empty() && !player().getPlayerBeautyMap().empty()) initBeauty();
}

void RoleLayer::onBack145(const SCmd145&) {
    if (!player().getPlayerBeautyFight().empty() && !player().getPlayerBeautyMap().empty()) initBeauty();
}

// ---- RoleScene ----

engine::Ref<RoleScene> RoleScene::create() {
    return createScene<RoleScene>(kSceneId);
}

void RoleScene::onEnter() {
    // Made once: the scene is pushed and comes back after the screens it opens.
    if (!mLayer) mLayer = RoleLayer::createSelf(this, true);
    // Called after the layer is made, so the layer is already a child when the base scene enters.
    BaseScene::onEnter();
}
