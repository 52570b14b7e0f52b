/*
 * Shows the skill tree with the player's yueli, fills the attribute panel and the upgrade tips,
 * and plays the upgrade overlay. The skills live in the shared player: onEnter asks for them if
 * there are none, and showSkills adds the tree once they are there. An upgrade goes out through
 * upgrade(), its reply comes to onBack132, and when the overlay has run its time onSkillUp hands
 * the current skill to the tree. Two notifications lock and unlock touches meanwhile, and
 * unlocking also brings back the guide with its next tip.
 */
#include "views/skill/SkillLayer.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Account.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/script/FormulaUtils.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/common/GuilderNode.h"
#include "views/common/PrizeLayer.h"
#include "views/components/Navigation.h"
#include "views/components/Pictures.h"
#include "views/skill/SkillRules.h"
#include "views/skill/SkillTree.h"

namespace {

constexpr int kSkillFunction = 136;
constexpr char kGuideStep[] = "2";
constexpr float kOverlaySeconds = 2;
constexpr char kBarBack[] = "vip/jytbg.png";
constexpr char kBar[] = "vip/jyt.png";
constexpr char kBarSheet[] = "ui_scene/vip.plist";

/// The name of an effect of a skill row, by its key.
std::string effectName(const std::string& key) {
    // The key must be a decimal number, as std::stoul throws on anything it can't read. The
    // effect's text6 is in turn the key of the attribute whose name is shown.
    const auto& effect =
        tables::BaseEffect::sharedBaseEffect().getBaseEffectById(static_cast<uint32_t>(std::stoul(key)));
    return tables::BaseAttribute::sharedBaseAttribute().getBaseAttributeByKey(effect.text6).attributeName;
}

// An entry that is not an object counts as a base of 0.
uint32_t effectBase(const Json::Value& entry) {
    return entry.isObject() ? static_cast<uint32_t>(entry["value"].asInt64()) : 0;
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

void show(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// ---- the attribute panel ----

engine::Ref<SkillPropertyNode> SkillPropertyNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SkillPropertyNode>("SkillPropertyNode.ccbi", parent, add);
}

void SkillPropertyNode::parts(LayoutParts& parts) {
    parts.member("mSkillName", mSkillName);
    parts.member("mSkillLevel", mSkillLevel);
    parts.member("mRate", mRate);
    parts.member("mSkillDesc", mSkillDesc);
    parts.member("mRoleLevel", mRoleLevel);
    parts.member("mRoleLevelNeed", mRoleLevelNeed);
}

void SkillPropertyNode::setred(engine::Node* node) {
    if (node) node->setColor(kRed);
}

void SkillPropertyNode::setgreen(engine::Node* node) {
    if (node) node->setColor(kGreen);
}

void SkillPropertyNode::initData(int form, uint16_t skillId, uint8_t level) {
    // Shows the wanted form and hides the other two; a form that is none of the three leaves them
    // all hidden and ends here.
    for (const int each : {kPanel, kTipLeft, kTipRight}) show(variant(each), each == form);
    engine::Node* shown = variant(form);
    if (!shown) return;
    if (form == kPanel) return fillPanel(*shown, skillId, level);
    fillTip(*shown, skillId, level);
}

void SkillPropertyNode::fillPanel(engine::Node& panel, uint16_t skillId, uint8_t level) {
    setAnchor({0, 1});
    if (engine::Node* background = panel.childByTag(kBackgroundTag)) fixContentScale(*background, 1);
    const auto& row = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(skillId);
    if (mSkillName) showPicture(*mSkillName, BaseDataUtils::getSkillNameByNo(static_cast<uint16_t>(row.iconNo)));
    if (mSkillDesc) mSkillDesc->setString(row.description);
    const bool nothingLearned = level <= 1;
    // `level` is the next level to learn, so the panel describes the one before it: 4 shows Lv.3.
    // At 0 or 1 nothing is learned yet; the panel then previews level 1 and shows the cost of
    // learning it.
    const uint8_t reached = nothingLearned ? 1 : static_cast<uint8_t>(level - 1);
    show(panel.childByTag(kCostCaptionTag), nothingLearned);
    show(panel.childByTag(kCostTag), nothingLearned);
    if (nothingLearned)
        setText(panel.childByTag(kCostTag),
                fmt::format("-{}", FormulaUtils::skillUpgradeNeedYueli(row.upgradeBase, 1)));
    if (mSkillLevel) mSkillLevel->setString(fmt::format("Lv.{}", reached));
    const auto rate = static_cast<uint8_t>(FormulaUtils::skillTriggerRate(row.triggerRateBase, reached));
    if (mRate) mRate->setString(fmt::format("{}%", rate));

    // Labels go in pairs, a name and then its value: 1 and 2 for the first effect, 3 and 4 for the
    // second. After two effects `label` is 5 and the loop stops, so a third is not shown.
    int label = 1;
    if (row.effects.isObject()) {
        for (const std::string& key : row.effects.getMemberNames()) {
            if (label > 3) break;
            setText(panel.childByTag(label), effectName(key));
            const int value = FormulaUtils::skillEffectValue(effectBase(row.effects[key]), reached);
            engine::Node* valueNode = panel.childByTag(label + 1);
            // The first fill writes the value at once. Later fills, as after an upgrade, roll to
            // the new value and blink, provided the label is a rolling one.
            if (auto* rolling = dynamic_cast<DynamicLabelTTF*>(valueNode); rolling && !mFirstShow) {
                rolling->setDynamicValue(value);
                std::vector<engine::Ref<engine::Action>> blink;
                // Six steps of 0.2 seconds: red at steps 0, 2 and 4, green at 1, 3 and 5, so the
                // label ends green after 1.2 seconds.
                for (int step = 0; step < 6; ++step) {
                    blink.push_back(engine::delay(0.2f));
                    blink.push_back(engine::call([rolling, step] {
                        if (step % 2 == 0)
                            setred(rolling);
                        else
                            setgreen(rolling);
                    }));
                }
                // Ends a blink still running from an earlier fill, which would otherwise mix its
                // colours with the new one.
                rolling->stopAllActions();
                rolling->runAction(engine::sequence(std::move(blink)));
            } else {
                setText(valueNode, std::to_string(value));
            }
            label += 2;
        }
    }
    // Clears the labels left over, since the node may have shown a skill with more effects before.
    // After one effect `label` is 3, so 3 and 4 are emptied.
    for (; label <= 4; ++label) setText(panel.childByTag(label), "");

    const uint16_t roleLevel = Player::sharedPlayer()->getPlayerRole().roleLevel;
    // The required level appears just while the role is below it: a role at level 8 sees the row
    // for a skill that needs 10, but not for one that needs 8.
    const bool needsLevel = roleLevel < row.needLevel;
    show(mRoleLevelNeed, needsLevel);
    show(mRoleLevel, needsLevel);
    if (needsLevel && mRoleLevel) mRoleLevel->setString(std::to_string(row.needLevel));
    // Comes after the rows were shown or hidden, because the placement depends on which of them
    // are visible.
    adjustPosition();
    mFirstShow = false;
}

void SkillPropertyNode::fillTip(engine::Node& tip, uint16_t skillId, uint8_t level) {
    const auto factors = contentScaleFactors();
    if (engine::Node* background = tip.childByTag(kBackgroundTag)) {
        const bool left = tip.tag() == kTipLeft;
        // The left tip hangs by its right edge and the right tip by its left edge. Both use the
        // same background, mirrored for the left one by the negative horizontal scale.
        setAnchor({left ? 1.0f : 0.0f, 1});
        background->setScaleX((left ? -0.5f : 0.5f) * factors.width);
        background->setScaleY(0.5f * factors.height);
    }
    const auto& row = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(skillId);
    int label = 1;
    if (row.effects.isObject()) {
        for (const std::string& key : row.effects.getMemberNames()) {
            if (label > 3) break;
            setText(tip.childByTag(label), effectName(key));
            const uint32_t base = effectBase(row.effects[key]);
            // The tip shows what this level adds: for level 4, the value at 4 less the value at 3.
            // `level` must be at least 1, because 0 less 1 would wrap to 255 as a uint8_t.
            const int gain = FormulaUtils::skillEffectValue(base, level) -
                             FormulaUtils::skillEffectValue(base, static_cast<uint8_t>(level - 1));
            setText(tip.childByTag(label + 1), fmt::format("+{}", gain));
            label += 2;
        }
    }
    for (; label <= 4; ++label) setText(tip.childByTag(label), "");
    // Here the cost is that of `level` itself, the one the tip offers.
    setText(tip.childByTag(kCostTag), fmt::format("-{}", FormulaUtils::skillUpgradeNeedYueli(row.upgradeBase, level)));
}

// Closes the gaps that hidden rows would leave. panelSlots chooses a slot for each visible row and
// for the description; a slot is the tag of a child whose height is taken over, while the moved
// node keeps its own x. Slot 0 means the row isn't moved.
void SkillPropertyNode::adjustPosition() {
    engine::Node* panel = variant(kPanel);
    if (!panel) return;
    engine::Node* cost = panel->childByTag(kCostTag);
    engine::Node* caption = panel->childByTag(kCostCaptionTag);
    const bool levelShown = mRoleLevel && mRoleLevel->isVisible();
    const bool costShown = cost && cost->isVisible();
    const skill::PanelSlots slots = skill::panelSlots(levelShown, costShown);
    const auto moveTo = [panel](engine::Node* node, int slot) {
        engine::Node* anchor = panel->childByTag(slot);
        if (node && anchor) node->setPosition(node->position().x, anchor->position().y);
    };
    if (slots.levelRow) {
        moveTo(mRoleLevel, slots.levelRow);
        moveTo(mRoleLevelNeed, slots.levelRow);
    }
    if (slots.costRow) {
        moveTo(cost, slots.costRow);
        moveTo(caption, slots.costRow);
    }
    if (slots.description) moveTo(mSkillDesc, slots.description);
}

// ---- the screen ----

engine::Ref<SkillLayer> SkillLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SkillLayer>("SkillLayer.ccbi", parent, add);
}

void SkillLayer::parts(LayoutParts& parts) {
    parts.member("mPlayerYueli", mPlayerYueli);
    parts.member("mLayer", mLayer);
    parts.handler("onReturnMenu", &SkillLayer::onReturnMenu);
}

// Observers are set up before the request, so its reply finds them. With skills already in the
// player the tree is shown at once; otherwise it waits for onBack130.
void SkillLayer::onEnter() {
    stage().observe(&SkillLayer::onBack132, this);
    stage().observe(&SkillLayer::onBack130, this);
    stage().observe(kSkillTouchUnabled, [this] { unabled(); });
    stage().observe(kSkillTouchEnabled, [this] { enabled(); });
    // Leaving by any route takes the touch blocker out of the dispatcher; left there, it would go
    // on blocking touches and outlive this layer's time on the stage.
    stage().onLeave([this] { setLocked(false); });
    if (Player::sharedPlayer()->getPlayerSkillMap().empty()) {
        CCmd130{}.execute();
    } else {
        showSkills();
    }
    if (mLayer)
        if (auto* menu = mLayer->childByTag<engine::Menu>(kReturnMenuTag)) menu->setTouchPriority(kReturnPriority);
}

void SkillLayer::showYueli() {
    if (mPlayerYueli) mPlayerYueli->setString(std::to_string(Player::sharedPlayer()->getPlayerResource().yueli));
}

void SkillLayer::onBack130(const SCmd130&) {
    showSkills();
}

void SkillLayer::rebuildTree() {
    // showSkills keeps a tree it finds, so the old one has to go first.
    removeChildByTag(kTreeTag);
    showSkills();
}

void SkillLayer::showSkills() {
    showYueli();
    // A repeated reply refreshes the yueli but adds no second tree.
    if (!childByTag(kTreeTag)) addChild(SkillTableViewDelegate::create(), 0, kTreeTag);
    // The tree is added at 0, so the layout's own layer, with the return menu, is raised above it.
    if (mLayer) mLayer->setZOrder(1);
}

void SkillLayer::upgrade(uint64_t playerSkillId) {
    CCmd132 request;
    request.playerSkillId = playerSkillId;
    sendRequest(request);
}

bool SkillLayer::refusedSinceUpgrade() const {
    return refusedSinceRequest();
}

void SkillLayer::onBack132(const SCmd132&) {
    // Done before the refusal check, so the amount is up to date after a refused upgrade too.
    showYueli();
    // A refused upgrade has nothing to celebrate.
    if (refusedSinceUpgrade()) return;
    AnimationManager::sharedAnimationManager().loadAnimations("skillup");
    // The bar's frames, which only the loading into the scene would otherwise bring.
    engine::spriteFrameCache().addSpriteFramesWithFile(kBarSheet);
    auto overlay = engine::make<engine::Node>();
    overlay->setPosition(160, 240);
    overlay->setAnchor({0.5f, 1});
    // Centred on the overlay's position of (160, 240), the veil reaches from -340 to 660 across
    // and from -260 to 740 up, beyond the edges of the screen.
    auto veil = engine::make<engine::LayerColor>(engine::Color{0, 0, 0, 125}, engine::Size{1000, 1000});
    veil->setAnchor({0.5f, 0.5f});
    // Without this the veil would not be placed by its centre.
    veil->setIgnoresAnchor(false);
    overlay->addChild(veil);
    auto light = engine::Sprite::create();
    light->setAnchor({0.5f, 0});
    light->runAction(AnimationManager::sharedAnimationManager().getAni("skillupplay", true));
    overlay->addChild(light, kOverlayZ);
    auto holder = engine::make<engine::Node>();
    auto back = engine::Sprite::createWithSpriteFrameName(kBarBack);
    if (back) {
        // The holder takes the background's size so that its centre anchor has something to work
        // on. Background and bar both start at its lower left corner and so lie exactly on each
        // other.
        holder->setContentSize(back->contentSize());
        back->setAnchor({0, 0});
        holder->addChild(back);
    }
    auto bar = engine::make<engine::ProgressTimer>(engine::Sprite::createWithSpriteFrameName(kBar));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // A midpoint at x 0 and a change along x alone make the bar grow from left to right at full
    // height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setAnchor({0, 0});
    bar->setPercentage(0);
    holder->addChild(bar);
    holder->setAnchor({0.5f, 0.5f});
    holder->setScaleX(0.5f);
    overlay->addChild(holder);
    // Runs as long as the overlay's delay, so the bar is full when the overlay goes.
    bar->runAction(engine::progressFromTo(kOverlaySeconds, 0, 100));
    addChild(overlay, kOverlayZ);
    // One step, since a node's steps stop once it has left the stage.
    overlay->runAction(engine::sequence({engine::delay(kOverlaySeconds), engine::call([this, gone = overlay.get()] {
                                             gone->removeFromParent();
                                             onSkillUp();
                                         })}));
    // The guide is hidden while the upgrade plays; enabled() shows it again.
    if (auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene()))
        if (engine::Node* guide = scene->getGuilderNode()) guide->setVisible(false);
}

