// The one road into a fight: asks the server for the fight (or a stored report), keeps every report it has received,
// and pushes the fight's loading scene when the report is there.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "net/protocol/records/Fight.h"
#include "views/components/Stage.h"
#include "views/components/TransitionScene.h"

struct SCmd1;
struct SCmd500;

class FightHelperNode : public Staged<engine::Node> {
public:
    static constexpr int kCampaignTag = 1000000;

    static engine::Ref<FightHelperNode> create();
    /// A new fight. For a campaign section, the map and target are the selected section and its first monster.
    static engine::Ref<FightHelperNode> create(uint32_t mapId, uint32_t targetId, uint32_t type);
    /// A replay of the stored report `reportId`.
    static engine::Ref<FightHelperNode> create(std::string reportId, int type);

    /// What the loading scene preloads for the player's current report: the fight's sheet and the first round's
    /// two figures.
    static void getFightLoadRes(PreloadList& res);
    /// The reports received in this run of the game, by id. Never emptied.
    static const std::map<std::string, fightReportInfo>& reportCache() { return m_mFightReportInfoMap; }

    void onMissionOk();
    void onBack1(const SCmd1&);
    void onBack500(const SCmd500&);
    void jump();

    bool isReplay() const { return mIsReplay; }
    uint32_t mapId() const { return mMapId; }
    uint32_t targetId() const { return mTargetId; }
    uint32_t type() const { return mType; }

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    /// Written by the replies alone, read when a report is asked for again.
    static std::map<std::string, fightReportInfo> m_mFightReportInfoMap;
    void send();

    bool mIsReplay = false;
    bool mMissionOk = false;
    bool mWaiting = false;
    bool mDone = false;
    uint32_t mMapId = 0;
    uint32_t mTargetId = 0;
    uint32_t mType = 0;
    std::string mReportId;
};
