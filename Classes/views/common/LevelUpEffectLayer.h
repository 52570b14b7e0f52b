// The celebration of a new role level: the level flies in under falling petals and the layer goes by itself.
#pragma once

#include <cstdint>

#include "engine/nodes/Label.h"
#include "views/components/Screen.h"

class LevelUpEffectLayer : public Screen<engine::Layer> {
public:
    /// Where the shell shows it on the running scene.
    static constexpr int kZOrder = 11111112;
    static constexpr int kTag = 333222111;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kStay = 2.5f;
    static constexpr size_t kPetals = 150;

    static engine::Ref<LevelUpEffectLayer> createSelf(engine::Node* parent, bool add);

    /// Shows `level`; once built it shows the role level of the player's last level-up record.
    void setLevel(int level);
    engine::Node* flyingNode() const { return mNode; }
    engine::Label* levelLabel() const { return mLabelTTF; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Node> mNode;
    engine::Ref<engine::Label> mLabelTTF;
};
