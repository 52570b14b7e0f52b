/*
 * Shows another player's details: role, alliance, power, collections, recent activity and a
 * nine-axis chart compared with the viewer's own values. initWithPlayerId stores the id and sends
 * the request; the reply only signals that the detail can be read from the shared Player model,
 * from where fill writes it to the labels. fill also keeps a copy of the detail and its arrival
 * time, which the activity list reads whenever it builds a row. Layout parts may be absent, so
 * most of them are tested before use.
 */
#include "views/role/PlayerRoleInfoLayer.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Log.h"
#include "engine/nodes/Clipping.h"
#include "engine/nodes/DrawNode.h"
#include "net/protocol/requests/Account.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TimeUtils.h"
#include "views/common/RichLabel.h"
#include "views/components/Pictures.h"
#include "views/components/TouchPriority.h"
#include "views/role/RoleRules.h"

namespace {

constexpr float kUnit = 60;
// Both angles are in radians: the first axis stands at 10 degrees and the next ones follow at 40
// degree steps, so nine axes close the circle.
constexpr double kFirstAngle = 0.174533;
constexpr double kAngleStep = 0.698131;
constexpr float kHpTop = 250000;
constexpr float kOtherTop = 80000;
constexpr uint8_t kColourOpacity = 225;
/// The other player's shape is the stencil: it is drawn opaque, since the clipping masks by alpha.
constexpr engine::Color kStencilDot{255, 0, 0, 255};
constexpr engine::Color kStencilFill{255, 128, 0, 255};
constexpr engine::Color kOwnBorder{255, 0, 0, 255};
constexpr engine::Color kNoFill{0, 0, 0, 0};
/// The names of the nine axes, looked up as the chart is drawn.
constexpr std::array<const char*, 9> kAxisNames = {"hit", "unhit", "attack",  "crit",   "uncrit",
                                                   "hp",  "block", "unblock", "defence"};

Player& player() {
    return *Player::sharedPlayer();
}

void show(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Does nothing when the progress node is missing or has no child with the hint's tag.
void showNothingYet(engine::Node* progress) {
    if (engine::Node* hint = progress ? progress->childByTag(PlayerRoleInfoLayer::kNothingYetTag) : nullptr)
        hint->setVisible(true);
}

}  // namespace

namespace role {

// Turns nine values into the corners of a polygon around the origin. An attack of 40000 is axis 2:
// its angle is 10 + 2 * 40 = 90 degrees and its length 60 * (40000 / 80000 + 0.2) = 42, which
// gives about (0, 42). The added 0.2 keeps a value of zero at length 12, so the shape never
// shrinks to a point. Lengths are not capped: a value above its top reaches past 72.
std::array<engine::Vec2, 9> radarPoints(const playerAddition& a) {
    const std::array<uint32_t, 9> values = {a.hit, a.unhit, a.attack,  a.crit,   a.uncrit,
                                            a.hp,  a.block, a.unblock, a.defence};
    std::array<engine::Vec2, 9> points{};
    for (size_t i = 0; i < values.size(); ++i) {
        const double angle = kFirstAngle + static_cast<double>(i) * kAngleStep;
        // Index 5 is hp, which has a scale of its own. The test relies on the order of the values
        // array above, so reordering the axes means changing this index too.
        const float top = i == 5 ? kHpTop : kOtherTop;
        const double length = kUnit * (values[i] / top + 0.2);
        points[i] = {std::cos(angle) * length, std::sin(angle) * length};
    }
    return points;
}

// Both strings go into the mark-up unchanged, so text written by players has to be escaped before
// it gets here. Only the age is coloured.
std::string activityText(const std::string& age, const std::string& notice) {
    return "<font color=\"green\">" + age + "</font>" + notice;
}

}  // namespace role

engine::Ref<PlayerRoleInfoLayer> PlayerRoleInfoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PlayerRoleInfoLayer>("PlayerRoleInfoLayer.ccbi", parent, add, kZOrder);
}

