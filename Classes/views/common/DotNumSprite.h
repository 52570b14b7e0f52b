// The dot with a count on menu icons: unread chat lines, mails, waiting tasks.
#pragma once

#include <string_view>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

class DotNumSprite : public engine::Sprite {
public:
    static constexpr char kDefaultFrame[] = "notify/dot.png";

    /// From "notify/dot.png", showing nothing yet: for layouts.
    DotNumSprite();
    static engine::Ref<DotNumSprite> create() { return engine::make<DotNumSprite>(); }
    /// From `frame`, tinted orange, showing `count`.
    static engine::Ref<DotNumSprite> create(int count, std::string_view frame);

    /// Below 1 hides the dot.
    void setNum(int count);
    int num() const { return mCount; }
    engine::Label* countLabel() const { return mLabel; }

private:
    void showPicture(std::string_view picture);
    void placeLabel();

    engine::Ref<engine::Label> mLabel;
    int mCount = 0;
};
