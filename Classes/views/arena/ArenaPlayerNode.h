// One opponent on the arena ladder: figure, name, rank and level, a challenge and his info card.
#pragma once

#include <cstdint>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "net/protocol/records/Missions.h"
#include "views/components/Screen.h"

class ArenaPlayerNode : public Screen<engine::Node> {
public:
    /// The fight type of an arena challenge.
    static constexpr int kArenaFight = 2;
    /// The message box's action that starts the same challenge once confirmed.
    static constexpr uint16_t kArenaFightCode = 1009;

    static engine::Ref<ArenaPlayerNode> createSelf(engine::Node* parent, bool add);

    void initWithArenaInfo(const playerArena& info);
    void fight(engine::Node* sender);
    void more(engine::Node* sender);

    const playerArena& info() const { return mInfo; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Sprite> mPlayerSprite;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mRankLabelTTF;
    engine::Ref<engine::Label> mLevelLabelTTF;
    playerArena mInfo;
};

namespace arena {

/// Shows the picture `file` in `sprite`, at the sprite's own size.
void showPicture(engine::Sprite* sprite, const std::string& file);

}  // namespace arena
