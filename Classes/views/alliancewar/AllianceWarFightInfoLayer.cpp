/*
 * Lists the battle records of an alliance war and swaps in a text report of one record on demand.
 * The panel's initData sends CCmd710, while the list delegate observes SCmd710 itself, takes the
 * rows over and reloads. A row's text report is either taken from the details the model already
 * holds or requested with CCmd711. In both cases the panel acts on the SCmd711 notification and
 * the report is drawn from the model's current detail, so that detail has to be in place before
 * the notification goes out. Closing steps back from the report to the list first, and removes the
 * panel only while the list is visible.
 */
#include "views/alliancewar/AllianceWarFightInfoLayer.h"

#include <map>
#include <string>
#include <vector>

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "net/protocol/requests/War.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/alliancewar/WarPanel.h"
#include "views/common/RichLabel.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kTitle{215, 175, 0, 255};
constexpr engine::Color kWin{0, 255, 0, 255};
constexpr engine::Color kLost{166, 166, 166, 255};
// Tip templates of the text report: kMemberTip takes a name and a report count, kDurabilityTip
// takes the remaining total, and kAllDownTip takes nothing and stands in when that total is 0.
constexpr uint32_t kMemberTip = 81;
constexpr uint32_t kDurabilityTip = 82;
constexpr uint32_t kAllDownTip = 83;
constexpr float kEventFont = 7;
constexpr float kEventLine = 9;
constexpr float kReportFont = 8;
constexpr float kReportLine = 12;
constexpr float kTitleFont = 10;

AllianceWarData& war() {
    return *AllianceWarData::getIntance();
}
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
engine::Ref<engine::Label> addLabel(engine::Node& to, const std::string& text, float size, engine::Vec2 anchor,
                                    engine::Vec2 at, engine::Color colour = kWhite) {
    auto label = engine::Label::create(text, "Helvetica", size);
    label->setAnchor(anchor);
    label->setPosition(at);
    label->setColor(colour);
    to.addChild(label);
    return label;
}
// The text is read as mark-up, so a caller must pass player-chosen names through escapeMarkup
// first.
void addRichLine(engine::Node& to, const std::string& markup, float width, engine::Vec2 at) {
    auto line = RichLabel::createWithSize(width, kReportFont, kWhite, kReportLine);
    line->appendChild(markup);
    line->setPosition(at);
    to.addChild(line);
}

}  // namespace

// ---- a record ----

engine::Ref<AllianceWarFightInfoNode> AllianceWarFightInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceWarFightInfoNode>("AllianceWarFightInfoNode.ccbi", parent, add);
}

void AllianceWarFightInfoNode::parts(LayoutParts& parts) {
    parts.member("mReportButton", mReportButton);
    parts.member("mWordReportButton", mWordReportButton);
    parts.member("mDoorNameLabelTTF", mDoorNameLabelTTF);
    parts.member("mNaiJiuLabelTTF", mNaiJiuLabelTTF);
    parts.member("mNaiJiuValueLabelTTF", mNaiJiuValueLabelTTF);
    parts.member("mRoundLabelTTF", mRoundLabelTTF);
    parts.member("mIconSprite", mIconSprite);
    parts.member("mInfoNode", mInfoNode);
    parts.handler("report", &AllianceWarFightInfoNode::report);
    parts.handler("textreport", &AllianceWarFightInfoNode::textreport);
}

