/*
 * Runs the dance hall, its slots and the dialog for dancing with a held beauty or releasing her.
 * The hall redraws its slots from the player model whenever a relation message arrives: it first
 * resets every slot to empty or locked and then lays the held beauties over them from the first
 * slot on. A tap on a held slot opens the dance dialog with that slot's relation, and a tap on an
 * empty one opens the catch dialog. Both the hall and the dance dialog show the same cooldown,
 * which is computed afresh from the model on each tick.
 */
#include "views/beauty/BeatyDanceLayer.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/Countdown.h"
#include "services/utils/TextUtils.h"
#include "views/beauty/BeatyCatchLayer.h"
#include "views/beauty/BeautyRequests.h"
#include "views/beauty/BeautyRules.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/TouchPriority.h"

namespace beauty {

int constant(const char* key) {
    // Text that does not start with a number gives 0, and so does an empty entry. Several callers
    // narrow the result to uint8_t, where a configured 300 would turn into 44, so ids used that
    // way must stay within 0 to 255.
    return std::atoi(GameConfig::sharedGameConfig().constantForKey(key).c_str());
}

}  // namespace beauty

namespace {

constexpr char kCooldown[] = "danceCooldown";
constexpr uint32_t kGuideMission = 1081;
constexpr int kLeftPriority = 1;

Player& player() {
    return *Player::sharedPlayer();
}

/// The dance's cooldown now, or none when the player has no such cooldown.
std::optional<Countdown> cooldownLeft() {
    const auto type = static_cast<uint8_t>(beauty::constant("BEATY_FUN_CD_ID"));
    const auto& cooldowns = player().getPlayerCdMap();
    const auto found = cooldowns.find(type);
    // A player without an entry has no cooldown at all, which the callers treat the same as one
    // that has run out.
    if (found == cooldowns.end()) return std::nullopt;
    const auto& arrivals = player().getPlayerCdHelperMap();
    const auto arrived = arrivals.find(type);
    // The model keeps the remaining time as it was on arrival, and the helper map keeps the moment
    // of that arrival. With 300 seconds received at 1000 and the clock now at 1120, 120 have
    // passed and 180 are left. Without an arrival entry nothing is subtracted, and after the end
    // the difference goes below zero.
    const int64_t since = arrived == arrivals.end() ? 0 : int64_t{model::nowSeconds()} - arrived->second.timeRest;
    return Countdown(static_cast<double>(int64_t{found->second.timeRest} - since));
}

/// The running scene's guide tip, placed and filled from a step of the dance hall's guide; only on the guide's
/// mission.
void placeGuide(const char* step) {
    // Both casts give null for a scene or guide node of another kind, and then no tip is placed.
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    auto* guide = scene ? dynamic_cast<GuilderNode*>(scene->getGuilderNode()) : nullptr;
    if (!guide || player().getMissionIdMainSelected() != kGuideMission) return;
    const Json::Value& rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
    // Each level is checked to be an object before it is indexed by name, because jsoncpp does not
    // accept a string key on an array or a plain value. A missing step gives a null value, which
    // the check below turns into a return.
    const Json::Value tip = rows.isObject() && rows["31"].isObject() ? rows["31"][step] : Json::Value();
    TipsNode* tips = guide->getMTipsNode();
    if (!tip.isObject() || !tips) return;
    const engine::Size window = engine::winSize();
    // The configured coordinates are fractions of the window, so an x of 0.5 in a window 960 wide
    // gives 480.
    tips->setPosition(tip["x"].asDouble() * window.width, tip["y"].asDouble() * window.height);
    if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(tip["content"].asString());
}

}  // namespace

// A slot.

engine::Ref<BeatyDanceInfoNode> BeatyDanceInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeatyDanceInfoNode>("BeatyDanceInfoNode.ccbi", parent, add);
}

void BeatyDanceInfoNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mCondOpenLabelTTF", mCondOpenLabelTTF);
    parts.member("mShouYiLabelTTF", mShouYiLabelTTF);
    parts.member("mBeatyNode", mBeatyNode);
    parts.member("mNoBeatyNode", mNoBeatyNode);
    parts.member("mNoOpenNode", mNoOpenNode);
    parts.member("mPaiSprite", mPaiSprite);
    parts.member("mSprite", mSprite);
    parts.handler("select", &BeatyDanceInfoNode::select);
    // These are the three children that initTemplate switches between by tag.
    for (int face : {kLocked, kHeld, kEmpty}) parts.child("", {face});
}

