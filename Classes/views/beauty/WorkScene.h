// The beauty hub (scenes 31 to 33): the dance hall, the rescue tab and the work hall under one tab bar.
#pragma once

#include "engine/controls/Menu.h"
#include "views/components/BaseScene.h"

class WorkScene : public BaseScene {
public:
    /// The hub reports one id, whichever of its three opened it.
    static constexpr int kSceneId = 33;
    static constexpr int kMenuTag = 0;
    static constexpr int kDanceTab = 1;
    static constexpr int kRescueTab = 2;
    static constexpr int kWorkTab = 3;
    static constexpr int kMarkerTag = 10;
    /// The hand-over name that carries the tab, and its value for none.
    static constexpr char kTabName[] = "WorkScene";
    static constexpr int kNoTab = 0x7fffffff;

    static engine::Ref<WorkScene> create();
    bool init() override;

    void initMenu();
    /// Shows one tab and marks its item.
    void select(int tab);
    void onSelect(engine::Node* sender);
    int selectedTab() const { return mTab; }

private:
    /// The work hall belongs to another feature: its opener adds it to the scene as the third tab.
    void openWorkHall();

    int mTab = kDanceTab;
};
