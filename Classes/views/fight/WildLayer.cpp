/*
 * Tells a section's story step by step: spoken lines are typed out by a timer, narration fades
 * away, and a tap moves on. triggerTalkStory() loads the steps and talkNext() shows one after
 * another until none is left, when endTalk() posts the end event. onEndTalk() answers that event
 * by starting the round before a fight, or by opening the result panel after one. The end of the
 * fight brings the layer back to triggerTalkStory() for the second story. mTypingTarget ties timer
 * and taps together: while it is not 0, a tap cannot move on to the next step.
 */
#include "views/fight/WildLayer.h"

#include <codecvt>
#include <locale>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/SceneManager.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightResult.h"
#include "views/fight/JustFightTeamInfoLayer.h"

using engine::Ref;

namespace {

constexpr float kTypingTick = 0.05f;
constexpr float kNarrationSeconds = 6;
constexpr int kEndedChild = 1;
constexpr uint8_t kBeforeFight = 1;
constexpr uint8_t kAfterFight = 3;
constexpr char kUserName[] = "[userName]";
constexpr char kTypingTimer[] = "typing";

// Typing works on UTF-16 so that a piece is cut between characters and not between the bytes of
// one. Malformed UTF-8 makes from_bytes() throw std::range_error, because the converter has no
// error string.
std::u16string toUtf16(const std::string& text) {
    std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> convert;
    return convert.from_bytes(text);
}

std::string toUtf8(const std::u16string& text) {
    std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> convert;
    return convert.to_bytes(text);
}

// When the texture cannot be loaded the sprite keeps its earlier picture; the anchor is set in
// either case.
void showPicture(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    if (engine::Texture* texture = engine::textureCache().addImage(file)) sprite->setTexture(texture);
    sprite->setAnchor({0.5f, 0});
}

/// The NPC of a section's first monster, the one at the lowest position; 0 for a section without monsters.
uint16_t firstMonster(uint16_t sectionId) {
    const auto& items = tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(sectionId);
    return items.empty() ? 0 : items.begin()->second;
}

}  // namespace

namespace fight {

// Returns an empty string once `rest` is used up, which OnAddTalkStr() takes as the end of the
// line.
std::string takeTyped(std::u16string& rest) {
    const size_t count = std::min<size_t>(3, rest.size());
    // A pair of surrogates stays together.
    size_t take = count;
    // Half a pair has no UTF-8 form, so the piece may grow to four units. With "ab", one emoji of
    // two units and "c", the third unit is a high surrogate: four units are taken and "c" remains.
    if (take > 0 && take < rest.size() && rest[take - 1] >= 0xD800 && rest[take - 1] <= 0xDBFF) ++take;
    std::u16string piece = rest.substr(0, take);
    rest.erase(0, take);
    return toUtf8(piece);
}

std::string withUserName(std::string text, const std::string& roleName) {
    const std::string key = kUserName;
    // The search resumes behind the inserted name, so a role name that itself contains the key is
    // not replaced again and the loop ends. In "Hi [userName]!" the key is found at 3; with the
    // name "Li" the next search starts at 5.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + roleName.size()))
        text.replace(at, key.size(), roleName);
    return text;
}

}  // namespace fight

Ref<WildLayer> WildLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WildLayer>("WildLayer.ccbi", parent, add);
}

