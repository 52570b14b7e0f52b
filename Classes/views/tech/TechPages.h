// The tech pages: one full-window page per opened tech in a list that snaps page by page, each with the tech's level
// nodes, its breakthrough node, the segments between them and the tip beside the next step. Tapping the next level
// asks for it (request 211); tapping the breakthrough at the last level completes the tech (request 212).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

inline constexpr char kTechListName[] = "TABLEVIEWEXT_TECH_EVENT";
inline constexpr char kClickTechEvent[] = "CLICK_TECH_EVENT";
inline constexpr char kTechNewCell[] = "TECHNEWCELL";
inline constexpr char kInitTechCell[] = "INITTECHCELL";
inline constexpr char kTechFramesSheet[] = "ui_scene/tech.plist";

/// The tip beside the next step: a level's bonus, cost and role level (variant 1), or the breakthrough's completion
/// bonus, cost and success rate (variant 2).
class PropertyNode : public Screen<engine::Node> {
public:
    enum Variant { kLevelTip = 1, kBreakthroughTip = 2 };
    static engine::Ref<PropertyNode> createSelf(engine::Node* parent, bool add);
    void initData(uint16_t tech, uint32_t level);

protected:
    void parts(LayoutParts& parts) override;
};

class TechTableViewCell : public Screen<engine::Node> {
public:
    static constexpr int kBreakthroughTag = 0;
    static constexpr int kTipTag = 100;
    static constexpr int kSegmentTag = 20;
    static constexpr engine::Color kGold{255, 215, 0, 255};
    static constexpr engine::Color kGrey{128, 128, 128, 255};
    static constexpr engine::Color kGreyed{166, 166, 166};
    static constexpr engine::Vec2 kBreakthroughPoint{100, 100};

    static engine::Ref<TechTableViewCell> createSelf(engine::Node* parent, bool add);
    /// Builds the page of the `index`-th opened tech.
    void initTech(int index);
    void onTechBtn(engine::Node* sender);
    void onLevelUpBtn(engine::Node* sender);
    /// Builds its page again.
    void initTechCell();

    uint8_t tech() const { return mTech; }
    int index() const { return mIndex; }
    engine::Node* nodes() const { return mBgNode; }
    /// A segment between two nodes, to sit under them.
    static engine::Ref<engine::DrawNode> segment(engine::Vec2 from, engine::Vec2 to, float radius, engine::Color color);
    /// Blinks the breakthrough node that waits to be tapped.
    static void beckon(engine::Node& node);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Node> mBgNode;
    engine::Ref<engine::Sprite> mBg;
    uint8_t mTech = 0;
    int mIndex = -1;
};

class TechTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kTag = 2000;
    static engine::Ref<TechTableViewDelegate> create();

    void initTableView();
    void onPageIndexChanged(int page);
    /// After a breakthrough: the new tech's page is added and slid to.
    void onBack212();
    /// The page of the `index`-th opened tech while the list shows it, or null.
    TechTableViewCell* page(int index) const;
    const std::vector<uint8_t>& pages() const { return mPages; }
    CallbackList* list() const { return mList; }

protected:
    void onEnter() override;

private:
    engine::Ref<CallbackList> mList;
    std::vector<uint8_t> mPages;
};
