/*
 * Shows the main missions as a book: a sideways strip of cards for one section, with the details
 * of the chosen card beside it. Once the layout's timelines are ready, the layer builds the strip
 * and opens the section of the tracked mission, which fills the cards, the details and the arrows.
 * A tap goes from the strip to the layer as a posted notification carrying the mission id, so the
 * strip needs no pointer to the layer. The player's tracked mission sets where the cards end, how
 * far the arrows lead and whether the button is enabled.
 */
#include "views/mission/MissionsCubLayer.h"

#include "data/model/Player.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "services/animation/AnimationManager.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"
#include "views/mission/Missions.h"

namespace {

// The strip posts this with the mission id as an int, and the layer observes it with an int
// parameter; both ends have to keep the same type.
constexpr char kCardClicked[] = "CLICK_MISSION_CUB_NODE";
constexpr char kCubCome[] = "MISSION_CUB_COME";
constexpr char kHighlightPicture[] = "mission/highlight.png";
constexpr char kSectionPicture[] = "ui_scene/mission/%d.png";
constexpr float kHighlightScale = 2.0f;

/// Step kinds that the book words.
constexpr uint8_t kStepFight = 1;
constexpr uint8_t kStepFunction = 6;

Player& player() {
    return *Player::sharedPlayer();
}

const tables::baseMissionStep& stepOf(uint32_t missionId) {
    return tables::BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(missionId);
}

/// The section (from 1) that holds the tracked main mission; 0 when none does.
int trackedSection() {
    const auto& sections = tables::BaseMission::sharedBaseMission().getMissionOfSectionMap();
    const auto found = sections.find(player().getMissionIdMainSelected());
    return found == sections.end() ? 0 : static_cast<int>(found->second);
}

/// The section id at a section index, 0 outside the list.
uint16_t sectionId(int section) {
    const auto& ids = tables::BaseMission::sharedBaseMission().getMissionSectionIdRow();
    // Sections count from 1 and the list from 0, so section 1 reads ids[0]. showArrow relies on
    // the 0 to leave an arrow hidden.
    return section >= 1 && section <= static_cast<int>(ids.size()) ? ids[static_cast<size_t>(section - 1)] : 0;
}

uint32_t jsonAmount(const Json::Value& reward, const char* letter) {
    return tables::jsonUInt(tables::jsonMember(reward, letter), "base_mission mission_config");
}

}  // namespace

// ---- card ----

engine::Ref<MissionInCubNode> MissionInCubNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MissionInCubNode>("MissionInCubNode.ccbi", parent, add);
}

void MissionInCubNode::parts(LayoutParts& parts) {
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mStateLabelTTF", mStateLabelTTF);
    parts.member("mCdBgSprite", mCdBgSprite);
    parts.member("mNpcSprite", mNpcSprite);
}

void MissionInCubNode::initData(uint32_t missionId) {
    mMissionId = missionId;
    const auto& mission = tables::BaseMission::sharedBaseMission().getBaseMissionById(missionId);
    const auto& step = stepOf(missionId);
    if (mNameLabelTTF) mNameLabelTTF->setString(mission.name);
    if (mNpcSprite) {
        // What targetId refers to depends on the step kind: an NPC for a fight, a menu entry for a
        // function. For other kinds the sprite is left alone.
        if (step.stepType == kStepFight) {
            const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(static_cast<uint32_t>(step.targetId));
            props::showPicture(mNpcSprite, BaseDataUtils::getNpcIconByNo(npc.figureNo));
        } else if (step.stepType == kStepFunction) {
            props::showPicture(
                mNpcSprite,
                tables::BaseMenu::sharedBaseMenu().getBaseMenuById(static_cast<uint32_t>(step.targetId)).icon);
        }
    }
    bool tracked = false;
    uint8_t state = 0;
    const auto& own = player().getPlayerMissionMap();
    // A card is tracked only if the player's selected record exists and is for this very mission.
    // If that record is for mission 3, card 3 shows its state and card 2 reads as done.
    if (const auto found = own.find(player().getMissionMainPlayerMissionIdSelected());
        found != own.end() && found->second.missionId == missionId) {
        tracked = true;
        state = found->second.missionState;
    }
    const missions::CardState shown = missions::cardState(tracked, state);
    if (mStateLabelTTF) {
        mStateLabelTTF->setString(_(shown.key));
        mStateLabelTTF->setColor(shown.color);
    }
}

