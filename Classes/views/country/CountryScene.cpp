/*
 * Swaps the pages of the country scene under a menu bar and keeps the built ones for later. A tap
 * on a page's item runs choose(), which calls the bar's setCurLayer; that moves the highlight and
 * passes the id to its parent, the scene, whose setCurLayer takes the old page off and adds the
 * chosen one. The scene's map holds a reference to each page it built, so a page that is off the
 * stage lives on.
 */
#include "views/country/CountryScene.h"

#include "engine/base/Notifications.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "views/components/SceneManager.h"
#include "views/country/AssistantLayer.h"
#include "views/country/CountryBuildLayer.h"
#include "views/country/GoalLayer.h"

namespace {

constexpr char kCountryMenu[] = "COUNTRYMENU";
constexpr int kHomeScene = 10;
/// Off the bar, until a page is chosen.
constexpr engine::Vec2 kHighlightAway{-200, 0};

}  // namespace

// ---- the scene ----

CountryScene::CountryScene() {
    setSceneID(country::kSceneId);
}

engine::Ref<CountryScene> CountryScene::create() {
    return createScene<CountryScene>(country::kSceneId);
}

// Fails without a bar, since the first page is chosen through it. The bar has to be added before
// that choice, as its setCurLayer reaches this scene by parent(). Calling setCurLayer and not
// choose() opens the first page without the button sound.
bool CountryScene::init() {
    BaseScene::init();
    auto bar = CountryMenuLayer::createSelf(this, true);
    if (!bar) return false;
    bar->setCurLayer(country::kBuildingsPage);
    return true;
}

engine::Node* CountryScene::page(int id) const {
    if (id == country::kSceneId) id = country::kAssistantPage;
    const auto found = mPages.find(id);
    return found == mPages.end() ? nullptr : found->second.get();
}

// Pages are built without a parent, so that setCurLayer decides when they go on the stage. 210 has
// no case here: the caller turns it into 211 first.
engine::Ref<engine::Node> CountryScene::makePage(int id) {
    switch (id) {
        case country::kBuildingsPage:
            return CountryBuilderTableViewDelegate::create();
        case country::kAssistantPage:
            return AssistantLayer::createSelf(nullptr, false);
        case country::kGoalPage:
            return GoalNode::createSelf(nullptr, false);
        case country::kKingPage:
            return CountryKingLayer::createSelf(nullptr, false);
        default:
            return nullptr;
    }
}

void CountryScene::setCurLayer(int id) {
    // The page shown already stays as it is; one that its own button closed is added again.
    if (id == mCurrent) {
        engine::Node* shown = page(id);
        if (!shown || shown->parent() == this) return;
    }
    // The id is kept as given, even when it shows no page: after 215, currentPage() gives 215 and
    // no page is on the stage.
    mCurrent = id;
    // A hidden page leaves the stage, so that its touches leave with it; it is kept, not cleaned up.
    for (auto& [pageId, node] : mPages) {
        if (node && node->parent()) node->removeFromParent(false);
    }
    if (id < country::kSceneId || id > country::kKingPage) return;
    const int key = id == country::kSceneId ? country::kAssistantPage : id;
    // A failed build leaves a null entry behind, which is why the loop above tests each node
    // before using it.
    engine::Ref<engine::Node>& node = mPages[key];
    if (!node) node = makePage(key);
    if (!node) return;
    if (node->parent() && node->parent() != this) node->removeFromParent(false);
    if (!node->parent()) addChild(node);
    node->setVisible(true);
}

void CountryScene::onEnter() {
    BaseScene::onEnter();
    AudioManager::sharedAudioManager().runCountryMusic();
}

void CountryScene::onExit() {
    BaseScene::onExit();
    AudioManager::sharedAudioManager().runBgMusic();
}

// ---- the menu bar ----

engine::Ref<CountryMenuLayer> CountryMenuLayer::createSelf(engine::Node* parent, bool add) {
    auto bar = loadScreen<CountryMenuLayer>("CountryMenuLayer.ccbi", parent, add, CountryScene::kMenuZ);
    if (bar) bar->setTag(CountryScene::kMenuTag);
    return bar;
}

void CountryMenuLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.handler("back", &CountryMenuLayer::back);
    parts.handler("countryBuild", &CountryMenuLayer::countryBuild);
    parts.handler("countryGoal", &CountryMenuLayer::countryGoal);
    parts.handler("countryMission", &CountryMenuLayer::countryMission);
    parts.handler("countryKing", &CountryMenuLayer::countryKing);
    // The items are looked up by page id, so the tags in the layout must match these ids.
    for (const int page : {country::kAssistantPage, country::kGoalPage, country::kBuildingsPage, country::kKingPage})
        parts.child("mMenu", {page});
}

void CountryMenuLayer::onLayoutLoaded() {
    mHighlight = engine::Sprite::create();
    mHighlight->setAnchor({0.5, 0.5});
    mHighlight->setScale(1.5);
    addChild(mHighlight, 0, kHighlightTag);
    mHighlight->runAction(AnimationManager::sharedAnimationManager().getAni("lightblue", true));
    mHighlight->setPosition(kHighlightAway);
}

void CountryMenuLayer::onEnter() {
    Screen::onEnter();
    // Registered before the post below, so that the bar hears its own notification.
    stage().observe(kCountryMenu, [this] { initPrizeNum(); });
    for (const std::string_view reply : {SCmd401::kNotification, SCmd241::kNotification, SCmd242::kNotification})
        stage().observe(reply, [this] { initPrizeNum(); });
    engine::post(kCountryMenu);
    if (mMenu) {
        mMenu->setTouchPriority(kMenuPriority);
        // The menu is held weakly: this callback does not keep it alive and does nothing once it
        // is gone.
        stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
            if (menu) menu->setTouchPriority(10);
        });
    }
}

void CountryMenuLayer::setCurLayer(int id) {
    if (id == country::kSceneId) id = country::kAssistantPage;
    // The item lies in the menu's space and the highlight in the bar's, so the item's anchor point
    // goes through world space. An item of 60 by 40 with its anchor at 0.5, 0.5 gives the point
    // 30, 20 before the conversion. Without such an item the highlight stays put, yet the page is
    // still asked for.
    if (engine::Node* item = mMenu ? mMenu->childByTag(id) : nullptr; item && mHighlight) {
        mHighlight->setPosition(convertToNodeSpace(item->convertToWorldSpace(
            {item->contentSize().width * item->anchor().x, item->contentSize().height * item->anchor().y})));
    }
    // Under any other parent the bar just moves its highlight.
    if (auto* scene = dynamic_cast<CountryScene*>(parent())) scene->setCurLayer(id);
}

void CountryMenuLayer::choose(int id) {
    AudioManager::sharedAudioManager().buttonEffect();
    setCurLayer(id);
}

void CountryMenuLayer::countryMission(engine::Node*) {
    choose(country::kAssistantPage);
}

void CountryMenuLayer::countryGoal(engine::Node*) {
    choose(country::kGoalPage);
}

void CountryMenuLayer::countryBuild(engine::Node*) {
    choose(country::kBuildingsPage);
}

void CountryMenuLayer::countryKing(engine::Node*) {
    choose(country::kKingPage);
}

void CountryMenuLayer::back(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    SceneManager::sharedSceneManager().runScene(kHomeScene, true);
}

// ---- the king's page ----

engine::Ref<CountryKingLayer> CountryKingLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CountryKingLayer>("CountryKingLayer.ccbi", parent, add);
}
