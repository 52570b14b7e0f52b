// One row of the friends panel: a friend or an enemy, with his portrait, name, level, alliance and online state.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/components/Screen.h"

// A row is made empty by `createSelf` and means something once `initFriendData` or `initEnemyData`
// has run; either may be called again to reuse the row for another player. The chosen kind decides
// which of the model's maps is read, both for drawing and when a button is tapped.
class FriendNode : public Screen<engine::Node> {
public:
    static constexpr int kChatItemTag = 1;
    static constexpr int kDeleteItemTag = 2;

    static engine::Ref<FriendNode> createSelf(engine::Node* parent, bool add);

    void initFriendData(uint32_t playerId);
    void initEnemyData(uint32_t playerId);

    void chat(engine::Node* sender);
    void del(engine::Node* sender);

    uint32_t playerId() const { return mPlayerId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void fill(uint32_t playerId, bool enemy);

    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mBanghuiLabelTTF;
    engine::Ref<engine::Label> mMemberLevel;
    engine::Ref<engine::Label> mMemberTime;
    engine::Ref<engine::Menu> mMenu;
    // 0 until the row is first filled.
    uint32_t mPlayerId = 0;
    bool mEnemy = false;
};
