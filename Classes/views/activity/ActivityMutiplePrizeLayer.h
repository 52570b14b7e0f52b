// The panels that the hall opens without asking the server: an activity that multiplies a resource (its texts, its
// time window and up to three resources with the multiple), and the gift-code exchange.
#pragma once

#include <cstdint>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class ActivityMutiplePrizeLayer : public Screen<engine::Layer> {
public:
    static constexpr int kEntries = 3;
    static constexpr int kTipTag = 11;
    static constexpr float kTipWidth = 250;
    static constexpr float kTipFont = 10;
    static constexpr float kTipLine = 14;

    static engine::Ref<ActivityMutiplePrizeLayer> createSelf(engine::Node* parent, bool add);

    int getActivityId() const { return mActivityId; }
    void setActivityId(int id) { mActivityId = id; }
    void initLayer();

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> mDesc;
    engine::Ref<engine::Label> mTimeBegin;
    engine::Ref<engine::Label> mTimeEnd;
    engine::Ref<engine::Label> mTitle;
    engine::Ref<engine::Sprite> mSprite;
    int mActivityId = 0;
};

class ActivityExchange : public Screen<engine::Layer> {
public:
    static constexpr uint16_t kActivityId = 118;
    static constexpr int kFieldTag = 10000;
    static constexpr int kMaxCharacters = 32;

    static engine::Ref<ActivityExchange> createSelf(engine::Node* parent, bool add);

    void onCancelBtn(engine::Node* sender);
    void onExchangeBtn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;

private:
    engine::Ref<engine::Label> mDesc;
    engine::Ref<engine::Label> mTitle;
    engine::Ref<engine::Node> mNode;
};
