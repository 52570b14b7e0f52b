#include "views/map/MoveLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "net/protocol/messages/Town.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr int kChapterMapScene = 60;
constexpr int kHomeScene = 10;
/// The townsman who opens the store, and its menu.
constexpr uint32_t kPeddler = 9999;
constexpr int kStoreMenu = 138;

}  // namespace

engine::Ref<MoveLayer> MoveLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MoveLayer>("MoveLayer.ccbi", parent, add);
}

void MoveLayer::onLayoutLoaded() {
    mTiledLayer = TiledLayer::create();
    mTiledLayer->init("tmx/main.tmx", "scene/main.jpg", true, 1.0f);
    addChild(mTiledLayer);
}

void MoveLayer::onEnter() {
    // The screen's own handler declines every touch; the map inside it is asked first all the same.
    setSwallowsTouches(true);
    setTouchPriority(TiledLayer::kTouchPriority);
    setTouchEnabled(true);
    TiledLayer* map = mTiledLayer;
    for (const std::string_view name :
         {SCmd919::kNotification, SCmd992::kNotification, SCmd994::kNotification, SCmd995::kNotification}) {
        stage().observe(name, [map] { map->onRefreshOnlinePlayer(); });
    }
    stage().observe(&TiledLayer::onRefreshPlayerPosition, map);
    stage().observe(mapevent::kNewFun, &TiledLayer::onNewFun, map);
    stage().observe(mapevent::kShowOtherPlayer, &TiledLayer::onShowOtherPlayer, map);
    stage().observe(mapevent::kNpcEventWithId, &MoveLayer::onNpcEvent, this);
}

void MoveLayer::onNpcEvent(const mapNpcInfo& info) {
    // The chapter map is reached from the town by walking the world map to the chapter.
    TiledLayer::needAppend = true;
    if (info.type == mapNpcInfo::kNpc && info.id == kPeddler) {
        SceneManager::sharedSceneManager().runMenu(kStoreMenu);
    } else if (info.type == mapNpcInfo::kMenu) {
        // Only a function that the function table knows can be locked; any other opens at once.
        const uint16_t function = static_cast<uint16_t>(info.id);
        const bool listed = tables::BaseFun::sharedBaseFun().getBaseFun().contains(function);
        if (listed && !Player::sharedPlayer()->isFuncOpened(function)) return;
        SceneManager::sharedSceneManager().runMenu(static_cast<int>(info.id));
    }
}

engine::Ref<WorldLayer> WorldLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorldLayer>("WorldLayer.ccbi", parent, add);
}

void WorldLayer::onLayoutLoaded() {
    mTiledLayer = TiledLayer::create();
    mTiledLayer->init("tmx/scene.tmx", "scene/map_bg.jpg", false, kFigureScale);
    addChild(mTiledLayer, -1);
}

void WorldLayer::onEnter() {
    stage().observe(mapevent::kNpcEventWithId, &WorldLayer::onNpcEvent, this);
}

void WorldLayer::onNpcEvent(const mapNpcInfo& info) {
    if (!info.enabled || info.type != mapNpcInfo::kBlockMap) return;
    TiledLayer::needAppend = false;
    Player::sharedPlayer()->setChapterIdSelected(static_cast<uint16_t>(info.id));
    screens().runScene(kChapterMapScene, true);
}

void WorldLayer::onMenu(engine::Node*) {
    screens().runScene(kHomeScene, true);
}

engine::Ref<WorldMapScene> WorldMapScene::create() {
    return createScene<WorldMapScene>();
}

bool WorldMapScene::init() {
    BaseScene::init();  // sets no scene id of its own: the manager knows it as 69 by its tag
    WorldLayer::createSelf(this, true);
    return true;
}
