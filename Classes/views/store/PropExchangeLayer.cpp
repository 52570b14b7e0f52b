/*
 * Lets the player swap a held stack for a prop that is lacking. initData fills the slots with the
 * held first materials of the target's recipes and notes in mRecipes which recipe each stack
 * stands for. A click on a slot arrives as an event in onClick, which looks the stack up in that
 * map, keeps the recipe in mExchangeId and turns the dialog to the chosen part with the cost. From
 * there exchange sends the kept id, and the server's answer closes the dialog. initData has to run
 * before a click can lead anywhere, since it fills the slots and the map together.
 */
#include "views/store/PropExchangeLayer.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Missions.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"
#include "views/store/StoreRules.h"

namespace {

constexpr char kSilverIcon[] = "icon/silver_icon.png";
constexpr char kGoldIcon[] = "icon/money_icon.png";

}  // namespace

engine::Ref<PropExchangeLayer> PropExchangeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PropExchangeLayer>("PropExchangeLayer.ccbi", parent, add);
}

void PropExchangeLayer::parts(LayoutParts& parts) {
    parts.member("mGetSprite", mGetSprite);
    parts.member("mGetLabelTTF", mGetLabelTTF);
    parts.member("mUseSprite", mUseSprite);
    parts.member("mUseLabelTTF", mUseLabelTTF);
    parts.member("mNeedSprite", mNeedSprite);
    parts.member("mNeedLabelTTF", mNeedLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mGetMenuItem", mGetMenuItem);
    parts.member("mUseMenuItem", mUseMenuItem);
    parts.member("mSelectNode", mSelectNode);
    parts.handler("exchange", &PropExchangeLayer::exchange);
    parts.handler("retuen", &PropExchangeLayer::retuen);
    parts.handler("selectUseProp", &PropExchangeLayer::selectUseProp);
}

PropNode* PropExchangeLayer::slot(int tag) const {
    return mSelectNode ? mSelectNode->childByTag<PropNode>(tag) : nullptr;
}

// The detail part and the chosen part inside it both carry tag 1; they don't clash because each is
// looked up among the children of a different parent.
engine::Node* PropExchangeLayer::chosenPart() const {
    engine::Node* detail = childByTag(kDetailTag);
    return detail ? detail->childByTag(kChosenTag) : nullptr;
}

void PropExchangeLayer::onEnter() {
    // The menu rests at 10 off the stage, whatever it had before.
    stage().modal(kTouchPriority, {});
    if (mMenu) mMenu->setTouchPriority(kTouchPriority);
    stage().onLeave([this] {
        if (mMenu) mMenu->setTouchPriority(10);
    });
    for (int tag = 1; tag <= kSlots; ++tag) {
        PropNode* node = slot(tag);
        engine::ControlButton* button = node ? node->getButton() : nullptr;
        if (!button) continue;
        button->setTouchPriority(kTouchPriority);
        // Held weakly, because the slot's button may be gone by the time the layer leaves; the
        // callback then does nothing.
        stage().onLeave([button = engine::Weak<engine::ControlButton>(button)] {
            if (button) button->setTouchPriority(9);
        });
    }
    stage().observe(kPropOnClick, &PropExchangeLayer::onClick, this);
    stage().observe(&PropExchangeLayer::onBack265, this);
}

void PropExchangeLayer::initData(uint16_t targetPropId) {
    // Kept alive to the end: the steps after a removal still run on the detached dialog.
    engine::Ref<PropExchangeLayer> self(this);
    mTargetId = targetPropId;
    mRecipes.clear();
    std::set<uint16_t> exchanges;
    tables::BasePropExchange& table = tables::BasePropExchange::sharedBasePropExchange();
    if (!table.getBasePropExchangeRowByPropId(exchanges, targetPropId)) removeFromParent();
    const tables::baseProp& target = tables::BaseProp::sharedBaseProp().getBasePropById(targetPropId);
    props::showPicture(mGetSprite, BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(target.iconNo)));
    if (mGetLabelTTF) mGetLabelTTF->setString(target.name);
    Player& player = *Player::sharedPlayer();
    int next = 1;
    // The set yields recipe ids in ascending order, and a recipe whose material is not held is
    // passed over without using up a slot. With recipes 4, 7 and 9 and the material of 7 missing,
    // 4 goes to slot 1 and 9 to slot 2; next ends at 3, so slots 3 to 9 are emptied below.
    for (const uint16_t id : exchanges) {
        if (next > kSlots) break;
        const store::Material material = store::firstMaterial(table.getBasePropExchangeById(id).exchange);
        const uint64_t key = player.appendFuckIdBeforePlayerId(material.propId);
        const auto held = player.getPlayerPropMap().find(key);
        if (held == player.getPlayerPropMap().end()) continue;
        if (PropNode* node = slot(next)) node->initData(held->second);
        // onClick finds the recipe again through the playerPropId of the stack shown in the slot,
        // so that id and this map key must be the same value.
        mRecipes[key] = id;
        ++next;
    }
    // No slot was filled, which also covers a target without recipes: there is nothing to offer,
    // so the dialog goes.
    if (next == 1) {
        removeFromParent();
        return;
    }
    for (int tag = next; tag <= kSlots; ++tag) {
        if (PropNode* node = slot(tag)) node->initEmpty();
    }
    if (engine::Node* chosen = chosenPart()) chosen->setVisible(false);
    if (mGetSprite) mGetSprite->runAction(engine::forever(engine::blink(1.0f, 2)));
}