// ---- strip ----

engine::Ref<MissionsCubTableViewDelegate> MissionsCubTableViewDelegate::create() {
    return engine::make<MissionsCubTableViewDelegate>();
}

// The callbacks capture this and read mMissions when the table asks, so a new section needs only
// new members and a reload. The cell width must use the same divisor as missions::stripOffset, or
// the strip would open at the wrong place.
void MissionsCubTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    setContentSize(size);
    const engine::Size cell{size.width / kCardsInView, size.height};
    mTable = makeList(*this, {.count = [this] { return static_cast<int>(mMissions.size()); },
                              .cellSize = cell,
                              .fill =
                                  [this](engine::TableViewCell& holder, int row) {
                                      // The table may hand back a holder that already has a card
                                      // for another row. Without this, two cards would share tag 0
                                      // and card() could find the stale one.
                                      holder.removeAllChildren();
                                      if (row < 0 || row >= static_cast<int>(mMissions.size())) return;
                                      auto made = MissionInCubNode::createSelf(&holder, true);
                                      if (!made) return;
                                      // card() looks the card up in its holder by this tag.
                                      made->setTag(0);
                                      made->setPosition(holder.contentSize().width * 0.5f,
                                                        holder.contentSize().height * 0.5f);
                                      made->initData(mMissions[static_cast<size_t>(row)]);
                                      // The glow is a child of the card and goes when the card is
                                      // removed, so it's put back each time the highlighted row is
                                      // refilled.
                                      if (row == mHighlighted) highlight(*made);
                                  },
                              .tapped = [this](int row) { touch(row); },
                              .across = true});
}

void MissionsCubTableViewDelegate::onEnter() {
    if (mTable) mTable->setTouchPriority(kTouchPriority);
}

// A section outside the table leaves the strip empty. Otherwise the last card is highlighted, at
// index 2 for three cards; with no cards the index is -1, which matches no row.
void MissionsCubTableViewDelegate::initSection(int section) {
    const auto& sets = tables::BaseMission::sharedBaseMission().getMissionSetRow();
    mMissions.clear();
    if (section >= 1 && section <= static_cast<int>(sets.size()))
        mMissions = missions::bookCards(sets[static_cast<size_t>(section - 1)], player().getMissionIdMainSelected());
    // An empty section highlights nothing.
    mHighlighted = static_cast<int>(mMissions.size()) - 1;
    if (!mTable) return;
    // The missions and the highlighted index are both set by now, because the fill callback reads
    // them.
    mTable->reload();
    mTable->setContentOffset({missions::stripOffset(mSize.width, static_cast<int>(mMissions.size())), 0});
}

// Null is a normal result: the table has no cell for a card that is scrolled out of view. Callers
// test for it.
MissionInCubNode* MissionsCubTableViewDelegate::card(int index) const {
    engine::TableViewCell* holder = mTable ? mTable->cellAtIndex(index) : nullptr;
    return holder ? holder->childByTag<MissionInCubNode>(0) : nullptr;
}

// The glow is centred on the card and tagged, so that touch() can find it again and take it off.
void MissionsCubTableViewDelegate::highlight(MissionInCubNode& shown) {
    auto glow = engine::Sprite::create(kHighlightPicture);
    glow->setAnchor({0.5, 0.5});
    glow->setScale(kHighlightScale);
    glow->setPosition(shown.contentSize().width * 0.5f, shown.contentSize().height * 0.5f);
    glow->runAction(AnimationManager::sharedAnimationManager().getAni("lightblue", true));
    shown.addChild(glow, 0, kHighlightTag);
}

