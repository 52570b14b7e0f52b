// The skill tree: one tall page, scrolled up and down, on which each skill of the profession is a row of level
// nodes joined by segments, gold where learned. Tapping the next level asks for it; the reply flies yueli to the
// node and marks the new state in place.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/lists/TableView.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "views/common/TableViewExt.h"
#include "views/components/Stage.h"

inline constexpr char kSkillTableName[] = "TABLEVIEWEXT_SKILL_EVENT";
inline constexpr char kClickSkillEvent[] = "CLICK_SKILL_EVENT";

class SkillTableViewCell : public engine::TableViewCell {
public:
    static constexpr int kTipTag = 2001;
    static constexpr int kFirstFlyTag = 11;
    static constexpr engine::Color kGold{255, 215, 0, 255};
    static constexpr engine::Color kGrey{128, 128, 128, 255};

    /// Builds the tree afresh.
    void set();
    void onSkillBtn(engine::Node* sender);
    /// The feedback of an upgrade: the lock, the yueli that flies, the light on the tapped node, then `change`.
    void playerAnimation();
    void addSprite(engine::Node* node);
    /// Marks the state that the player's skills hold now.
    void change();
    /// Where the yueli icon of the top bar is, in the page's points.
    engine::Vec2 transformPoint() const;
    void remove(engine::Node* node);

    engine::Node* background() const { return mBackground; }
    int tagCurrent() const { return mTagCurrent; }

private:
    engine::Ref<engine::DrawNode> segment(engine::Vec2 from, engine::Vec2 to, bool gold) const;
    void blink(engine::Node& node) const;
    void play(engine::Node& node, const char* animation) const;

    engine::Ref<engine::Node> mBackground;
    int mTagCurrent = 0;
};

class SkillTableViewDelegate : public Staged<engine::Layer>,
                               public engine::TableViewDataSource,
                               public engine::TableViewDelegate {
public:
    SkillTableViewDelegate();
    static engine::Ref<SkillTableViewDelegate> create();

    void initTableView();
    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mPages.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

    void onPageIndexChanged(int page);
    TableViewExt* getTableView() const { return mTable; }
    SkillTableViewCell* cell() const;

protected:
    void onEnter() override;

private:
    void onBack132(const SCmd132& message);

    engine::Ref<TableViewExt> mTable;
    std::vector<uint32_t> mPages{1};
    uint64_t mSkillId = 0;
};

/// The page's height: the first row's first point and room above it.
float skillPageHeight();
