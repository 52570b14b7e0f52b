#include "views/components/BaseScene.h"

#include <limits>

#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "services/animation/AnimationManager.h"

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

std::deque<std::string>& BaseScene::scrollMessages() {
    static std::deque<std::string> messages;
    return messages;
}

bool& BaseScene::scrollMsgPlaying() {
    static bool playing = false;
    return playing;
}

void BaseScene::onEnter() {
    stage().observe(kScrollMessage, &BaseScene::onScrollMessage, this);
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

    auto background = engine::Scale9Sprite::createWithSpriteFrameName(kTickerBackground, {});
    background->setPosition(0, 0);
    background->setAnchor({0.5, 0.5});
    mTicker->addChild(background);

    auto label = engine::Label::create(text, "Helvetica", kTickerFontSize, {kTickerTextWidth, 0});
    label->setAnchor({0, 1});  // placed by the top of its text
    const engine::Size size = label->contentSize();
    const bool wrapped = label->lines().size() > 1;
    label->setPosition(wrapped ? -kTickerTextWidth * 0.5 : -size.width * 0.5, size.height * 0.5);
    background->setContentSize({kTickerWidth, size.height + 20});
    mTicker->addChild(label);

    mTicker->setVisible(true);
    scrollMsgPlaying() = true;
    mTicker->runAction(
        engine::sequence({engine::show(), engine::delay(kTickerSeconds), engine::call([this] { scrollMsgOver(); })}));
}

void BaseScene::scrollMsgOver() {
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
    return step == tag || (step == 64 && (tag == 60 || tag == 61)) || (tag == 138 && step == 139);
}
