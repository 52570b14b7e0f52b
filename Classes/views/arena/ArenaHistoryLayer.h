// The arena's recent fights: two halves of two places each, with a replay of every fight shown.
#pragma once

#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Missions.h"
#include "views/components/Screen.h"

/// One fight of the history: both heads and names, won or lost, and its replay.
class ArenaHistoryNode : public Screen<engine::Node> {
public:
    static constexpr int kReadPriority = -192;
    /// The fight type of a replay by report id.
    static constexpr int kReplay = 0;

    static engine::Ref<ArenaHistoryNode> createSelf(engine::Node* parent, bool add);

    void initData(const arenaRecord& record);
    void read(engine::Node* sender);
    const arenaRecord& record() const { return mRecord; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Sprite> mIcon2Sprite;
    engine::Ref<engine::Sprite> mResultSprite;
    engine::Ref<engine::Label> mName1Sprite;
    engine::Ref<engine::Label> mName2Sprite;
    engine::Ref<engine::ControlButton> mReadButton;
    arenaRecord mRecord;
};

class ArenaHistoryLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kMenuRestingPriority = 0;
    /// Places 1 to 4 hold the fights; 5 and 6 say that a half has none.
    static constexpr int kFirstPlaceTag = 1;
    static constexpr int kFirstHalfEmptyTag = 5;
    static constexpr int kSecondHalfEmptyTag = 6;

    static engine::Ref<ArenaHistoryLayer> createSelf(engine::Node* parent, bool add);

    void initData(const std::vector<arenaRecord>& records);
    void close(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Menu> mMenu;
    std::vector<arenaRecord> mRecords;
};
