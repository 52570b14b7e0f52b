// The ring of function icons on the home screen, with its three extra buttons (the current goal, the seven-day prize,
// the online prize), and the count bubble of the assistant's and the goals' tabs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "views/components/Screen.h"

class MenuIconNode;
struct SCmd116;
struct SCmd451;
struct SCmd461;

class CircleMenuNode : public Screen<engine::Node> {
public:
    // The children of the extra node: the three holders and the three places they take in turn.
    static constexpr int kGoalHolder = 1;
    static constexpr int kSevenDayHolder = 2;
    static constexpr int kOnlinePrizeHolder = 3;
    static constexpr int kFirstAnchor = 11;
    /// In a holder: the node that carries its glow, and the label or icon it shows.
    static constexpr int kEffectTag = 0;
    static constexpr int kContentTag = 1;
    // The popups the ring opens on the running scene.
    static constexpr int kOnlinePrizeTag = 666;
    static constexpr int kOfflinePrizeTag = 777;
    /// Below this level the ring always shows whole.
    static constexpr int kFoldingLevel = 18;

    static engine::Ref<CircleMenuNode> createSelf(engine::Node* parent, bool add);

    /// Recomputes which icons show, lays the slots out and re-tests the extra buttons.
    void initNode();
    bool showOrNot(std::string_view key) const;
    void setShowOrNotValue(std::string_view key, int value);
    void showOrNotNode();
    void extNodeTest();
    /// The menu strip has been opened (false) or closed (true).
    void onHideOtherNode(bool flag);

    // Buttons and notifications.
    void offline(engine::Node* sender);
    void onOnlinePrizeMenu(engine::Node* sender);
    void country(engine::Node* sender);
    void dazuo(engine::Node* sender);
    void star(engine::Node* sender);
    void goal(engine::Node* sender);
    void control(engine::Node* sender);
    void hide(engine::Node* sender);
    void showFunction(int function);
    void showBlankFunction(int function);
    /// Lays everything out again when another screen asks for it.
    void initAllNode();

    /// The icon in a slot (1 to 14), or null.
    MenuIconNode* slot(int tag) const;
    /// The slot that a key takes now, 0 for none.
    int slotOf(std::string_view key) const;
    /// The visibility of a key: 0 hidden, 1 shown, 2 kept blank.
    int valueOf(std::string_view key) const;
    engine::Node* extNode() const { return mExtNode; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onTimelines(engine::TimelineManager& timelines) override;

private:
    void onBack116(const SCmd116& message);
    void onBack451(const SCmd451& message);
    void onBack461(const SCmd461& message);
    void addGlow(engine::Node* holder);
    /// Opens a prize popup by name unless the one with that tag is open already, which then comes in again.
    void openPrizePopup(std::string_view name, int tag);

    engine::Ref<engine::ControlButton> mGoalButton;
    engine::Ref<engine::ControlButton> mHideControlButton;
    engine::Ref<engine::ControlButton> mStarButton;
    engine::Ref<engine::Label> mGoalNameLabelTTF;
    engine::Ref<engine::Menu> mTipMenu;
    engine::Ref<engine::MenuItemImage> mCircleTipMenuItem;
    engine::Ref<engine::Node> mExtNode;
    engine::Ref<engine::Node> mMenuNode;
    engine::Ref<engine::Node> mTipNode;
    std::vector<std::string> mKeys;
    std::map<std::string, int, std::less<>> mVisibility;
    std::map<std::string, int> mSlots;
    bool mPracticeAsked = false;
};

/// The count on the assistant's and the goals' tabs.
class BubbleNode : public Screen<engine::Node> {
public:
    static engine::Ref<BubbleNode> createSelf(engine::Node* parent, bool add);

    /// "assistant" or "goal": what the bubble counts.
    void setFunName(std::string_view name);
    void initNode();
    void initAssistantNum();
    void initGoalNum();

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void showCount(int count);

    engine::Ref<engine::Label> mNumLabelTTF;
    std::string mFunName;
};
