// The country choice: a role without a country picks one of the six, reads its bonuses and joins it.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

struct SCmd641;

class CountrySelectLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 1000000;
    static constexpr int kTouchPriority = -1920;
    /// What the menus and the button are left with when the popup leaves.
    static constexpr int kPriorityAfter = 10;
    static constexpr uint32_t kConfirmTip = 73;
    /// How far the list and the detail panel slide, and how long it takes.
    static constexpr float kSlide = 320;
    static constexpr float kSlideSeconds = 0.1f;
    /// The detail panel is in view while its x is below this.
    static constexpr float kDetailInView = 160;

    static engine::Ref<CountrySelectLayer> createSelf(engine::Node* parent, bool add);

    void selectCountry(engine::Node* sender);
    void backSelectCountry(engine::Node* sender);
    void back(engine::Node* sender);
    void onSelectCountryConfirm(engine::Node* sender);
    void commit(engine::Node* sender);
    void onBack641(const SCmd641& reply);

    uint16_t selected() const { return mSelected; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void slide(float dx);
    void showBonuses(uint16_t countryId);

    engine::Ref<engine::Label> mCountryNameLabelTTF;
    engine::Ref<engine::Label> mInfoLabelTTF;
    engine::Ref<engine::Menu> mBackMenu;
    engine::Ref<engine::Menu> mCommitMenu;
    engine::Ref<engine::Menu> mSelectCountryMenu;
    engine::Ref<engine::Node> mCommitNode;
    engine::Ref<engine::Node> mInfoNode;
    engine::Ref<engine::Node> mSelectNode;
    engine::Ref<engine::Sprite> mSelectSprite;
    engine::Ref<engine::ControlButton> mCommitBtn;
    uint16_t mSelected = 0;
};
