/*
 * Runs a three-slot carousel over nodes that the layout tells apart by tag. `mSlots` maps each
 * slot to the tag of the item standing in it, and turning, dragging, releasing and confirming find
 * their nodes through that map, so it has to change with every completed turn. A turn or a snap
 * back starts the moves, sets `mMoving` and leaves a timer to call `actionOver()`, which clears
 * the flag and starts the front item's bob again. Confirming sends the front item's id; the answer
 * raises a flag that a per-frame timer turns into the request to enter.
 */
#include "views/entry/SelectArmsLayer.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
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
/// The carousel's depths: the item behind the other two while a drag carries them round, a side item, the front one.
constexpr int kBehindZ = 98;
constexpr int kSideZ = 99;
constexpr int kFrontZ = 101;

}  // namespace

engine::Ref<SelectArmsLayer> SelectArmsLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SelectArmsLayer>(kLayout, parent, add);
}

void SelectArmsLayer::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.child<engine::Menu>("", {kConfirmTag});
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

// Gives 0 for a slot the map lacks, as before the layout has loaded; `itemIdOf()` turns that into
// item id 0.
int SelectArmsLayer::itemAt(int slot) const {
    auto found = mSlots.find(slot);
    return found == mSlots.end() ? 0 : found->second;
}

void SelectArmsLayer::onLayoutLoaded() {
    // Tag 2 starts in front, tag 1 on the left and tag 3 on the right, so confirming without a
    // turn sends item 1001.
    mSlots = {{1, 2}, {2, 1}, {3, 3}};
    bob();
}

void SelectArmsLayer::onBack113() {
    // Only raises the flag: the `sendEnter` timer set in `onEnter()` does the sending, so several
    // answers within one frame still make one request.
    mSendEnter = true;
}

void SelectArmsLayer::onEnter() {
    mSendEnter = false;
    // Any "-113" will do, a refusal too, so its payload is not read.
    stage().observe("-113", [this] { onBack113(); });
    stage().touches(this, kTouchPriority, true);
    if (mButton) {
        mButton->setTouchPriority(kTouchPriority - 1);
        // Held weakly, because the menu may already be gone when the stage is left.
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
    // Made without being added, so that sex and name are set before it joins the owner below.
    auto story = owner ? IntroStoryNode::createSelf(owner, false) : nullptr;
    // Without a story the button must stay as it is, since `storyOver()` is what shows it again
    // after the hiding below.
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
    if (engine::Node* confirm = childByTag(kConfirmTag)) confirm->setVisible(true);
}

// A missing marker gives the origin, so an item sent to it would go to (0, 0).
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
    // Up 5 in 2 seconds and down 5 in 1.5, so each round ends where it began and the item doesn't
    // drift.
    front->runAction(
        engine::forever(engine::sequence({engine::eased(engine::moveBy(2, {0, 5}), engine::easing::sineInOut),
                                          engine::eased(engine::moveBy(1.5f, {0, -5}), engine::easing::sineInOut)})),
        kBobTag);
}

void SelectArmsLayer::place(engine::Node* node, int markerTag, float scale, int z, float duration) {
    if (!node) return;
    // Ends the bob as well as any earlier move, which would otherwise pull against the new one.
    // The depth then changes at once, while position and scale run side by side for `duration`.
    node->stopAllActions();
    node->setZOrder(z);
    node->runAction(engine::moveTo(duration, marker(markerTag)));
    node->runAction(engine::scaleTo(duration, scale));
}

void SelectArmsLayer::turnRightToFront(float duration) {
    turnToFront(true, duration);
}

void SelectArmsLayer::turnLeftToFront(float duration) {
    turnToFront(false, duration);
}

// From the starting map (front 2, left 1, right 3), a turn from the right brings 3 to the front,
// sends 2 to the left and carries 1 round to the right, leaving {1: 3, 2: 2, 3: 1}.
void SelectArmsLayer::turnToFront(bool fromRight, float duration) {
    const int front = itemAt(1), left = itemAt(2), right = itemAt(3);
    // The side item comes forward, the front one takes the other side, and the other side item the incoming one's.
    const int incoming = fromRight ? right : left, other = fromRight ? left : right;
    place(childByTag(other), fromRight ? kRightMarker : kLeftMarker, kSideScale, kSideZ, duration);
    place(childByTag(front), fromRight ? kLeftMarker : kRightMarker, kSideScale, kSideZ, duration);
    place(childByTag(incoming), kFrontMarker, 1, kFrontZ, duration);
    // The map changes at once, not when the moves end, so a confirm during the turn already sends
    // the incoming weapon.
    mSlots = {{1, incoming}, {2, fromRight ? front : other}, {3, fromRight ? other : front}};
    mMoving = true;
    // The turn ends when the moves do: the next bob never cuts a move short.
    timers().once("actionOver", duration, [this] { actionOver(); });
}

