/*
 * Shows a country's donation ranking in a popup with a vertical list. The popup builds its list
 * from the rows the shared Player already holds, and questDonateRankWithId then sends CCmd381 for
 * the wanted country. When SCmd381 arrives, the list copies the rows again and reloads, so until
 * then it shows what an earlier request left in the Player.
 */
#include "views/country/CountryDonateRankLayer.h"

#include "data/model/Player.h"
#include "engine/nodes/Label.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/requests/Missions.h"
#include "services/text/Format.h"

// ---- the list ----

void CountryRankListTableViewDelegate::initTableViewData() {
    Player& player = *Player::sharedPlayer();
    // Both members are copies, so a later change in the Player does not reach the rows on screen
    // until this runs again. A reload must follow each call, as the number of cells comes from
    // mRows.
    mByRank = player.getPlayerRankDonateMap();
    mRows = player.getPlayerRankDonateRow();
}

void CountryRankListTableViewDelegate::initTableView(engine::Node& spaceNode) {
    // The rows are needed first, as reloadData below asks for their number. The table takes its
    // size and place from the space node in the layout.
    initTableViewData();
    if (mTable) mTable->removeFromParent();
    mTable = TableViewExt::create(this, spaceNode.contentSize());
    mTable->setDirection(engine::ScrollView::Direction::Vertical);
    mTable->setPosition(spaceNode.position());
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->reloadData();
    // Rank 1 is the top row: the list opens on it, not on the lowest row where a list first rests.
    mTable->setContentOffset(mTable->minContainerOffset());
}

void CountryRankListTableViewDelegate::reloadFromTop() {
    if (!mTable) return;
    // The view keeps its distance from the top, where rank 1 lies, as the rows below it come and go.
    const float belowTop = mTable->contentOffset().y - mTable->minContainerOffset().y;
    // The distance is taken before the reload, which changes the lowest offset along with the
    // number of rows. With an offset of -60 and a lowest offset of -100 the distance is 40; if the
    // lowest becomes -140, the view is set to -100.
    mTable->reloadData();
    mTable->setContentOffset({mTable->contentOffset().x, mTable->minContainerOffset().y + belowTop});
}

engine::Ref<engine::TableViewCell> CountryRankListTableViewDelegate::tableCellAtIndex(engine::TableView& table,
                                                                                      int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = CountryRankListTableViewCell::create();
    // An index outside the rows gives an empty cell. The check has to come before rowAt, which
    // subtracts from the row count without a check of its own.
    if (index < 0 || index >= static_cast<int>(mRows.size())) {
        cell->removeAllChildren();
        return cell;
    }
    // rowAt turns the order round: of three rows, cell 0 shows mRows[2] and cell 2 shows mRows[0].
    // The highest cell index is the top row, so the first ranking row ends up there.
    const playerRankDonate& row = rowAt(index);
    const std::string texts[] = {formatText("%d", row.rank), row.roleName, formatText("%d", row.donate)};
    // A cell that comes back into view keeps its three labels and takes the new row's texts.
    if (cell->children().size() == std::size(texts)) {
        for (size_t column = 0; column < std::size(texts); ++column) {
            if (auto* label = cell->childByTag<engine::Label>(static_cast<int>(column) + 1))
                label->setString(texts[column]);
        }
        return cell;
    }
    cell->removeAllChildren();
    for (size_t column = 0; column < std::size(texts); ++column) {
        auto label = engine::Label::create(texts[column], "Helvetica-Bold", 12);
        // Tags 1 to 3 stand for rank, name and amount. The reuse branch above looks the labels up
        // by these tags, so both places must agree.
        label->setTag(static_cast<int>(column) + 1);
        label->setColor(kRowColor);
        // Centres each text on its column at x 50, 160 or 270, whatever its length.
        label->setAnchor({0.5, 0});
        label->setPosition(kColumns[column], 0);
        cell->addChild(label);
    }
    return cell;
}

void CountryRankListTableViewDelegate::onEnter() {
    // The list just listens; the popup sends the request.
    stage().observe(&CountryRankListTableViewDelegate::onBack381, this);
}

void CountryRankListTableViewDelegate::onBack381(const SCmd381&) {
    // The new rows must be in place before the reload counts them.
    initTableViewData();
    reloadFromTop();
}

// ---- the popup ----

engine::Ref<CountryDonateRankLayer> CountryDonateRankLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CountryDonateRankLayer>("CountryDonateRankLayer.ccbi", parent, add, kZOrder);
}

void CountryDonateRankLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mRankNode", mRankNode);
    parts.member("mRankTableViewSpaceNode", mRankTableViewSpaceNode);
    parts.handler("menuRankReturn", &CountryDonateRankLayer::menuRankReturn);
}

void CountryDonateRankLayer::onLayoutLoaded() {
    mList = CountryRankListTableViewDelegate::create();
    if (mRankTableViewSpaceNode) mList->initTableView(*mRankTableViewSpaceNode);
    // The table is created by initTableView, so its priority can be set only afterwards. Without a
    // space node in the layout there is no table, and the list stays empty.
    if (mList->getTableView()) mList->getTableView()->setTouchPriority(kListPriority);
    if (mRankNode) mRankNode->addChild(mList);
}

void CountryDonateRankLayer::onEnter() {
    Screen::onEnter();
    stage().modal(kTouchPriority, {mMenu}, kMenuPriorityAfter);
}

void CountryDonateRankLayer::questDonateRankWithId(uint8_t countryId) {
    CCmd381 request;
    // The message carries a signed byte; the page countries 2 to 7 pass through unchanged. No
    // result comes back here, as the list picks up the reply.
    request.countryId = static_cast<int8_t>(countryId);
    request.execute();
}

void CountryDonateRankLayer::menuRankReturn(engine::Node*) {
    removeFromParent();
}
