/*
 * Shows a count over a dot picture and hides the whole sprite when there is nothing to count. The
 * constructor sets up the default picture and an empty-looking label, so setNum can rely on the
 * label being there.
 */
#include "views/common/DotNumSprite.h"

#include <string>

#include "engine/render/SpriteFrame.h"

namespace {

constexpr engine::Color kOrange{255, 147, 0};
constexpr char kCountFont[] = "Helvetica-Bold";
constexpr float kCountSize = 16;
constexpr float kCountScale = 0.5f;

}  // namespace

DotNumSprite::DotNumSprite() {
    showPicture(kDefaultFrame);
    placeLabel();
}

void DotNumSprite::showPicture(std::string_view picture) {
    // A frame of a loaded sheet, else the file of that name.
    if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(picture)) {
        setSpriteFrame(frame);
    } else {
        initWithFile(picture);
    }
}

engine::Ref<DotNumSprite> DotNumSprite::create(int count, std::string_view frame) {
    auto dot = create();
    // The constructor has already shown the default frame. Another picture may differ in size, so
    // the label is centred again after the swap.
    if (frame != kDefaultFrame) {
        dot->showPicture(frame);
        dot->placeLabel();
    }
    dot->setColor(kOrange);
    dot->setNum(count);
    return dot;
}

void DotNumSprite::placeLabel() {
    if (!mLabel) {
        mLabel = engine::Label::create(" ", kCountFont, kCountSize);
        mLabel->setScale(kCountScale);
        addChild(mLabel);
    }
    mLabel->setPosition(contentSize().width / 2, contentSize().height / 2);
}

void DotNumSprite::setNum(int count) {
    mCount = count;
    // Below 1 the label keeps its old text out of sight, while num() returns the count as given,
    // even a negative one.
    setVisible(count >= 1);
    if (count >= 1) mLabel->setString(std::to_string(count));
}