// The methods below test these nodes for null before touching them, and new uses should do the
// same.
void WildLayer::parts(LayoutParts& parts) {
    parts.member("mSectionNameBtn", mSectionNameBtn);
    parts.member("mAsideLabelTTF", mAsideLabelTTF);
    parts.member("mNpcLabelTTF", mNpcLabelTTF);
    parts.member("mNpcNameLabelTTF", mNpcNameLabelTTF);
    parts.member("mRoleLabelTTF", mRoleLabelTTF);
    parts.member("mRoleNameLabelTTF", mRoleNameLabelTTF);
    parts.member("mTalkLayer", mTalkLayer);
    parts.member("mAsideLabelBg", mAsideLabelBg);
    parts.member("mSideTalkBgScaleSprite", mSideTalkBgScaleSprite);
    parts.member("mTalkBgScaleSprite", mTalkBgScaleSprite);
    parts.member("mNpcAvatarSprite", mNpcAvatarSprite);
    parts.member("mRoleAvatarSprite", mRoleAvatarSprite);
    parts.member("mTalkBgSepSprite", mTalkBgSepSprite);
    parts.member("mTalkBgSideSepSprite", mTalkBgSideSepSprite);
    parts.member("mLeftTouchHandSprite", mLeftTouchHandSprite);
    parts.member("mRightTouchHandSprite", mRightTouchHandSprite);
    parts.handler("onReturnBtn", &WildLayer::onReturnBtn);
}

void WildLayer::onLayoutLoaded() {
    const Player& player = *Player::sharedPlayer();
    // Copied once at loading, so a later change of the player's selection does not reach this
    // layer; setStory() replaces both values.
    mSectionId = player.getSectionIdSelected();
    mMissionId = player.getMissionIdMainSelected();
    if (mSectionNameBtn) {
        const std::string& name = tables::BaseMap::sharedBaseMap().getBaseMapById(mSectionId).mapName;
        for (auto state : {engine::ControlButton::Normal, engine::ControlButton::Disabled})
            mSectionNameBtn->setTitleFor(state, name.empty() ? " " : name);
    }
}

// The observers must be in place before onEnterFinished() triggers the story: a section without
// one ends its talk at once, and the event would otherwise find nobody to start the round.
void WildLayer::onEnter() {
    Screen::onEnter();
    stage().touches(this, kTouchPriority, true);
    stage().observe(fight::kEndTalkEvent, [this] { onEndTalk(); });
    stage().observe(fight::kEndFightEvent, [this] { onFightTalk(); });
}

void WildLayer::onEnterFinished() {
    Screen::onEnterFinished();
    triggerTalkStory(mSectionId, mMissionId, 0, kBeforeFight);
}

// The flag lets one end event out per story, whether the last step, a missing story or the skip
// corner asks first; triggerTalkStory() clears it for the next.
void WildLayer::endTalk() {
    if (mTalkEnded) return;
    mTalkEnded = true;
    engine::post(fight::kEndTalkEvent, 0);
}

void WildLayer::triggerTalkStory(uint16_t mapId, uint32_t missionId, uint16_t npcId, uint8_t kind) {
    mTalkEnded = false;
    const tables::baseMissionStory& story =
        tables::BaseMissionStory::sharedBaseMissionStory().getBaseMissionStoryById(mapId, missionId, npcId, kind);
    // The lookup hands back a record in any case, so a miss is recognised by another mission id or
    // a story id of 0. The reference keeps the layer alive until this block is left, since the
    // removal may drop its last owner.
    if (static_cast<uint32_t>(story.missionId) != missionId || story.missionStoryId == 0) {
        const Ref<WildLayer> self(this);
        endTalk();
        removeFromParent();
        return;
    }
    mKind = story.triggerType;
    // Each story is told once per layer; setStory() empties the list.
    if (std::find(mTold.begin(), mTold.end(), story.missionStoryId) != mTold.end()) return;
    // A story of another map has nothing to tell here: the talk ends, so that the fight can start.
    if (story.mapId != mapId) return endTalk();
    const auto& steps =
        tables::BaseMissionStoryStep::sharedBaseMissionStoryStep().getBaseMissionStoryStepById(story.missionStoryId);
    mSteps.clear();
    for (const auto& [number, row] : steps) mSteps[number] = row;
    // talkNext() counts up before it looks, so the first step shown is number 1. Numbers must
    // follow without a gap: with steps 1, 2 and 4, the search for 3 fails and is taken as the end.
    mStep = 0;
    mTold.push_back(story.missionStoryId);
    // The veil with the section's name and the skip corner comes back for every story told.
    if (engine::Node* veil = childByTag(kEndedChild)) veil->setVisible(true);
    talkNext();
}