void SelectArmsLayer::snapBack(float duration) {
    engine::Node* front = item(1);
    engine::Node* left = item(2);
    engine::Node* right = item(3);
    // Each item keeps the depth it has, so the drawing order doesn't change on the way back. The
    // null tests only guard the depth lookup; `place()` skips a missing node itself.
    place(left, kLeftMarker, kSideScale, left ? left->zOrder() : 0, duration);
    place(right, kRightMarker, kSideScale, right ? right->zOrder() : 0, duration);
    place(front, kFrontMarker, 1, front ? front->zOrder() : 0, duration);
    mMoving = true;
    timers().once("actionOver", duration, [this] { actionOver(); });
}

void SelectArmsLayer::actionOver() {
    mMoving = false;
    bob();
}

// A tap on a turn area is dealt with here and answers false; a touch anywhere else answers true
// and goes on as a drag. Where the two areas overlap, the right one wins.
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

void SelectArmsLayer::onTouchMoved(const engine::Touch& touch) {
    // Stopping the actions below would cut a running turn short, so drags wait until
    // `actionOver()`.
    if (mMoving) return;
    engine::Node* front = item(1);
    engine::Node* left = item(2);
    engine::Node* right = item(3);
    if (!front || !left || !right) return;
    const float dx = touch.location.x - touch.start.x;
    const float half = engine::winSize().width / 2;
    // Keeps `t` between 0 and 1 and avoids dividing by zero. Past half the window the items stay
    // where the last accepted move left them.
    if (half <= 0 || std::abs(dx) > half) return;
    const float t = std::abs(dx) / half;
    front->stopAllActions();
    const engine::Vec2 m11 = marker(kFrontMarker), m12 = marker(kLeftMarker), m13 = marker(kRightMarker);
    // The step towards the front is measured from the left marker and used for either side item,
    // so the side markers have to mirror each other about the front one. The signs below also
    // count on them lying higher than it.
    const float d1x = std::abs(m12.x - m11.x) * t;
    const float d1y = std::abs(m12.y - m11.y) * t;
    const float d2x = std::abs(m13.x - m12.x) * t;
    // The front shrinks as 1 - 0.4t while the incoming item grows as 0.6 + 0.4t, so they meet at t
    // = 0.5, a quarter of the window. On a 480-wide window a drag of 180 gives t = 0.75 and scales
    // of 0.7 and 0.9, enough to turn.
    const float ds = (1 - kSideScale) * t;
    front->setScale(1 - ds);
    if (dx < 0) {
        // Towards the left: the right item comes forward, the left one goes round behind to the right.
        front->setPosition({m11.x - d1x, m11.y + d1y});
        right->setPosition({m13.x - d1x, m13.y - d1y});
        right->setScale(kSideScale + ds);
        left->setPositionX(m12.x + d2x);
        const bool passed = right->scaleX() > front->scaleX();
        left->setZOrder(kBehindZ);
        front->setZOrder(passed ? kSideZ : kFrontZ);
        right->setZOrder(passed ? kFrontZ : kSideZ);
    } else {
        front->setPosition({m11.x + d1x, m11.y + d1y});
        left->setPosition({m12.x + d1x, m12.y - d1y});
        left->setScale(kSideScale + ds);
        right->setPositionX(m13.x - d2x);
        const bool passed = left->scaleX() > front->scaleX();
        right->setZOrder(kBehindZ);
        front->setZOrder(passed ? kSideZ : kFrontZ);
        left->setZOrder(passed ? kFrontZ : kSideZ);
    }
}

void SelectArmsLayer::onTouchEnded(const engine::Touch& touch) {
    if (mMoving) return;
    engine::Node* front = item(1);
    engine::Node* left = item(2);
    engine::Node* right = item(3);
    if (!front || !left || !right) return;
    const float dx = touch.location.x - touch.start.x;
    if (dx < 0 && front->scaleX() < right->scaleX()) {
        turnRightToFront(kReleaseTurn);
    } else if (dx >= 0 && front->scaleX() < left->scaleX()) {
        turnLeftToFront(kReleaseTurn);
    } else {
        // A plain tap outside the turn areas ends here too: with no drag the front is still at 1
        // against 0.6, and this restarts its bob.
        snapBack(kReleaseTurn);
    }
}

void SelectArmsLayer::select(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd113 request;
    request.itemId = itemIdOf(itemAt(1));
    request.execute();
}
