#include "views/components/BaseScene.h"

#include <limits>

#include "data/model/Player.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/base/Shared.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "platform/PlatformIntergration.h"
#include "services/animation/AnimationManager.h"
#include "views/common/GuilderNode.h"
#include "views/common/RichLabel.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"

namespace {

/// The touch helper hears a touch before anything else, message boxes included, so that widgets that close on any
/// touch have closed before the touch reaches what lies under them.
constexpr int kTouchHelperPriority = std::numeric_limits<int>::min();
constexpr int kTouchHelperZ = 10000;
constexpr int kTickerZ = 10000000;
constexpr int kTapMarkZ = 1000;
constexpr float kTapMarkScale = 2.2f;
constexpr char kTapMarkAnimation[] = "clickpointidle";

constexpr float kTickerTop = 80;
constexpr float kTickerTextWidth = 250;
constexpr float kTickerWidth = 300;
constexpr float kTickerFontSize = 10;
constexpr float kTickerLineHeight = 14;
constexpr float kTickerSeconds = 3;
constexpr char kTickerBackground[] = "bg9/resultbg.png";

}  // namespace

bool LayerTouchHelperNode::onTouchBegan(const engine::Touch& touch) {
    engine::post(kTouchedBegan, touch);
    return true;
}

void LayerTouchHelperNode::onTouchEnded(const engine::Touch& touch) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    auto mark = engine::Sprite::create();
    mark->setPosition(touch.location);
    mark->setScale(kTapMarkScale);
    scene->addChild(mark, kTapMarkZ);
    mark->runAction(engine::sequence(
        {AnimationManager::sharedAnimationManager().getAni(kTapMarkAnimation, false), engine::removeSelf()}));
}

void LayerTouchHelperNode::onEnter() {
    stage().touches(this, kTouchHelperPriority, false);
    stage().observe(engine::kBackKeyPressed, [] { PlatformIntergration::getInstance()->gameExitPage(); });
}

BaseScene::BaseScene() = default;

bool BaseScene::init() {
    addChild(LayerTouchHelperNode::create(), kTouchHelperZ);
    mTicker = engine::make<engine::Node>();
    mTicker->setVisible(false);
    const engine::Size window = engine::winSize();
    mTicker->setPosition(window.width * 0.5, window.height - kTickerTop);
    addChild(mTicker, kTickerZ);
    return true;
}

namespace {

/// What outlives the scenes: the announcements waiting and whether one shows.
struct Announcements {
    std::deque<std::string> waiting;
    bool playing = false;
};

}  // namespace

std::deque<std::string>& BaseScene::scrollMessages() {
    return engine::shared<Announcements>().waiting;
}

bool& BaseScene::scrollMsgPlaying() {
    return engine::shared<Announcements>().playing;
}

void BaseScene::onEnter() {
    stage().observe(kScrollMessage, &BaseScene::onScrollMessage, this);
}

void BaseScene::onEnterFinishing() {
    // The player's guide step shows its tip on the scene it belongs to, once, before what the scene holds finishes
    // entering: a panel that points the guide at its own button finds it there.
    if (Player* player = engine::sharedIfCreated<Player>()) GuilderNode::showOnScene(*this, player->getFuncId());
}

void BaseScene::onEnterFinished() {
    onScrollMessage(nullptr);
}

void BaseScene::onExit() {
    scrollMsgPlaying() = false;
    scrollMsgOver();
}

void BaseScene::onScrollMessage(const std::string* text) {
    if (text) scrollMessages().push_back(*text);
    if (!scrollMessages().empty() && !scrollMsgPlaying()) runTopMsg();
}

void BaseScene::runTopMsg() {
    if (!mTicker || scrollMessages().empty()) return;
    const std::string text = scrollMessages().front();
    mTicker->removeAllChildren();

    auto background = panelSprite(kTickerBackground, {24, 24, 24, 24});
    background->setPosition(0, 0);
    background->setAnchor({0.5, 0.5});
    mTicker->addChild(background);

    auto label = RichLabel::createWithSize(kTickerTextWidth, kTickerFontSize, {255, 255, 255, 255}, kTickerLineHeight);
    label->appendChild(text);
    const float height = label->getRealHeight();
    // A wrapped text starts at the left of the column; a single line is centred on the ticker.
    // The label draws at twice its size and shows at half scale, so half its shown width is a quarter of its pen.
    const float left = label->isReline() ? -kTickerTextWidth * 0.5f : -label->penX() * 0.25f;
    label->setPosition(left, height * 0.5f);
    background->setContentSize({kTickerWidth, height + 20});
    mTicker->addChild(label);

    mTicker->setVisible(true);
    scrollMsgPlaying() = true;
    mTicker->runAction(
        engine::sequence({engine::show(), engine::delay(kTickerSeconds), engine::call([this] { scrollMsgOver(); })}));
}

void BaseScene::scrollMsgOver(engine::Node* /*sender*/) {
    if (!mTicker) return;
    if (scrollMsgPlaying()) {
        if (!scrollMessages().empty()) scrollMessages().pop_front();
        mTicker->setVisible(false);
        mTicker->removeAllChildren();
        if (!scrollMessages().empty()) {
            runTopMsg();
        } else {
            scrollMsgPlaying() = false;
        }
    } else {
        mTicker->stopAllActions();
        mTicker->setVisible(false);
        mTicker->removeAllChildren();
    }
}

bool guideBelongsToScene(uint16_t step, int sceneTag) {
    const auto tag = static_cast<uint16_t>(sceneTag & 0xffff);
    // The map section's guide shows on both map scenes, the secret shop's on the store.
    return step == tag || (step == scene_id::kMapSection && (tag == scene_id::kMap || tag == scene_id::kMapAlt)) ||
           (tag == scene_id::kStore && step == scene_id::kSecret);
}