// Reads the player's skills when the overlay ends, not when the reply came, and lets the tree play
// the change for the selected skill.
void SkillLayer::onSkillUp() {
    const Player& player = *Player::sharedPlayer();
    const skill::Current now = skill::current(player.getPlayerSkillMap(), player.getSkillIdSelected());
    dv::runSkillUp(now.skillId, now.level);
}

void SkillLayer::setLocked(bool locked) {
    // A repeated lock or unlock does nothing, so the blocker is registered once at most and
    // removed just when it is registered.
    if (locked == mLocked) return;
    mLocked = locked;
    if (locked) {
        engine::touchDispatcher().add(&mBlocker, kLockPriority, true);
    } else {
        engine::touchDispatcher().remove(&mBlocker);
    }
}

void SkillLayer::unabled() {
    setLocked(true);
}

// Releases the lock first, since a scene without a guide ends the rest early. Otherwise the guide
// returns with the text and place of its configured step.
void SkillLayer::enabled() {
    setLocked(false);
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    auto* guide = scene ? dynamic_cast<GuilderNode*>(scene->getGuilderNode()) : nullptr;
    if (!guide) return;
    guide->setVisible(true);
    const Json::Value& rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
    // Reading a missing member of a constant Json::Value gives a null value, so an absent function
    // or step simply fails the isObject test below.
    const Json::Value& step = rows[std::to_string(kSkillFunction)][kGuideStep];
    TipsNode* tips = guide->getMTipsNode();
    if (!step.isObject() || !tips) return;
    if (auto* label = tips->getGuilderLabelTTF()) label->setString(step["content"].asString());
    const auto size = engine::winSize();
    // The place is configured as a share of the window: x 0.5 on a window 320 wide gives 160.
    tips->setPosition(step["x"].asFloat() * size.width, step["y"].asFloat() * size.height);
}

void SkillLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    setLocked(false);
    goBack();
}

// ---- the scene ----

SkillScene::SkillScene() {
    setSceneID(kSceneId);
}

engine::Ref<SkillScene> SkillScene::create() {
    return createScene<SkillScene>(kSceneId);
}

void SkillScene::onEnter() {
    BaseScene::onEnter();
    // Entering again while the layer still exists keeps it.
    if (!mLayer) mLayer = SkillLayer::createSelf(this, true);
}

void SkillScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    const auto& skills = Player::sharedPlayer()->getPlayerSkillMap();
    // The guide stays for a player whose one skill is still at level 0. With more skills, a
    // learned one or none at all, it is removed.
    const bool firstSkill = skills.size() == 1 && skills.begin()->second.skillLevel == 0;
    if (engine::Node* guide = getGuilderNode(); guide && !firstSkill) {
        guide->removeFromParent(true);
        // Cleared along with the removal, because the skill layer looks the guide up through the
        // scene and must find none.
        setGuilderNode(nullptr);
    }
}