// Runs again on the same node whenever its cell is reused, so whatever a record can change must be
// set on each call, including hiding what an earlier record showed. Parts that the layout did not
// bind are skipped.
void AllianceWarFightInfoNode::initData(const allianceBattleRecord& record, int index) {
    // A copy is kept because the button handlers run later, when the list may already have
    // replaced its records.
    mRecord = record;
    const auto& gate = tables::BaseAllianceDoor::sharedBaseAllianceDoor().getBaseAllianceDoorById(record.doorId);
    if (mDoorNameLabelTTF) mDoorNameLabelTTF->setString(" ");
    // The gate's id picks the picture: doorId 3 gives "alliance/war/war_door_3.png".
    if (mIconSprite) mIconSprite->initWithSpriteFrameName(formatText("alliance/war/war_door_%d.png", record.doorId));
    // The durability in the record stands over the gate's full value from the table, for example
    // "40/100".
    if (mNaiJiuValueLabelTTF)
        mNaiJiuValueLabelTTF->setString(formatText("%d/%d", record.doorDurability, gate.durability));
    // The index counts from 0, so row 0 is shown as round 1.
    if (mRoundLabelTTF) mRoundLabelTTF->setString(formatText(_("[round%d]"), index + 1));
    if (mInfoNode) {
        std::string events;
        // Both groups of lines run into one text, the first group before the second; no separator
        // is added here.
        for (const auto* lines : {&record.recordContentRow, &record.recordContentRow2}) {
            for (const allianceBattleRecordContent& line : *lines) {
                // The texts are names that players chose: they fill the template's mark-up as plain text.
                std::vector<std::string> params;
                params.reserve(line.noticeParamRow.size());
                for (const std::string& param : line.noticeParamRow) params.push_back(escapeMarkup(param));
                events += Player::getNoticeMsg(line.noticeTplId, params);
            }
        }
        // Without this a reused row would draw the new text over the old one.
        mInfoNode->removeAllChildren();
        auto text = RichLabel::createWithSize(mInfoNode->contentSize().width, kEventFont, kWhite, kEventLine);
        text->appendChild(events);
        text->setPosition(0, mInfoNode->contentSize().height);
        mInfoNode->addChild(text);
    }
    // One id decides for both buttons: a record with an empty fightReportId shows neither of them.
    const bool replayable = !record.fightReportId.empty();
    for (engine::ControlButton* button : {mReportButton.get(), mWordReportButton.get()}) {
        if (!button) continue;
        button->setTouchPriority(kButtonPriority);
        button->setVisible(replayable);
    }
}

void AllianceWarFightInfoNode::report(engine::Node*) {
    screens().open("fightReport", {.text = mRecord.fightReportId});
}

// Details already held are shown without a request. The current id is set before the post because
// the panel's observer reads the model, not the payload.
void AllianceWarFightInfoNode::textreport(engine::Node*) {
    if (AllianceWarData::recordDetails().contains(mRecord.allianceBattleRecordId)) {
        war().setCurAllianceBattleRecordDetailId(mRecord.allianceBattleRecordId);
        engine::post(SCmd711::kNotification);
        return;
    }
    CCmd711 request;
    request.allianceBattleRecordId = mRecord.allianceBattleRecordId;
    request.execute();
}

// ---- the records ----

engine::Ref<AllianceWarInfoTableViewDelegate> AllianceWarInfoTableViewDelegate::create() {
    return engine::make<AllianceWarInfoTableViewDelegate>();
}

// The callbacks read mRecords at call time, so replacing the records takes effect with the next
// reload and nothing else has to be passed to the list.
void AllianceWarInfoTableViewDelegate::initTableView(engine::Size size) {
    setContentSize(size);
    mList = makeList(*this, {.count = [this] { return static_cast<int>(mRecords.size()); },
                             .cellSize = {size.width, kRowHeight},
                             .fill =
                                 [this](engine::TableViewCell& cell, int row) {
                                     // Guards the indexing below; a row outside the records leaves
                                     // an empty cell.
                                     if (row < 0 || static_cast<size_t>(row) >= mRecords.size()) {
                                         cell.removeAllChildren();
                                         return;
                                     }
                                     // A cell that comes back into view keeps its row and takes the new record.
                                     auto* node = cell.childByTag<AllianceWarFightInfoNode>(kRowTag);
                                     if (!node) {
                                         cell.removeAllChildren();
                                         auto made = AllianceWarFightInfoNode::createSelf(&cell, false);
                                         // If the layout cannot be loaded the cell stays empty,
                                         // and the next fill tries again.
                                         if (!made) return;
                                         made->setPositionX(kRowX);
                                         cell.addChild(made, 0, kRowTag);
                                         // A plain pointer from here on, so the node must already
                                         // be the cell's child when the local reference ends with
                                         // this block.
                                         node = made;
                                     }
                                     node->initData(mRecords[static_cast<size_t>(row)], row);
                                 },
                             .tapped = [](int) {},
                             // Up the list, round after round: the latest on top.
                             .touchPriority = kListPriority});
}

void AllianceWarInfoTableViewDelegate::onEnter() {
    Staged::onEnter();
    stage().observe(SCmd710::kNotification, [this](const engine::Payload& payload) {
        // A notification without a message keeps the records at hand; the list is reloaded either
        // way.
        if (const auto* message = payload.get<SCmd710>()) mRecords = message->allianceBattleRecordRow;
        if (mList) mList->reload();
    });
}