// The old glow is removed before the new one is added, so tapping the highlighted card again still
// leaves one glow. If the old card has no cell, there is nothing to remove, and changing
// mHighlighted is enough to keep the glow from returning when its row is refilled.
void MissionsCubTableViewDelegate::touch(int index) {
    if (index < 0 || index >= static_cast<int>(mMissions.size())) return;
    engine::post(kCardClicked, static_cast<int>(mMissions[static_cast<size_t>(index)]));
    if (MissionInCubNode* before = card(mHighlighted)) {
        if (engine::Node* glow = before->childByTag(kHighlightTag); glow && glow != before) glow->removeFromParent();
    }
    mHighlighted = index;
    if (MissionInCubNode* now = card(index)) highlight(*now);
}

// ---- book ----

engine::Ref<MissionsCubLayer> MissionsCubLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MissionsCubLayer>("MissionsCubLayer.ccbi", parent, add);
}

void MissionsCubLayer::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mTitleLabelTTF", mTitleLabelTTF);
    parts.member("mMissionNameLabelTTF", mMissionNameLabelTTF);
    parts.member("mMissionDescLabelTTF", mMissionDescLabelTTF);
    parts.member("mMissionNeedLabelTTF", mMissionNeedLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mCubNode", mCubNode);
    parts.member("mInfoNode", mInfoNode);
    parts.handler("before", &MissionsCubLayer::before);
    parts.handler("after", &MissionsCubLayer::after);
    parts.handler("close", &MissionsCubLayer::close);
    parts.handler("gotodo", &MissionsCubLayer::gotodo);
}

// Null until onTimelines has added the strip, and also when the layout has no mCubNode.
MissionsCubTableViewDelegate* MissionsCubLayer::strip() const {
    return mCubNode ? mCubNode->childByTag<MissionsCubTableViewDelegate>(kStripTag) : nullptr;
}

// The strip has to be in place before initSection runs, since that finds it by tag and would
// otherwise skip both the cards and the details.
void MissionsCubLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mCubNode) {
        auto made = MissionsCubTableViewDelegate::create();
        made->initTableView(mCubNode->contentSize());
        mCubNode->addChild(made, 0, kStripTag);
    }
    const int tracked = trackedSection();
    // A tracked mission that belongs to no section opens the book at section 1.
    initSection(tracked == 0 ? 1 : tracked);
}

void MissionsCubLayer::onEnter() {
    stage().observe(kCardClicked, [this](int missionId) { initData(static_cast<uint32_t>(missionId)); });
    stage().modal(kTouchPriority, {mMenu.get(), mButton.get()}, kReleasedPriority);
}

// Used for the first opening and for each turn of the page. It doesn't check the range itself;
// before() and after() do that ahead of the call.
void MissionsCubLayer::initSection(int section) {
    mSection = section;
    if (MissionsCubTableViewDelegate* cards = strip()) {
        cards->initSection(section);
        // The last card is the one the strip highlights, so details and glow agree. The test is
        // needed because back() on an empty vector is undefined.
        if (!cards->missions().empty()) initData(cards->missions().back());
    }
    if (mTitleLabelTTF)
        mTitleLabelTTF->setString(tables::BaseMap::sharedBaseMap().getBaseMapById(sectionId(section)).text7);
    if (mMenu) {
        // Both arrows are hidden first, because showArrow only ever shows one and an arrow from
        // the previous section would otherwise stay.
        for (int tag : {kBeforeTag, kAfterTag}) {
            if (engine::Node* arrow = mMenu->childByTag(tag)) arrow->setVisible(false);
        }
    }
    // Nothing after the player's own section can be reached.
    if (section < trackedSection()) showArrow(kAfterTag, section + 1);
    // With the tracked mission in section 3, section 1 offers only the way forward, section 2 both
    // ways and section 3 only the way back.
    if (section > 1) showArrow(kBeforeTag, section - 1);
}

