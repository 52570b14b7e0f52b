/*
 * Shows the props that give one buff type and uses one of them on a tap. The opener puts a
 * PropSelectNode into a panel, or takes the one already there, and its initData hands each
 * configured prop id to the entry with the matching tag. An entry reads the prop's table row and
 * the player's stack, and keeps the id that select later sends. Counts are read at that moment, so
 * they are as fresh as the last initData.
 */
#include "views/propselect/PropSelect.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace propselect {

// The grade is the index itself: 2 gives green, 5 gives orange, and 6 is the first value past the
// table.
engine::Color nameColour(uint8_t grade) {
    static constexpr std::array<engine::Color, 6> kColours = {
        {{0, 0, 0}, {255, 255, 255}, {0, 255, 0}, {0, 0, 255}, {128, 0, 128}, {255, 127, 0}}};
    return grade < kColours.size() ? kColours[grade] : engine::kWhite;
}

// Integer division drops the remainder: 5400 seconds give 1 and 3599 give 0.
uint32_t hours(uint32_t seconds) {
    return seconds / 3600;
}

}  // namespace propselect

// ---- an entry ----

engine::Ref<PropSelectItemNode> PropSelectItemNode::createSelf(engine::Node* owner, bool add) {
    return loadScreen<PropSelectItemNode>("PropSelectItemNode.ccbi", owner, add);
}

void PropSelectItemNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mIconSprite", mIconSprite);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mEffectNameLabelTTF", mEffectNameLabelTTF);
    parts.member("mTimeLabelTTF", mTimeLabelTTF);
    parts.member("mNumLabelTTF", mNumLabelTTF);
    parts.member("mEffectValueLabelTTF", mEffectValueLabelTTF);
    parts.handler("select", &PropSelectItemNode::select);
}

void PropSelectItemNode::onEnter() {
    holdPriority(stage(), mButton.get(), kButtonPriority);
}

void PropSelectItemNode::initData(uint16_t propId) {
    Player& player = *Player::sharedPlayer();
    // The player's props are keyed by this 64-bit value built from the prop id, not by the id
    // alone. select builds the same value for its request, so the two must stay in step.
    const uint64_t key = player.appendFuckIdBeforePlayerId(propId);
    const tables::baseProp& row = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    const Json::Value& config = row.propConfig;
    tables::BaseBuff::sharedBaseBuff().getBaseBuffById(config.isObject() ? config["buff_id"].asUInt() : 0);
    const auto& stacks = player.getPlayerPropMap();
    const auto stack = stacks.find(key);
    // The whole count: a large stack is not cut short.
    const uint32_t count = stack == stacks.end() ? 0 : stack->second.propNum;
    if (mNameLabelTTF) {
        mNameLabelTTF->setColor(propselect::nameColour(row.quality));
        mNameLabelTTF->setString(row.name);
    }
    // JsonCpp allows a lookup by name only on an object or null, hence the isObject tests. A row
    // without a config object shows an empty effect name and 0 hours.
    if (mEffectNameLabelTTF) mEffectNameLabelTTF->setString(config.isObject() ? config["type_name"].asString() : "");
    if (mTimeLabelTTF)
        mTimeLabelTTF->setString(
            std::to_string(propselect::hours(config.isObject() ? config["effect_time"].asUInt() : 0)));
    if (mIconSprite) showPicture(*mIconSprite, BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(row.iconNo)));
    if (mNumLabelTTF) mNumLabelTTF->setString(std::to_string(count));
    mPropId = propId;
}

void PropSelectItemNode::select(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd262 request;
    request.playerPropId = Player::sharedPlayer()->appendFuckIdBeforePlayerId(mPropId);
    request.propNum = 1;
    request.execute();
    // The panel is two levels up: the entry's parent is the chooser, and the chooser's parent is
    // the panel. It is hidden at once, without waiting for an answer, and not removed, so the
    // opener can find the chooser again by its tag.
    if (engine::Node* chooser = parent())
        if (engine::Node* panel = chooser->parent()) panel->setVisible(false);
}

// ---- the chooser ----

engine::Ref<PropSelectNode> PropSelectNode::createSelf(engine::Node* owner, bool add) {
    return loadScreen<PropSelectNode>("PropSelectNode.ccbi", owner, add);
}

void PropSelectNode::parts(LayoutParts& parts) {
    parts.member("mDescLabelTTF", mDescLabelTTF);
}

// Entry tags start at 1 and follow the configured order: a list of two ids fills entries 1 and 2.
// The index moves on even where no entry has that tag, so ids beyond the layout's entries are
// passed over.
void PropSelectNode::initData(uint16_t buffType) {
    const Json::Value& map = GameConfig::sharedGameConfig().getBufferPropMap();
    const std::string key = std::to_string(buffType);
    if (!map.isObject() || !map.isMember(key) || !map[key].isArray()) return;
    int index = 1;
    for (const Json::Value& propId : map[key]) {
        if (auto* item = entry(index)) {
            item->initData(static_cast<uint16_t>(propId.asUInt()));
            item->setVisible(true);
        }
        ++index;
    }
}

void registerPropSelect(ScreenRegistry& registry) {
    registry.layout<PropSelectItemNode>("PropSelectItemNode",
                                        {.sample = [](PropSelectItemNode& item) { item.initData(4003); }});
    registry.layout<PropSelectNode>("PropSelectNode", {.sample = [](PropSelectNode& chooser) {
                                        chooser.initData(1);
                                        chooser.setPosition(60, 330);  // as beside the home screen's buffs
                                    }});
    // The home screen's buff panel and the kitchen open it in a panel of theirs, for one buff type.
    registry.opener("propSelect", [](const OpenArgs& args) {
        engine::Node* panel = args.parent ? args.parent : engine::director().runningScene();
        if (!panel) return;
        // Looking for the tag first keeps one chooser per panel; a later opening fills the same
        // one for the new buff type.
        auto* chooser = panel->childByTag<PropSelectNode>(PropSelectNode::kTag);
        if (!chooser) {
            auto made = PropSelectNode::createSelf(nullptr, false);
            if (!made) return;
            // The panel has to hold the chooser before `made` goes out of scope, because `chooser`
            // is a plain pointer that keeps nothing alive.
            panel->addChild(made, 0, PropSelectNode::kTag);
            chooser = made;
        }
        chooser->initData(static_cast<uint16_t>(args.id));
        // The host comes to the front of its neighbours, so that the chooser opens over them.
        if (engine::Node* host = panel->parent(); host && host->parent()) {
            // A host at 2 beside a sibling at 5 moves to 6. With equal orders it moves up only if
            // it is not the last child. A host that is already highest and last is left alone, so
            // its order does not climb with each opening.
            int front = host->zOrder();
            for (const auto& sibling : host->parent()->children()) front = std::max(front, sibling->zOrder());
            if (front > host->zOrder() || host->parent()->children().back() != host) host->setZOrder(front + 1);
        }
    });
}