// Hiding comes second, so a node named in both lists ends up hidden; a node in neither keeps its
// state.
void WildLayer::showOnly(std::initializer_list<engine::Node*> shown, std::initializer_list<engine::Node*> hidden) {
    for (engine::Node* node : shown) {
        if (node) node->setVisible(true);
    }
    for (engine::Node* node : hidden) {
        if (node) node->setVisible(false);
    }
}

void WildLayer::talkNext() {
    using namespace engine;
    ++mStep;
    auto found = mSteps.find(static_cast<uint16_t>(mStep));
    if (found == mSteps.end()) {
        if (mTalkLayer) mTalkLayer->setVisible(false);
        // A story of kind 2 only hides its talk layer: the veil stays and no end event is posted.
        if (mKind != 2) {
            if (Node* child = childByTag(kEndedChild)) child->setVisible(false);
            endTalk();
        }
        return;
    }
    if (mTalkLayer) mTalkLayer->setVisible(true);
    const tables::baseMissionStoryStep& step = found->second;
    const Player& player = *Player::sharedPlayer();
    const playerRole& role = player.getPlayerRole();
    auto& npcs = tables::BaseNpc::sharedBaseNpc();
    const std::string speaker = step.npcId == 0 ? " " : npcs.getBaseNpcById(static_cast<uint32_t>(step.npcId)).name;
    mRest = toUtf16(fight::withUserName(step.talkText, role.roleName));
    // Type 0 is the player and 1 an NPC, both shown with the role's nodes; 2 and 3 are NPCs shown
    // with the other set, their portrait mirrored; 4 is narration.
    const int kind = step.speakerType;
    if (kind >= 0 && kind <= 3) {
        const tables::baseNpc& row =
            kind == 0 ? npcs.getBaseNpcById(role.npcId) : npcs.getBaseNpcById(static_cast<uint32_t>(step.npcId));
        if (kind <= 1) {
            showOnly({mTalkBgSepSprite, mTalkBgScaleSprite, mRoleLabelTTF, mRoleNameLabelTTF, mRoleAvatarSprite},
                     {mTalkBgSideSepSprite, mNpcLabelTTF, mNpcNameLabelTTF, mNpcAvatarSprite, mSideTalkBgScaleSprite,
                      mAsideLabelTTF, mAsideLabelBg});
            // The player's portrait follows the gender of the role's NPC record, an NPC's its
            // figure number.
            showPicture(mRoleAvatarSprite, kind == 0 ? BaseDataUtils::getNpcHalfByGender(row.gender)
                                                     : BaseDataUtils::getNpcHalfByNo(row.figureNo));
            if (mRoleNameLabelTTF) mRoleNameLabelTTF->setString(kind == 0 ? role.roleName : speaker);
        } else {
            showOnly({mTalkBgSepSprite, mTalkBgScaleSprite, mNpcLabelTTF, mNpcNameLabelTTF, mNpcAvatarSprite},
                     {mSideTalkBgScaleSprite, mRoleLabelTTF, mRoleNameLabelTTF, mRoleAvatarSprite, mTalkBgSideSepSprite,
                      mAsideLabelTTF, mAsideLabelBg});
            showPicture(mNpcAvatarSprite, BaseDataUtils::getNpcHalfByNo(row.figureNo));
            if (mNpcAvatarSprite) mNpcAvatarSprite->setFlippedX(true);
            if (mNpcNameLabelTTF) mNpcNameLabelTTF->setString(speaker);
        }
        mLastSide = kind <= 1 ? 0 : 1;
        mTyped = _("　　");
        mTypingTarget = kind <= 1 ? 1 : 2;
        if (Label* target = mTypingTarget == 1 ? mRoleLabelTTF.get() : mNpcLabelTTF.get()) target->setString(mTyped);
        // Three units every 0.05 seconds: a line of 30 units is complete after ten ticks, and the
        // eleventh finds nothing left and stops the timer.
        timers().every(kTypingTimer, kTypingTick, [this] { OnAddTalkStr(); });
    } else if (kind == 4) {
        showOnly({mTalkBgSideSepSprite, mRightTouchHandSprite, mAsideLabelTTF, mAsideLabelBg},
                 {mTalkBgSepSprite, mTalkBgScaleSprite, mRoleLabelTTF, mNpcLabelTTF, mRoleNameLabelTTF,
                  mNpcNameLabelTTF, mRoleAvatarSprite, mNpcAvatarSprite, mLeftTouchHandSprite});
        if (mAsideLabelTTF) {
            mAsideLabelTTF->setString(step.talkText);
            mAsideLabelTTF->setOpacity(255);
            mAsideLabelTTF->runAction(fadeOut(kNarrationSeconds));
        }
        if (mAsideLabelBg) {
            mAsideLabelBg->setOpacity(255);
            mAsideLabelBg->runAction(fadeOut(kNarrationSeconds));
        }
        // The tag lets a tap cancel this wait. The text itself appears whole, with no typing, so a
        // tap can cut narration short at any moment.
        runAction(sequence({delay(kNarrationSeconds), call([this] { fadeOutOver(); })}), kFadeTag);
    }
}

