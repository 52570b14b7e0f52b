// The start panel of the work hall: one row per work of the work table, each with its product, its description and
// its duration at the hall's efficiency; a row starts its work once the player confirms.
#pragma once

#include <cstdint>
#include <string>

#include "data/tables/Records.h"
#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/controls/Slider.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class RubyNode;

/// One work: panel 1 tells what it makes and how long it takes, panel 2 (never shown by the row itself) picks a
/// quantity with a slider.
class WorkPropNode : public Screen<engine::Node> {
public:
    static constexpr int kInfoPanel = 1;
    static constexpr int kQuantityPanel = 2;
    static constexpr int kSliderTag = 1;
    static constexpr uint32_t kTipStart = 25;

    static engine::Ref<WorkPropNode> createSelf(engine::Node* parent, bool add);
    void initData(const tables::baseWork& row, unsigned efficiency);
    void setTouchPriority(int priority);

    void show(engine::Node* sender);
    void back(engine::Node* sender);
    void created(engine::Node* sender);
    void valueChanged(engine::Node* sender);
    uint16_t workId() const { return mWorkId; }
    /// The duration text of the work at the efficiency it was given.
    std::string durationText() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;

private:
    void showInfo();
    engine::ControlSlider* slider() const;

    engine::Ref<engine::Label> mDescLabelTTF;
    engine::Ref<engine::Label> mHourLabelTTF;
    engine::Ref<engine::Label> mNeedInfoLabelTTF;
    engine::Ref<engine::Label> mNumLabelTTF;
    engine::Ref<engine::Node> mHourInfoNode;
    engine::Ref<engine::Node> mSilderNode;
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::ControlButton> mBackButton;
    engine::Ref<engine::Menu> mCreatedMenu;
    engine::Ref<RubyNode> mRubyNode;
    uint16_t mWorkId = 0;
    std::string mName;
    std::string mDescription;
    uint16_t mPropId = 0;
    uint32_t mTimeBase = 0;
    uint8_t mValue5 = 0;
    unsigned mEfficiency = 0;
};

class WorkPropLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kZOrder = 2;

    static engine::Ref<WorkPropLayer> createSelf(engine::Node* parent, bool add);
    void setEfficiency(int efficiency) { mEfficiency = efficiency; }
    int efficiency() const { return mEfficiency; }
    WorkPropNode* row(int tag) const;

    void close(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Menu> mCloseMenu;
    int mEfficiency = 100;
};
