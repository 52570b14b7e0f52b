// The menu strip at the foot of the home screen: a row of main buttons with a side toggle, and the pop-up panel of
// function buttons, each tagged with its menu id. Functions not yet open show grey and locked; daily counters with
// uses left put a count on their button; a newly opened function is spotlit where it now lives.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/controls/Menu.h"
#include "engine/nodes/Sprite.h"
#include "views/common/DotNumSprite.h"
#include "views/components/Screen.h"

class MenuNode : public Screen<engine::Node> {
public:
    static constexpr int kToggleTag = 100;
    static constexpr int kBadgeTag = 10;
    static constexpr int kBattleMarkTag = 11;
    static constexpr int kTouchPriority = -128;
    static constexpr int kRestingPriority = 0;
    static constexpr char kShowMenuKey[] = "showMenu";

    static engine::Ref<MenuNode> createSelf(engine::Node* parent, bool add);

    /// Marks the main button with that tag as the screen the player is on.
    void initMenu(int menuId);
    void initReturn(int /*menuId*/) {}
    /// Brings the panel of function buttons up at once.
    void showOtherMenu();
    /// Plays a timeline of the strip and tells the home screen whether the panel is going up.
    void run(std::string_view timeline);
    /// Rebuilds the counts on the function buttons and their total.
    void checkCdNum();

    void doMenu(engine::Node* sender);
    void more(engine::Node* sender);
    void newFunctionOver(int function);
    void onFinishMenuNode(int function);
    void onOnlyShowMainMenu();

    engine::Menu* otherMenu() const { return mOtherMenu; }
    engine::Menu* mainMenu() const { return mMainMenu; }
    DotNumSprite* totalBadge() const { return mTotalBadge; }
    /// Where a newly opened function's icon is to fly, in the window: its button, or the toggle.
    engine::Vec2 markerPlace() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;
    void onTimelineFinished(const std::string& name) override;

private:
    void buildOtherMenu();
    void hideMenu(engine::Node* sender);
    void showOver(engine::Node* sender);
    void setToggleImage(std::string_view frame);
    void holdPriorities();
    void addBadge(engine::Node& button, int count);

    engine::Ref<engine::Menu> mMainMenu;
    engine::Ref<engine::Menu> mOtherMenu;
    engine::Ref<engine::MenuItemImage> mActivityMenuItem;
    engine::Ref<engine::MenuItemImage> mMainMenuItem;
    engine::Ref<engine::MenuItemImage> mMapMenuItem;
    engine::Ref<engine::MenuItemImage> mPackageMenuItem;
    engine::Ref<engine::MenuItemImage> mOtherMenuItem;
    engine::Ref<engine::Node> mOtherMenuContainer;
    engine::Ref<engine::Scale9Sprite> mTanChuangSprite;
    engine::Ref<engine::Sprite> mBgSprite;
    /// The button a newly opened function's icon flies to; the toggle when the panel has none of that tag.
    int mMarkerButton = 0;
    engine::Ref<DotNumSprite> mTotalBadge;
    bool mHoldingPriorities = false;
};
