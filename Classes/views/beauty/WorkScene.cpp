/*
 * Runs a scene of three layers under one tab bar, of which select shows one at a time. A layer and
 * its menu item share the same tag, one as a child of the scene and the other as a child of the
 * menu, so a single number finds both. The layers and the menu therefore have to exist before the
 * first select, and init keeps that order. The first tab comes from EnterHelper, where another
 * screen may have left it.
 */
#include "views/beauty/WorkScene.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/model/Player.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "views/beauty/BeatyDanceLayer.h"
#include "views/beauty/BeautySaveLayer.h"
#include "views/common/GraySprite.h"
#include "views/components/EnterHelper.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr int kHomeScene = 10;
constexpr float kMenuWidth = 320;
constexpr float kMenuHeight = 60;

// The callback holds the scene by reference, so an item must not outlive it; here the items hang
// in the scene's own menu. The anchor at the lower left lets initMenu place items side by side by
// adding up widths.
engine::Ref<engine::MenuItemSprite> tabItem(const char* frame, int tag, WorkScene& scene) {
    auto item = engine::MenuItemSprite::create(pictureSprite(frame), pictureSprite(frame), GraySprite::create(frame),
                                               [&scene](engine::Node* sender) { scene.onSelect(sender); });
    item->setTag(tag);
    item->setAnchor({0, 0});
    return item;
}

}  // namespace

engine::Ref<WorkScene> WorkScene::create() {
    return createScene<WorkScene>(kSceneId);
}

bool WorkScene::init() {
    BaseScene::init();
    initMenu();
    const int stored = EnterHelper::getArgForNodeName(kTabName);
    select(stored == kNoTab ? kDanceTab : stored);
    // A later plain opening starts on the dance hall again.
    EnterHelper::setArgForNodeName(kTabName, kNoTab);
    AudioManager::sharedAudioManager().runBeautyMusic();
    return true;
}

void WorkScene::initMenu() {
    if (engine::Ref<BeatyDanceLayer> dance = BeatyDanceLayer::createSelf(this, true)) {
        dance->setTag(kDanceTab);
        dance->setVisible(false);
    }
    if (engine::Ref<BeautySaveLayer> rescue = BeautySaveLayer::createSelf(this, true)) {
        rescue->setTag(kRescueTab);
        rescue->setVisible(false);
    }
    openWorkHall();

    auto menu = engine::make<engine::Menu>();
    menu->setContentSize({kMenuWidth, kMenuHeight});
    auto dance = tabItem("menu/2/work.png", kDanceTab, *this);
    auto rescue = tabItem("menu/2/xunfanglou.png", kRescueTab, *this);
    auto hall = tabItem("menu/2/tongquetai.png", kWorkTab, *this);
    // Tag 0 belongs to no tab, and onSelect takes it as the way home.
    auto home = tabItem("menu/2/return.png", 0, *this);
    dance->setPosition(0, 0);
    rescue->setPosition(dance->contentSize().width, 0);
    hall->setPosition(rescue->position().x + rescue->contentSize().width, 0);
    home->setAnchor({1, 0});
    home->setPosition(kMenuWidth, 0);
    // The id is narrowed to 16 bits before the search through the opened functions. If it is not
    // among them, the hall's item is disabled, though its layer has already been made.
    const auto workFunction =
        static_cast<uint16_t>(std::atoi(GameConfig::sharedGameConfig().constantForKey("BEATY_WORK_FUN_ID").c_str()));
    const auto& opened = Player::sharedPlayer()->getPlayFuncRow();
    hall->setEnabled(std::find(opened.begin(), opened.end(), workFunction) != opened.end());
    for (const auto& item : {dance, rescue, hall, home}) menu->addChild(item);
    menu->setAnchor({0, 0});
    menu->setPosition(0, 0);
    addChild(menu, 1, kMenuTag);
}

void WorkScene::openWorkHall() {
    // The opener returns no layer, so the new one is found by comparing the children before and
    // after. With two layers before and three after, the third becomes the hall; if several were
    // added, the last one is taken.
    const std::vector<engine::Ref<engine::Node>> before = children();
    if (screens().hasOpener("workHall")) screens().open("workHall", {.parent = this});
    // The hall is the layer its opener added; without one an empty layer keeps the tab's place.
    engine::Ref<engine::Node> work;
    for (const auto& child : children())
        if (std::find(before.begin(), before.end(), child) == before.end()) work = child;
    if (!work) {
        work = engine::make<engine::Node>();
        work->setContentSize(contentSize());
        addChild(work);
    }
    work->setTag(kWorkTab);
    work->setVisible(false);
}

void WorkScene::select(int tab) {
    mTab = tab;
    auto* menu = childByTag<engine::Menu>(kMenuTag);
    // Walks tags 1 to 3 and tolerates a missing layer or item. Selecting 2 hides layers 1 and 3
    // and strips their markers; choosing the same tab again finds its marker in place and adds no
    // second one.
    for (int each = kDanceTab; each <= kWorkTab; ++each) {
        if (engine::Node* layer = childByTag(each)) layer->setVisible(each == tab);
        engine::Node* item = menu ? menu->childByTag(each) : nullptr;
        if (!item) continue;
        if (each != tab) {
            item->removeChildByTag(kMarkerTag);
        } else if (!item->childByTag(kMarkerTag)) {
            auto marker = engine::Sprite::create();
            marker->setAnchor({0.5, 0.5});
            marker->setScale(1.5);
            marker->setPosition(item->contentSize().width / 2, item->contentSize().height / 2);
            marker->runAction(AnimationManager::sharedAnimationManager().getAni("lightblue", true));
            item->addChild(marker, 0, kMarkerTag);
        }
    }
    if (engine::Node* guide = getGuilderNode()) guide->setVisible(tab != kRescueTab);
}

void WorkScene::onSelect(engine::Node* sender) {
    if (!sender) return;
    if (sender->tag() == 0) {
        SceneManager::sharedSceneManager().runScene(kHomeScene, true);
        return;
    }
    select(sender->tag());
}
