/*
 * Runs the alliance base: a scene with a chat button, over which lies a tile map whose buildings
 * and badges open further screens. On entering, the map layer subscribes to events and asks the
 * server only for data the shared player and war stores still lack; the replies then refresh the
 * card or the badge row. Taps on buildings, taps on badges and a hand-over value left by another
 * screen all end in `openBuilding`. The scene itself handles the unread mark and the way home once
 * the player is out of the alliance.
 */
#include "views/alliance/AllianceScene.h"

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/actions/Actions.h"
#include "engine/alert/Alert.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "net/protocol/requests/War.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/utils/TimeUtils.h"
#include "views/alliance/AllianceCentreLayer.h"
#include "views/alliance/AllianceCryOutLayer.h"
#include "views/alliance/AllianceEatBuilderLayer.h"
#include "views/alliance/AllianceInfoLayer.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/TiledLayer.h"

namespace {

constexpr engine::Color kOnline{0, 255, 0, 255};
// Shorter than the one second the text shows, so a late tick does not make the countdown skip a
// second.
constexpr float kCountdownInterval = 0.5f;
constexpr const char* kCountdownTimer = "freshTime";
constexpr int kHomeScene = 10;
/// Told by the chat when the count of unread lines changes, with the channel.
constexpr const char* kMsgCountChange = "MSG_COUNT_CHANGE";

Player& player() {
    return *Player::sharedPlayer();
}

}  // namespace

namespace alliance {

// The online map is asked first, so a leader found there counts as online whatever the member
// record says. The offline time is read only when that lookup fails, and a leader in neither map
// gives no state at all.
std::optional<LeaderState> leaderState(uint32_t leaderId) {
    Player& p = player();
    if (p.getOnlinePlayerMap().contains(leaderId)) return LeaderState{" (当前在线)", kOnline};
    const auto& members = p.getAllianceMemberMap();
    const auto member = members.find(leaderId);
    if (member == members.end()) return std::nullopt;
    return LeaderState{formatText("(%s)", TimeUtils::getTimeOfOffline(member->second.offlineSeconds)), kGrey};
}

// The record holds the seconds that were left when it arrived, not an end time, so the arrival
// time has to go in with it. With 7200 left and arrival 60 seconds ago, 7140 remain and the clock
// reads 01:59:00. Once the time has run out it stays at 00:00:00.
std::string countdownText() {
    const allianceInfo& rec = player().getPlayerAlliance();
    const Clock left =
        clockOf(secondsLeft(rec.dismissTimeRest, player().getAllianceReceivedTime(), model::nowSeconds()));
    return formatText(_("PartyWillBeDismissedAfter%02d:%02d:%02d"), left.hours, left.minutes, left.seconds);
}

// `map` becomes the parent of the opened screen, so closing that screen reaches the map layer's
// `onChildRemoved` and refreshes the badges. The switch has no default, which lets a compiler warn
// when a new `Building` is left without a case.
void openBuilding(Building building, engine::Node& map) {
    switch (building) {
        case Building::Info:
            AllianceInfoLayer::createSelf(&map, true);
            return;
        case Building::Centre:
            AllianceCentreLayer::createSelf(&map, true);
            return;
        case Building::Members:
            AllianceMemberList::createSelf(&map, true);
            return;
        case Building::Slogans:
            AllianceCryOutLayer::createSelf(&map, true);
            return;
        case Building::Party:
            AllianceEatBuilderLayer::createSelf(&map, true);
            return;
        // The war, the shop and the mission hall are screens of their own features.
        case Building::War:
            screens().open("allianceWar", {.parent = &map});
            return;
        case Building::Shop:
            screens().open("allianceShop", {.parent = &map});
            return;
        case Building::Missions:
            screens().open("allianceMission", {.parent = &map});
            return;
        case Building::None:
            // Reached by building ids that match neither a fixed id nor a configured hall.
            engine::alert("opened later", "tip");
            return;
    }
}

}  // namespace alliance

// The base map.

engine::Ref<AllianceTiledLayer> AllianceTiledLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceTiledLayer>("AllianceTiledLayer.ccbi", parent, add);
}

void AllianceTiledLayer::parts(LayoutParts& parts) {
    mCard.bind(parts);
    parts.handler("onMenu", &AllianceTiledLayer::onMenu);
}

void AllianceTiledLayer::onLayoutLoaded() {
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/alliance.plist");
    mTiledLayer = TiledLayer::create();
    if (mTiledLayer && mTiledLayer->init("tmx/alliance.tmx", "scene/alliance.jpg", false, 1.0f, true)) {
        // Depth -1 puts the tiles behind the layout's own nodes, which would otherwise be covered
        // by the map.
        addChild(mTiledLayer, -1);
    } else {
        // Drops a map that failed to load, so `tiledLayer()` returns null and the rest of the
        // screen goes on without it.
        mTiledLayer = nullptr;
    }
}

void AllianceTiledLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mNotifyMenu = NotifyMenu::create();
    mNotifyMenu->setPosition(kBadgesAt);
    addChild(mNotifyMenu);
    // The first fill of the row; it has to follow the creation of the menu, because
    // `onCheckNotify` returns at once while there is none.
    onCheckNotify();
}

// The observers are set up before any request goes out, so no reply can arrive unheard. Each
// request is sent only when its data is still empty, which keeps a second visit from asking again.
void AllianceTiledLayer::onEnter() {
    Screen::onEnter();
    stage().observe(alliance::kCheckNotify, [this] { onCheckNotify(); });
    stage().observe(kAllianceNotify, &AllianceTiledLayer::onNotify, this);
    stage().observe(mapevent::kClickBuildWithId, &AllianceTiledLayer::onNpcEvent, this);
    stage().observe(&AllianceTiledLayer::onBack530, this);
    stage().observe(&AllianceTiledLayer::onBack660, this);
    Player& p = player();
    // The player's own entry stands for the whole member list: without it the list has not been
    // loaded, and the card waits for `onBack530`. With it the card is filled at once from the
    // stored record.
    if (!p.getAllianceMemberMap().contains(p.getPlayerRole().playerId)) {
        CCmd530{}.execute();
    } else {
        initAllianceInfo();
    }
    if (p.getPlayerMissionAllianceMap().empty()) CCmd660{}.execute();
    if (AllianceWarData::getIntance()->getAllianceScoreRankRow().empty()) CCmd694{}.execute();
    if (p.getPlayerProps().empty()) CCmd260{}.execute();
}

void AllianceTiledLayer::onChildRemoved(engine::Node&) {
    onCheckNotify();
}

// Opens a screen that was asked for before the base was entered, once the entering is over. The
// value is cleared only after a match, so the request works once and does not reopen the screen on
// the next visit; other values are left in place.
void AllianceTiledLayer::onEnterFinished() {
    Screen::onEnterFinished();
    const int32_t value = EnterHelper::getArgForNodeName(alliance::kTiledLayerArg);
    if (value == alliance::constant(alliance::kPartyHallKey)) {
        alliance::openBuilding(alliance::Building::Party, *this);
        EnterHelper::resetArgName(alliance::kTiledLayerArg);
    } else if (value == alliance::kOpenWarArg) {
        alliance::openBuilding(alliance::Building::War, *this);
        EnterHelper::resetArgName(alliance::kTiledLayerArg);
    }
}

// Runs on entering with known data and again on each 530 reply, so it has to undo an earlier state
// too: in state 1 it hides the countdown and stops the timer that a previous call may have
// started. In other states the named timer calls `freshTime` twice a second.
void AllianceTiledLayer::initAllianceInfo() {
    const allianceInfo& rec = player().getPlayerAlliance();
    mCard.show(rec, 0.5f);
    if (rec.allianceState == 1) {
        if (engine::Node* countdown = childByTag(kCountdownTag)) countdown->setVisible(false);
        timers().stop(kCountdownTimer);
    } else {
        timers().every(kCountdownTimer, kCountdownInterval, [this] { freshTime(); });
    }
    mCard.showIntro(rec.intro);
}

void AllianceTiledLayer::freshTime() {
    alliance::showCountdown(*this, kCountdownTag);
}

void AllianceTiledLayer::onCheckNotify() {
    if (!mNotifyMenu) return;
    // The row is rebuilt from nothing, as adding to the old one would show each badge twice. The
    // order on screen follows `kBadgeRow`.
    mNotifyMenu->dropAllNotify();
    for (const int type : alliance::kBadgeRow)
        mNotifyMenu->addNotifyItem(NotifyHelper::createNotifyMenuItem(static_cast<notifyMsgType>(type)));
}

void AllianceTiledLayer::onNotify(int type) {
    const alliance::BadgeTarget target = alliance::badgeScreen(type);
    if (target.screen == alliance::Building::None) return;
    // The view is stored before the screen opens, so that it is already there when the mission
    // screen is built. Badge 2012 stores 2 and opens the missions; badge 2015 stores nothing.
    if (target.missionView != 0) EnterHelper::setArgForNodeName(alliance::kMissionLayerArg, target.missionView);
    alliance::openBuilding(target.screen, *this);
}

