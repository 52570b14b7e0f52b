// One elite map under way: its monsters as a row of marks, the one that is next, and the challenge.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

struct SCmd120;
struct SCmd480;

class EliteBossLayer : public Screen<engine::Layer> {
public:
    /// The fight type of an elite boss.
    static constexpr int kFightType = 9999;

    EliteBossLayer();
    ~EliteBossLayer() override;
    static engine::Ref<EliteBossLayer> createSelf(engine::Node* parent, bool add);

    /// Shows the map at `index` of the elite list.
    void set(int index);
    void onChellengeMenu(engine::Node* sender);
    void onBackEnter(engine::Node* sender);

    uint16_t mapId() const { return mMapId; }
    uint16_t targetNpcId() const { return mTargetNpcId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack120(const SCmd120&);
    void onBack480(const SCmd480&);

    engine::Ref<engine::Sprite> mBossCome;
    engine::Ref<engine::Sprite> mBossSprite;
    engine::Ref<engine::Label> mNPCName;
    engine::Ref<engine::Label> mNPCTalk;
    engine::Ref<engine::MenuItem> mChellengeMenu;
    engine::Observers mObservers;
    uint16_t mMapId = 0;
    uint16_t mTargetNpcId = 0;
};