void PlayerRoleInfoLayer::parts(LayoutParts& parts) {
    parts.member("mSprite", mSprite);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mLevelLabelTTF", mLevelLabelTTF);
    parts.member("mProfessionNameLabelTTF", mProfessionNameLabelTTF);
    parts.member("mFlagSprite", mFlagSprite);
    parts.member("mRankLabelTTF", mRankLabelTTF);
    parts.member("mZhanLiLabelTTF", mZhanLiLabelTTF);
    parts.member("mAllianceInfoNode", mAllianceInfoNode);
    parts.member("mHomeNameLabelTTF", mHomeNameLabelTTF);
    parts.member("mPlantNameLabelTTF", mPlantNameLabelTTF);
    parts.member("mNoAllianceLabelTTF", mNoAllianceLabelTTF);
    parts.member("mBeatyIconSprite", mBeatyIconSprite);
    parts.member("mBeatyNameLabelTTF", mBeatyNameLabelTTF);
    parts.member("mBeatyProcessLabelTTF", mBeatyProcessLabelTTF);
    parts.member("mBeatyProcessNode", mBeatyProcessNode);
    parts.member("mSkillIconSprite", mSkillIconSprite);
    parts.member("mSkillNameLabelTTF", mSkillNameLabelTTF);
    parts.member("mSkillProcessLabelTTF", mSkillProcessLabelTTF);
    parts.member("mSkillProcessNode", mSkillProcessNode);
    parts.member("mTechIconSprite", mTechIconSprite);
    parts.member("mTechNameLabelTTF", mTechNameLabelTTF);
    parts.member("mTechProcessLabelTTF", mTechProcessLabelTTF);
    parts.member("mTechProcessNode", mTechProcessNode);
    parts.member("mRoundNode", mRoundNode);
    parts.member("mProcessNode", mProcessNode);
    parts.member("mNoActivityLabelTTF", mNoActivityLabelTTF);
    parts.member("mMenu", mMenu);
    parts.handler("close", &PlayerRoleInfoLayer::close);
}

void PlayerRoleInfoLayer::onLayoutLoaded() {
    engine::Node* area = childByTag(kActivityTag);
    if (!area) return;
    // The callbacks read mDetail when the list asks, not now, so the list has no rows until fill
    // stores a detail. If the layout lacks the area, mList stays null.
    mList = makeList(*area, {.count = [this] { return static_cast<int>(mDetail.playerDynamicRow.size()); },
                             .cellSize = {area->contentSize().width, kRowHeight},
                             .fill = [this](engine::TableViewCell& cell, int row) { fillActivityRow(cell, row); },
                             .tapped = [](int row) { engine::logInfo("cell touched at index: {}", row); }});
    mList->setFillOrder(engine::TableView::FillOrder::TopDown);
}

void PlayerRoleInfoLayer::onEnter() {
    // Replies are heard from the moment the layer enters the stage.
    stage().observe(&PlayerRoleInfoLayer::onBack114, this);
    stage().modal(kTouchPriority, {});
    holdPriority(stage(), mMenu.get(), kMenuPriority);
    holdPriority(stage(), mList.get(), kMenuPriority);
}

void PlayerRoleInfoLayer::initWithPlayerId(uint32_t playerId) {
    // The id is stored before the request goes out because onBack114 uses it to find the detail;
    // while it is 0, replies are ignored.
    mPlayerId = playerId;
    CCmd114 request;
    request.playerId = playerId;
    request.execute();
}

// The message itself is not read. The detail must already be in the Player map under the requested
// id; otherwise the screen stays as it is. A reply that was meant for another player therefore
// cannot put that player's data here.
void PlayerRoleInfoLayer::onBack114(const SCmd114&) {
    if (mPlayerId == 0) return;
    const auto& details = player().getPlayerRoleDetailMap();
    const auto found = details.find(mPlayerId);
    if (found == details.end()) return;
    fill(found->second);
}