// ---- the text report ----

engine::Ref<AllianceWarTextReportTableViewDelegate> AllianceWarTextReportTableViewDelegate::create() {
    return engine::make<AllianceWarTextReportTableViewDelegate>();
}

// The whole report is one cell that scrolls as a piece. Until initTableViewData has run there is
// no content, so the cell is empty and takes the size of the list.
void AllianceWarTextReportTableViewDelegate::initTableView(engine::Size size) {
    setContentSize(size);
    mList = makeList(*this, {.count = [] { return 1; },
                             .cellSize = size,
                             .fill =
                                 [this](engine::TableViewCell& cell, int) {
                                     if (!mContent) return;
                                     // The content node outlives the cells and can have one parent
                                     // only, so it leaves its former cell before it joins this
                                     // one.
                                     mContent->removeFromParent(false);
                                     cell.addChild(mContent);
                                 },
                             .tapped = [](int) {},
                             .rowSize = [this, size](int) { return mContent ? mContent->contentSize() : size; },
                             .touchPriority = kListPriority});
    mList->reload();
}

// Builds the report from the bottom up, with y growing upwards, and walks both rows backwards so
// that their first entries end on top. With two counted members and three duels the members stand
// at 90 and 110, the round 4 title at 130, the duels at 170, 210 and 250, and the height comes to
// 290. The width is that given to initTableView, which must have run before.
void AllianceWarTextReportTableViewDelegate::initTableViewData() {
    const float w = contentSize().width;
    // Made once and then emptied for each report, since the list callbacks refer to this same
    // node.
    if (!mContent) mContent = engine::make<engine::Node>();
    mContent->removeAllChildren();
    const allianceBattleRecordDetail& detail = war().getCurAllianceBattleRecordDetail();
    auto& tips = tables::BaseTip::sharedBaseTip();
    const std::string result =
        detail.doorDurabilityTotal != 0
            ? tips.buildBaseTipById(kDurabilityTip, formatText("%d", detail.doorDurabilityTotal)).tipText
            : tips.getBaseTipById(kAllDownTip).tipText;
    addRichLine(*mContent, result, w * 0.8f, {w * 0.1, 40});
    addLabel(*mContent, _("[warResult]"), kTitleFont, {0, 0.5}, {w * 0.05, 50}, kTitle);

    double y = 90;
    std::map<uint32_t, std::string> names;
    bool counted = false;
    for (auto it = detail.battleMemberRow.rbegin(); it != detail.battleMemberRow.rend(); ++it) {
        // Stored before the skip below: a member without reports gets no line, but the duels still
        // need the name.
        names[it->playerId] = it->roleName;
        if (it->reportCount == 0) continue;
        addRichLine(
            *mContent,
            tips.buildBaseTipById(kMemberTip, escapeMarkup(it->roleName), formatText("%d", it->reportCount)).tipText,
            w * 0.8f, {w * 0.1, y});
        y += 20;
        counted = true;
    }
    const int duels = static_cast<int>(detail.battleVsRow.size());
    if (counted) {
        // The member lines count as the round after the last duel: three duels make this round 4.
        // With no counted member the title is left out.
        addLabel(*mContent, formatText(_("[round%d]"), duels + 1), kTitleFont, {0, 0.5}, {w * 0.05, y}, kTitle);
        y += 20;
    }
    y += 20;
    int k = 0;
    for (auto it = detail.battleVsRow.rbegin(); it != detail.battleVsRow.rend(); ++it, ++k) {
        // Names are looked up by player id; an id that is not among the members yields an empty
        // label.
        auto first = addLabel(*mContent, names[it->firstPlayerId], kReportFont, {0, 0.5}, {w * 0.15, y});
        addLabel(*mContent, "vs", kReportFont, {0.5, 0.5}, {w * 0.5, y});
        auto second = addLabel(*mContent, names[it->secondPlayerId], kReportFont, {1, 0.5}, {w * 0.85, y});
        // Any value other than 1 counts as a win for the second player; there is no draw.
        const bool firstWon = it->firstWin == 1;
        // The mark sits on the inner side of the winner's name. With w = 300 and names 60 wide, a
        // first winner starts at 45 and the mark runs right from 105; a second winner ends at 255
        // and the mark runs left from 195.
        const engine::Vec2 winAt = firstWon ? engine::Vec2{first->position().x + first->contentSize().width, y}
                                            : engine::Vec2{second->position().x - second->contentSize().width, y};
        addLabel(*mContent, _("(win)"), kTitleFont, {firstWon ? 0.0 : 1.0, 0.5}, winAt, kWin);
        (firstWon ? second : first)->setColor(kLost);
        // The walk is backwards, so the numbers fall: of three duels the lowest on screen is round
        // 3 and the topmost round 1.
        addLabel(*mContent, formatText(_("[round%d]"), duels - k), kTitleFont, {0, 0.5}, {w * 0.05, y + 20}, kTitle);
        y += 40;
    }
    // Must be set before the reload, because the list asks this node for the height of its row.
    mContent->setContentSize({w, static_cast<float>(y)});
    if (mList) mList->reload();
}

