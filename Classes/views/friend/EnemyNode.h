// The second enemy row: portrait, name and alliance only. Layouts may build it by its class name.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/components/Screen.h"

class EnemyNode : public Screen<engine::Node> {
public:
    static engine::Ref<EnemyNode> createSelf(engine::Node* parent, bool add);

    void initData(uint32_t playerId);
    void chat(engine::Node* sender);
    void del(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mBanghuiLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    uint32_t mPlayerId = 0;
};