void PlayerRoleInfoLayer::fill(const playerRoleDetail& detail) {
    const playerRole& role = detail.playerDetailRole;
    const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(role.npcId);
    if (mSprite) showPicture(*mSprite, BaseDataUtils::getNpcWholeNameByGender(npc.gender));
    if (mNameLabelTTF) mNameLabelTTF->setString(role.roleName);
    if (mProfessionNameLabelTTF)
        mProfessionNameLabelTTF->setString(
            tables::BaseRoleProfession::sharedBaseRoleProfession().getBaseRoleProfessionById(npc.professionId).name);

    if (mFlagSprite) {
        // Country 0 means no flag: the sprite is hidden and no picture is looked up.
        mFlagSprite->setVisible(role.countryId != 0);
        if (role.countryId != 0)
            showPicture(*mFlagSprite, BaseDataUtils::getCountryFlagIconByCountryId(role.countryId));
    }
    if (mLevelLabelTTF) {
        mLevelLabelTTF->setString(formatText(_("(Lv.%d)"), role.roleLevel));
        // The profession is placed right behind the level, so the level's text must be set first,
        // as its width is measured here. A level label at x 100 and 48 wide puts the profession at
        // x 148.
        if (mProfessionNameLabelTTF)
            mProfessionNameLabelTTF->setPosition(mLevelLabelTTF->position() +
                                                 engine::Vec2{mLevelLabelTTF->contentSize().width, 0});
    }
    if (mRankLabelTTF)
        mRankLabelTTF->setString(detail.arenaRankId == 0 ? _("notInRank") : std::to_string(detail.arenaRankId));

    const auto& alliance = detail.playerDetailAlliance;
    // The position id alone decides membership: with 0 the alliance block is hidden even if a name
    // came along. Each branch sets both nodes, so a later fill can switch either way.
    if (alliance.alliancePositionId != 0) {
        if (mHomeNameLabelTTF) mHomeNameLabelTTF->setString(alliance.allianceName);
        if (mPlantNameLabelTTF)
            mPlantNameLabelTTF->setString(tables::BaseAlliancePosition::sharedBaseAlliancePosition()
                                              .getBaseAlliancePositionById(alliance.alliancePositionId)
                                              .positionName);
        show(mNoAllianceLabelTTF, false);
        show(mAllianceInfoNode, true);
    } else {
        show(mAllianceInfoNode, false);
        show(mNoAllianceLabelTTF, true);
    }

    const playerAddition& a = detail.playerDetailAddition;
    if (mZhanLiLabelTTF)
        mZhanLiLabelTTF->setString(std::to_string(
            FormulaUtils::getPower(a.hp, a.attack, a.defence, a.crit, a.uncrit, a.hit, a.unhit, a.block, a.unblock)));
    initPowerWithPlayerAddition(a);

    auto& beauties = tables::BaseBeauty::sharedBaseBeauty();
    const auto& beauty = detail.playerDetailBeauty;
    // The icon depends on the id, but the name and the count depend on the number owned. With 3
    // owned and id 0, the icon is left alone, the name is blank and the count still shows.
    if (beauty.beautyId != 0 && mBeatyIconSprite)
        showPicture(*mBeatyIconSprite,
                    BaseDataUtils::getBeautyCircleIconByNo(beauties.getBaseBeautyById(beauty.beautyId).imageNo));
    if (beauty.beautyNum != 0) {
        if (mBeatyNameLabelTTF) {
            mBeatyNameLabelTTF->setString(
                beauty.beautyId == 0 ? "" : beauties.getBaseBeautyById(beauty.beautyId).beautyName);
            mBeatyNameLabelTTF->setVisible(true);
        }
        if (mBeatyProcessLabelTTF) {
            mBeatyProcessLabelTTF->setString(fmt::format("({}/{})", beauty.beautyNum, beauties.getBaseBeauty().size()));
            mBeatyProcessLabelTTF->setVisible(true);
        }
    } else {
        showNothingYet(mBeatyProcessNode);
    }

    auto& techs = tables::BaseTech::sharedBaseTech();
    const auto& tech = detail.playerDetailTech;
    // Only the low byte of the tech id picks the row, so 515 gives row 3. Id 0 falls back to row 1
    // for the icon alone; the name below is left blank in that case.
    const uint8_t techRow = tech.techId == 0 ? 1 : static_cast<uint8_t>(tech.techId & 0xff);
    if (mTechIconSprite)
        showPicture(*mTechIconSprite,
                    BaseDataUtils::getTechIconNameByNo(static_cast<uint16_t>(techs.getBaseTechById(techRow).iconNo)));
    if (tech.techNum != 0) {
        if (mTechNameLabelTTF) {
            mTechNameLabelTTF->setString(tech.techId == 0 ? "" : techs.getBaseTechById(techRow).name);
            mTechNameLabelTTF->setVisible(true);
        }
        if (mTechProcessLabelTTF) {
            mTechProcessLabelTTF->setString(fmt::format("({}/{})", tech.techNum, techs.getBaseTech().size()));
            mTechProcessLabelTTF->setVisible(true);
        }
    } else {
        showNothingYet(mTechProcessNode);
    }

    auto& skills = tables::BaseSkill::sharedBaseSkill();
    const auto& skill = detail.playerDetailSkill;
    if (skill.skillId != 0 && mSkillIconSprite)
        showPicture(*mSkillIconSprite,
                    BaseDataUtils::getSkillIconNameByNo(skills.getBaseSkillById(skill.skillId).iconNo));
    if (skill.skillNum != 0) {
        if (mSkillNameLabelTTF) {
            mSkillNameLabelTTF->setString(skill.skillId == 0 ? "" : skills.getBaseSkillById(skill.skillId).name);
            mSkillNameLabelTTF->setVisible(true);
        }
        if (mSkillProcessLabelTTF) {
            // The total covers only the skills of this role's profession, unlike the beauty and
            // tech totals, which count their whole tables.
            const size_t ofProfession = skills.getSkillProfessionMapById(npc.professionId).size();
            mSkillProcessLabelTTF->setString(fmt::format("({}/{})", skill.skillNum, ofProfession));
            mSkillProcessLabelTTF->setVisible(true);
        }
    } else {
        showNothingYet(mSkillProcessNode);
    }

    // The list shows the detail as it came; a detail without its arrival time counts its ages from now.
    mDetail = detail;
    const auto& arrivals = player().getTimeLostMap();
    const auto arrival = arrivals.find(mPlayerId);
    mArrival = arrival == arrivals.end() ? model::nowSeconds() : arrival->second;
    // The reload comes after mDetail and mArrival are set, since the rows are built from both.
    if (mList) mList->reload();
    show(mNoActivityLabelTTF, detail.playerDynamicRow.empty());
}