// ---- the panel ----

engine::Ref<AllianceWarFightInfoLayer> AllianceWarFightInfoLayer::createSelf(engine::Node* parent, bool add) {
    return alliancewar::loadPanel<AllianceWarFightInfoLayer>("AllianceWarFightInfoLayer.ccbi", parent, add, kTag);
}

void AllianceWarFightInfoLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mListNode", mListNode);
    parts.member("mTextReportNode", mTextReportNode);
    parts.handler("close", &AllianceWarFightInfoLayer::close);
    // The children tagged 1 and 2 are the place marks that placeAt reads: 1 is where the visible
    // part stands, 2 where the hidden one is put.
    parts.child("", {1});
    parts.child("", {2});
}

// Fills the two layout nodes with their lists, sized by the nodes, and starts with the records
// visible. The report gets a tag so that onBack711 can find it again.
void AllianceWarFightInfoLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mListNode) {
        auto list = AllianceWarInfoTableViewDelegate::create();
        list->initTableView(mListNode->contentSize());
        mListNode->addChild(list);
    }
    if (mTextReportNode) {
        auto report = AllianceWarTextReportTableViewDelegate::create();
        mTextReportNode->addChild(report, 0, kTextReportTag);
        report->initTableView(mTextReportNode->contentSize());
    }
    setShown(mListNode, true);
    setShown(mTextReportNode, false);
}

void AllianceWarFightInfoLayer::onEnter() {
    Screen::onEnter();
    // The steps taken on leaving run last first: the menu's 0 is set after the modal hold gives back what it found.
    stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
        if (menu) menu->setTouchPriority(0);
    });
    stage().modal(kTouchPriority, {mMenu});
    // The text report's detail comes as the model's current one: the notification may carry nothing.
    stage().observe(SCmd711::kNotification, [this] { onBack711(); });
}

// The reply is not handled here: the list delegate observes SCmd710 from its own onEnter, so it
// must have entered before the notification is posted.
void AllianceWarFightInfoLayer::initData(int camp) {
    mCamp = camp;
    CCmd710 records;
    records.campId = war().getCampId();
    records.execute();
}

// Copies the position of the mark; when the mark or the node is missing, nothing moves.
void AllianceWarFightInfoLayer::placeAt(engine::Node* node, int mark) {
    if (engine::Node* place = childByTag(mark); place && node) node->setPosition(place->position());
}

// Trades the places of the list and the report, then rebuilds the report from the model's current
// detail. Running it again while the report is open just shows the newer detail.
void AllianceWarFightInfoLayer::onBack711() {
    setShown(mListNode, false);
    placeAt(mListNode, 2);
    setShown(mTextReportNode, true);
    placeAt(mTextReportNode, 1);
    if (auto* report = mTextReportNode
                           ? mTextReportNode->childByTag<AllianceWarTextReportTableViewDelegate>(kTextReportTag)
                           : nullptr)
        report->initTableViewData();
}

void AllianceWarFightInfoLayer::close(engine::Node*) {
    if (mListNode && mListNode->isVisible()) {
        // Nothing may touch the members after this, as the removal can release the last reference
        // to the panel.
        removeFromParent();
        return;
    }
    setShown(mListNode, true);
    placeAt(mListNode, 1);
    setShown(mTextReportNode, false);
    placeAt(mTextReportNode, 2);
}
