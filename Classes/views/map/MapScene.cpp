/*
 * Shows the opened chapters as sideways pages, either at once or after a walk across the world
 * map. MapScene decides between the two and puts up MapLayer, which holds the chapter table and
 * shifts its background each frame to match the table's scroll offset. The table takes its pages
 * and its opening page from Player, so the selection must be set before the scene is built. Table
 * and delegate talk through posted events whose names all start with kTableName.
 */
#include "views/map/MapScene.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/audio/AudioManager.h"
#include "views/components/Navigation.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/ChapterTableViewCell.h"
#include "views/map/MapRules.h"
#include "views/map/TiledLayer.h"
#include "views/menu/MenuNode.h"

// ---- the chapter table ----

ChapterTableViewDelegate::ChapterTableViewDelegate() {
    // The chapters are loaded here so that they are in place when create() goes on to build the
    // table from them.
    initTableViewData();
}

engine::Ref<ChapterTableViewDelegate> ChapterTableViewDelegate::create() {
    auto delegate = engine::make<ChapterTableViewDelegate>();
    delegate->initTableView();
    return delegate;
}

void ChapterTableViewDelegate::initTableViewData() {
    mChapters.clear();
    Player& player = *Player::sharedPlayer();
    auto& maps = tables::BaseMap::sharedBaseMap();
    const uint16_t opened = player.getMapIdOpen();
    mChapters = maps.getChapterIdOpenRowBySectionId(opened);
    // A selection equal to kFirstChapter gives way to the chapter of the highest opened map. The
    // change is written to Player, so initTableView opens on that page and other readers see it
    // too.
    if (player.getChapterIdSelected() == PlayerMapState::kFirstChapter) {
        player.setChapterIdSelected(maps.getBaseMapById(opened).chapterId);
    }
}

void ChapterTableViewDelegate::initTableView() {
    // Safe to repeat after initTableViewData: the old table goes first, and the bar is removed by
    // its tag further down, so neither piles up.
    if (mTable) mTable->removeFromParent();
    const engine::Size window = engine::winSize();
    mTable = TableViewExt::create(this, window);
    mTable->setUnscheduleAllSelectorsFlag(true);
    mTable->setDirection(engine::ScrollView::Direction::Horizontal);
    mTable->setPosition(0.5, 0.5);
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->reloadData();
    mTable->setTableViewName(kTableName);
    mTable->setPageNum(static_cast<uint16_t>(mChapters.size()));
    // The cells and the page count are set before the move, which needs pages to move to. Without
    // chapters the page is 0 and the table stays put.
    const int page = maprules::startPage(mChapters, Player::sharedPlayer()->getChapterIdSelected());
    if (page > 0) mTable->moveToPage(static_cast<uint16_t>(page), window, 0);

    removeChildByTag(kBarTag);
    if (mChapters.size() >= 2) {
        const int count = static_cast<int>(mChapters.size());
        auto bar = TableViewBar::create(kTableName, 10 * count, count);
        bar->setPosition(window.width * 0.5, window.height * 0.15);
        addChild(bar, kBarZ, kBarTag);
        // The table moved to its page before this bar existed, so the bar is told the page
        // directly.
        bar->onChangedOver(page);
    }
}

engine::Size ChapterTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int) {
    return engine::winSize();
}

engine::Ref<engine::TableViewCell> ChapterTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<ChapterTableViewCell> cell =
        engine::Ref<ChapterTableViewCell>(dynamic_cast<ChapterTableViewCell*>(table.dequeueCell().get()));
    // A recycled cell is reused when it is of the right type; otherwise a new one is loaded
    // without a parent, since the table places it. If loading fails, a blank cell still gives the
    // table something to show.
    if (!cell) cell = ChapterTableViewCell::createSelf(this, false);
    if (!cell) return engine::TableViewCell::create();
    if (index >= 0 && index < static_cast<int>(mChapters.size())) cell->initData(mChapters[index], 1);
    cell->setTag(index);
    return cell;
}

void ChapterTableViewDelegate::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    if (auto* chapter = dynamic_cast<ChapterTableViewCell*>(&cell)) {
        engine::post(kClickChapter, int{chapter->chapterId()});
    }
}

// The table's page, click, snap and touch events are wired here. The closing post announces the
// selected chapter under the same name that a tap or a page change uses, so listeners learn the
// opening chapter as well.
void ChapterTableViewDelegate::onEnter() {
    stage().observe(kTableName, &ChapterTableViewDelegate::onPageIndexChanged, this);
    stage().observe(std::string(kTableName) + kClickSuffix, &ChapterTableViewDelegate::onBackClick, this);
    stage().observe(std::string(kTableName) + kAdjustAnimDelaySuffix, &ChapterTableViewDelegate::show, this);
    stage().observe(std::string(kTableName) + kTouchBeganSuffix, [this] { hide(); });
    engine::post(kClickChapter, int{Player::sharedPlayer()->getChapterIdSelected()});
}