// Shows one face and hides the other two. The face is also remembered, because select decides by
// it what a tap does. The sign sprite is hidden every time, so that a slot reused for another
// beauty does not keep it.
void BeatyDanceInfoNode::initTemplate(int face) {
    mFace = face;
    if (mPaiSprite) mPaiSprite->setVisible(false);
    for (int tag : {kLocked, kHeld, kEmpty})
        if (engine::Node* child = childByTag(tag)) child->setVisible(tag == face);
}

void BeatyDanceInfoNode::initNotOpenTemplate(int level) {
    initTemplate(kLocked);
    if (mCondOpenLabelTTF) mCondOpenLabelTTF->setString(formatText(_("lv%dopen"), level));
}

void BeatyDanceInfoNode::initData(const playerBeautyRelation& relation) {
    initTemplate(kHeld);
    // The slot keeps its own copy of the relation, which select later hands to the dance dialog.
    mRelation = relation;
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(relation.beautyId);
    if (mSprite) showPicture(*mSprite, BaseDataUtils::getBeautyIconNameByNo(row.imageNo));
    if (mShouYiLabelTTF) mShouYiLabelTTF->setString(formatText("%d%%", row.workEfficacy));
}

void BeatyDanceInfoNode::initToupaiData(const playerBeautyRelation& relation) {
    initData(relation);
    // This has to follow initData, which hides the sign by way of initTemplate.
    if (mPaiSprite) mPaiSprite->setVisible(true);
}

void BeatyDanceInfoNode::select(engine::Node*) {
    engine::Node* scene = engine::director().runningScene();
    if (!scene) return;
    // A locked slot matches neither branch, so a tap on it does nothing.
    if (mFace == kHeld) {
        if (auto dialog = BeatyDanceFunLayer::createSelf(scene, true)) dialog->initData(mRelation);
    } else if (mFace == kEmpty) {
        BeatyCatchLayer::createSelf(scene, true);
    }
}

// The hall.

engine::Ref<BeatyDanceLayer> BeatyDanceLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeatyDanceLayer>("BeatyDanceLayer.ccbi", parent, add);
}

void BeatyDanceLayer::parts(LayoutParts& parts) {
    parts.member("mCatchTimesLabelTTF", mCatchTimesLabelTTF);
    parts.member("mCdLabelTTF", mCdLabelTTF);
    parts.member("mPropCountLabelTTF", mPropCountLabelTTF);
    parts.member("mBeatyNode", mBeatyNode);
    parts.member("mHelpLayer", mHelpLayer);
    // The slots are tagged from 1 to kSlots, the same numbers that slot() takes.
    for (int index = 1; index <= kSlots; ++index) parts.child<BeatyDanceInfoNode>("mBeatyNode", {index});
}

void BeatyDanceLayer::onLayoutLoaded() {
    showCounts();
    if (mHelpLayer)
        mHelpLayer->setText(
            _("1. 小西施在摘牌后可占有她24个小时；\n\n 2. 抓捕来的其他美人则会在每日中午12点自动释放。 "));
}

BeatyDanceInfoNode* BeatyDanceLayer::slot(int index) const {
    return mBeatyNode ? mBeatyNode->childByTag<BeatyDanceInfoNode>(index) : nullptr;
}

void BeatyDanceLayer::onEnter() {
    // All three notifications end in a full redraw from the model, so none of their contents are
    // needed here. The third is observed by its bare name.
    stage().observe(SCmd510::kNotification, [this] { onBack510(); });
    stage().observe(SCmd511::kNotification, [this] { onBack510(); });
    stage().observe("-148", [this] { onBack510(); });
    stage().observe(&BeatyDanceLayer::onBack250, this);
    stage().observe(&BeatyDanceLayer::onBack260, this);
    // The timer's callback uses this hall, so it is stopped when the hall leaves the stage.
    stage().onLeave([this] { timers().stop(kCooldown); });
    startCooldown();
}

