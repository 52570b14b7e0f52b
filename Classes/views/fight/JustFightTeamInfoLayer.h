// The two teams' line-ups of a team fight, shown before each round: who fought already and who fights next.
#pragma once

#include <cstdint>
#include <vector>

#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// One side's list of fighters, last of the line-up at the bottom.
class JustFightTeamTableViewDelegate : public engine::Layer {
public:
    static constexpr int kNameTag = 10;
    static constexpr int kLevelTag = 11;
    static constexpr int kMarkerTag = 1;
    static constexpr int kListPriority = -200;
    static constexpr int kRows = 20;

    static engine::Ref<JustFightTeamTableViewDelegate> create() {
        return engine::make<JustFightTeamTableViewDelegate>();
    }
    void initTableView(engine::Size size);
    void initTableViewData(const std::vector<uint32_t>& lineUp);
    void reload();
    /// Marks `next` as the one who fights now; those before it are greyed.
    void change(uint32_t current, uint32_t next);

    CallbackList* list() const { return mList; }
    const std::vector<uint32_t>& ids() const { return mIds; }
    uint32_t next() const { return mNext; }

private:
    void fill(engine::TableViewCell& cell, int row);
    /// Greys one row if its fighter has fought and marks it if its fighter is next; `flash` blinks the marker of
    /// the fighter who fought last round and of the one who fights next.
    void paint(engine::TableViewCell& cell, uint32_t id, bool flash, uint32_t current);
    void recolour(bool flash, uint32_t current);

    engine::Ref<CallbackList> mList;
    engine::Size mSize;
    std::vector<uint32_t> mIds;  // reversed line-up
    uint32_t mNext = 0;
};

class JustFightTeamInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 10009;
    static engine::Ref<JustFightTeamInfoLayer> createSelf(engine::Node* parent, bool add);
    void initInfoTitle(uint8_t fightType);
    /// Builds both line-ups from the player's current report.
    void build();
    void change(uint32_t currentA, uint32_t currentB, uint32_t nextA, uint32_t nextB);
    JustFightTeamTableViewDelegate* side(bool sideA) const { return sideA ? mSideA : mSideB; }

protected:
    void parts(LayoutParts& parts) override { parts.timeline("show"); }
    void onLayoutLoaded() override { build(); }

private:
    engine::Ref<JustFightTeamTableViewDelegate> mSideA, mSideB;
};

/// An empty cell; the line-up fills it.
class JustFightTeamTableViewCell : public engine::TableViewCell {};