void MissionsCubLayer::showArrow(int tag, int section) {
    auto* arrow = mMenu ? mMenu->childByTag<engine::MenuItemImage>(tag) : nullptr;
    // Only a section of the book has an arrow that leads to it.
    if (!arrow || sectionId(section) == 0) return;
    arrow->setVisible(true);
    // The anchor is saved and put back, so the arrow keeps its place whatever the change of frame
    // does to it.
    const engine::Vec2 anchor = arrow->anchor();
    // The picture is that of the section the arrow leads to, not of the one on show.
    arrow->setNormalSpriteFrame(formatText(kSectionPicture, sectionId(section)));
    arrow->setAnchor(anchor);
}

// Reached from initSection for the last card and from the notification for a tapped one, so it has
// to replace what an earlier mission left in the panel.
void MissionsCubLayer::initData(uint32_t missionId) {
    mMissionId = missionId;
    const auto& mission = tables::BaseMission::sharedBaseMission().getBaseMissionById(missionId);
    const auto& step = stepOf(missionId);
    if (mMissionNameLabelTTF) mMissionNameLabelTTF->setString(mission.name);
    if (mMissionDescLabelTTF) mMissionDescLabelTTF->setString(mission.description);
    if (mMissionNeedLabelTTF) {
        if (step.stepType == kStepFight) {
            const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(static_cast<uint32_t>(step.targetId));
            // The name comes before the count, and a translation of this key has to keep that
            // order.
            mMissionNeedLabelTTF->setString(formatText(_("beat[%s]%dtimes"), npc.name, step.targetCount));
        } else if (step.stepType == kStepFunction) {
            const auto& menu = tables::BaseMenu::sharedBaseMenu().getBaseMenuById(static_cast<uint32_t>(step.targetId));
            mMissionNeedLabelTTF->setString(formatText(_("open[%s]fun"), menu.name));
        }
    }
    if (mInfoNode) {
        const Json::Value& reward = mission.missionConfig;
        // The number is the tag of a PropNode in mInfoNode and the letter is the member of
        // missionConfig it shows: tag 2 shows member "y".
        const std::pair<int, const char*> resources[] = {{1, "m"}, {2, "y"}, {3, "e"}};
        for (const auto& [tag, letter] : resources) {
            if (auto* icon = mInfoNode->childByTag<PropNode>(tag)) icon->initData(letter, jsonAmount(reward, letter));
        }
        if (auto* icon = mInfoNode->childByTag<PropNode>(4)) {
            // Cleared first, so that a mission without a prop doesn't keep the icon of the one
            // shown before.
            icon->initEmpty();
            // A reward column without an object (an empty one reads "[]") gives no prop.
            const Json::Value& props = tables::jsonMember(reward, "p");
            if (props.isObject() && !props.empty()) {
                // Only one prop is shown. JsonCpp returns member names in string order, so "10"
                // would come before "9".
                const std::string first = props.getMemberNames().front();
                const Json::Value& count = props[first];
                // The amount may be a plain number or the first element of an array: {"1001": 2}
                // and {"1001": [2, 0]} both give prop 1001 with an amount of 2.
                const uint32_t amount = tables::jsonUInt(count.isArray() && !count.empty() ? count[0] : count,
                                                         "base_mission mission_config");
                icon->initData(static_cast<uint32_t>(std::strtoul(first.c_str(), nullptr, 10)), amount);
            }
        }
    }
    // Earlier missions can be read in the book, but the button works only for the tracked one.
    if (mButton) mButton->setEnabled(missionId == player().getMissionIdMainSelected());
}

void MissionsCubLayer::before(engine::Node*) {
    if (mSection > 1) initSection(mSection - 1);
}

// The same limit that hides the arrow is checked here, so a call at the tracked section does
// nothing. With no tracked section the limit is 0 and the book never moves forward.
void MissionsCubLayer::after(engine::Node*) {
    if (mSection < trackedSection()) initSection(mSection + 1);
}

void MissionsCubLayer::close(engine::Node*) {
    removeFromParent();
}

void MissionsCubLayer::gotodo(engine::Node*) {
    engine::post(kCubCome);
    // Removal comes last, because it may drop the last reference to the layer; no member may be
    // used after it.
    removeFromParent();
}