void BeatyDanceLayer::onEnterFinished() {
    // Relations already in the model are drawn at once. An empty map means there are none or that
    // they have not been loaded, so the hall asks for them and the slots are drawn when the answer
    // arrives.
    if (!player().getPlayerBeautyRelationMap().empty()) {
        onBack510();
    } else {
        CCmd510().execute();
    }
    placeGuide("1");
}

void BeatyDanceLayer::showCounts() {
    if (mCatchTimesLabelTTF)
        mCatchTimesLabelTTF->setString(
            std::to_string(player().getCdRestTimes(static_cast<uint8_t>(beauty::constant("BEATY_CATCH_CDNUM_ID")))));
    if (mPropCountLabelTTF)
        mPropCountLabelTTF->setString(
            std::to_string(player().getPlayerPropNum(static_cast<uint16_t>(beauty::constant("BEATY_CATCH_PROP_ID")))));
}

// Puts every slot back to its state without a beauty: empty if it is open at the player's level,
// otherwise locked with the level that opens it.
void BeatyDanceLayer::clearBeatyNode() {
    const int free = beauty::constant("BEATY_CATCH_OPEN_FREE_COUNT");
    std::vector<int> levels;
    // The keys are numbered from 1, so a level count of 3 reads the constants ending in LEVEL1,
    // LEVEL2 and LEVEL3. A count of 0 leaves the list empty.
    for (int j = 1; j <= beauty::constant("BEATY_CATCH_OPEN_LEVEL_COUNT"); ++j)
        levels.push_back(beauty::constant(formatText("BEATY_CATCH_OPEN_LEVEL%d", j).c_str()));
    const std::vector<beauty::Slot> slots = beauty::slots(free, levels, player().getPlayerRole().roleLevel);
    // Slots past the cards of the layout are not drawn.
    for (size_t index = 0; index < slots.size(); ++index) {
        // The list counts from 0 and the card tags from 1, so entry 0 is drawn on card 1.
        BeatyDanceInfoNode* card = slot(static_cast<int>(index) + 1);
        if (!card) continue;
        if (slots[index].open) {
            card->initTemplate(BeatyDanceInfoNode::kEmpty);
        } else {
            card->initNotOpenTemplate(slots[index].openLevel);
        }
    }
}

void BeatyDanceLayer::onBack510() {
    // The reset comes first so that the slot of a released beauty does not go on showing her.
    clearBeatyNode();
    const auto held =
        beauty::heldBeauties(player().getPlayerBeautyRelationMap(), player().getPlayerRole().playerId,
                             static_cast<uint32_t>(beauty::constant("BEATY_FUN_TOUPAI_BEATY_ID")), kSlots);
    // The held beauties fill the slots without gaps: three of them take slots 1 to 3, and the
    // later slots keep what the reset gave them. A held beauty replaces whatever face the reset
    // chose, a locked one included.
    int index = 1;
    for (const beauty::Held& each : held) {
        if (BeatyDanceInfoNode* card = slot(index++)) {
            if (each.candid) {
                card->initToupaiData(each.relation);
            } else {
                card->initData(each.relation);
            }
        }
    }
    showCounts();
}

void BeatyDanceLayer::onBack250(const SCmd250&) {
    startCooldown();
}

void BeatyDanceLayer::onBack260(const SCmd260&) {
    showCounts();
}

// Called on entering and again whenever the cooldown changes. The old timer is stopped first, and
// the direct tick writes the label without waiting for the next frame.
void BeatyDanceLayer::startCooldown() {
    timers().stop(kCooldown);
    tick();
    // A timer is started only while time remains. A missing cooldown is replaced by a default
    // Countdown; if a timer were started for it, its first tick would stop it again.
    if (!cooldownLeft().value_or(Countdown()).ready()) timers().everyFrame(kCooldown, [this](float) { tick(); });
}

void BeatyDanceLayer::tick() {
    const std::optional<Countdown> left = cooldownLeft();
    // No cooldown and a finished one look the same to the player. The timer ends itself here, so
    // nothing runs each frame once dancing is possible.
    if (!left || left->ready()) {
        timers().stop(kCooldown);
        if (mCdLabelTTF) mCdLabelTTF->setString(_("canFun"));
        return;
    }
    if (mCdLabelTTF) mCdLabelTTF->setString(left->text());
}

