// The seven-day login prize: one day's prize with its name and description, the path of seven day buttons that
// shows how far the player has come, and the claim button while the day can be claimed.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class PropNode;
struct SCmd411;

class SevenDaysPrizeLayer : public Screen<engine::Layer> {
public:
    static constexpr uint16_t kActivityId = 126;
    static constexpr int kTouchPriority = -201;
    static constexpr int kDays = 7;
    static constexpr int kIcons = 3;
    /// The layer's child holding the prize icons (1 to 3) and the mark shown while nothing can be claimed (0).
    static constexpr int kIconsTag = 1;
    static constexpr int kNothingMarkTag = 0;

    static engine::Ref<SevenDaysPrizeLayer> createSelf(engine::Node* parent, bool add);

    /// The day to show: the first claimable one, else the next to come; 0 when all seven are done. With `show`, the
    /// popup opens on the running scene for that day.
    static int test(bool show);

    void initData(int day);
    int day() const { return mDay; }
    /// The segments drawn by the last fill.
    engine::DrawNode* path() const { return mPath; }

    void click(engine::Node*) {}
    void close(engine::Node* sender);
    void getPrize(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack411(const SCmd411&);
    void drawPath();

    engine::Ref<PropNode> mPropNode1;
    engine::Ref<PropNode> mPropNode2;
    engine::Ref<PropNode> mPropNode3;
    engine::Ref<engine::Label> mStarDescLabelTTF;
    engine::Ref<engine::Label> mStarNameLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItemImage> mPrizeMenuItem;
    engine::Ref<engine::Node> mLineNode;
    engine::Ref<engine::DrawNode> mPath;
    int32_t mDay = 0;
};
