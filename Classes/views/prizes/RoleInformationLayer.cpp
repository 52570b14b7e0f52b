/*
 * Shows the player's role from the model and the tables: name, level, power, resources, rank,
 * alliance and experience bar. initLayer redraws all of it and runs again when the kCloseGuanZhi
 * notice comes, while a timer moves the energy figure in between. The alliance lines may need a
 * request first; its reply leads back to the same drawing method with asking switched off. Closing
 * plays "in", and the separate handler callback removes the node.
 */
#include "views/prizes/RoleInformationLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/prizes/PrizeRules.h"

namespace {

constexpr char kEnergyTimer[] = "energy";
constexpr char kExpBarFrame[] = "bg/exp.png";
constexpr float kBarScaleY = 2.0f;
// Ranks from 1 up to this one are looked up in the honour table.
constexpr uint32_t kTopHonor = 36;

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

// Other kinds give an empty text, on which initLayer leaves the layout's own text in place.
std::string armsText(uint8_t kind) {
    switch (kind) {
        case 1:
            return _("knife");
        case 2:
            return _("sword");
        case 3:
            return _("bow");
        default:
            return {};
    }
}

}  // namespace

engine::Ref<RoleInformationLayer> RoleInformationLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RoleInformationLayer>("RoleInformationLayer.ccbi", parent, add);
}

void RoleInformationLayer::parts(LayoutParts& parts) {
    parts.member("mRoleName", mRoleName);
    parts.member("mRoleLevel", mRoleLevel);
    parts.member("mPlayerPro", mPlayerPro);
    parts.member("mRoleImage", mRoleImage);
    parts.member("mExperience", mExperience);
    parts.member("mPower", mPower);
    parts.member("mPlayerGold", mPlayerGold);
    parts.member("mPlayerSilver", mPlayerSilver);
    parts.member("mPlayerYueLi", mPlayerYueLi);
    parts.member("mPlayerPrestige", mPlayerPrestige);
    parts.member("mPlayerStrength", mPlayerStrength);
    parts.member("mPlayerStrengthFull", mPlayerStrengthFull);
    parts.member("mPlayerTitle", mPlayerTitle);
    parts.member("mPlayerSalary", mPlayerSalary);
    parts.member("mPlayerGroup", mPlayerGroup);
    parts.member("mPlayerJob", mPlayerJob);
    parts.member("mPlayerGong", mPlayerGong);
    parts.member("mPlayerFamily", mPlayerFamily);
    parts.member("mMenu", mMenu);
    parts.handler("onCloseMenu", &RoleInformationLayer::onCloseMenu);
    parts.handler("onGuanZhiMenu", &RoleInformationLayer::onGuanZhiMenu);
    parts.handler("callback", &RoleInformationLayer::callback);
    parts.timeline("out");
    parts.timeline("in");
}

void RoleInformationLayer::onEnter() {
    // Listens from the moment the panel enters, so the reply to a request sent by initAllianceInfo
    // while it is on the stage finds its observer.
    stage().observe(&RoleInformationLayer::onBack550, this);
    stage().observe(kCloseGuanZhi, [this] { initLayer(); });
    // The panel's own area takes its touches; the menus on it, the close button and the rank button, are asked first.
    stage().touches(this, kTouchPriority, true);
    holdPriority(stage(), mMenu.get(), kTouchPriority);
    engine::Node* frame = childByTag(kFrameTag);
    engine::Node* area = frame ? frame->childByTag(kAreaTag) : nullptr;
    if (auto* rankMenu = area ? area->childByTag<engine::Menu>(kTitleMarkTag) : nullptr)
        holdPriority(stage(), rankMenu, kTouchPriority);
    // The names read the other way round from what one might expect: "out" plays when the panel
    // appears, "in" when it closes.
    run("out");
    // The interval passed to add is not used there; each tick is worth one point of energy.
    timers().every(kEnergyTimer, kEnergyInterval, [this] { add(kEnergyInterval); });
    stage().onLeave([this] { timers().stop(kEnergyTimer); });
}

