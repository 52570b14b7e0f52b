// The panel about the selected section: its story, its monsters and its drops, with the fight and sweep buttons.
#pragma once

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class MapInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -293;
    /// Where the panel's buttons rest once it has left.
    static constexpr int kRestingPriority = 10;
    static constexpr int kDropSlots = 3;
    static constexpr int kMonsterTagBase = 10;

    static engine::Ref<MapInfoLayer> createSelf(engine::Node* parent, bool add);

    /// Without the sweep the fight button stands alone in the middle.
    void setShowBat(bool show);
    void fight(engine::Node* sender);
    void bat(engine::Node* sender);
    void onPanelClose(engine::Node* sender);
    engine::Node* container() const { return mContainerNode; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::ControlButton> mBatButton;
    engine::Ref<engine::ControlButton> mFightButton;
    engine::Ref<engine::Label> mMapNameLabelTTF;
    engine::Ref<engine::Label> mMapInfoLabelTTF;
    engine::Ref<engine::Menu> mMissionPanelCloseMenu;
    engine::Ref<engine::Node> mContainerNode;
};
