// The line-up change dialog: the beauty to replace, chosen among the first three of a full line-up, compared with
// the newcomer, each with her skill's effect at her charm now and at the next step.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class BeautyChangeLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuPriority = -130;
    static constexpr int kSlots = 3;
    static constexpr int kPanelTag = 1;
    static constexpr int kMarkerTag = 100;
    static constexpr int kLeftEffectTag = 600;
    static constexpr int kRightEffectTag = 700;

    static engine::Ref<BeautyChangeLayer> createSelf(engine::Node* parent, bool add);
    /// Fills the dialog for the newcomer.
    void setPlayerBeautyId(uint64_t playerBeautyId);
    int selectedSlot() const { return mSelected; }

    void onCancelMenu(engine::Node* sender);
    void onChooseMenu(engine::Node* sender);
    void onConfirmMenu(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    /// Name, icon and effect text of one side.
    void fillSide(uint64_t playerBeautyId, engine::Label* name, engine::Sprite* icon, engine::Node* anchor, int tag);

    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Sprite> mSpriteLeft;
    engine::Ref<engine::Sprite> mSpriteRight;
    engine::Ref<engine::Label> mNameLeft;
    engine::Ref<engine::Label> mNameRight;
    engine::Ref<engine::Label> mDescLeft;
    engine::Ref<engine::Label> mDescRight;

    uint64_t mNewcomer = 0;
    int mSelected = 1;
};
