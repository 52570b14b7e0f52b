// Another player's card: figure, name, level and profession, country, arena rank, alliance, power, a radar of his
// nine attributes against the signed-in player's, his best beauty, skill and tech, and his recent doings. It asks
// the server for the player and fills itself when the reply comes.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Role.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

namespace role {
/// The radar's nine axes, from 10° on in steps of 40°: hit, unhit, attack, crit, uncrit, hp, block, unblock, defence.
/// Each value is scaled by its axis's top (250 000 for hp, 80 000 for the others) to `60 × (v / top + 0.2)`.
std::array<engine::Vec2, 9> radarPoints(const playerAddition& addition);
/// The text of one recent doing: its age in green, then the notice.
std::string activityText(const std::string& age, const std::string& notice);
}  // namespace role

class PlayerRoleInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 20000;
    static constexpr int kTouchPriority = -230;
    static constexpr int kMenuPriority = -231;
    /// The activity area, and the hint that there is nothing yet in each of the three progress nodes.
    static constexpr int kActivityTag = 1;
    static constexpr int kNothingYetTag = 1;
    static constexpr float kRowHeight = 30;

    static engine::Ref<PlayerRoleInfoLayer> createSelf(engine::Node* parent, bool add);

    /// Asks the server for the player; the card fills when the reply comes.
    void initWithPlayerId(uint32_t playerId);
    void initPowerWithPlayerAddition(const playerAddition& addition);
    void close(engine::Node* sender);

    uint32_t playerId() const { return mPlayerId; }
    CallbackList* activityList() const { return mList; }
    engine::Node* roundNode() const { return mRoundNode; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onLayoutLoaded() override;

private:
    void onBack114(const SCmd114& message);
    void fill(const playerRoleDetail& detail);
    void fillActivityRow(engine::TableViewCell& cell, int row) const;

    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Label> mNameLabelTTF, mLevelLabelTTF, mProfessionNameLabelTTF;
    engine::Ref<engine::Sprite> mFlagSprite;
    engine::Ref<engine::Label> mRankLabelTTF, mZhanLiLabelTTF;
    engine::Ref<engine::Node> mAllianceInfoNode;
    engine::Ref<engine::Label> mHomeNameLabelTTF, mPlantNameLabelTTF, mNoAllianceLabelTTF;
    engine::Ref<engine::Sprite> mBeatyIconSprite, mSkillIconSprite, mTechIconSprite;
    engine::Ref<engine::Label> mBeatyNameLabelTTF, mBeatyProcessLabelTTF;
    engine::Ref<engine::Label> mSkillNameLabelTTF, mSkillProcessLabelTTF;
    engine::Ref<engine::Label> mTechNameLabelTTF, mTechProcessLabelTTF;
    engine::Ref<engine::Node> mBeatyProcessNode, mSkillProcessNode, mTechProcessNode;
    engine::Ref<engine::Node> mRoundNode, mProcessNode;
    engine::Ref<engine::Label> mNoActivityLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<CallbackList> mList;
    uint32_t mPlayerId = 0;
    /// The detail the list shows, copied when the card fills.
    playerRoleDetail mDetail;
    int64_t mArrival = 0;
};
