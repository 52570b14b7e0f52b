// A row of badges, one per badge type that holds now.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/common/NotifyHelper.h"

/// One badge: the type's picture, and a dot with a count at its top-right corner that shows from 2 on.
class NotifyMenuItem : public engine::MenuItemSprite {
public:
    /// Null for a null rule.
    static engine::Ref<NotifyMenuItem> create(engine::Ref<NotifyHelper> rule);
    virtual bool init(engine::Ref<NotifyHelper> rule);

    /// Adds `delta` to the count and shows it; the dot shows only for a count above 1.
    void changeNotifyCount(int delta);

    NotifyHelper* rule() const { return mRule; }
    int count() const { return mCount; }
    engine::Sprite* dot() const { return mDot; }
    engine::Label* countLabel() const { return mCountLabel; }

private:
    engine::Ref<NotifyHelper> mRule;
    engine::Ref<engine::Sprite> mDot;
    engine::Ref<engine::Label> mCountLabel;
    int mCount = 0;
};

/// Badges lined up left to right in the order added; a type added again raises its badge's count.
class NotifyMenu : public engine::Menu {
public:
    static constexpr float kHeight = 30;

    static engine::Ref<NotifyMenu> create();
    bool init();

    /// A null item is ignored.
    void addNotifyItem(engine::Ref<NotifyMenuItem> item);
    void dropAllNotify();
};