void ChapterTableViewDelegate::onPageIndexChanged(int page) {
    // Pages count from 1 and the vector from 0, so page 2 is mChapters[1]; a page outside the list
    // is ignored.
    if (page < 1 || page > static_cast<int>(mChapters.size())) return;
    engine::post(kClickChapter, int{mChapters[static_cast<size_t>(page - 1)]});
}

void ChapterTableViewDelegate::onBackClick(int page) {
    if (mTable && page >= 1) mTable->moveToPage(static_cast<uint16_t>(page), engine::winSize(), 0);
}

void ChapterTableViewDelegate::show(float seconds) {
    // Every snap looks at the page when its own animation is over, even while an earlier one is still due.
    runAction(engine::sequence({engine::delay(seconds), engine::call([this] { showLayer(); })}));
}

void ChapterTableViewDelegate::hide() {
    showGuide(false);
}

void ChapterTableViewDelegate::showLayer() {
    // The page is read when the delay is over, not when the snap begins, so a guide hidden by a
    // new drag returns only if the table then stands on page 2.
    if (mTable && mTable->getPageIndex() == kGuidePage) showGuide(true);
}

void ChapterTableViewDelegate::showGuide(bool shown) const {
    // The guide belongs to the running scene, not to this layer; with no scene or no guide nothing
    // happens.
    engine::Node* scene = engine::director().runningScene();
    if (engine::Node* guide = scene ? scene->childByTag(kGuideTag) : nullptr) guide->setVisible(shown);
}

// ---- the layer ----

engine::Ref<MapLayer> MapLayer::createSelf(engine::Node* parent, bool add, int tag) {
    auto layer = loadScreen<MapLayer>("MapLayer.ccbi", parent, add);
    if (layer) layer->setTag(tag);
    return layer;
}

void MapLayer::parts(LayoutParts& parts) {
    parts.member("mBottomMenu", mBottomMenu);
    parts.member("mBgSprite", mBgSprite);
    parts.handler("onReturnBtn", &MapLayer::onReturnBtn);
}

void MapLayer::onLayoutLoaded() {
    if (mBgSprite) {
        // update() sets x as the left edge of the background, which holds only with the anchor in
        // the lower left corner.
        mBgSprite->setAnchor({0, 0});
        mBgSprite->setTag(kBackgroundTag);
    }
    mChapters = ChapterTableViewDelegate::create();
    addChild(mChapters, 0, kChaptersTag);
}

void MapLayer::onEnter() {
    timers().everyFrame("update", [this](float) { update(); });
    stage().onLeave([this] { timers().stop("update"); });
}

void MapLayer::update() {
    if (!mBgSprite || !mChapters || !mChapters->getTableView()) return;
    TableViewExt& table = *mChapters->getTableView();
    // The content size leaves out the scale: a picture 1000 wide at scale 1.5 covers 1500, and the
    // parallax needs that drawn width.
    const float width = mBgSprite->contentSize().width * mBgSprite->scaleX();
    mBgSprite->setPositionX(maprules::parallaxX(width, table.container()->contentSize().width, table.contentOffset().x,
                                                engine::winSize().width));
}

void MapLayer::onReturnBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // A pushed map goes back to the scene beneath it; otherwise there is nothing to pop and the
    // home scene is run.
    if (SceneManager::sharedSceneManager().isRunningScenePushed()) {
        SceneManager::sharedSceneManager().popTopScene();
    } else {
        screens().runScene(kHomeSceneId, true);
    }
}

// ---- the scene ----

engine::Ref<MapScene> MapScene::create() {
    return createScene<MapScene>(kSceneId);
}

bool MapScene::init() {
    BaseScene::init();
    Player& player = *Player::sharedPlayer();
    const uint16_t chapter = player.getChapterIdSelected();
    // No chapter chosen, or already there: the walk would have nowhere to go.
    if (!TiledLayer::needAppend || chapter == 0 || chapter == player.getCurrentMapScene()) {
        MapLayer::createSelf(this, true, kMapLayerTag);
        return true;
    }
    auto walk = TiledLayer::create();
    // moveTo is tried only once init has succeeded. If either fails, the walk has not been added
    // yet and is simply dropped in favour of the map. On success MapLayer waits for the
    // kShowMapLayer event.
    if (!walk->init("tmx/scene.tmx", "scene/map_bg.jpg", false, 1.0f, false) || !walk->moveTo(chapter)) {
        MapLayer::createSelf(this, true, kMapLayerTag);
        return true;
    }
    addChild(walk, kWalkZ, kWalkTag);
    return true;
}

void MapScene::onEnter() {
    BaseScene::onEnter();
    stage().observe(mapevent::kShowMapLayer, [this] { onShowMapLayer(); });
    // The flag is static and outlives the scene, so it is cleared on leaving; otherwise the next
    // visit would still count as a search for a prop.
    stage().onLeave([] { GetByPlay = false; });
}

void MapScene::onShowMapLayer() {
    if (engine::Node* walk = childByTag(kWalkTag)) walk->removeFromParent();
    // The tag check keeps a repeated event, or one that comes after init() has already shown the
    // map, from adding a second layer.
    if (!childByTag(kMapLayerTag)) MapLayer::createSelf(this, true, kMapLayerTag);
}
