/*
 * Draws the strip over a building's screen and runs the donation made from it. The strip has two
 * modes, kept in mForAlliance: one building, found in the player's list by table id, or the
 * alliance itself. Each mode redraws from the player model, so a reply only has to start the
 * drawing again. donate creates the popup, tells it the target and then adds it to the scene, and
 * on entering the popup works out its limit. Confirming sends request 538 for the alliance or 571
 * for a building.
 */
#include "views/alliance/AllianceBuilderTopNode.h"

#include <vector>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/alliance/AllianceRules.h"
#include "views/components/MessageBoxLayer.h"

namespace {

constexpr float kLineFontSize = 9;
constexpr float kLineHeight = 14;

Player& player() {
    return *Player::sharedPlayer();
}

/// The key of the bonus name: the first member name of the building's level object "1", in the reader's order. The
/// static data writes an empty object as "[]", which has no members to ask for.
std::string bonusKey(const Json::Value& levelInfo) {
    if (!levelInfo.isObject()) return {};
    const Json::Value& first = levelInfo["1"];
    // A level object that is missing reads as null and fails isObject; an empty one must go too,
    // since front() needs at least one name.
    if (!first.isObject() || first.empty()) return {};
    return first.getMemberNames().front();
}

void showTip(uint32_t tipId) {
    if (auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true)) box->initWithTipId(tipId);
}

}  // namespace

// The header.

engine::Ref<AllianceBuilderTopNode> AllianceBuilderTopNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceBuilderTopNode>("AllianceBuilderTopNode.ccbi", parent, add);
}

void AllianceBuilderTopNode::parts(LayoutParts& parts) {
    parts.member("mBuilderIconSprite", mBuilderIconSprite);
    parts.member("mBuilderLevelLabelTTF", mBuilderLevelLabelTTF);
    parts.member("mEffectNameLabelTTF", mEffectNameLabelTTF);
    parts.member("mEffectValueLabelTTF", mEffectValueLabelTTF);
    parts.member("mNextEffectInfoLabelTTF", mNextEffectInfoLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mLevelUpInfoNode", mLevelUpInfoNode);
    parts.handler("donate", &AllianceBuilderTopNode::donate);
}

void AllianceBuilderTopNode::onEnter() {
    Screen::onEnter();
    stage().observe(&AllianceBuilderTopNode::onBack538, this);
    stage().observe(&AllianceBuilderTopNode::onBack570, this);
    stage().observe(&AllianceBuilderTopNode::onBack571, this);
    if (mMenu) {
        mMenu->setTouchPriority(kMenuPriority);
        // The menu is raised to -300 while the strip is on the stage and left at 10 afterwards.
        // The handle is weak, so the callback neither keeps the menu alive nor touches one already
        // gone.
        stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
            if (menu) menu->setTouchPriority(10);
        });
    }
}

RichLabel& AllianceBuilderTopNode::levelUpLine() {
    const float width = mLevelUpInfoNode ? mLevelUpInfoNode->contentSize().width : 0;
    auto line = RichLabel::createWithSize(width, kLineFontSize, engine::kWhite, kLineHeight);
    if (mLevelUpInfoNode) {
        // The old line goes first; a redraw after a donation would otherwise lay the new text over
        // it.
        mLevelUpInfoNode->removeAllChildren();
        mLevelUpInfoNode->addChild(line);
    }
    return *line;
}

// Callers stop when this returns true, since a top level has no next figures to work out. With max
// 10, level 10 writes "10  MAX" and returns true, while level 9 writes "9" and leaves the line to
// the caller's donation text.
bool AllianceBuilderTopNode::showLevel(int level, int max, RichLabel& line) {
    if (level == max) {
        if (mBuilderLevelLabelTTF) mBuilderLevelLabelTTF->setString(formatText("%d  MAX", level));
        if (mNextEffectInfoLabelTTF) mNextEffectInfoLabelTTF->setString(" ");
        line.appendChild("MAX");
        return true;
    }
    if (mBuilderLevelLabelTTF) mBuilderLevelLabelTTF->setString(formatText("%d", level));
    return false;
}

void AllianceBuilderTopNode::setIcon(const std::string& frame) {
    if (mBuilderIconSprite) mBuilderIconSprite->initWithSpriteFrameName(frame);
}

void AllianceBuilderTopNode::initData(uint16_t buildId) {
    mForAlliance = false;
    // The id is kept before the search, so when the list does not hold the building yet, nothing
    // is drawn but onBack570 can search again with the same id.
    mBuildId = buildId;
    for (const allianceBuild& build : player().getAllianceBuilding()) {
        if (build.buildId == buildId) return initData(build);
    }
}