bool RoleInformationLayer::onTouchBegan(const engine::Touch& touch) {
    engine::Node* frame = childByTag(kFrameTag);
    engine::Node* area = frame ? frame->childByTag(kAreaTag) : nullptr;
    if (!area || !isVisible()) return false;
    // The area's bounding box is in the coordinates of its parent, so the touch is converted to
    // the frame's space and not to the area's own. A touch outside the box is refused, as is one
    // while the panel is hidden.
    return area->boundingBox().contains(frame->convertToNodeSpace(touch.location));
}

void RoleInformationLayer::initLayer() {
    Player& player = *Player::sharedPlayer();
    const playerRole& role = player.getPlayerRole();
    // Before the role has arrived there is nothing to show: the layout's texts stay.
    if (role.npcId == 0) return;
    const playerResource& resource = player.getPlayerResource();
    const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(role.npcId);

    setText(mRoleName, role.roleName);
    setText(mRoleLevel, formatText("%d", role.roleLevel));
    // The profession comes from the role's npc row, not from the role itself.
    if (const std::string arms = armsText(npc.professionId); !arms.empty()) setText(mPlayerPro, "(" + arms + ")");
    props::showPicture(mRoleImage, BaseDataUtils::getNpcWholeNameByGender(npc.gender));
    showExperience();

    const playerAddition& a = player.getPlayerAddition();
    setText(mPower, formatText("%d", FormulaUtils::getPower(a.hp, a.attack, a.defence, a.crit, a.uncrit, a.hit, a.unhit,
                                                            a.block, a.unblock)));
    setText(mPlayerGold, formatText("%d", resource.gold));
    // Silver is 64 bits wide and needs %llu.
    setText(mPlayerSilver, formatText("%llu", resource.silver));
    setText(mPlayerYueLi, formatText("%d", resource.yueli));
    setText(mPlayerPrestige, formatText("%d", resource.prestige));
    // The panel keeps its own copy, which add then counts up. Each redraw starts again from the
    // model's figure.
    mEnergy = player.getPlayerEnergy();
    setText(mPlayerStrength, formatText("%d", mEnergy));
    // The limit depends on the VIP level. Energy above it also counts as full.
    if (mPlayerStrengthFull) mPlayerStrengthFull->setVisible(FormulaUtils::maxEnergy(role.vipLevel) <= mEnergy);

    showRank();
    initAllianceInfo();
    if (mPlayerFamily) {
        // Without a country the flag is hidden and no picture is looked up for id 0.
        mPlayerFamily->setVisible(role.countryId != 0);
        if (role.countryId != 0)
            props::showPicture(mPlayerFamily, BaseDataUtils::getCountryFlagIconByCountryId(role.countryId));
    }
}

void RoleInformationLayer::showExperience() {
    Player& player = *Player::sharedPlayer();
    const uint32_t experience = player.getPlayerResource().exp;
    // Signed, because a level may need 0 or less; experiencePercent then gives a full bar.
    const int32_t needed =
        tables::BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(player.getPlayerRole().roleLevel).levelExp;
    setText(mExperience, formatText("%d/%d", experience, needed));
    // The bar is added with order 0, so order 1 keeps the figures in front of it when the two are
    // siblings.
    if (mExperience) mExperience->setZOrder(1);

    engine::Node* frame = childByTag(kFrameTag);
    if (!frame) return;
    // One bar, made on the first fill and set again on every later one.
    auto* bar = frame->childByTag<engine::ProgressTimer>(kBarTag);
    if (!bar) {
        auto made = engine::make<engine::ProgressTimer>(engine::Sprite::create(kExpBarFrame));
        made->setType(engine::ProgressTimer::Type::Bar);
        made->setScaleY(kBarScaleY);
        // The midpoint at the left and a change rate of 1 across and 0 upwards make the bar grow
        // in width alone, from left to right.
        made->setMidpoint({0, 0});
        made->setBarChangeRate({1, 0});
        // A node in the layout marks where the bar belongs and lends it anchor and position.
        // Without that node the bar keeps its defaults.
        if (engine::Node* place = frame->childByTag(kBarPlaceTag)) {
            made->setAnchor(place->anchor());
            made->setPosition(place->position());
        }
        bar = frame->addChild(made, 0, kBarTag);
    }
    bar->setPercentage(prizes::experiencePercent(experience, needed));
}

