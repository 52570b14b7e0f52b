// The player's own role: name, level, arms, portrait, experience, power, purse, energy, official rank and salary,
// country and alliance. Home opens and closes it with the role button.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

struct SCmd530;

class RoleInformationLayer : public Screen<engine::Layer> {
public:
    /// Home keeps the one panel under this tag.
    static constexpr int kTag = 163;
    static constexpr int kTouchPriority = -128;
    /// The panel's frame (200); in it the area that takes touches (20) with the mark after the title (2), and the
    /// place of the experience bar (2000).
    static constexpr int kFrameTag = 200;
    static constexpr int kAreaTag = 20;
    static constexpr int kTitleMarkTag = 2;
    static constexpr int kBarPlaceTag = 2000;
    static constexpr int kBarTag = 2001;
    /// One point of energy per half hour while the panel is open.
    static constexpr float kEnergyInterval = 1800;
    static constexpr char kCloseGuanZhi[] = "CLOSEGUANZHI";

    static engine::Ref<RoleInformationLayer> createSelf(engine::Node* parent, bool add);

    /// Fills every field from the model.
    void initLayer();
    /// The alliance fields, or one request for the member list when the player is not among the known members.
    void initAllianceInfo();
    /// The energy tick, every `kEnergyInterval` seconds; the seconds are not read.
    void add(float elapsed);
    /// The player's alliance has arrived ("-530"): the alliance fields again, with no further request.
    void onBack550(const SCmd530&);

    void onCloseMenu(engine::Node* sender);
    void onGuanZhiMenu(engine::Node* sender);
    void callback(engine::Node* sender);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override { initLayer(); }
    void onEnter() override;

private:
    void showExperience();
    void showRank();
    /// Asks for the member list, when `mayAsk`, if the player is not among the known members.
    void showAlliance(bool mayAsk);

    int32_t mEnergy = 0;
    engine::Ref<engine::Label> mRoleName;
    engine::Ref<engine::Label> mRoleLevel;
    engine::Ref<engine::Label> mPlayerPro;
    engine::Ref<engine::Sprite> mRoleImage;
    engine::Ref<engine::Label> mExperience;
    engine::Ref<engine::Label> mPower;
    engine::Ref<engine::Label> mPlayerGold;
    engine::Ref<engine::Label> mPlayerSilver;
    engine::Ref<engine::Label> mPlayerYueLi;
    engine::Ref<engine::Label> mPlayerPrestige;
    engine::Ref<engine::Label> mPlayerStrength;
    engine::Ref<engine::Node> mPlayerStrengthFull;
    engine::Ref<engine::Label> mPlayerTitle;
    engine::Ref<engine::Label> mPlayerSalary;
    engine::Ref<engine::Label> mPlayerGroup;
    engine::Ref<engine::Label> mPlayerJob;
    engine::Ref<engine::Label> mPlayerGong;
    engine::Ref<engine::Sprite> mPlayerFamily;
    engine::Ref<engine::Menu> mMenu;
};
