// The flash-sale panel of the activity hall: a header with the activity's texts and time left, then one row per
// exchange with what it takes, what it gives, how often it was made and the button that makes it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/activity/ActivityList.h"
#include "views/components/Screen.h"

class FlashSaleTopCell : public Screen<engine::Node> {
public:
    static constexpr int kCaptionTag = 4;
    static engine::Ref<FlashSaleTopCell> createSelf(engine::Node* parent, bool add);
    void fill();

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override { fill(); }

private:
    engine::Ref<engine::Label> mTimeLabelTTF;
};

class FlashSaleCell : public Screen<engine::Node> {
public:
    static constexpr int kDescTag = 100;
    static constexpr int kFirstSlotTag = 4;
    static constexpr int kLastSlotTag = 6;
    static constexpr int kFirstSignTag = 7;
    static constexpr int kSecondSignTag = 8;
    static constexpr int kSoldOutTag = 20;
    static constexpr uint8_t kSignOpacity = 150;

    static engine::Ref<FlashSaleCell> createSelf(engine::Node* parent, bool add);

    void set(uint32_t exchangeId);
    bool materialIsEnough() const;
    void onGetBtn(engine::Node* sender);
    uint32_t exchangeId() const { return mId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::MenuItem> mBtn;
    engine::Ref<engine::Label> mOver;
    engine::Ref<engine::Label> mDay;
    uint32_t mId = 0;
};

class FlashSaleTableViewDelegate : public activity::PanelList {
public:
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_FLASHSALE_EVENT";

    static engine::Ref<FlashSaleTableViewDelegate> create();
    FlashSaleTableViewDelegate();

    void initTableViewData();
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
};

class FlashSaleLayer : public Screen<engine::Layer> {
public:
    static constexpr int kListTag = 1;
    /// The activity shown; the hall sets it just before it builds the panel.
    static inline uint32_t ActivityId = 0;

    static engine::Ref<FlashSaleLayer> createSelf(engine::Node* parent, bool add);
    FlashSaleTableViewDelegate* list() const;
    /// Builds the list of the activity shown, replacing an earlier one.
    void initList();

    const std::vector<uint32_t>& getId() const { return mId; }
    void setId(std::vector<uint32_t> ids) { mId = std::move(ids); }
    uint32_t getTimeLeft() const { return mTimeLeft; }
    void setTimeLeft(uint32_t left) { mTimeLeft = left; }

protected:
    void onEnter() override;

private:
    std::vector<uint32_t> mId;
    uint32_t mTimeLeft = 0;
};