// Two ids matter here: buildId finds the table row and is what a later redraw searches by, while
// the copy in mBuild supplies the allianceBuildId that donate hands to the popup.
void AllianceBuilderTopNode::initData(const allianceBuild& build) {
    mForAlliance = false;
    mBuild = build;
    mBuildId = build.buildId;
    const auto& row = tables::BaseAllianceBuild::sharedBaseAllianceBuild().getBaseAllianceBuildById(build.buildId);
    setIcon(BaseDataUtils::getAllianceBuildIconById(row.buildId));
    const int max = FormulaUtils::getBuildMaxLevel();
    const int level = build.buildLevel;
    if (mEffectNameLabelTTF) mEffectNameLabelTTF->setString(_(bonusKey(row.levelInfo)));
    if (mEffectValueLabelTTF)
        mEffectValueLabelTTF->setString(formatText("+%d", FormulaUtils::buildLevelAddition(build.buildLevel)));
    RichLabel& line = levelUpLine();
    if (showLevel(level, max, line)) return;
    if (mNextEffectInfoLabelTTF)
        mNextEffectInfoLabelTTF->setString(
            formatText(_("nextLevelAddition%d"), FormulaUtils::buildLevelAddition(static_cast<uint32_t>(level + 1))));
    // Both the need and the text speak of the next level: at level 4 the experience for level 5 is
    // set against the buildExp already gathered, and the line names level 5.
    const uint32_t need = alliance::leftToDonate(
        static_cast<uint32_t>(FormulaUtils::upgradeBuildNeedExp(static_cast<uint32_t>(level + 1))), build.buildExp);
    line.appendChild(formatText(_("donate%dlevelupto%d"), need, level + 1));
}

void AllianceBuilderTopNode::initAllianceCentreData() {
    mForAlliance = true;
    const int level = player().getPlayerAlliance().allianceLevel;
    setIcon("alliance/centre.png");
    const int max = FormulaUtils::getBuildMaxLevel();
    if (auto* limit = childByTag<engine::Label>(kMemberLimitTag)) limit->setString(_("memberLimit"));
    // In this mode the bonus labels carry the member limit: the name is hidden, and the value
    // takes the level label's x while it keeps its own y.
    if (mEffectNameLabelTTF) mEffectNameLabelTTF->setVisible(false);
    if (mEffectValueLabelTTF) {
        mEffectValueLabelTTF->setString(formatText("%d", FormulaUtils::getMemberMaxNum(static_cast<uint32_t>(level))));
        if (mBuilderLevelLabelTTF)
            mEffectValueLabelTTF->setPosition(mBuilderLevelLabelTTF->position().x, mEffectValueLabelTTF->position().y);
    }
    RichLabel& line = levelUpLine();
    if (showLevel(level, max, line)) return;
    if (mNextEffectInfoLabelTTF) {
        // The next limit starts where the current one ends, so it is placed after the value label
        // has its text. A value at x 40 that is 20 wide puts it at x 60.
        mNextEffectInfoLabelTTF->setString(
            formatText(_("nextLevel%d"), FormulaUtils::getMemberMaxNum(static_cast<uint32_t>(level + 1))));
        if (mEffectValueLabelTTF)
            mNextEffectInfoLabelTTF->setPosition(
                mEffectValueLabelTTF->position().x + mEffectValueLabelTTF->contentSize().width,
                mNextEffectInfoLabelTTF->position().y);
    }
    // Progress is measured with getAllianceMoney, not with the allianceMoney in the player's
    // resources, which is what the player has to give.
    const uint32_t need = alliance::leftToDonate(
        static_cast<uint32_t>(FormulaUtils::upgradeAllianceNeedExp(static_cast<uint32_t>(level + 1))),
        player().getAllianceMoney());
    line.appendChild(formatText(_("donate%dlevelupto%d"), need, level + 1));
}

void AllianceBuilderTopNode::onBack570(const SCmd570&) {
    // The building is looked up again by id, because mBuild is a copy and does not follow changes
    // in the model.
    if (!mForAlliance) initData(mBuildId);
}

void AllianceBuilderTopNode::onBack538(const SCmd538&) {
    // A donation to the alliance redraws the alliance's own header; a building's header keeps its building.
    if (mForAlliance) initAllianceCentreData();
    showTip(kDonatedTip);
}

void AllianceBuilderTopNode::onBack571(const SCmd571&) {
    showTip(kDonatedTip);
}

void AllianceBuilderTopNode::donate(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::Scene* scene = engine::director().runningScene();
    if (player().getPlayerResource().allianceMoney == 0) {
        if (auto box = MessageBoxLayer::createSelf(scene, true))
            box->setTypeAndString(MessageBoxLayer::kToast, _("lackalliancemoney"));
        return;
    }
    // The popup is created off the scene because its target must be set before addChild: initLayer
    // runs on entering, reads the target once and does nothing on a second call.
    auto popup = ControlStepperLayer::createSelf(scene, false);
    if (!popup || !scene) return;
    if (mForAlliance) {
        popup->setForAlliance();
    } else {
        popup->setBuildId(mBuild.allianceBuildId);
    }
    scene->addChild(popup);
}

