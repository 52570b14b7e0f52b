/*
 * Fills and runs the panel for one owned beauty: portrait, skill, spoken line, current charm and
 * the step to the next value. initData has to come first, since it sets the two ids that the other
 * methods look everything up by. From then on the panel redraws its figures from the shared Player
 * model when a server message arrives, not when a button is pressed. A button press sends a
 * request, and the answer to it refreshes the numbers and starts the gift's flight to the
 * portrait.
 */
#include "views/beauty/BeautyMood.h"

#include <cstdlib>
#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TextUtils.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyRequests.h"
#include "views/beauty/BeautyRules.h"
#include "views/beauty/BeautySkill.h"
#include "views/common/RichLabel.h"
#include "views/components/BaseScene.h"
#include "views/components/Pictures.h"

namespace {

// Same number as BeautyLayer::kGuideTag; onMenu falls back on it when the scene names no guide
// node.
constexpr int kGuideTag = 9999;
/// The ink of the panel's own captions: the skill's lines sit on parchment, where white would not read.
constexpr engine::Color kPanelInk{0x5a, 0x2a, 0x1a};

// Gives null for an id the player doesn't own. The callers look the beauty up afresh each time and
// don't keep the pointer, so a change to the map between messages can't leave them with a stale
// one.
const playerBeauty* ownedBeauty(uint64_t playerBeautyId) {
    const auto& beauties = Player::sharedPlayer()->getPlayerBeautyMap();
    const auto found = beauties.find(playerBeautyId);
    return found == beauties.end() ? nullptr : &found->second;
}

/// A rich label filled into a container, from its top-left corner.
void fillContainer(engine::Node* container, float fontSize, std::string_view text) {
    // Only adds, never clears: a caller that refills a container has to empty it first, or the
    // texts pile up on each other.
    if (!container) return;
    engine::Ref<RichLabel> label = RichLabel::createWithSize(container->contentSize().width, fontSize, kPanelInk, 14);
    label->appendChild(text);
    // Y grows upwards here, so the container's full height is its top edge.
    label->setPosition(0, container->contentSize().height);
    container->addChild(label);
}

}  // namespace

engine::Ref<BeautyMood> BeautyMood::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeautyMood>("BeautyMood.ccbi", parent, add);
}

void BeautyMood::parts(LayoutParts& parts) {
    parts.member("mBeautySprite", mBeautySprite);
    parts.member("mNameBMFont", mNameBMFont);
    parts.member("mSkillSprite", mSkillSprite);
    parts.member("mSkillNameLabelTTF", mSkillNameLabelTTF);
    parts.member("mSkillDescNodeContainer", mSkillDescNodeContainer);
    parts.member("mSkillCdNodeContainer", mSkillCdNodeContainer);
    parts.member("mSkillEffectNodeContainer", mSkillEffectNodeContainer);
    parts.member("mBeautyMoonLabelTTFNow", mBeautyMoonLabelTTFNow);
    parts.member("mBeautyMoonLabelTTFNext", mBeautyMoonLabelTTFNext);
    parts.member("mMoodAddValue", mMoodAddValue);
    parts.member("mTalkLabelTTF", mTalkLabelTTF);
    parts.member("mTalkBgSprite", mTalkBgSprite);
    parts.member("mPropNode", mPropNode);
    parts.member("mTouchBeautyBtn", mTouchBeautyBtn);
    parts.member("mMenu", mMenu);
    parts.member("mBgSprite", mBgSprite);
    parts.member("mName", mName);
    parts.member("mSkillNode", mSkillNode);
    parts.member("mBeautyMoodLabel", mBeautyMoodLabel);
    parts.member("mSkillCdLabelTTF", mSkillCdLabelTTF);
    parts.member("mSkillDescLabelTTF", mSkillDescLabelTTF);
    parts.member("mSkillEffectLabelTTFNow", mSkillEffectLabelTTFNow);
    parts.member("mSkillEffectLabelTTFNext", mSkillEffectLabelTTFNext);
    parts.handler("onMenu", &BeautyMood::onMenu);
    parts.handler("onTouchBeautyBtn", &BeautyMood::onTouchBeautyBtn);
    parts.handler("onCallBackTouch", &BeautyMood::onCallBackTouch);
    parts.timeline("touch");
    parts.timeline("effect");
    // The path of two nested nodes bearing the same tag, which onLayoutLoaded walks down again.
    parts.child("", {kPropAlignTag, kPropAlignTag});
}

