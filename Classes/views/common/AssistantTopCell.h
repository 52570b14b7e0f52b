// The icon-and-name cell of the tab strips: a category of the daily assistant with its count of waiting counters, a
// store category, or a kind of material to rob.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Missions.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

namespace assistant {

struct Counted {
    uint8_t counted = 0;  ///< the counter's row counts towards the badge when not 0
    uint16_t action = 0;  ///< 3: a counter whose uses wait to be made
};
/// How many of a category's counters want the player: a prize waiting on a used-up counter, or uses left of a counter
/// whose action is 3.
int waitingCounters(const Json::Value& counterIds, const std::map<uint8_t, playerCdNum>& counters,
                    const std::function<Counted(uint16_t)>& rowOf);

}  // namespace assistant

class AssistantTopCell : public Screen<engine::Node> {
public:
    static constexpr int kScaledTags[] = {100, 101};

    static engine::Ref<AssistantTopCell> createSelf(engine::Node* parent, bool add);

    /// A category of the daily assistant.
    void set(uint8_t categoryId);
    /// A cell of another screen's strip: `kind` "store" for a store category, "rob" for a kind of material.
    void set(uint32_t id, std::string_view kind);

    engine::Label* name() const { return mPropName; }
    engine::Label* count() const { return mPropNum; }
    engine::Sprite* bubble() const { return mBubble; }
    engine::Sprite* icon() const { return mProp; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mPropName;
    engine::Ref<engine::Label> mPropNum;
    engine::Ref<engine::Sprite> mBubble;
    engine::Ref<engine::Sprite> mProp;
};

/// A strip of these cells across `owner` (as wide as the window), one of `kind` for each of `ids`, which the owner
/// keeps: each cell 60 by 56, `tapped` told the index of a tab tapped (after the click sound).
struct TabStrip {
    static constexpr engine::Size kCellSize{60, 56};
    static constexpr int kHighlightTag = 100;
    const std::vector<uint32_t>* ids = nullptr;
    std::string_view kind;
    std::string name;
    int touchPriority = 0;
    std::function<void(int index)> tapped;
};
engine::Ref<CallbackList> makeTabStrip(engine::Layer& owner, TabStrip strip);
/// The glow on tab `index` of a strip, put on the strip the first time.
void highlightTab(CallbackList& table, int index);

/// A layer that holds a strip of tabs, the first highlighted when it comes on stage. A tab chosen tells the owner's
/// event with the tab's id, so that the list below follows.
class TabStripLayer : public Staged<engine::Layer> {
public:
    static constexpr int kHighlightTag = TabStrip::kHighlightTag;

    /// A tab chosen, by a tap or an arrow: its id is told and the highlight moves onto it.
    void select(int index);
    /// An arrow's step along the tabs (-1 or 1), the strip scrolled to bring the next tab in, which is chosen as a tap
    /// on it would be, with its click.
    void step(int step);
    int getCurrentIdx() const { return mCurrentIdx; }
    void setCurrentIdx(int index) { mCurrentIdx = index; }
    CallbackList* getTableView() const { return mTable; }
    std::vector<uint32_t> getTableViewData() const { return mEntries; }

protected:
    explicit TabStripLayer(const char* event) : mEvent(event) {}
    /// Builds the strip of the entries, whose taps choose the tab tapped.
    void buildStrip(TabStrip strip);
    void onEnter() override;

    std::vector<uint32_t> mEntries;

private:
    const char* mEvent;
    engine::Ref<CallbackList> mTable;
    int mCurrentIdx = 0;
};