// The dance dialog.

engine::Ref<BeatyDanceFunLayer> BeatyDanceFunLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeatyDanceFunLayer>("BeatyDanceFunLayer.ccbi", parent, add, kZOrder);
}

void BeatyDanceFunLayer::parts(LayoutParts& parts) {
    parts.member("mShiFangButton", mShiFangButton);
    parts.member("mMenu", mMenu);
    parts.member("mBeatySprite", mBeatySprite);
    parts.member("mNameBMFont", mNameBMFont);
    parts.member("mBeatyNameLabelTTF", mBeatyNameLabelTTF);
    parts.member("mPlayerRoleNameLabelTTF", mPlayerRoleNameLabelTTF);
    parts.member("mTipLabelTTF", mTipLabelTTF);
    parts.member("mWordsLabelTTF", mWordsLabelTTF);
    parts.member("mXiaoLvLabelTTF", mXiaoLvLabelTTF);
    parts.member("mExpLabelTTF", mExpLabelTTF);
    parts.member("mSilverLabelTTF", mSilverLabelTTF);
    parts.member("mYueliLabelTTF", mYueliLabelTTF);
    parts.member("mFunTimesLabelTTF", mFunTimesLabelTTF);
    parts.member("mFunOkLabelTTF", mFunOkLabelTTF);
    parts.member("mFunOkTimeLabelTTF", mFunOkTimeLabelTTF);
    parts.member("mFunOkTipLabelTTF", mFunOkTipLabelTTF);
    parts.handler("back", &BeatyDanceFunLayer::back);
    parts.handler("fun", &BeatyDanceFunLayer::fun);
    parts.handler("shifang", &BeatyDanceFunLayer::shifang);
}

void BeatyDanceFunLayer::onEnter() {
    stage().modal(kTouchPriority, {mMenu, mShiFangButton}, kLeftPriority);
    stage().observe(&BeatyDanceFunLayer::onBack146, this);
    stage().observe(&BeatyDanceFunLayer::onBack250, this);
    stage().observe(&BeatyDanceFunLayer::onBack511, this);
    // The callbacks started in initData and onBack250 use this dialog, so the timer must not
    // outlive its time on the stage.
    stage().onLeave([this] { timers().stop(kCooldown); });
}

void BeatyDanceFunLayer::onEnterFinished() {
    placeGuide("2");
}

// Fills the dialog for one held beauty and must be called after createSelf, since loading alone
// sets no relation. The yields depend on her efficiency together with the player's own level, not
// the level of her former owner.
void BeatyDanceFunLayer::initData(const playerBeautyRelation& relation) {
    mRelation = relation;
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(relation.beautyId);
    const uint16_t level = player().getPlayerRole().roleLevel;
    const tables::baseRoleLevel& levelRow = tables::BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(level);
    const uint32_t efficiency = row.workEfficacy;
    if (mBeatySprite) showPicture(*mBeatySprite, BaseDataUtils::getBeautyImgByNo(row.imageNo));
    if (mXiaoLvLabelTTF) mXiaoLvLabelTTF->setString(formatText("%d%%", efficiency));
    if (mSilverLabelTTF) mSilverLabelTTF->setString(std::to_string(FormulaUtils::getZhuXingSilver(efficiency, level)));
    if (mYueliLabelTTF) mYueliLabelTTF->setString(std::to_string(FormulaUtils::getZhuXingYueli(efficiency, level)));
    if (mExpLabelTTF)
        mExpLabelTTF->setString(std::to_string(
            FormulaUtils::getZhuXingExp(efficiency, static_cast<uint32_t>(std::max(levelRow.expBase, 0)))));
    if (mFunTimesLabelTTF)
        mFunTimesLabelTTF->setString(
            std::to_string(player().getCdRestTimes(static_cast<uint8_t>(beauty::constant("BEATY_FUN_CDNUM_ID")))));
    const bool candid = row.beautyId == beauty::constant("BEATY_FUN_TOUPAI_BEATY_ID");
    if (mBeatyNameLabelTTF) mBeatyNameLabelTTF->setString(row.beautyName);
    if (mNameBMFont) mNameBMFont->setString(StringUtils::relineString(row.beautyName));
    // The candid beauty was not taken from another player, so her own name stands where the
    // owner's name would be.
    if (mPlayerRoleNameLabelTTF) mPlayerRoleNameLabelTTF->setString(candid ? row.beautyName : relation.ownerName);
    if (mTipLabelTTF) {
        // For the candid beauty the tip has a fixed place. For the others it follows the owner's
        // name, whose text must be set by then: a name at x 200 that is 80 wide puts the tip at x
        // 280.
        if (candid) {
            mTipLabelTTF->setPosition(480, 0);
        } else if (mPlayerRoleNameLabelTTF) {
            mTipLabelTTF->setPosition(
                mPlayerRoleNameLabelTTF->position().x + mPlayerRoleNameLabelTTF->contentSize().width,
                mPlayerRoleNameLabelTTF->position().y);
        }
    }
    // The candid beauty cannot be released from this dialog, as the button is hidden for her.
    if (mShiFangButton) mShiFangButton->setVisible(!candid);
    std::vector<std::string> lines;
    StringUtils::split(_(candid ? "beatyFunToupaiWords" : "beatyFunWords"), "|", lines);
    // One of the phrases separated by bars is picked at random. If pickLine gives no index, the
    // label keeps its text.
    if (const auto line = beauty::pickLine(lines.size(), engine::randomFloat(0, 1)); line && mWordsLabelTTF)
        mWordsLabelTTF->setString(lines[*line]);
    timers().stop(kCooldown);
    // The direct tick avoids a frame with old labels. The timer is started even if the cooldown is
    // already over, and its first tick then stops it.
    tick();
    timers().everyFrame(kCooldown, [this](float) { tick(); });
}

