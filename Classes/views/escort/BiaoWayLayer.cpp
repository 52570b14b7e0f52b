/*
 * Places the caravans of the escort queue on a tile map and handles the confirmation for robbing
 * one. The road rebuilds its markers from the model on entry and on each "-330" notice. A marker
 * knows just its owner's id and posts it when tapped; the hall decides what opens. The
 * confirmation is created empty, is filled by its open event, and hands its target to the fight
 * screen.
 */
#include "views/escort/BiaoWayLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/audio/AudioManager.h"
#include "services/core/Clock.h"
#include "services/script/FormulaUtils.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/escort/EscortRules.h"

namespace {

// Must match the text the hall observes, or taps on markers reach nobody.
constexpr char kDetail[] = "DETAIL";
constexpr int kMarkerZ = 1;
// All markers share this tag, so they are told apart by their user value and not by tag.
constexpr int kMarkerTag = 1;

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// ---- a marker ----

engine::Ref<BiaoCell> BiaoCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BiaoCell>("BiaoCell.ccbi", parent, add);
}

void BiaoCell::parts(LayoutParts& parts) {
    parts.member("mPlayerName", mPlayerName);
    parts.member("mPlayerLevel", mPlayerLevel);
    parts.member("mBiao", mBiao);
    parts.handler("onPlayerBiaoDetailBtn", &BiaoCell::onPlayerBiaoDetailBtn);
}

// The user value set here is what a tap posts, so a marker has to be filled before it can be
// tapped. The picture follows the kind: kind 3 shows yabiao/3.png.
void BiaoCell::show(const playerBiaoQueue& entry) {
    setUserValue(entry.playerId);
    setText(mPlayerName, entry.roleName);
    setText(mPlayerLevel, formatText("Lv %d", entry.roleLevel));
    if (mBiao) showPicture(*mBiao, formatText("yabiao/%d.png", entry.biaoId));
}

// Own and foreign markers post alike; BiaoLayer::jieBiao tells them apart.
void BiaoCell::onPlayerBiaoDetailBtn(engine::Node*) {
    buttonSound();
    engine::post(kDetail, userValue());
}

// ---- the road ----

engine::Ref<BiaoWayLayer> BiaoWayLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BiaoWayLayer>("BiaoWayLayer.ccbi", parent, add);
}

void BiaoWayLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // A second call must not lay another map over the first.
    if (mTiledLayer) return;
    auto tiled = TiledLayer::create();
    // The map is kept after it has loaded; on failure mTiledLayer stays null and reData draws
    // nothing.
    if (!tiled || !tiled->init("tmx/yabiao.tmx", "scene/yabiao.jpg", false, kMapScale)) return;
    mTiledLayer = tiled;
    addChild(mTiledLayer, -1);
}

void BiaoWayLayer::onEnter() {
    stage().observe("-330", [this] { reData(); });
    // The queue may be in the model already, in which case the scene sends no request and no reply
    // would start the first drawing.
    reData();
}

engine::Node* BiaoWayLayer::markers() const {
    engine::TileMap* map = mTiledLayer ? mTiledLayer->getTileMap() : nullptr;
    return map ? map->childByTag(kMarkersTag) : nullptr;
}

void BiaoWayLayer::reData() {
    engine::TileMap* map = mTiledLayer ? mTiledLayer->getTileMap() : nullptr;
    if (!map) return;
    engine::Node* container = map->childByTag(kMarkersTag);
    // The markers get a container of their own, made once, so that clearing them leaves the map's
    // other children alone.
    if (!container) {
        auto made = engine::make<engine::Node>();
        map->addChild(made, 0, kMarkersTag);
        container = made.get();
    }
    container->removeAllChildren();
    Player& player = *Player::sharedPlayer();
    const uint32_t own = player.getPlayerRole().playerId;
    auto& kinds = tables::BaseBiao::sharedBaseBiao();
    // Read once, so that all markers are placed for the same moment.
    const auto now = static_cast<int64_t>(gameclock::wallSeconds());
    const float width = engine::winSize().width;
    for (const auto& [id, entry] : player.getPlayerBiaoQueueMap()) {
        // The own caravan is shown whatever its flag; another player's needs a showFlag of 1.
        if (entry.playerId != own && entry.showFlag != 1) continue;
        auto cell = BiaoCell::createSelf(nullptr, false);
        if (!cell) continue;
        // A kind missing from the table gets a duration of 0 and still has its marker.
        const int64_t duration = kinds.hasRow(entry.biaoId) ? kinds.getBaseBiaoById(entry.biaoId).escortSeconds : 0;
        const float x = escort::roadX(escort::progressPercent(duration, entry.arriveTime, now));
        // The random 0 to 10 varies the height, so caravans equally far along need not share one
        // spot. It is drawn anew on each rebuild, so a marker's height can change.
        cell->setPosition(x, escort::roadY(width, engine::randomInt(0, 10)));
        cell->show(entry);
        container->addChild(cell, kMarkerZ, kMarkerTag);
    }
}