// An enabled object makes the button sound whatever its type, but only a building goes on to open
// a screen. A disabled one is silent.
void AllianceTiledLayer::onNpcEvent(const mapNpcInfo& object) {
    if (!object.enabled) return;
    AudioManager::sharedAudioManager().buttonEffect();
    if (object.type != mapNpcInfo::kBuild) return;
    TiledLayer::needAppend = false;
    // The hall ids are read from the configuration at each tap, so they are not kept anywhere in
    // the layer.
    alliance::openBuilding(alliance::buildingScreen(object.id, alliance::constant(alliance::kSloganHallKey),
                                                    alliance::constant(alliance::kMissionHallKey),
                                                    alliance::constant(alliance::kPartyHallKey)),
                           *this);
}

void AllianceTiledLayer::onBack530(const SCmd530&) {
    initAllianceInfo();
}

void AllianceTiledLayer::onBack660(const SCmd660&) {
    onCheckNotify();
}

void AllianceTiledLayer::onMenu(engine::Node*) {
    SceneManager::sharedSceneManager().runScene(kHomeScene, true);
}

// The scene.

engine::Ref<AllianceScene> AllianceScene::create() {
    return createScene<AllianceScene>(kSceneId);
}

bool AllianceScene::init() {
    if (!BaseScene::init()) return false;
    mMap = AllianceTiledLayer::createSelf(this, true);

    auto item = engine::MenuItemImage::create("icon/exclamation_chat_icon.png");
    auto menu = engine::Menu::create();
    item->setAnchor({0, 0});
    item->setHandler([this](engine::Node* sender) { talk(sender); });
    menu->addChild(item);
    addChild(menu);
    menu->setPosition(0, 0);
    menu->setContentSize(item->contentSize());
    // Lower numbers hear touches first, so the chat button gets its tap before the map that fills
    // the scene.
    menu->setTouchPriority(kChatMenuPriority);

    auto marker = engine::Sprite::createWithSpriteFrameName("icon/exclamation_mark_icion.png");
    // The middle of the chat icon. The menu sits at the scene's corner and the item is anchored at
    // its own corner, so item coordinates are scene coordinates here.
    const engine::Vec2 at{item->contentSize().width / 2, item->contentSize().height / 2};
    marker->setPosition(at);
    marker->setTag(kMarkerTag);
    marker->setColor({215, 175, 0, 255});
    marker->setScale(0.5f);
    marker->setAnchor({0.5f, 0});
    // The mark starts hidden and is switched on by `msgCome`; its motion below keeps running
    // meanwhile.
    marker->setVisible(false);
    addChild(marker);
    // Moves to absolute points, 4 up in 0.3 seconds and back in 0.3, so the mark does not drift
    // however long it runs.
    marker->runAction(
        engine::forever(engine::sequence({engine::moveTo(0.3f, at + engine::Vec2(0, 4)), engine::moveTo(0.3f, at)})));
    return true;
}

void AllianceScene::onEnter() {
    BaseScene::onEnter();
    stage().observe(kMsgCountChange, [this](const engine::Payload& payload) {
        // A payload that does not hold an int yields null and is ignored.
        if (const int* channel = payload.get<int>()) msgCome(*channel);
    });
    stage().observe(playerevent::kOutAlliance, [this] { onBackOutAlliance(); });
    // The manager's alliance id goes back to 0 when the scene is left, so it does not outlast the
    // visit.
    stage().onLeave([] { SceneManager::sharedSceneManager().setAllianceId(0); });
}

void AllianceScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    if (player().getAllianceBuilding().empty()) CCmd570{}.execute();
}

// Opening the chat counts as having seen the lines, so the mark goes out first. The chat opens on
// the alliance channel, at a depth of 19000 to lie above the scene's other nodes.
void AllianceScene::talk(engine::Node*) {
    if (engine::Node* mark = marker()) mark->setVisible(false);
    screens().open("chat", {.id = kChatTag, .value = kAllianceChannel, .parent = this, .zOrder = kChatZ});
}

void AllianceScene::msgCome(int channel) {
    if (channel != kAllianceChannel) return;
    if (engine::Node* mark = marker()) mark->setVisible(true);
}

// The box's single button gets a new handler, so confirming the message leads to the home scene.
// The box is a child of this scene, which keeps the captured `this` valid while it is up. Without
// a box nothing changes and the player stays here.
void AllianceScene::onBackOutAlliance() {
    auto box = MessageBoxLayer::createSelf(this, true);
    if (!box) return;
    box->initWithTipId(kOutTip);
    if (engine::MenuItem* button = box->getOnlyOneCancelMenuItem())
        button->setHandler([this](engine::Node* sender) { outComfirm(sender); });
}

void AllianceScene::outComfirm(engine::Node*) {
    SceneManager::sharedSceneManager().runScene(kHomeScene, true);
}
