/*
 * Shows the alliance-war score ranking as a popup that holds one list, whose rows are made as
 * cells come into view. The popup creates the list when its layout is loaded and gives it the size
 * of mPosNode. The list keeps no copy of the ranking: the row count, the filling of a cell and the
 * empty text each read AllianceWarData when they run, so a reload is enough to show new data.
 * SCmd694 triggers that reload while the list is on stage. Closing posts an event for the screen
 * beneath and then removes the popup.
 */
#include "views/alliancewar/AllianceWarScoreRankLayer.h"

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"

namespace {

constexpr float kEmptyFontSize = 12;

// Gives a reference into the shared war data, so fetch it anew in each callback instead of keeping
// it between them.
const AllianceWarData::ScoreRow& ranking() {
    return AllianceWarData::getIntance()->getAllianceScoreRankRow();
}

}  // namespace

// ---- a row ----

engine::Ref<AllianceWarScoreRankNode> AllianceWarScoreRankNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceWarScoreRankNode>("AllianceWarScoreRankNode.ccbi", parent, add);
}

void AllianceWarScoreRankNode::parts(LayoutParts& parts) {
    parts.member("mIconSprite", mIconSprite);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mNumLabelTTF", mNumLabelTTF);
    parts.member("mRankLabelTTF", mRankLabelTTF);
    parts.member("mScoreLabelTTF", mScoreLabelTTF);
}

// Runs again on the same row whenever its cell is reused, so each value that depends on the rank
// has to be set here, with nothing left over from the last one. A part that the layout lacks is
// skipped. The prize is not in the record: it is looked up by rank in the prize table.
void AllianceWarScoreRankNode::initData(const allianceScoreRank& rank) {
    mRank = rank;
    if (mIconSprite) {
        const uint16_t gender = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(rank.npcId).gender;
        mIconSprite->initWithFile(BaseDataUtils::getNpcIconByGender(gender));
        // Anchored at the middle of its left edge, so heads of different widths start at the same
        // x.
        mIconSprite->setAnchor({0, 0.5});
    }
    if (mNameLabelTTF) {
        // A row shown again for another rank takes back the layout's colour of a name that is not the player's.
        if (!mNameColour) mNameColour = mNameLabelTTF->color();
        mNameLabelTTF->setString(rank.roleName);
        // Goes by player id, so another player's name can't turn yellow by looking like the own
        // one.
        const bool own = rank.playerId == Player::sharedPlayer()->getPlayerRole().playerId;
        mNameLabelTTF->setColor(own ? kOwnName : *mNameColour);
    }
    if (mRankLabelTTF) mRankLabelTTF->setString(formatText(_("[rank%d]"), rank.rank));
    if (mScoreLabelTTF) mScoreLabelTTF->setString(formatText("%d", rank.score));
    if (mNumLabelTTF)
        mNumLabelTTF->setString(
            tables::BaseAllianceScorePrize::sharedBaseAllianceScorePrize().getPropWithRankId(rank.rank));
}

// ---- the list ----

engine::Ref<AllianceWarScoreRankTableViewDelegate> AllianceWarScoreRankTableViewDelegate::create() {
    auto list = engine::make<AllianceWarScoreRankTableViewDelegate>();
    auto empty = engine::Label::create(_("noScoreRank"), "Helvetica", kEmptyFontSize);
    empty->setAnchor({0.5, 0.5});
    list->addChild(empty, 0, kEmptyTag);
    // The real size comes only with initTableView, which centres the text again.
    list->placeEmptyText();
    return list;
}

void AllianceWarScoreRankTableViewDelegate::placeEmptyText() {
    if (engine::Node* empty = childByTag(kEmptyTag))
        empty->setPosition(contentSize().width * 0.5, contentSize().height * 0.5);
}

// The size passed in sets both the node's own size and the cell height: a list 300 high gets rows
// of 60, since kRows is 5. The own size has to be set before placeEmptyText, which centres the
// text in it.
void AllianceWarScoreRankTableViewDelegate::initTableView(engine::Size size) {
    setContentSize(size);
    mList = makeList(*this, {.count = [] { return static_cast<int>(ranking().size()); },
                             .cellSize = {size.width, size.height / kRows},
                             .fill =
                                 [](engine::TableViewCell& cell, int index) {
                                     const auto& rows = ranking();
                                     const auto at = static_cast<size_t>(index);
                                     // A cell that comes back into view keeps its row and takes the new rank.
                                     auto* row = cell.childByTag<AllianceWarScoreRankNode>(kRowTag);
                                     // The ranking can have become shorter since the list counted
                                     // it, so an index past the end empties the cell instead of
                                     // reading out of range. The cast to size_t makes a negative
                                     // index very large, and this check catches that too.
                                     if (at >= rows.size()) {
                                         cell.removeAllChildren();
                                         return;
                                     }
                                     if (!row) {
                                         cell.removeAllChildren();
                                         auto made = AllianceWarScoreRankNode::createSelf(&cell, false);
                                         // When the row's layout can't be loaded the cell stays
                                         // empty, and the next fill tries again.
                                         if (!made) return;
                                         cell.addChild(made, 0, kRowTag);
                                         row = made;
                                     }
                                     row->initData(rows[at]);
                                 },
                             .tapped = [](int) {},
                             // The first rank on top, where the list opens.
                             .order = kTopDown,
                             .touchPriority = kListPriority});
    mList->reload();
    if (engine::Node* empty = childByTag(kEmptyTag)) {
        empty->setVisible(ranking().empty());
        placeEmptyText();
    }
}

void AllianceWarScoreRankTableViewDelegate::onRefreshScore() {
    // There is no table until initTableView has run, but the empty text exists from create() on.
    if (mList) mList->reload();
    if (engine::Node* empty = childByTag(kEmptyTag)) empty->setVisible(ranking().empty());
}

void AllianceWarScoreRankTableViewDelegate::onEnter() {
    Staged::onEnter();
    // The handler takes nothing from the message itself: AllianceWarData must already hold the new
    // ranking when it runs.
    stage().observe(SCmd694::kNotification, [this] { onRefreshScore(); });
}

// ---- the popup ----

engine::Ref<AllianceWarScoreRankLayer> AllianceWarScoreRankLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceWarScoreRankLayer>("AllianceWarScoreRankLayer.ccbi", parent, add);
}

void AllianceWarScoreRankLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mPosNode", mPosNode);
    parts.handler("close", &AllianceWarScoreRankLayer::close);
}

void AllianceWarScoreRankLayer::onLayoutLoaded() {
    Screen::onLayoutLoaded();
    mList = AllianceWarScoreRankTableViewDelegate::create();
    // Without mPosNode there is neither a size nor a place for the list; list() then returns one
    // that has no table and is not on screen.
    if (!mPosNode) return;
    mList->initTableView(mPosNode->contentSize());
    mPosNode->addChild(mList);
}

void AllianceWarScoreRankLayer::onEnter() {
    Screen::onEnter();
    // Steps taken on leaving run last first: the menu's 0 is set after the modal hold gives back what it found.
    stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
        if (menu) menu->setTouchPriority(0);
    });
    stage().modal(kTouchPriority, {mMenu});
}

void AllianceWarScoreRankLayer::close(engine::Node*) {
    // Removal can drop the last reference to the popup while this method still runs; the local one
    // keeps it alive to the end.
    engine::Ref<AllianceWarScoreRankLayer> self(this);
    engine::post(kScoreRankBackEvent);
    removeFromParent();
}
