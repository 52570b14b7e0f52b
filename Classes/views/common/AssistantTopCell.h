// The icon-and-name cell of the tab strips: a category of the daily assistant with its count of waiting counters, a
// store category, or a kind of material to rob.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include <json/value.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Missions.h"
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
