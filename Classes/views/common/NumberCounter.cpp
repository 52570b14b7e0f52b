/*
 * Spins a column of digit sprites behind a clip one cell high, and flips a card in two timed
 * halves. A timed spin moves the whole column to the target cell, while the endless spin moves
 * each digit by itself and lets a frame timer lift it back to the top. Both kinds of spin rebuild
 * the column's children, so each first stops the timer and the actions of the one before.
 */
#include "views/common/NumberCounter.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/nodes/Clipping.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Timers.h"

namespace {

constexpr char kSheet[] = "number.plist";
constexpr int kDigits = 10;
constexpr float kForeverSpeed = 24;  // points a second
constexpr char kForeverTimer[] = "scrollForever";

engine::Ref<engine::Sprite> digitSprite(int digit) {
    return engine::Sprite::createWithSpriteFrameName(fmt::format("number/{}.png", digit));
}

}  // namespace

ScrollNumberNode::ScrollNumberNode() {
    engine::spriteFrameCache().addSpriteFramesWithFile(kSheet);
    // The window is centred on the node's origin, so the cell at column height 0 fills it while
    // the column stands at y 0. Moving the column down by 50 brings the next digit into view.
    auto clip = engine::ClippingNode::rectangle({{-kCellWidth / 2, -kCellHeight / 2}, {kCellWidth, kCellHeight}});
    clip->setAnchor({0.5, 0.5});
    addChild(clip, 0, kClipTag);
    mColumn = engine::make<engine::Node>();
    clip->addChild(mColumn, 0, kColumnTag);
}

void ScrollNumberNode::scrollToValue(int digit, int turns, float seconds) {
    timers().clear();
    mTarget = digit;
    mTurns = turns;
    // The position is read before the column is rebuilt and cut to a whole cell: at y -130 it
    // gives 2, and the new spin starts from -100.
    const int shown = static_cast<int>(std::trunc(-mColumn->position().y / kCellHeight));
    mColumn->stopAllActions();
    mColumn->removeAllChildren();
    // One copy more than the turns, because the target lies in the last copy: digit 7 after 2
    // turns is cell 27 of 30, and the column ends at -1350.
    for (int copy = 0; copy <= turns; ++copy) {
        for (int j = 0; j < kDigits; ++j) {
            auto sprite = digitSprite(j);
            sprite->setPosition(0, static_cast<float>(kDigits * copy + j) * kCellHeight);
            mColumn->addChild(sprite);
        }
    }
    const float offset = static_cast<float>(digit + kDigits * turns) * kCellHeight;
    mColumn->setPosition(0, -static_cast<float>(shown) * kCellHeight);
    mColumn->runAction(engine::eased(engine::moveTo(seconds, {0, -offset}), engine::easing::sineOut));
}

void ScrollNumberNode::scrollForever() {
    timers().stop(kForeverTimer);
    mColumn->stopAllActions();
    mColumn->removeAllChildren();
    // Weak references, because the timer holds this list while the column can drop its sprites; an
    // entry whose sprite is gone is skipped.
    std::vector<engine::Weak<engine::Node>> digits;
    for (int i = 0; i < kDigits; ++i) {
        auto sprite = digitSprite(i);
        sprite->setAnchor({0.5, 0});
        sprite->setPosition(0, static_cast<float>(i) * sprite->contentSize().height);
        sprite->setTag(i);
        sprite->runAction(engine::forever(engine::moveBy(1, {0, -kForeverSpeed})));
        digits.push_back(mColumn->addChild(sprite));
    }
    timers().everyFrame(kForeverTimer, [digits](float) {
        for (engine::Node* sprite : digits) {
            if (sprite && sprite->position().y <= -kForeverSpeed)
                sprite->setPositionY(static_cast<float>(kDigits - 1) * sprite->contentSize().height);
        }
    });
}

void ScrollNumberNode::refreshPosition(engine::Node& first, engine::Node& second) {
    first.setPositionY(first.position().y - mSpeed);
    second.setPositionY(first.position().y + kDigits * kCellHeight);
    if (second.position().y <= 0) {
        first.setPositionY(second.position().y + kDigits * kCellHeight);
        --mTurns;
    }
    const float settled = -static_cast<float>(mTarget) * kCellHeight;
    // A step can pass the target, so the column is put exactly on it once the turns are used up:
    // digit 3 settles at -150. With the speed at 0 later calls leave it there.
    if (mTurns <= 0 && first.position().y <= settled) {
        first.setPositionY(settled);
        mSpeed = 0;
    }
}

TurnCardSprite::TurnCardSprite(std::string_view front, std::string_view back, float seconds) {
    mFront = engine::Sprite::create(front);
    mFront->setVisible(false);
    addChild(mFront, 0, kFrontTag);
    mBack = engine::Sprite::create(back);
    addChild(mBack, 0, kBackTag);
    const float half = seconds * 0.5f;
    // Both sequences last the full time, so they stay in step. With 0.6 seconds the front waits
    // 0.3 while the back turns edge-on, then appears at 270 degrees and turns 90 more to face the
    // viewer.
    mOpen = engine::sequence({engine::delay(half), engine::show(), engine::cardFlip(half, 270, 90)});
    mClose = engine::sequence({engine::cardFlip(half, 0, 90), engine::hide(), engine::delay(half)});
}

void TurnCardSprite::openCard() {
    mFront->runAction(mOpen);
    mBack->runAction(mClose);
}

void ScrollNumberNode::onExit() {
    timers().clear();
}