void BeatyDanceFunLayer::tick() {
    const std::optional<Countdown> left = cooldownLeft();
    // Left is read further down only when ready is false, which guarantees that it holds a value.
    const bool ready = !left || left->ready();
    if (ready) timers().stop(kCooldown);
    if (mFunOkLabelTTF) mFunOkLabelTTF->setVisible(ready);
    if (mFunOkTipLabelTTF) mFunOkTipLabelTTF->setVisible(!ready);
    if (mFunOkTimeLabelTTF) {
        mFunOkTimeLabelTTF->setVisible(!ready);
        if (!ready) mFunOkTimeLabelTTF->setString(left->text());
    }
}

void BeatyDanceFunLayer::fun(engine::Node* sender) {
    if (!sender) return;
    // The menu items share this handler and are told apart by their tags; the tag of the tapped
    // item is sent as the dance's kind.
    beauty::sendDance(mRelation.playerBeautyId, static_cast<uint8_t>(sender->tag()));
}

void BeatyDanceFunLayer::onBack146(const SCmd146&) {
    if (mFunTimesLabelTTF)
        mFunTimesLabelTTF->setString(
            std::to_string(player().getCdRestTimes(static_cast<uint8_t>(beauty::constant("BEATY_FUN_CDNUM_ID")))));
    // Remembered for back(), so that closing the dialog after a dance leaves the guide at step 3
    // instead of returning it to step 1.
    mDanced = true;
    placeGuide("3");
}

void BeatyDanceFunLayer::onBack250(const SCmd250&) {
    tick();
    // An earlier cooldown may have ended and stopped the timer, so a changed one needs it started
    // again.
    timers().everyFrame(kCooldown, [this](float) { tick(); });
}

void BeatyDanceFunLayer::shifang(engine::Node*) {
    // The id is copied out so that the callback depends on neither the dialog nor its relation
    // when the player confirms.
    const uint64_t id = mRelation.playerBeautyId;
    confirmIn(*this, *this, kTipRelease, {}, [id] { beauty::sendForBeauty<CCmd511>(id); });
}

void BeatyDanceFunLayer::onBack511(const SCmd511&) {
    // The dialog closes on the server's answer and not on the confirmation. The hall observes the
    // same message and redraws its slots.
    removeFromParent();
}

void BeatyDanceFunLayer::back(engine::Node*) {
    // Closing without a dance puts the guide's tip back to the step shown in the hall.
    if (!mDanced) placeGuide("1");
    removeFromParent();
}
