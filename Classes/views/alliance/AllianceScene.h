// The alliance's base: the scene with its chat button, and the tile map of the alliance's buildings with the panel of
// the alliance's figures and the row of pending alliance events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/alliance/AllianceCard.h"
#include "views/alliance/AllianceRules.h"
#include "views/common/NotifyMenu.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/map/TiledLayer.h"

struct SCmd530;
struct SCmd660;
struct mapNpcInfo;

namespace alliance {
/// Told when the alliance's badges may have changed.
inline constexpr const char* kCheckNotify = "CHECK_NOTIFY";
/// The hand-over name under which the base map finds the screen it opens by itself.
inline constexpr const char* kTiledLayerArg = "AllianceTiledLayer";
/// The value under it that opens the war hall (the party hall's is its building id).
inline constexpr int kOpenWarArg = 2;
inline constexpr const char* kMissionLayerArg = "AllianceMissionLayer";
/// Opens the screen of a building or a badge over `map`.
void openBuilding(Building building, engine::Node& map);
}  // namespace alliance

class AllianceTiledLayer : public Screen<engine::Layer> {
public:
    static constexpr int kCountdownTag = 2;
    static constexpr engine::Vec2 kBadgesAt{160, 60};

    static engine::Ref<AllianceTiledLayer> createSelf(engine::Node* parent, bool add);

    void initAllianceInfo();
    void freshTime();
    void onCheckNotify();
    void onNotify(int type);
    void onNpcEvent(const mapNpcInfo& object);
    void onBack530(const SCmd530& message);
    void onBack660(const SCmd660& message);
    void onMenu(engine::Node* sender);

    TiledLayer* tiledLayer() const { return mTiledLayer; }
    NotifyMenu* badges() const { return mNotifyMenu; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

    /// A building's screen has closed: the badges may have changed.
    void onChildRemoved(engine::Node& child) override;

private:
    alliance::Card mCard;
    engine::Ref<TiledLayer> mTiledLayer;
    engine::Ref<NotifyMenu> mNotifyMenu;
};

class AllianceScene : public BaseScene {
public:
    /// What the scene reports, though it is built for scene 202.
    static constexpr int kSceneId = 201;
    static constexpr int kMarkerTag = 101;
    static constexpr int kChatTag = 100;
    static constexpr int kChatZ = 19000;
    static constexpr int kChatMenuPriority = -2000;
    static constexpr uint32_t kOutTip = 66;
    static constexpr int kAllianceChannel = 3;

    static engine::Ref<AllianceScene> create();
    bool init() override;

    void talk(engine::Node* sender);
    void msgCome(int channel);
    void onBackOutAlliance();
    void outComfirm(engine::Node* sender);

    AllianceTiledLayer* map() const { return mMap; }
    engine::Node* marker() const { return childByTag(kMarkerTag); }

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<AllianceTiledLayer> mMap;
};

namespace alliance {
/// The leader's online state as the panels show it: green while on the town map, grey with the time since last
/// seen while a member; none when neither is known.
struct LeaderState {
    std::string text;
    engine::Color color;
};
std::optional<LeaderState> leaderState(uint32_t leaderId);
/// The countdown text of an alliance not in its normal state, counted from the record's arrival.
std::string countdownText();
}  // namespace alliance
