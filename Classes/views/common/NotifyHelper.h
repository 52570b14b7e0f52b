// Badges: the rules that say when something can be done now, and what a tap on the badge opens.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class NotifyMenuItem;

/// The badge type; it also names the badge pictures and is the tag of the badge item.
enum notifyMsgType : int {
    kNotifySkill = 4,
    kNotifyTech = 5,
    kNotifyBeatyFlower = 6,
    kNotifyBeatyCreated = 7,
    kNotifyStrengthen = 8,
    kNotifyBeatyFun = 31,
    kNotifyBeatyFight = 101,
    kNotifyBeatyOpened = 102,
    kNotifyAlliancePublishMission = 2011,
    kNotifyAllianceMission = 2012,
    kNotifyAllianceHoldParty = 2013,
    kNotifyAllianceParty = 2014,
    kNotifyAllianceCry = 2015,
    kNotifyAllianceWar = 2020,
};

/// Told by the alliance rules on a tap, with the badge type; the alliance map opens the matching building.
inline constexpr char kAllianceNotify[] = "ON_ALLIANCE_NOTIFY";

/// What the badge rules read of the player's state, the tables and the formulas, gathered by whoever owns that state.
/// Each rule is a plain function of it, so that it is tested without nodes.
struct BadgeFacts {
    /// Unlocked functions; function 0 is always open.
    std::set<int> openFunctions;
    int roleLevel = 0;
    uint32_t playerId = 0;
    /// Uses left per counter; a counter without a record counts -1, which has uses.
    std::map<int, int> cdRestTimes;
    /// Props held, by prop id.
    std::map<uint32_t, uint32_t> props;
    uint64_t silver = 0;

    /// The selected skill: its level, the yueli its next level needs and the role level its row asks for.
    struct Skill {
        uint32_t needYueli = 0;
        int needRoleLevel = 0;
    };
    std::optional<Skill> selectedSkill;
    uint32_t yueli = 0;

    /// The tech record: its level, the row's top level and top cost, and the next level's cost when that row exists.
    struct Tech {
        int level = 0;
        int topLevel = 0;
        int topCost = 0;
        std::optional<int> nextLevelCost;
    };
    std::optional<Tech> tech;
    uint32_t mapStars = 0;

    /// The last beauty of the beauty row, when the beauty map holds it: its flowers and the row's top.
    struct FlowerBeauty {
        int flowers = 0;
        int topFlowers = 0;
    };
    bool beautyRowEmpty = true;
    std::optional<FlowerBeauty> lastRowBeauty;

    /// The first entry of the work map: when it finishes, in the clock's seconds.
    std::optional<double> firstWorkDoneAt;
    double now = 0;

    /// The beauty fun cooldown's seconds left now (remaining minus elapsed), when the cooldown map has it.
    std::optional<double> beautyFunCooldownLeft;
    int beautyFunCounter = 0;

    /// Beauties of the fight line-up, the most that the role level allows, and beauties that the player owns.
    int fightBeauties = 0;
    int fightBeautiesMax = 0;
    int ownBeauties = 0;

    /// The beauty map from the highest key down.
    struct OpenedBeauty {
        int type = 0;
        int flowers = 0;
        int topFlowers = 0;
        int nextBeautyId = 0;
        int nextNeedRoleLevel = 0;
    };
    std::vector<OpenedBeauty> beautiesHighestFirst;

    /// Alliance missions: who published each and who accepted it (0: nobody).
    struct AllianceMission {
        uint32_t publisherId = 0;
        uint32_t acceptorId = 0;
    };
    std::vector<AllianceMission> allianceMissions;
    uint32_t partyId = 0;
    int partyTasted = 0;
    int allianceWarState = -1;

    /// The equipment items in ascending player item id, with what strengthening or making each would take.
    struct StrengthenChoice {
        uint32_t propId = 0;
        uint32_t propNum = 0;
        uint32_t silver = 0;
    };
    struct Equipment {
        uint16_t itemLevel = 0;
        uint16_t strengthenLevel = 0;
        /// The silver the next strengthen level costs before any prop lowers it.
        uint32_t spend = 0;
        std::vector<StrengthenChoice> choices;
        /// At strengthen level 9: the make row's prop, and the first prop and count of its recipe.
        uint32_t makeProp = 0;
        uint32_t recipeProp = 0;
        uint32_t recipeCount = 0;
    };
    std::vector<Equipment> equipment;
    /// How much silver a choice's prop takes off a spend (the formula of the scripts).
    std::function<uint32_t(uint32_t spend, uint32_t silver)> propReducesSilver;

    bool isFuncOpened(int id) const { return id == 0 || openFunctions.contains(id); }
    bool counterHasUses(int id) const;
    uint32_t held(uint32_t propId) const;
};

