// The settings popup: music and effect volumes, whether other players show on the town map, changing the account,
// the feedback page, and the operator's contact details, asked for at each opening.
#pragma once

#include <string>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/controls/Slider.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Missions.h"
#include "views/components/Screen.h"

/// Posted with the new switch, a bool, when the player shows or hides the other players.
inline constexpr char kShowOtherPlayer[] = "SHOW_OTHER_PALYER";

class SettingLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 2000;
    static constexpr int kTouchPriority = -200;
    /// Where the popup's controls rest once it has left the stage.
    static constexpr int kRestingPriority = 10;
    static constexpr int kMusicTag = 1;
    static constexpr int kEffectTag = 2;
    static constexpr float kSliderMaximum = 10;
    /// The platform type whose builds show no QQ number.
    static constexpr int kBuiltInPlatform = 9;

    /// The contact details last received, kept after the popup closes.
    static inline std::string setting_contact_qq;
    static inline std::string setting_contact_phone;
    static inline std::string setting_contact_web;

    static engine::Ref<SettingLayer> createSelf(engine::Node* parent, bool add);

    void account(engine::Node* sender);
    void fankui(engine::Node* sender);
    void showOtherPlayer(engine::Node* sender);
    /// Back to the login scene.
    void onChangeUser(engine::Node* sender);
    void onMissionPanelClose(engine::Node* sender);
    /// A slider moved: its share of the way sets and keeps the music or effect volume.
    void valueChanged(engine::Node* sender);

    void onBack220(const SCmd220& reply);

    /// The slider of that tag, or null.
    engine::ControlSlider* slider(int tag) const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    engine::Node* sliderPlace(int row) const;

    engine::Ref<engine::ControlButton> mAccountButtom;
    engine::Ref<engine::ControlButton> mFanKuiButtom;
    engine::Ref<engine::Label> mHomePageLabelTTF;
    engine::Ref<engine::Label> mPhoneLabelTTF;
    engine::Ref<engine::Label> mQQLabelTTF;
    engine::Ref<engine::Menu> mMissionPanelCloseMenu;
    engine::Ref<engine::Sprite> mCheckedPlayerShowSprite;
    engine::Ref<engine::ControlButton> mShowOtherPlayerButton;
};
