// The bubble of a tile map, over another player (view, befriend, talk, fight) or over a townsman (his words and,
// once open, the way to the daily missions).
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "views/components/Screen.h"

struct SCmd521;

class NpcTipsNode : public Screen<engine::Node> {
public:
    static constexpr uint8_t kPlayer = 1;
    static constexpr int kPlayerPanelTag = 1;
    static constexpr int kIntroPanelTag = 2;
    static constexpr int kViewTag = 1;
    static constexpr int kFriendTag = 2;
    static constexpr int kChatTag = 3;
    static constexpr int kFightTag = 4;
    static constexpr int kDailyMissionTag = 172;
    static constexpr uint16_t kDailyMissionFunc = 172;
    /// A player this many levels above the own one is fought without asking.
    static constexpr int kFreeLevelGap = 4;

    static engine::Ref<NpcTipsNode> createSelf(engine::Node* parent, bool add);

    /// Whom the bubble is about: the name comes from the players on the map, the text is not used.
    void initData(uint8_t kind, uint32_t playerId, const std::string& text);
    /// Plays a panel's timeline; the intro hides the daily missions while they are closed.
    void run(std::string_view name);
    void doBtn(engine::Node* sender);
    /// Closes any open box and starts the fight with the player.
    void fight(engine::Node* sender);

    uint32_t playerId() const { return mPlayerId; }
    const std::string& playerName() const { return mPlayerName; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack521(const SCmd521&);

    uint8_t mKind = 0;
    uint32_t mPlayerId = 0;
    std::string mPlayerName;
};