void PlayerRoleInfoLayer::fillActivityRow(engine::TableViewCell& cell, int row) const {
    cell.removeAllChildren();
    const auto& doings = mDetail.playerDynamicRow;
    // Rows run backwards through the data: with 5 entries, row 0 shows entry 4 and row 4 shows
    // entry 0. The subtraction is unsigned, so an empty list or a row past the end wraps to a huge
    // index, which the next test turns away.
    const size_t index = doings.size() - 1 - static_cast<size_t>(row);
    if (row < 0 || index >= doings.size()) return;
    const playerDynamic& doing = doings[index];
    // A cell that has no width yet takes the list's width, so the text still gets a usable line
    // length.
    const float width = cell.contentSize().width > 0 ? cell.contentSize().width : mList->contentSize().width;
    auto label = RichLabel::createWithSize(width - 40, 10, engine::kWhite, 14);
    label->setPosition(20, 30);
    // timeLost is the entry's age when the detail arrived, and the time since then is added. With
    // arrival at 1000, now at 1060 and timeLost 300, the age is 360 seconds.
    const int64_t age = model::nowSeconds() - mArrival + doing.timeLost;
    // The texts name players and what they wrote: they show as written and never act as mark-up.
    std::vector<std::string> params;
    for (const std::string& param : doing.params) params.push_back(escapeMarkup(param));
    label->appendChild(
        role::activityText(TimeUtils::getTimeLost(age), Player::getNoticeMsg(doing.noticeTplId, params)));
    cell.addChild(label);
}

void PlayerRoleInfoLayer::initPowerWithPlayerAddition(const playerAddition& addition) {
    if (!mRoundNode) return;
    for (const char* name : kAxisNames) (void)_(name);
    // The old chart is removed first, so filling the layer again does not pile one chart on
    // another.
    mRoundNode->removeAllChildren();
    const auto his = role::radarPoints(addition);
    auto stencil = engine::make<engine::DrawNode>();
    for (const engine::Vec2& point : his) stencil->drawDot(point, 0.8f, kStencilDot);
    stencil->drawPolygon(his, kStencilFill, 0.2f, kStencilDot);
    const auto own = role::radarPoints(player().getPlayerAddition());
    auto outline = engine::make<engine::DrawNode>();
    outline->drawPolygon(own, kNoFill, 0.1f, kOwnBorder);
    // The colour picture shows only where the other player's polygon covers it. The viewer's own
    // outline is added beside the clip rather than inside it, and after it, so it is drawn on top
    // and stays whole even where it reaches beyond the other shape.
    auto clip = engine::ClippingNode::stencil(stencil);
    auto colour = pictureSprite("role/color.png");
    colour->setOpacity(kColourOpacity);
    clip->addChild(colour);
    mRoundNode->addChild(clip);
    mRoundNode->addChild(outline);
}

void PlayerRoleInfoLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent(true);
}
