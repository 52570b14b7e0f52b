// The alliance's information over the base map: its figures and introduction, and the management actions that the
// player's post allows.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/alliance/AllianceCard.h"
#include "views/components/Screen.h"

struct SCmd530;

class AllianceInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -200;
    static constexpr int kCountdownTag = 2;
    /// The items of the home menu, by tag.
    static constexpr int kLeaveItem = 1;
    static constexpr int kDissolveItem = 2;
    static constexpr int kCancelDissolveItem = 3;
    static constexpr int kLogoItem = 4;
    static constexpr int kAccuseItem = 11;
    static constexpr int kQuitItem = 21;
    static constexpr uint32_t kLeaveTip = 48;
    static constexpr uint32_t kNotDeputyTip = 69;
    static constexpr uint32_t kLogoTip = 72;

    static engine::Ref<AllianceInfoLayer> createSelf(engine::Node* parent, bool add);

    void initAllianceInfo();
    /// The countdown's tick, `elapsed` seconds after the last.
    void freshTime(float elapsed);
    void onBack530(const SCmd530& message);
    /// The keyboard's return key sends the introduction; leaving the box sends nothing.
    void editBoxReturn(engine::EditBox& box);
    void editBoxEditingDidEnd(engine::EditBox& box);

    void onAccuseMenu(engine::Node* sender);
    void onCancelMenu(engine::Node* sender);
    void onChangeAllianceLogo(engine::Node* sender);
    void onDissolveMenu(engine::Node* sender);
    void onLeaveMenu(engine::Node* sender);
    void onTransfer(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);

    engine::EditBox* editor() const { return mEditor; }
    /// The dissolving alliance's countdown.
    engine::Label* countdown() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    alliance::Card mCard;
    engine::Ref<engine::Menu> mHomeMenu;
    engine::Ref<engine::EditBox> mEditor;
};