// ---- the rob confirmation ----

engine::Ref<JieBiaoLayer> JieBiaoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<JieBiaoLayer>("JieBiaoLayer.ccbi", parent, add);
}

void JieBiaoLayer::parts(LayoutParts& parts) {
    parts.member("mCancelBtn", mCancelBtn);
    parts.member("mConfirmBtn", mConfirmBtn);
    parts.member("mBiaoName", mBiaoName);
    parts.member("mEarnMoney", mEarnMoney);
    parts.member("mEarnPrestige", mEarnPrestige);
    parts.member("mEncourage", mEncourage);
    parts.member("mPower", mPower);
    parts.member("mProtecterLevel", mProtecterLevel);
    parts.member("mProtecterName", mProtecterName);
    parts.member("mRank", mRank);
    parts.handler("onCancelBtn", &JieBiaoLayer::onCancelBtn);
    parts.handler("onConfirmBtn", &JieBiaoLayer::onConfirmBtn);
}

void JieBiaoLayer::onEnter() {
    stage().modal(kTouchPriority, {mConfirmBtn.get(), mCancelBtn.get()});
    // The texts are filled when the event brings the target's id, not on entry.
    stage().observe(kOpenEvent, [this](int64_t targetId) { initLayer(targetId); });
}

// Keeps the target first, then fills the texts. If the caravan has left the queue meanwhile, the
// texts stay as the layout has them.
void JieBiaoLayer::initLayer(int64_t targetId) {
    mTarget = static_cast<uint32_t>(targetId);
    Player& player = *Player::sharedPlayer();
    const auto& queue = player.getPlayerBiaoQueueMap();
    const auto found = queue.find(mTarget);
    if (found == queue.end()) return;
    const playerBiaoQueue& entry = found->second;
    // A guard id of 0 means no guard. With a guard, the name, level and rank shown are the
    // guard's, otherwise the owner's.
    const bool guarded = entry.guardPlayerId != 0;
    setText(mProtecterName, guarded ? entry.guardRoleName : entry.roleName);
    setText(mProtecterLevel, formatText("(Lv %d)", guarded ? entry.guardRoleLevel : entry.roleLevel));
    setText(mRank, formatText("%d", guarded ? entry.guardRank : entry.rank));
    if (mProtecterLevel && mProtecterName)
        mProtecterLevel->setPositionX(mProtecterName->position().x + mProtecterName->contentSize().width);
    setText(mEncourage, formatText("+%d%%", entry.encourage));
    setText(mPower, formatText("%d", entry.power));
    auto& kinds = tables::BaseBiao::sharedBaseBiao();
    // Without the kind's row the texts above are still shown, but the caravan's name and the
    // spoils are not filled in.
    if (!kinds.hasRow(entry.biaoId)) return;
    const tables::baseBiao& row = kinds.getBaseBiaoById(entry.biaoId);
    if (mBiaoName) {
        mBiaoName->setString(row.biaoName);
        mBiaoName->setColor(escort::gradeColour(row.quality));
    }
    // The defender's level minus the player's, where a guard stands in for the owner: a guard of
    // level 45 against a player of 40 gives 5, one of 35 gives -5. The rob rate is looked up by
    // this signed difference.
    const int32_t diff =
        int32_t{guarded ? entry.guardRoleLevel : entry.roleLevel} - int32_t{player.getPlayerRole().roleLevel};
    const auto rate =
        static_cast<uint32_t>(tables::BaseBiaoRob::sharedBaseBiaoRob().getBaseBiaoRobByLevel(diff).robRate);
    std::string shown[2];
    // Round 0 works out the money and round 1 the prestige, the same order as in the caravan's two
    // lists. The final figure weighs the share by rate against the load and the owner's basic
    // prize.
    for (size_t i = 0; i < 2; ++i) {
        const uint32_t carried = escort::amountAt(entry.resourceNums, i);
        const auto robbed = static_cast<uint32_t>(FormulaUtils::getRobResource(carried, rate));
        const auto kept = static_cast<uint32_t>(
            FormulaUtils::getBiaoBasicPrize(escort::amountAt(entry.basicPrizes, i), row.prizeParam));
        shown[i] = std::to_string(escort::robbable(robbed, carried, kept));
    }
    setText(mEarnMoney, shown[0]);
    setText(mEarnPrestige, shown[1]);
}

void JieBiaoLayer::onConfirmBtn(engine::Node*) {
    buttonSound();
    screens().open("fight", {.id = 0, .value = mTarget, .kind = kRobFight});
    // Comes last, after mTarget has been read, because leaving the parent may free this layer.
    removeFromParent();
}

void JieBiaoLayer::onCancelBtn(engine::Node*) {
    buttonSound();
    removeFromParent();
}
