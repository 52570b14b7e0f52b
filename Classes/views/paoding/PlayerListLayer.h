// The rob targets of one material: up to three players the server offers, with their level, power and chance; other
// targets for silver, a better chance once for gold, and the rob itself, a fight whose outcome a box tells after it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Fight.h"
#include "views/components/Screen.h"

struct SCmd500;
struct SCmd620;
struct SCmd621;

namespace paoding {

inline constexpr uint8_t kRobCounter = 31;
inline constexpr uint32_t kRobFightType = 7;

/// The text id of a success chance: "low" up to 30, "normal" up to 59, "larger" up to 79, "great" above.
std::string_view rateWord(uint8_t rate);
/// Whether robbing a target of that power is asked about first: its power above 1.3 times one's own.
bool asksFirst(uint32_t targetPower, uint32_t ownPower);
/// The robs left today; -1 while the role has no rob counter.
int robsLeft();

/// The box after a rob: tip 3 with the count of the first prize's first prop, tip 4 for a won fight that took
/// nothing, tip 5 for a lost one.
struct RobResult {
    uint32_t tipId = 0;
    uint32_t count = 0;  ///< for tip 3
};
RobResult robResult(bool won, const std::vector<fightPrize>& prizes);

}  // namespace paoding

class PlayerListLayer : public Screen<engine::Layer> {
public:
    static constexpr int kRows = 3;
    static constexpr int kRateUpItemTag = 1;
    static constexpr int kRaisedTag = 100;
    static constexpr int kRaiseTag = 200;
    static constexpr int kRaiseCostTag = 300;
    static constexpr int kMenuTag = 100;
    static constexpr int kRobButtonTag = 6;
    static constexpr int kTouchPriority = -193;
    static constexpr int kControlPriority = -194;
    static constexpr int kResultZ = 10000;
    static constexpr uint32_t kAsksFirstTip = 44;

    /// The material to rob; set before the dialog is made.
    static uint32_t prop_id;

    static engine::Ref<PlayerListLayer> createSelf(engine::Node* parent, bool add);

    void initLayer();
    void addMessageBox();
    void rob(engine::Node* sender);

    void onRateUpBtn(engine::Node* sender);
    void onRefreshBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onRobBtn(engine::Node* sender);

    /// Row `index` (1 to 3) of the targets.
    engine::Node* row(int index) const;
    engine::Node* rateUpItem() const;
    engine::Label* robsLeftLabel() const { return mNum; }
    engine::Label* emptyLabel() const { return mEmptyLabel; }
    bool fought() const { return mFought; }
    bool won() const { return mWon; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onBack620(const SCmd620& message);
    void onBack621(const SCmd621& message);
    void onBack500(const SCmd500& message);
    void showRaised(bool raised);
    void startFight();

    engine::Ref<engine::Menu> mRateUpBtn;
    engine::Ref<engine::Menu> mRefreshBtn;
    engine::Ref<engine::Label> mEmptyLabel;
    engine::Ref<engine::Node> mNode;
    engine::Ref<engine::Label> mMyPower;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Label> mGoldUsed;
    engine::Ref<engine::Label> mPlayerGold;
    std::vector<fightPrize> mPrizes;
    bool mFought = false;
    bool mWon = false;
    uint32_t mTargetId = 0;
};