void RoleInformationLayer::showRank() {
    const uint8_t honor = Player::sharedPlayer()->getPlayerRole().honorId;
    // Rank 0 or one above 36 shows "-" in both labels and doesn't reach the table.
    if (honor >= 1 && honor <= kTopHonor) {
        const auto& row = tables::BaseHonor::sharedBaseHonor().getBaseHonorById(honor);
        setText(mPlayerTitle, row.honorName);
        // The salary is the "m" member of the row's JSON, followed by the catalogue's text for
        // "m".
        setText(mPlayerSalary, formatText("%d%s", tables::jsonWholeMember(row.json5, "m"), _("m")));
    } else {
        setText(mPlayerTitle, "-");
        setText(mPlayerSalary, "-");
    }
    engine::Node* frame = childByTag(kFrameTag);
    engine::Node* area = frame ? frame->childByTag(kAreaTag) : nullptr;
    engine::Node* mark = area ? area->childByTag(kTitleMarkTag) : nullptr;
    // Puts the mark at the right end of a left-anchored title: x 100, width 80 and scale 0.5 give
    // 140. The title's text has to be set before this, because its width goes into the sum.
    if (mark && mPlayerTitle)
        mark->setPositionX(mPlayerTitle->position().x + mPlayerTitle->contentSize().width * mPlayerTitle->scaleX());
}

void RoleInformationLayer::initAllianceInfo() {
    showAlliance(true);
}

// Draws the alliance lines, or asks for the data first. With `mayAsk` true and the player absent
// from the member list, it sends the request and leaves the labels untouched until the reply. With
// `mayAsk` false it draws what there is.
void RoleInformationLayer::showAlliance(bool mayAsk) {
    Player& player = *Player::sharedPlayer();
    const playerRole& role = player.getPlayerRole();
    // A player without an alliance keeps the layout's texts, and no request is sent.
    if (role.allianceId == 0) return;
    const bool known = player.getAllianceMemberMap().contains(role.playerId);
    if (!known && mayAsk) {
        CCmd530{}.execute();
        return;
    }
    setText(mPlayerGroup, player.getPlayerAlliance().allianceName);
    // The position is written only for a listed member; the alliance's name and the player's
    // alliance money appear either way.
    if (known) {
        setText(mPlayerJob, tables::BaseAlliancePosition::sharedBaseAlliancePosition()
                                .getBaseAlliancePositionById(player.getAlliancePositionId())
                                .positionName);
    }
    setText(mPlayerGong, formatText("%d", player.getPlayerResource().allianceMoney));
}

// The reply's content isn't read here; the figures come from the model, which must have taken it
// in before this runs.
void RoleInformationLayer::onBack550(const SCmd530&) {
    // The reply fills what the model now knows and never asks again: a player whom the member list leaves out
    // would otherwise ask for ever.
    showAlliance(false);
}

// Changes the panel's copy and its label, not the model.
void RoleInformationLayer::add(float) {
    ++mEnergy;
    setText(mPlayerStrength, formatText("%d", mEnergy));
}

// The sender isn't used, which lets the "roleInformation" opener close the panel with a null one.
void RoleInformationLayer::onCloseMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    run("in");
}

void RoleInformationLayer::onGuanZhiMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The rank screen gets this panel as its parent. A change of rank made there shows here once
    // kCloseGuanZhi makes initLayer run again.
    screens().open("guanZhi", {.parent = this});
}

// Taking the panel off the stage also stops the energy timer, through the onLeave step set in
// onEnter.
void RoleInformationLayer::callback(engine::Node*) {
    removeFromParent();
}