void PropExchangeLayer::onClick(const PropClick& click) {
    engine::Node* icon = click.icon.get();
    auto* node = dynamic_cast<PropNode*>(icon);
    // Only direct children of mSelectNode tagged 1 to kSlots count, so a click on a prop icon
    // shown elsewhere is ignored, as is a null icon, for which the cast gives null.
    if (!node || !mSelectNode || node->parent() != mSelectNode.get() || node->tag() < 1 || node->tag() > kSlots) return;
    const auto recipe = mRecipes.find(node->getPlayerProp().playerPropId);
    // An empty slot holds no stack: nothing to choose.
    if (recipe == mRecipes.end()) return;
    const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(node->getPlayerProp().propId);
    props::showPicture(mUseSprite, BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(prop.iconNo)));
    if (mUseLabelTTF) mUseLabelTTF->setString(prop.name);
    mExchangeId = recipe->second;
    const Json::Value& row =
        tables::BasePropExchange::sharedBasePropExchange().getBasePropExchangeById(mExchangeId).exchange;
    if (row.isObject()) {
        // The recipe row mixes materials and cost in one object: member "m" is a price in silver
        // and "g" one in gold, and the other members are skipped here.
        for (auto member = row.begin(); member != row.end(); ++member) {
            const std::string name = member.name();
            if (name != "m" && name != "g") continue;
            props::showPicture(mNeedSprite, name == "m" ? kSilverIcon : kGoldIcon);
            if (mNeedLabelTTF) mNeedLabelTTF->setString(std::to_string(member->asInt64()));
        }
    }
    if (engine::Node* detail = childByTag(kDetailTag)) detail->setVisible(true);
    if (engine::Node* chosen = chosenPart()) chosen->setVisible(true);
    if (engine::Node* choice = childByTag(kChoiceTag)) choice->setVisible(false);
}

void PropExchangeLayer::selectUseProp(engine::Node* sender) {
    if (sender != mUseMenuItem.get()) return;
    // Goes back from the chosen part to the choice. The detail part itself stays visible, and
    // mExchangeId keeps the earlier recipe until another stack is clicked.
    if (engine::Node* chosen = chosenPart()) chosen->setVisible(false);
    if (engine::Node* choice = childByTag(kChoiceTag)) choice->setVisible(true);
}

void PropExchangeLayer::exchange(engine::Node*) {
    // Only the recipe id is sent. The dialog stays up after the request and is closed by onBack265
    // when the answer comes.
    CCmd265 request;
    request.propExchangeId = mExchangeId;
    request.execute();
}

void PropExchangeLayer::retuen(engine::Node*) {
    removeFromParent();
}

void PropExchangeLayer::onBack265(const SCmd265&) {
    removeFromParent();
}
