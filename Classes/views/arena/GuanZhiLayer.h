// The official rank: the current rank against the next one, what is still missing, and the promotion.
#pragma once

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Role.h"
#include "views/components/Screen.h"

/// The comparison of the current rank with the next.
class GuanZhiUpNode : public Screen<engine::Node> {
public:
    static engine::Ref<GuanZhiUpNode> createSelf(engine::Node* parent, bool add);
    /// Fills the comparison from the player's rank, prestige and level.
    void initData();

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mShengWangLabelTTF;
    engine::Ref<engine::Label> mShengWangLessLabelTTF;
    engine::Ref<engine::Label> mLevelLabelTTF;
    engine::Ref<engine::Label> mLevelLessLabelTTF;
    engine::Ref<engine::Label> mYueLiLabelTTF;
    engine::Ref<engine::Label> mYinLiangLabelTTF;
    engine::Ref<engine::Label> mFangYuLabelTTF;
    engine::Ref<engine::Label> mGongJiLabelTTF;
    engine::Ref<engine::Label> mShengMingLabelTTF;
    // The next rank's own column, which the layout may show; the comparison above says it all, so nothing fills it.
    engine::Ref<engine::Label> mNextNameLabelTTF;
    engine::Ref<engine::Label> mNextShengMingLabelTTF;
    engine::Ref<engine::Label> mNextFangYuLabelTTF;
    engine::Ref<engine::Label> mNextGongJiLabelTTF;
    engine::Ref<engine::Label> mNextYinLiangLabelTTF;
    engine::Ref<engine::Label> mNextYueLiLabelTTF;
};

class GuanZhiLayer : public Screen<engine::Layer> {
public:
    /// Above the ordinary popups.
    static constexpr int kTouchPriority = -2330;
    static constexpr int kPromoteItemTag = 1;

    static engine::Ref<GuanZhiLayer> createSelf(engine::Node* parent, bool add);

    void jinSheng(engine::Node* sender);
    void close(engine::Node* sender);
    void onBack111(const SCmd111& message);

    engine::MenuItem* promoteButton() const;
    /// Fills the comparison and sets the promotion from the model.
    void refresh();

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    /// Enables the promotion when a higher rank exists and the player meets it.
    void testPromotion();

    engine::Ref<GuanZhiUpNode> mGuanZhiUpNode;
    engine::Ref<engine::Menu> mMenu;
};

/// One rank with its own promotion button, for layouts that hold it; what it shows is the layout's.
class GuanZhiNode : public Screen<engine::Node> {
public:
    static constexpr int kEnterPriority = -192;
    static constexpr int kReadyPriority = -129;

    static engine::Ref<GuanZhiNode> createSelf(engine::Node* parent, bool add);
    void up(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::ControlButton> mUpButton;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mShengWangLabelTTF;
    engine::Ref<engine::Label> mYueLiLabelTTF;
    engine::Ref<engine::Label> mYinLiangLabelTTF;
    engine::Ref<engine::Label> mFangYuAddLabelTTF;
    engine::Ref<engine::Label> mGongJiAddLabelTTF;
    engine::Ref<engine::Label> mShengMingAddLabelTTF;
};
