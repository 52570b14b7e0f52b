// The escort road: every caravan under way as a marker on the road's tile map, placed by how far it has come; a tap
// on the own marker opens the own-caravan panel, on another's the rob confirmation, whose confirm starts a rob fight.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Escort.h"
#include "views/components/Screen.h"
#include "views/map/TiledLayer.h"

/// One caravan on the road; its user value is the owner's player id.
class BiaoCell : public Screen<engine::Node> {
public:
    static engine::Ref<BiaoCell> createSelf(engine::Node* parent, bool add);
    void show(const playerBiaoQueue& entry);
    void onPlayerBiaoDetailBtn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mPlayerName;
    engine::Ref<engine::Label> mPlayerLevel;
    engine::Ref<engine::Sprite> mBiao;
};

class BiaoWayLayer : public Screen<engine::Layer> {
public:
    static constexpr int kMarkersTag = 100100;
    static constexpr float kMapScale = 0.7f;

    static engine::Ref<BiaoWayLayer> createSelf(engine::Node* parent, bool add);
    /// Rebuilds the markers from the escort queue.
    void reData();
    TiledLayer* tiledLayer() const { return mTiledLayer; }
    /// The node that holds the markers, or null before the first rebuild.
    engine::Node* markers() const;

protected:
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    engine::Ref<TiledLayer> mTiledLayer;
};

/// The rob confirmation for another player's caravan.
class JieBiaoLayer : public Screen<engine::Layer> {
public:
    static constexpr char kOpenEvent[] = "JIEBIAO";
    static constexpr int kTouchPriority = -128;
    static constexpr uint8_t kRobFight = 3;

    static engine::Ref<JieBiaoLayer> createSelf(engine::Node* parent, bool add);
    void initLayer(int64_t targetId);
    void onCancelBtn(engine::Node* sender);
    void onConfirmBtn(engine::Node* sender);
    uint32_t target() const { return mTarget; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mCancelBtn;
    engine::Ref<engine::Menu> mConfirmBtn;
    engine::Ref<engine::Label> mBiaoName;
    engine::Ref<engine::Label> mEarnMoney;
    engine::Ref<engine::Label> mEarnPrestige;
    engine::Ref<engine::Label> mEncourage;
    engine::Ref<engine::Label> mPower;
    engine::Ref<engine::Label> mProtecterLevel;
    engine::Ref<engine::Label> mProtecterName;
    engine::Ref<engine::Label> mRank;
    uint32_t mTarget = 0;
};