void BeautyMood::onLayoutLoaded() {
    if (mTalkBgSprite) fixContentScale(*mTalkBgSprite, 1);
    engine::Node* outer = childByTag(kPropAlignTag);
    engine::Node* inner = outer ? outer->childByTag(kPropAlignTag) : nullptr;
    // Keeps the inner node 34 below the prop's own height: with the prop at y 100 it goes to 66.
    // The x stays as the layout set it.
    if (inner && mPropNode) inner->setPositionY(mPropNode->position().y - 34);
}

void BeautyMood::onEnter() {
    stage().modal(kTouchPriority, {mMenu, mTouchBeautyBtn});
    stage().observe(&BeautyMood::onBack143, this);
    stage().observe(&BeautyMood::onBack264, this);
}

// May be called again for another beauty, as texts are replaced and containers emptied. For an id
// not owned it returns with the new mPlayerBeautyId stored but mBeautyId and the display
// unchanged.
void BeautyMood::initData(uint64_t playerBeautyId) {
    mPlayerBeautyId = playerBeautyId;
    const playerBeauty* owned = ownedBeauty(playerBeautyId);
    if (!owned) return;
    // Must be set before initYanzhiInfo and say below, which both read their table rows through
    // it.
    mBeautyId = owned->beautyId;
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(mBeautyId);
    const tables::baseSkill& skill = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(row.skillId);
    if (mBeautySprite) showPicture(*mBeautySprite, BaseDataUtils::getBeautyImgByNo(row.imageNo));
    if (mNameBMFont) mNameBMFont->setString(StringUtils::relineString(row.beautyName));
    if (mSkillNameLabelTTF) mSkillNameLabelTTF->setString(skill.name);
    if (mSkillSprite) showPicture(*mSkillSprite, BaseDataUtils::getSkillIconNameByNo(skill.iconNo));
    if (mSkillDescNodeContainer) mSkillDescNodeContainer->removeAllChildren();
    fillContainer(mSkillDescNodeContainer, 8,
                  formatText(_("<font color=\"orange\">招式描述</font>  %s"), skill.description));
    if (mSkillCdNodeContainer) mSkillCdNodeContainer->removeAllChildren();
    fillContainer(mSkillCdNodeContainer, 8,
                  formatText(_("<font color=\"orange\">发招间隔</font>  <font color=\"green\">%d</font> 回合 "),
                             row.skillInterval));
    initYanzhiInfo();
    say();
}

void BeautyMood::say() {
    const Json::Value& talks = tables::BaseBeautyTalk::sharedBaseBeautyTalk().getBaseBeautyTalkById(mBeautyId).talks;
    // Talks that aren't an array count as zero lines; when pickLine gives no line, the label keeps
    // its old text.
    const size_t count = talks.isArray() ? talks.size() : 0;
    const std::optional<size_t> line = beauty::pickLine(count, engine::randomFloat(0, 1));
    if (line && mTalkLabelTTF) mTalkLabelTTF->setString(talks[static_cast<Json::ArrayIndex>(*line)].asString());
}

