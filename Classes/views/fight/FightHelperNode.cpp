#include "views/fight/FightHelperNode.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Activities.h"
#include "services/animation/AnimationManager.h"
#include "services/text/Format.h"
#include "views/fight/FightPlan.h"

namespace {

constexpr char kMissionOk[] = "MISSION_OK";
constexpr char kFightSheet[] = "ui_scene/fight";

/// The node that sent the last request and waits for its answer: a reply starts one fight, not one per node.
engine::Weak<FightHelperNode>& waitingNode() {
    static engine::Weak<FightHelperNode> node;
    return node;
}

}  // namespace

std::map<std::string, fightReportInfo> FightHelperNode::m_mFightReportInfoMap;

engine::Ref<FightHelperNode> FightHelperNode::create() {
    return engine::make<FightHelperNode>();
}

engine::Ref<FightHelperNode> FightHelperNode::create(uint32_t mapId, uint32_t targetId, uint32_t type) {
    auto node = create();
    node->mMapId = mapId;
    node->mTargetId = targetId;
    node->mType = type;
    if (type == fight::type::kCampaign) {
        node->mMapId = Player::sharedPlayer()->getSectionIdSelected();
        const auto& items = tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(node->mMapId);
        if (!items.empty()) node->mTargetId = items.begin()->second;
        node->setTag(kCampaignTag);
    }
    return node;
}

engine::Ref<FightHelperNode> FightHelperNode::create(std::string reportId, int type) {
    auto node = create();
    node->mReportId = std::move(reportId);
    node->mType = static_cast<uint32_t>(type);
    node->mIsReplay = true;
    return node;
}

void FightHelperNode::onEnter() {
    Staged::onEnter();
    stage().observe(kMissionOk, &FightHelperNode::onMissionOk, this);
    stage().observe(&FightHelperNode::onBack500, this);
    stage().observe(&FightHelperNode::onBack1, this);
}

void FightHelperNode::onEnterFinished() {
    Staged::onEnterFinished();
    if (!mWaiting && !mDone) send();
}

void FightHelperNode::send() {
    if (mIsReplay) {
        auto found = m_mFightReportInfoMap.find(mReportId);
        if (found != m_mFightReportInfoMap.end()) {
            Player& player = *Player::sharedPlayer();
            player.setFightReportInfo(found->second);
            player.setFighterMap(fight::fighterMapOf(found->second));
            player.setFighterGroupMap(fight::fighterGroupMapOf(found->second));
            jump();
            return;
        }
        CCmd501 request;
        request.fightReportId = mReportId;
        request.execute();
    } else {
        CCmd500 request;
        request.targetId = mTargetId;
        request.mapId = mMapId;
        request.type = fight::type::onWire(mType);
        request.execute();
    }
    // A node that still waits gives way: only the latest request starts a fight.
    if (FightHelperNode* older = waitingNode().get(); older && older != this) {
        older->mDone = true;
        older->removeFromParent();
    }
    waitingNode() = engine::Weak<FightHelperNode>(this);
    mWaiting = true;
}

void FightHelperNode::onMissionOk() {
    mMissionOk = true;
}

void FightHelperNode::onBack1(const SCmd1&) {
    if (mDone) return;
    mDone = true;
    removeFromParent();
}

void FightHelperNode::onBack500(const SCmd500&) {
    if (mDone || !mWaiting || waitingNode().get() != this) return;
    Player& player = *Player::sharedPlayer();
    const fightReportInfo& report = player.getFightReportInfo();
    if (!report.fightReportId.empty()) m_mFightReportInfoMap[report.fightReportId] = report;
    // A first clear opens the next section before its report arrives, and the model selects the section opened;
    // the story and the panels of this fight are those of the section fought.
    if (mType == fight::type::kCampaign && !mIsReplay) player.setSectionIdSelected(static_cast<uint16_t>(mMapId));
    jump();
}

void FightHelperNode::jump() {
    if (mDone) return;
    mDone = true;
    const engine::Ref<FightHelperNode> self(this);
    if (waitingNode().get() == this) waitingNode() = {};
    // The loading scene hands the type on to the fight scene, which it also carries as its tag.
    engine::Ref<TransitionScene> loading = TransitionScene::create(mType, static_cast<int>(mType));
    removeFromParent();
    engine::director().pushScene(loading);
}

void FightHelperNode::getFightLoadRes(PreloadList& res) {
    res[kFightSheet] = "plist";
    const fightReportInfo& report = Player::sharedPlayer()->getFightReportInfo();
    // A report without rounds has no figures to load.
    if (report.fightInfoRow.empty()) return;
    const fightInfo& first = report.fightInfoRow.front();
    const auto& fighters = Player::sharedPlayer()->getFighterMap();
    for (uint32_t id : {first.firstFighterId, first.secondFighterId}) {
        auto found = fighters.find(id);
        if (found == fighters.end() || found->second.fighterType == 2) continue;
        const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(found->second.npcId);
        AnimationManager::sharedAnimationManager().getPlistPath(res, formatText("%d", npc.figureNo), false);
        AnimationManager::sharedAnimationManager().getPlistPath(res, formatText("w%d", npc.professionId), false);
    }
}
