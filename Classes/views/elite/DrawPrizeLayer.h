// The prize cards of a beaten elite map: six prizes shown, shuffled face down, and turned one by one.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Prize.h"
#include "views/components/Screen.h"

struct SCmd482;
struct SCmd483;
class TipsNode;

// setPlayerMapId only stores the id. Set it before the layer enters, or call initLayer afterwards,
// since that is where the id is turned into cards.
class DrawPrizeLayer : public Screen<engine::Layer> {
public:
    // Child tags run in blocks of six: buttons 1 to 6, faces 7 to 12, backs 13 to 18. Position 3
    // has button 3, face 7 + 3 - 1 = 9 and back 13 + 3 - 1 = 15.
    static constexpr int kFirstFace = 7;
    static constexpr int kFirstBack = 13;
    static constexpr int kCostHint = 19;
    static constexpr int kTapHint = 20;
    static constexpr int kVipText = 30;
    static constexpr uint32_t kDrawsPrivilege = 17;

    static engine::Ref<DrawPrizeLayer> createSelf(engine::Node* parent, bool add);

    uint64_t getPlayerMapId() const { return mPlayerMapId; }
    void setPlayerMapId(uint64_t id) { mPlayerMapId = id; }
    int draws() const { return mDraws; }
    int maxDraws() const { return mMaxDraws; }

    void initLayer();
    void in();
    void onBackStack();
    void showGetBtn();

    void onEnterBtn(engine::Node* sender);
    void onGetBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onChooseBtn(engine::Node* sender);
    void onBackIn(engine::Node* sender);
    void onBackOut(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack482(const SCmd482&);
    void onBack483(const SCmd483&);
    const playerMapPrize* prizeSet() const;
    void showCostLine();
    void showTips(const char* step);
    void fillFace(int position, const prizeInfo& prize);
    void setButtonEnabled(int position, bool enabled);
    void backToList();

    engine::Ref<engine::Label> mPlayerGold;
    engine::Ref<engine::Menu> mEnterBtn;
    engine::Ref<engine::Menu> mGetBtn;
    engine::Ref<TipsNode> mTipsNode;
    engine::Ref<engine::Label> mGoldNeed;
    engine::Ref<engine::Label> mGoOnDrawPrize;
    engine::Ref<engine::Label> mGoldLabel;
    uint64_t mPlayerMapId = 0;
    // The tapped position, 1 to 6. It is 0 before a tap and after the card has turned, and
    // onBack482 ignores a grant then.
    uint8_t mChosen = 0;
    // Counted from the set by initLayer, then raised by one in onBack482 for the card it turns.
    int mDraws = 0;
    int mMaxDraws = 0;
};
