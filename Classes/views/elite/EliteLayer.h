// The elite maps scene: the list of maps, three to a page, and the way a tap on a map leads on to its boss, its
// entry or its prize cards.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

struct SCmd260;
struct SCmd480;
struct SCmd481;

namespace elite {
/// The elite maps open to a role of this level, in table order.
std::vector<uint16_t> eliteIds();
}  // namespace elite

class EliteLayer;

/// Scene 65.
class EliteScene : public BaseScene {
public:
    static constexpr int kSceneId = 65;

    static engine::Ref<EliteScene> create();
    bool init() override;

    bool getFirstGuilder() const { return mFirstGuilder; }
    void setFirstGuilder(bool first) { mFirstGuilder = first; }
    EliteLayer* layer() const { return mLayer; }

protected:
    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;

private:
    engine::Ref<EliteLayer> mLayer;
    bool mFirstGuilder = true;
};

/// One map card: its stars, prize preview, level range, boss and lock, on one of two faces.
class EliteNode : public Screen<engine::Node> {
public:
    static constexpr int kBackdropTag = 10;
    static constexpr int kFirstPrizeSlot = 4;
    static constexpr int kLastPrizeSlot = 6;
    static constexpr int kPrizeButtonPriority = 2;

    static engine::Ref<EliteNode> createSelf(engine::Node* parent, bool add);

    /// Shows the map at `index` of the list; -1 hides the card.
    void set(int index);
    void onEnterBtn(engine::Node* sender);

    int index() const { return mIndex; }
    bool locked() const { return mLocked; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void showPrizes(engine::Node& face);

    int mIndex = -1;
    bool mLocked = true;
    uint8_t mStage = 0;
};

/// One page of the list: three holders with a card each, revealed by "left" or "right".
class EliteTableViewCell : public Screen<engine::Node> {
public:
    static engine::Ref<EliteTableViewCell> createSelf(engine::Node* parent, bool add);

    void set(int page);
    void hideHolders();
    void onBackMove(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
};

/// The paged list of the maps and its dots.
class EliteTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr char kTableName[] = "TABLEVIEWEXT_ELITE_EVENT";
    /// The hand-over name under which the home screen asks for the last page.
    static constexpr char kHandOver[] = "EliteTableViewDelegate";

    EliteTableViewDelegate();

    void initTableViewData();
    void initTableView();
    CallbackList* getTableView() const { return mTable; }
    const std::vector<uint32_t>& getTableViewData() const { return mPages; }
    int getPageCurrent() const { return mPageCurrent; }
    void setPageCurrent(int page) { mPageCurrent = page; }
    /// The page's cell, while it is in view.
    EliteTableViewCell* pageCell(int page) const;
    /// Reveals the page's cell, from the right on odd pages and from the left on even ones.
    void reveal(int page);

protected:
    void onEnter() override;

private:
    void hide();
    /// The list snaps to a page in `seconds`; then its page shows.
    void onPageIndexChanged(float seconds);
    void show();
    void onBackClick(int page);

    engine::Ref<CallbackList> mTable;
    std::vector<uint32_t> mPages;
    int mPageCurrent = 0;
    /// Snaps heard so far, which name their reveals' timers.
    int mSnaps = 0;
};

class EliteLayer : public Screen<engine::Layer> {
public:
    static constexpr int kListTag = 2000;
    static constexpr int kDrawPrizeTag = 666;
    static constexpr uint16_t kEntryProp = 4001;
    /// The card whose entry was asked for, by its index; -1 while none was.
    static inline int which = -1;
    /// The hand-over name under which the home screen asks for the waiting prize cards.
    static constexpr char kHandOver[] = "EliteLayer";

    EliteLayer();
    ~EliteLayer() override;
    static engine::Ref<EliteLayer> createSelf(engine::Node* parent, bool add);

    void onReturnMenu(engine::Node* sender);
    /// Opens the map at `index`: its boss, or its prize cards once every monster is beaten.
    void onBackEnter(int index);
    void onBack480(const SCmd480&);

    bool getNumOverOrNot() const { return mNumOver; }
    void setNumOverOrNot(bool over) { mNumOver = over; }
    bool inListMode() const { return mListMode; }
    EliteTableViewDelegate* list() const;
    /// Builds the list again from the model, and the counts above it.
    void refresh();

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack481(const SCmd481&);
    void showNumbers();
    void showList(bool shown);
    void openDrawPrize();
    bool holdsPrizeSet() const;

    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Label> mNumProp;
    engine::Observers mPrizeObserver;
    bool mListMode = true;
    int mSelectedIndex = -1;
    uint64_t mSelectedPlayerMapId = 0;
    bool mNumOver = false;
};
