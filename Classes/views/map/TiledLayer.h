// The walkable tile map: the map and its background, the own figure that walks where the finger points, the map's
// objects (people, buildings, chapter blocks), one bubble, the other players on the same town map, a camera that
// follows the figure, and the position report when the figure stops. Town, world, chapter approach, escort road and
// alliance home all hold one of these as a child; the walking itself is in WalkRules.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TileMap.h"
#include "net/protocol/records/Town.h"
#include "views/components/Stage.h"
#include "views/map/NpcTipsNode.h"
#include "views/map/WalkRules.h"

struct SCmd996;

/// One object of the map, as a tap or an arrival reports it.
struct mapNpcInfo {
    enum Type : uint8_t { kNpc = 1, kMenu = 2, kBlockMap = 3, kBuild = 4 };
    uint8_t type{};
    /// What a tap on it does: 1 the bubble, 100 the intro bubble, 10 walk onto it, 11 stop and tell the host.
    uint8_t eventType{};
    uint32_t id{};
    std::string animation;
    std::string action;
    engine::Vec2 tilePos;
    engine::Size tileSize;
    bool enabled = false;
};

namespace mapevent {
/// The figure reached the object it was sent to (payload: mapNpcInfo).
inline constexpr const char* kNpcEventWithId = "NPC_EVENT_WITH_ID";
/// A building was tapped (payload: mapNpcInfo).
inline constexpr const char* kClickBuildWithId = "CLICK_BUILD_WITH_ID";
/// The figure walked by `moveTo` has arrived.
inline constexpr const char* kShowMapLayer = "SHOW_MAP_LAYER";
/// A function has opened (payload: int, its id).
inline constexpr const char* kNewFun = "TILELAYER_NEWFUN";
/// The settings' switch for other players (payload: bool); also the stored setting's name.
inline constexpr const char* kShowOtherPlayer = "SHOW_OTHER_PALYER";
}  // namespace mapevent

/// 1 while the own figure walks, 0 once its stop has been reported, -1 before any walk; shared by every tile map.
inline int moveState = -1;

class TiledLayer : public Staged<engine::Layer> {
public:
    static constexpr int kTouchPriority = 10;
    static constexpr int kBubbleZ = 1000000;
    static constexpr int kObjectZ = 100;
    /// The function whose opening shows the intro bubble over the object kDailyMissionObject.
    static constexpr int kDailyMissionFunc = 172;
    static constexpr uint32_t kDailyMissionObject = 3009;

    /// True when the chapter map is reached by walking the world map first; set by the home screen's town map.
    static inline bool needAppend = false;

    static engine::Ref<TiledLayer> create();

    /// Builds the map from its files. The last flag has no effect.
    bool init(const std::string& mapFile, const std::string& backgroundFile, bool perspective, float figureScale,
              bool = false);

    // Each setter keeps the new object and lets go of the old one. No one sets the background: the picture under
    // the map is the tile map's own child.
    virtual engine::TileMap* getTileMap() const { return mTileMap; }
    virtual void setTileMap(engine::TileMap* map) { mTileMap = map; }
    virtual engine::Sprite* getBackground() const { return mBackground; }
    virtual void setBackground(engine::Sprite* background) { mBackground = background; }
    virtual engine::TileLayer* getMeta() const { return mMeta; }
    virtual void setMeta(engine::TileLayer* meta) { mMeta = meta; }
    virtual engine::Sprite* getPlayer() const { return mPlayer; }
    virtual void setPlayer(engine::Sprite* player) { mPlayer = player; }
    virtual engine::TileLayer* getForeground() const { return mForeground; }
    virtual void setForeground(engine::TileLayer* foreground) { mForeground = foreground; }
    NpcTipsNode* bubble() const { return mBubble; }
    engine::Node* othersNode() const { return mOthers; }
    const walk::Grid& grid() const { return mGrid; }
    const std::map<uint32_t, mapNpcInfo>& objects() const { return mObjects; }
    const std::map<uint32_t, engine::Ref<engine::Sprite>>& figures() const { return mFigures; }
    const walk::Interaction& interaction() const { return mInteraction; }

    engine::Vec2 tileCoordForPosition(engine::Vec2 point) const { return walk::tileCoordForPosition(mGrid, point); }
    engine::Vec2 realPosition(engine::Vec2 tile) const { return walk::realPosition(mGrid, tile); }
    void setViewpointCenter(engine::Vec2 point);
    /// One step of the own figure, with every rule of the tile it steps on.
    void setPlayerPosition(engine::Vec2 point);
    /// Walks the own figure to the middle of the object with `objectId` and tells "SHOW_MAP_LAYER" when it is there.
    /// False, doing nothing, when the map has no such object or no figure.
    bool moveTo(uint32_t objectId);

    // Handlers a host wires to its notifications.
    void onRefreshOnlinePlayer();
    void onRefreshPlayerPosition(const SCmd996& message);
    void onNewFun(int funcId);
    void onShowOtherPlayer(bool show);

    /// The frame's work: the own figure's step and the other players' steps.
    void updateData();
    void updateOtherPlayerData();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    void readObjects();
    void spawn(float figureScale);
    /// The node that stands for an object: the tile map's child tagged with its key.
    engine::Node* objectNode(uint32_t key) const;
    void showBubble(engine::Vec2 at, const char* timeline);
    bool tapOtherPlayer(engine::Vec2 point);
    engine::Vec2 toMap(const engine::Touch& touch) const;
    void addName(engine::Sprite& figure, const std::string& text);

    engine::Ref<engine::TileMap> mTileMap;
    engine::Ref<engine::Sprite> mBackground;
    engine::Ref<engine::TileLayer> mMeta;
    engine::Ref<engine::TileLayer> mForeground;
    engine::Ref<engine::Sprite> mPlayer;
    engine::Ref<NpcTipsNode> mBubble;
    engine::Ref<engine::Node> mOthers;
    walk::Grid mGrid;
    engine::Vec2 mTarget;
    engine::Vec2 mLastPosition;
    walk::Interaction mInteraction;
    bool mPerspective = false;
    bool mArrivalNotice = false;
    std::map<uint32_t, mapNpcInfo> mObjects;
    std::map<uint32_t, uint32_t> mObjectIndex;
    std::map<uint32_t, uint32_t> mTileIndex;
    std::map<uint32_t, engine::Ref<engine::Sprite>> mFigures;
    std::map<uint32_t, roleShortInfo> mMoveTargets;
};
