// The invitation to share the game, with up to three rewards for doing so.
#pragma once

#include <string>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class SocialShareLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 65310;
    static constexpr int kTouchPriority = -1920;
    static constexpr int kSlots = 3;

    static engine::Ref<SocialShareLayer> createSelf(engine::Node* parent, bool add);

    void setTitle(const std::string& text);
    void setContent(const std::string& text);
    /// The rewards as JSON: resource letters with amounts, and "p" with prop ids and counts. Shown once the popup
    /// has come in.
    void setRewardText(std::string text) { mRewardText = std::move(text); }

    /// The button's title and the rewards of the reward text; done once the popup has come in.
    void showRewards();

    void onShareBtn(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::ControlButton> mShareBtn;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Label> mShareTitle;
    engine::Ref<engine::Label> mShareContent;
    std::string mRewardText = "[]";
    std::string mButtonTitle;
};