namespace badges {
inline constexpr int kFightingWarState = 3;
/// The counters that the alliance badges wait for.
inline constexpr int kPublishMissionCounter = 48;
inline constexpr int kHoldPartyCounter = 50;
inline constexpr int kAllianceCryCounter = 25;
inline constexpr uint32_t kFlowerProp = 1200;
inline constexpr uint16_t kMakeStrengthenLevel = 9;

bool skill(const BadgeFacts& facts);
bool tech(const BadgeFacts& facts);
bool beautyFlower(const BadgeFacts& facts);
bool beautyCreated(const BadgeFacts& facts);
bool strengthen(const BadgeFacts& facts);
/// Whether one item can be strengthened or made now.
bool canWork(const BadgeFacts& facts, const BadgeFacts::Equipment& item);
bool beautyFun(const BadgeFacts& facts);
bool beautyFight(const BadgeFacts& facts);
bool beautyOpened(const BadgeFacts& facts);
bool allianceMission(const BadgeFacts& facts);
bool allianceParty(const BadgeFacts& facts);
bool allianceWar(const BadgeFacts& facts);
}  // namespace badges

/// One kind of badge: its type, its test and its tap.
class NotifyHelper : public engine::Object {
public:
    /// True when the badge should show now.
    virtual bool test() = 0;
    /// Acts on a tap; the sender is the badge item.
    virtual void onClicked(engine::Node* sender) = 0;
    virtual notifyMsgType getNotifyMsgType() = 0;

    /// The badge item for a type whose rule holds now; null for a rule that does not, or a type that has no badge.
    static engine::Ref<NotifyMenuItem> createNotifyMenuItem(notifyMsgType type);

    /// Where the rules read the state from: filled by the owner of the player's state before a recheck.
    static std::function<BadgeFacts()>& factsSource();
    /// How a badge opens its scene; without one the scene manager runs it through the loading transition.
    static std::function<void(int sceneId)>& sceneRunner();

protected:
    /// What the rule of `type` reads: from the source when one is set, else from the model.
    static BadgeFacts facts(notifyMsgType type);
};

/// The beauty work, fun, fight and opened rules have no badge, and so no `create`.
constexpr bool madeByCreate(notifyMsgType type) {
    return type != kNotifyBeatyCreated && type != kNotifyBeatyFun && type != kNotifyBeatyFight &&
           type != kNotifyBeatyOpened;
}

/// A rule with its type, its test and its tap. `create` gives the rule only when its test holds.
template <notifyMsgType Type, bool (*Test)(const BadgeFacts&)>
class NotifyRule : public NotifyHelper {
public:
    static engine::Ref<NotifyHelper> create() requires(madeByCreate(Type)) {
        auto rule = engine::make<NotifyRule>();
        return rule->test() ? engine::Ref<NotifyHelper>(rule) : nullptr;
    }
    bool test() override { return Test(facts(Type)); }
    void onClicked(engine::Node* sender) override;
    notifyMsgType getNotifyMsgType() override { return Type; }
};

namespace badges {
bool publishMission(const BadgeFacts& facts);
bool holdParty(const BadgeFacts& facts);
bool allianceCry(const BadgeFacts& facts);
}  // namespace badges

using NotifyHelperSkill = NotifyRule<kNotifySkill, badges::skill>;
using NotifyHelperTech = NotifyRule<kNotifyTech, badges::tech>;
using NotifyHelperBeatyFlower = NotifyRule<kNotifyBeatyFlower, badges::beautyFlower>;
using NotifyHelperBeatyCreated = NotifyRule<kNotifyBeatyCreated, badges::beautyCreated>;
using NotifyHelperStrengthen = NotifyRule<kNotifyStrengthen, badges::strengthen>;
using NotifyHelperBeatyFun = NotifyRule<kNotifyBeatyFun, badges::beautyFun>;
using NotifyHelperBeatyFight = NotifyRule<kNotifyBeatyFight, badges::beautyFight>;
using NotifyHelperBeatyOpened = NotifyRule<kNotifyBeatyOpened, badges::beautyOpened>;
using NotifyHelperAlliancePublishMission = NotifyRule<kNotifyAlliancePublishMission, badges::publishMission>;
using NotifyHelperAllianceMission = NotifyRule<kNotifyAllianceMission, badges::allianceMission>;
using NotifyHelperAllianceHoldParty = NotifyRule<kNotifyAllianceHoldParty, badges::holdParty>;
using NotifyHelperAllianceParty = NotifyRule<kNotifyAllianceParty, badges::allianceParty>;
using NotifyHelperAllianceCry = NotifyRule<kNotifyAllianceCry, badges::allianceCry>;
using NotifyHelperAllianceWarWaring = NotifyRule<kNotifyAllianceWar, badges::allianceWar>;
