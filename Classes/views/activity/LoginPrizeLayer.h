// The login-prize panel of the activity hall: a header with the activity's texts and time left, then one row per
// prize step with up to three prizes and a claim button whose state the server gives.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/activity/ActivityList.h"
#include "views/components/Screen.h"

class RubyNode;

namespace activity {
/// Writes the header texts of activity `activityId` into `first`, `second`, and its time left into `caption` and
/// `countdown` (hidden unless the activity runs for a limited time). The login and flash-sale headers share it.
void fillHeader(uint32_t activityId, engine::Node* first, engine::Node* second, engine::Node* caption,
                engine::Node* countdown);
}  // namespace activity

/// One row of the login panel: the header (step 0) or a prize step.
class ActivityLoginCell : public Screen<engine::Node> {
public:
    static constexpr int kPrizeGroupTag = 1;
    static constexpr int kHeaderGroupTag = 2;
    static constexpr int kClaimedTag = 4;
    static constexpr int kSlots = 3;

    static engine::Ref<ActivityLoginCell> createSelf(engine::Node* parent, bool add);

    void initWithId(uint32_t stepId);
    void set(uint32_t stepId);
    void setTopCell();
    void onGetBtn(engine::Node* sender);
    uint32_t stepId() const { return mId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    RubyNode* slot(int index) const;

    engine::Ref<engine::Label> mTitle;
    engine::Ref<engine::ControlButton> mBtn;
    uint32_t mId = 0;
};

/// The header row as a cell of its own: it fills its children 1 to 4 as the header row fills its group.
class ActivityLoginTopCell : public Screen<engine::Node> {
public:
    void fill();

protected:
    void onLayoutLoaded() override;
};

/// The list of the panel: the header, then the steps in numeric order.
class LoginTableViewDelegate : public activity::PanelList {
public:
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_LOGIN_EVENT";

    static engine::Ref<LoginTableViewDelegate> create();
    LoginTableViewDelegate();

    void initTableViewData();
    int getNum() const { return mNum; }
    void setNum(int num) { mNum = num; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

private:
    int mNum = 0;
};

class LoginPrizeLayer : public Screen<engine::Layer> {
public:
    static constexpr int kListTag = 1;
    static constexpr int kScaledTag = 100;
    /// The activity shown; the hall sets it before it builds the panel.
    static inline uint32_t activityId = 0;

    static engine::Ref<LoginPrizeLayer> createSelf(engine::Node* parent, bool add);
    LoginTableViewDelegate* list() const;
    /// Builds the list of the activity shown, replacing an earlier one.
    void initList();

protected:
    void onEnter() override;
};