void BeautyMood::initYanzhiInfo() {
    const playerBeauty* owned = ownedBeauty(mPlayerBeautyId);
    if (!owned) return;
    // Charm is worked out from the stored experience together with its time stamp, so it is
    // computed again at each refresh instead of being kept in a field.
    const int64_t charm = FormulaUtils::getBeautyExp(owned->beautyExp, owned->beautyExpTime);
    const int64_t next = FormulaUtils::beautyMoodNext(static_cast<uint32_t>(charm));
    if (mBeautyMoonLabelTTFNow) mBeautyMoonLabelTTFNow->setString(std::to_string(charm));
    if (mBeautyMoonLabelTTFNext) mBeautyMoonLabelTTFNext->setString(std::to_string(next));
    // Shows the gap and not the target: charm 120 with a next value of 150 reads "+30".
    if (mMoodAddValue) mMoodAddValue->setString(formatText("+%d", next - charm));
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(mBeautyId);
    const tables::baseSkill& skill = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(row.skillId);
    if (mSkillEffectNodeContainer) {
        const std::optional<std::string> text = beauty::lastEffectText(skill, charm, next);
        // Emptied even when there is no effect text, so a line from the previous charm value
        // doesn't linger.
        mSkillEffectNodeContainer->removeAllChildren();
        if (text) fillContainer(mSkillEffectNodeContainer, 10, *text);
    }
    if (mPropNode)
        mPropNode->initData(uint32_t{beauty::kTouchProp}, Player::sharedPlayer()->getPlayerPropNum(beauty::kTouchProp));
}

// The sender's tag picks the action: non-zero sends the request and leaves the panel open, while
// zero or a null sender closes it. Both ways show the guide node again.
void BeautyMood::onMenu(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (sender && sender->tag() != 0) {
        beauty::sendForBeauty<CCmd143>(mPlayerBeautyId);
    }
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    engine::Node* guide = scene ? scene->getGuilderNode() : nullptr;
    if (!guide && scene) guide = scene->childByTag(kGuideTag);
    if (guide) guide->setVisible(true);
    // Kept last, because leaving the parent may release this panel and no member may be touched
    // after that.
    if (!sender || sender->tag() == 0) removeFromParent();
}

// The figures change at once, while the gift is still in the air; the "touch" timeline follows
// only when it lands.
void BeautyMood::onBack143(const SCmd143&) {
    initYanzhiInfo();
    playAnimation();
    run("effect");
}

// Start, control and end points are positions of mPropNode and mBeautySprite, used as they are for
// a child of this panel, so they fit only while those nodes share its coordinate space.
void BeautyMood::playAnimation() {
    if (!mPropNode || !mBeautySprite) return;
    engine::Ref<engine::Sprite> flight = pictureSprite(BaseDataUtils::getPropIconNameByNo(beauty::kTouchProp));
    const engine::Vec2 start = mPropNode->position();
    flight->setPosition(start);
    addChild(flight, 10, kFlightTag);
    // Serves as both control points, bending the path up and to the right: a start at (100, 50)
    // gives (250, 200).
    const engine::Vec2 control = start + engine::Vec2{150, 150};
    // The sprite owns the action that holds this callback, so a strong reference here would form a
    // cycle. Each flight removes its own sprite, even if several share kFlightTag.
    engine::Weak<engine::Sprite> weak(flight.get());
    flight->runAction(
        engine::sequence({engine::parallel({engine::bezierTo(1, {control, control, mBeautySprite->position()}),
                                            engine::scaleTo(1, 0.2f)}),
                          engine::call([this, weak] {
                              if (weak) weak->removeFromParent();
                              if (mTalkLabelTTF) mTalkLabelTTF->setString(_("receiveyanzhi"));
                              run("touch");
                          })}));
}

// Refreshes the figures and the prop count without any animation.
void BeautyMood::onBack264(const SCmd264&) {
    initYanzhiInfo();
}

void BeautyMood::onTouchBeautyBtn(engine::Node*) {
    say();
    run("touch");
}

// Bound by name in parts and not called by onTouchBeautyBtn, so the sound depends on the layout
// firing this handler.
void BeautyMood::onCallBackTouch(engine::Node*) {
    AudioManager::sharedAudioManager().beautyTouchEffect(mBeautyId);
}