// One tick of the typing timer. When the line is used up, it clears the target, which lets taps
// move on again, and shows the touch hand: the left one after an NPC's side spoke, the right one
// after the role's side.
void WildLayer::OnAddTalkStr() {
    std::string piece = fight::takeTyped(mRest);
    if (piece.empty()) {
        mTypingTarget = 0;
        timers().stop(kTypingTimer);
        if (mLeftTouchHandSprite) mLeftTouchHandSprite->setVisible(mLastSide == 1);
        if (mRightTouchHandSprite) mRightTouchHandSprite->setVisible(mLastSide == 0);
        return;
    }
    mTyped += piece;
    if (engine::Label* target = mTypingTarget == 1 ? mRoleLabelTTF.get() : mNpcLabelTTF.get())
        target->setString(mTyped);
}

void WildLayer::fadeOutOver() {
    showOnly({}, {mSideTalkBgScaleSprite, mAsideLabelTTF, mAsideLabelBg});
    talkNext();
}

bool WildLayer::onTouchBegan(const engine::Touch& touch) {
    if (!isVisible()) return false;
    // The bound lets the tap after the last step through and stops later ones: with two steps,
    // that tap raises mStep to 3, and 3 is above the size.
    if (mTypingTarget == 0 && mStep <= static_cast<int>(mSteps.size())) {
        // Without this, a narration skipped by hand would still call fadeOutOver() when its six
        // seconds are up and jump over a step.
        stopActionByTag(kFadeTag);
        talkNext();
    }
    const engine::Vec2 at = convertToNodeSpace(touch.location);
    // The corner skips the whole talk, even in the middle of a typed line, as it is tested apart
    // from the typing state.
    if (at.x < 100 && at.y > 400) {
        const Ref<WildLayer> self(this);
        endTalk();
        removeFromParent();
    }
    return true;
}

void WildLayer::onEndTalk() {
    if (mAfterFight) {
        engine::Node* scene = engine::director().runningScene();
        if (scene) {
            if (auto prize = FightResultLayer::createSelf(scene, true)) prize->setTag(fight::kResultTag);
        }
        const Ref<WildLayer> self(this);
        removeFromParent();
    } else {
        engine::post(fight::kStartRound);
    }
}

void WildLayer::onFightTalk() {
    // Set before the story is triggered: if there is none, the talk ends at once, and onEndTalk()
    // must then open the result panel and not start a round.
    mAfterFight = true;
    triggerTalkStory(mSectionId, mMissionId, firstMonster(mSectionId), kAfterFight);
}

Ref<WildScene> WildScene::create() {
    auto scene = engine::make<WildScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool WildScene::init() {
    BaseScene::init();
    setSceneID(scene_id::kWild);
    // The layer reads the selected section and mission while its layout loads, so both have to be
    // chosen before this scene is created.
    WildLayer::createSelf(this, true);
    return true;
}
