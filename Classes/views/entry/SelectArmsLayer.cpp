#include "views/entry/SelectArmsLayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Timers.h"
#include "net/protocol/Registry.h"
#include "net/protocol/requests/Account.h"
#include "services/audio/AudioManager.h"
#include "views/entry/IntroStoryNode.h"

namespace {

constexpr char kLayout[] = "SelectArmsLayer.ccbi";
constexpr float kTapTurn = 0.2f;
constexpr float kReleaseTurn = 0.1f;
constexpr int kBobTag = 77;

}  // namespace

engine::Ref<SelectArmsLayer> SelectArmsLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SelectArmsLayer>(kLayout, parent, add);
}

void SelectArmsLayer::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.handler("select", &SelectArmsLayer::select);
}

uint16_t SelectArmsLayer::itemIdOf(int tag) {
    switch (tag) {
        case 1:
            return 1101;
        case 2:
            return 1001;
        case 3:
            return 1201;
        default:
            return 0;
    }
}

int SelectArmsLayer::itemAt(int slot) const {
    auto found = mSlots.find(slot);
    return found == mSlots.end() ? 0 : found->second;
}

void SelectArmsLayer::onLayoutLoaded() {
    mSlots = {{1, 2}, {2, 1}, {3, 3}};
    bob();
}

void SelectArmsLayer::onBack113() {
    mSendEnter = true;
}

void SelectArmsLayer::onEnter() {
    mSendEnter = false;
    // Any "-113" will do, a refusal too, so its payload is not read.
    stage().observe("-113", [this] { onBack113(); });
    stage().touches(this, kTouchPriority, true);
    if (mButton) {
        mButton->setTouchPriority(kTouchPriority - 1);
        stage().onLeave([menu = engine::Weak<engine::Menu>(mButton)] {
            if (menu) menu->setTouchPriority(0);
        });
    }
    timers().everyFrame("sendEnter", [this](float) {
        if (!mSendEnter) return;
        mSendEnter = false;
        CCmd101{}.execute();
    });
}

void SelectArmsLayer::onEnterFinished() {
    Screen::onEnterFinished();
    engine::Node* owner = parent();
    auto story = owner ? IntroStoryNode::createSelf(owner, false) : nullptr;
    if (!story) return;
    story->initNode(mSex, mName);
    if (mButton) mButton->setVisible(false);
    setTag(IntroStoryNode::kArmsLayerTag);
    owner->addChild(story, kStoryZOrder);
    // The dialogue is told over this layer: it goes with it.
    stage().onLeave([told = engine::Weak<engine::Node>(story.get())] {
        if (told) told->removeFromParent();
    });
}

void SelectArmsLayer::storyOver() {
    if (engine::Node* arrow = childByTag(kArrowTag)) arrow->setVisible(true);
    // The confirm button comes back with the arrow: without it the weapon could never be sent.
    if (mButton) mButton->setVisible(true);
}

engine::Vec2 SelectArmsLayer::marker(int tag) const {
    const engine::Node* node = childByTag(tag);
    return node ? node->position() : engine::Vec2{};
}

void SelectArmsLayer::bob() {
    // The front item starts from its marker, so that a turn that cut a bob short leaves no offset behind.
    engine::Node* front = item(1);
    if (!front) return;
    front->stopActionByTag(kBobTag);
    front->setPosition(marker(kFrontMarker));
    front->runAction(
        engine::forever(engine::sequence({engine::eased(engine::moveBy(2, {0, 5}), engine::easing::sineInOut),
                                          engine::eased(engine::moveBy(1.5f, {0, -5}), engine::easing::sineInOut)})),
        kBobTag);
}

void SelectArmsLayer::place(engine::Node* node, int markerTag, float scale, int z, float duration) {
    if (!node) return;
    node->stopAllActions();
    node->setZOrder(z);
    node->runAction(engine::moveTo(duration, marker(markerTag)));
    node->runAction(engine::scaleTo(duration, scale));
}

void SelectArmsLayer::turnRightToFront(float duration) {
    const int front = itemAt(1), left = itemAt(2), right = itemAt(3);
    place(childByTag(left), kRightMarker, kSideScale, 99, duration);
    place(childByTag(front), kLeftMarker, kSideScale, 99, duration);
    place(childByTag(right), kFrontMarker, 1, 101, duration);
    mSlots = {{1, right}, {2, front}, {3, left}};
    mMoving = true;
    // The turn ends when the moves do: the next bob never cuts a move short.
    timers().once("actionOver", duration, [this] { actionOver(); });
}

void SelectArmsLayer::turnLeftToFront(float duration) {
    const int front = itemAt(1), left = itemAt(2), right = itemAt(3);
    place(childByTag(right), kLeftMarker, kSideScale, 99, duration);
    place(childByTag(front), kRightMarker, kSideScale, 99, duration);
    place(childByTag(left), kFrontMarker, 1, 101, duration);
    mSlots = {{1, left}, {2, right}, {3, front}};
    mMoving = true;
    timers().once("actionOver", duration, [this] { actionOver(); });
}

void SelectArmsLayer::actionOver() {
    mMoving = false;
    bob();
}

bool SelectArmsLayer::onTouchBegan(const engine::Touch& touch) {
    for (int area : {kTurnRightArea, kTurnLeftArea}) {
        engine::Node* node = childByTag(area);
        if (!node || !node->containsWorldPoint(touch.location)) continue;
        AudioManager::sharedAudioManager().buttonEffect();
        if (area == kTurnRightArea) {
            turnRightToFront(kTapTurn);
        } else {
            turnLeftToFront(kTapTurn);
        }
        return false;
    }
    return true;
}

void SelectArmsLayer::onTouchEnded(const engine::Touch& touch) {
    if (mMoving) return;
    const float dx = touch.location.x - touch.start.x;
    if (dx < 0) {
        turnRightToFront(kReleaseTurn);
    } else if (dx > 0) {
        turnLeftToFront(kReleaseTurn);
    }
}

void SelectArmsLayer::select(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd113 request;
    request.itemId = itemIdOf(itemAt(1));
    request.execute();
}
