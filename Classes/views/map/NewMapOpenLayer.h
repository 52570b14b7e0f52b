// The popup that announces a chapter: its picture, its story and up to four lines about it.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class NewMapOpenLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 65300;
    static constexpr int kTouchPriority = -192;
    /// Where its two buttons rest once it has left the stage.
    static constexpr int kRestingPriority = 1;
    static constexpr int kInfoLines = 4;
    static constexpr int kBackdropTag = 10;

    static engine::Ref<NewMapOpenLayer> createSelf(engine::Node* parent, bool add);

    void initData(uint16_t chapterId);
    void onClose(engine::Node* sender);
    void onShareBtn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Label> mDescLabelTTF;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Sprite> mTitleSprite;
    engine::Ref<engine::Menu> mCloseMenu;
    engine::Ref<engine::ControlButton> mShareBtn;
};
