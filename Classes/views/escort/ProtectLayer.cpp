/*
 * Shows the guard offers held by the shared Player as a popup with a scrolling list. ProtectLayer
 * owns the popup and its empty note, ProtectTableViewDelegate keeps a copy of the offers' keys and
 * builds the table from it, and ProtectCell draws one offer. Keys are taken first and the table
 * built after them; the offers themselves are looked up in the model when a row is filled. A press
 * on a row's invite button leaves as a notification carrying the row's index, and the answer
 * SCmd336 makes the list take its keys and build its table again.
 */
#include "views/escort/ProtectLayer.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/lists/TableView.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"

namespace {

constexpr char kInviteOver[] = "INVITEOVER";
constexpr char kListName[] = "CCTABLEVIEWEXT_BIAO_EVENT";

// A label the layout did not supply is passed over, so a row can be filled even when its layout
// lacks some of them.
void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// ---- a row ----

engine::Ref<ProtectCell> ProtectCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ProtectCell>("ProtectCell.ccbi", parent, add);
}

void ProtectCell::parts(LayoutParts& parts) {
    parts.member("mInviteBtn", mInviteBtn);
    parts.member("mGoldNeedLabelTTF", mGoldNeedLabelTTF);
    parts.member("mPlayerNameLabelTTF", mPlayerNameLabelTTF);
    parts.member("mRankLabelTTF", mRankLabelTTF);
    parts.member("mRateLabelTTF", mRateLabelTTF);
    parts.member("mRemainNumLabelTTF", mRemainNumLabelTTF);
    parts.handler("onEmployBtn", &ProtectCell::onEmployBtn);
}

void ProtectCell::show(const inviteGuard& offer) {
    setText(mRankLabelTTF, formatText("%d", offer.rank));
    setText(mPlayerNameLabelTTF, offer.roleName);
    setText(mRemainNumLabelTTF, formatText("%d", offer.remainNum));
    // With 18 successes out of 20 the label reads "18/20". A guard with a total of 0 gets the
    // catalogue's text instead of "0/0".
    setText(mRateLabelTTF,
            offer.totalNum != 0 ? formatText("%d/%d", offer.successNum, offer.totalNum) : _("neverprotect"));
    setText(mGoldNeedLabelTTF, formatText("%d", offer.goldNeed));
    // Set on every call, both ways, because rows are reused: a cell that last showed a guard with
    // nothing left must get its button back.
    if (mInviteBtn) mInviteBtn->setVisible(offer.remainNum != 0);
}

void ProtectCell::onEnterFinished() {
    // The button has its own priority, -130, one below the -129 that the list and the popup use.
    if (mInviteBtn) mInviteBtn->setTouchPriority(kInvitePriority);
}

// Finds the row by climbing from the pressed button to the nearest table cell above it. What is
// posted is the row's index, not the offer's key, so a receiver has to go through
// getTableViewData() to reach the offer. A ProtectCell that stands outside a table posts nothing.
void ProtectCell::onEmployBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    for (engine::Node* up = sender; up; up = up->parent()) {
        if (auto* cell = dynamic_cast<engine::TableViewCell*>(up)) {
            engine::post(kInviteOver, static_cast<int64_t>(cell->index()));
            return;
        }
    }
}

// ---- the list ----

engine::Ref<ProtectTableViewDelegate> ProtectTableViewDelegate::create() {
    // The data must come before the view, since building the table already uses the number of
    // keys.
    auto list = engine::make<ProtectTableViewDelegate>();
    list->initTableViewData();
    list->initTableView();
    return list;
}

// Takes the keys in the map's order, which becomes the order of the rows. The table's row count
// follows mKeys directly, so initTableView() has to come after this whenever the keys change.
void ProtectTableViewDelegate::initTableViewData() {
    mKeys.clear();
    for (const auto& [key, offer] : Player::sharedPlayer()->getInviteGuardMap()) mKeys.push_back(key);
}

void ProtectTableViewDelegate::initTableView() {
    const engine::Size window = engine::winSize();
    // The old table hangs below the old area and leaves the scene with it; without this a rebuilt
    // list would be drawn over the one before.
    if (mArea) mArea->removeFromParent();
    mArea = engine::make<engine::Node>();
    // In a window 480 high the area is 120 high and its lower edge stands at 160.
    mArea->setContentSize({window.width, window.height * 0.25f});
    mArea->setPosition(0, window.height / 3);
    addChild(mArea);
    mTable = makeList(*mArea, {.count = [this] { return static_cast<int>(mKeys.size()); },
                               .cellSize = kCellSize,
                               .fill =
                                   [this](engine::TableViewCell& cell, int row) {
                                       // The model is asked anew for each row, so a row shows the
                                       // offer's present values. The keys are an older copy, and
                                       // find() allows for one that has since gone from the model.
                                       const auto& offers = Player::sharedPlayer()->getInviteGuardMap();
                                       const auto found = offers.find(mKeys[static_cast<size_t>(row)]);
                                       // A cell that comes back from scrolling still holds its
                                       // ProtectCell, which is filled again; the layout is loaded
                                       // only for a cell that has none.
                                       auto* shown = cell.children().empty()
                                                         ? nullptr
                                                         : dynamic_cast<ProtectCell*>(cell.children().front().get());
                                       if (!shown) {
                                           cell.removeAllChildren();
                                           shown = ProtectCell::createSelf(&cell, true).get();
                                       }
                                       if (shown && found != offers.end()) shown->show(found->second);
                                   },
                               .order = kTopDown,
                               .touchPriority = kTouchPriority});
    mTable->setTableViewName(kListName);
    mTable->setPageNum(static_cast<uint16_t>(mKeys.size()));
    mTable->setUnscheduleAllSelectorsFlag(true);
}

void ProtectTableViewDelegate::onEnter() {
    // The answer is taken as a signal only: the handler ignores the message and reads the offers
    // from the Player.
    stage().observe(&ProtectTableViewDelegate::onBack336, this);
}

void ProtectTableViewDelegate::onBack336(const SCmd336&) {
    initTableViewData();
    initTableView();
}

// ---- the list's popup ----

engine::Ref<ProtectLayer> ProtectLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ProtectLayer>("ProtectLayer.ccbi", parent, add);
}

void ProtectLayer::parts(LayoutParts& parts) {
    parts.child("", {kEmptyTag});
    parts.child<engine::Menu>("", {kMenuTag});
    parts.handler("onCloseBtn", &ProtectLayer::onCloseBtn);
}

// Null until showOffers() has run for the first time.
ProtectTableViewDelegate* ProtectLayer::list() const {
    return childByTag<ProtectTableViewDelegate>(ProtectTableViewDelegate::kTag);
}

// The first call creates the list, and later calls refresh the same one, so the popup never holds
// two. After either branch list() finds a node, which the last line relies on.
void ProtectLayer::showOffers() {
    if (ProtectTableViewDelegate* shown = list()) {
        shown->initTableViewData();
        shown->initTableView();
    } else {
        addChild(ProtectTableViewDelegate::create(), 0, ProtectTableViewDelegate::kTag);
    }
    if (engine::Node* empty = childByTag(kEmptyTag)) empty->setVisible(list()->getTableViewData().empty());
}

void ProtectLayer::onEnter() {
    // Must come first: the next line goes through list() to reach the table, and there is no list
    // before this.
    showOffers();
    stage().modal(kTouchPriority, {list()->getTableView(), childByTag<engine::Menu>(kMenuTag)});
}

void ProtectLayer::onCloseBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Comes last because the parent may hold the last reference to this popup.
    removeFromParent();
}