// The donation popup.

engine::Ref<ControlStepperLayer> ControlStepperLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ControlStepperLayer>("ControlStepperLayer.ccbi", parent, add);
}

void ControlStepperLayer::parts(LayoutParts& parts) {
    parts.member("mAllilanceMoney", mAllilanceMoney);
    parts.member("mStepperNode", mStepperNode);
    parts.handler("onConfirmMenu", &ControlStepperLayer::onConfirmMenu);
    parts.handler("onCanceMenu", &ControlStepperLayer::onCanceMenu);
    parts.handler("onBackIn", &ControlStepperLayer::onBackIn);
    parts.timeline("in");
}

void ControlStepperLayer::onEnter() {
    Screen::onEnter();
    engine::Node* buttons = childByTag(kButtonsTag);
    auto* menu = buttons ? buttons->childByTag<engine::Menu>(kButtonsTag) : nullptr;
    if (menu) {
        stage().modal(kTouchPriority, {menu});
    } else {
        stage().modal(kTouchPriority, {});
    }
    stage().onLeave([this] { mCovered.uncover(); });
    silenceWhatLiesBeneath();
    // What comes beneath while the box is up, a list that a late reply builds, is silenced as it comes.
    timers().everyFrame("silence", [this](float) { silenceWhatLiesBeneath(); });
    initLayer();
}

void ControlStepperLayer::silenceWhatLiesBeneath() {
    engine::Node* parent = this->parent();
    if (!parent) return;
    // The siblings before the popup in drawing order are the ones it covers.
    for (const auto& sibling : std::vector<engine::Ref<engine::Node>>(parent->children())) {
        if (sibling.get() == this) break;
        mCovered.cover(*sibling, kTouchPriority);
    }
}

void ControlStepperLayer::initLayer() {
    // Entering the stage again keeps the stepper already built; without this check a second one
    // would be added over it.
    if (mStepper) return;
    mStepper = DVControlStepper::create();
    if (!mStepper) return;
    // At -400 the stepper is ahead of the popup's own -392, so the popup's priority does not keep
    // touches from it.
    mStepper->setTouchPriority(kStepperPriority);
    if (mStepperNode) mStepperNode->addChild(mStepper);
    mStepper->addHandler(engine::ControlEvent::ValueChanged,
                         [this](engine::Node* sender) { valueChanged(sender, engine::ControlEvent::ValueChanged); });
    const uint32_t money = player().getPlayerResource().allianceMoney;
    uint32_t need = 0;
    if (mForAlliance) {
        const uint32_t level = player().getPlayerAlliance().allianceLevel;
        need = alliance::stillNeeded(static_cast<uint32_t>(FormulaUtils::upgradeAllianceNeedExp(level + 1)),
                                     player().getAllianceMoney());
    } else {
        // The match is on allianceBuildId, the id donate passed, not on the table's buildId; if
        // none matches, the need stays 0.
        for (const allianceBuild& build : player().getAllianceBuilding()) {
            if (build.allianceBuildId != mBuildId) continue;
            need = alliance::stillNeeded(
                static_cast<uint32_t>(FormulaUtils::upgradeBuildNeedExp(static_cast<uint32_t>(build.buildLevel) + 1)),
                build.buildExp);
            break;
        }
    }
    const uint32_t limit = alliance::donationLimit(money, need);
    mStepper->setRate(1, limit);
    // The popup opens on the full limit, and the label shows what would remain: money 500 with a
    // limit of 300 leaves 200.
    mStepper->setValue(limit, false);
    if (mAllilanceMoney) mAllilanceMoney->setString(formatText("%d", money - limit));
}

uint32_t ControlStepperLayer::amount() const {
    return mStepper ? static_cast<uint32_t>(mStepper->value()) : 0;
}

void ControlStepperLayer::valueChanged(engine::Node*, engine::ControlEvent) {
    // The subtraction is done in signed 64 bits: should the money drop to 100 while 150 is chosen,
    // it gives -50, where unsigned 32-bit values would wrap to 4294967246.
    if (mAllilanceMoney)
        mAllilanceMoney->setString(
            formatText("%d", static_cast<int64_t>(player().getPlayerResource().allianceMoney) - amount()));
}

void ControlStepperLayer::onConfirmMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (mForAlliance) {
        CCmd538 request;
        request.playerAllianceMoney = amount();
        request.execute();
    } else {
        CCmd571 request;
        request.allianceBuildId = mBuildId;
        request.playerAllianceMoney = amount();
        request.execute();
    }
    // The popup is not removed here: as in cancelling, the "in" timeline runs, and the removal is
    // left to onBackIn, which the layout calls by name.
    run("in");
}

void ControlStepperLayer::onCanceMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    run("in");
}

void ControlStepperLayer::onBackIn(engine::Node*) {
    removeFromParent();
}
