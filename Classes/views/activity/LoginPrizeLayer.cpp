/*
 * Fills a login activity's list from its row in the activity table and from the prize states held
 * by the player. The static activityId ties the parts together: the list reads it once when
 * constructed and the rows read it again at each fill, so it has to be set before the list is
 * built. Entering the stage builds the list if there is none, and the list hands a step id to each
 * new or recycled row, where 0 means the header. A claim only sends request 418; the row repaints
 * when "-418" is announced.
 */
#include "views/activity/LoginPrizeLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/core/Clock.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/activity/ActivityLayer.h"
#include "views/activity/ActivityRules.h"
#include "views/common/RubyNode.h"

namespace {

// A null node or one that is not a label is passed over, so callers can hand in the result of a
// tag lookup unchecked.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

}  // namespace

namespace activity {

void fillHeader(uint32_t activityId, engine::Node* first, engine::Node* second, engine::Node* caption,
                engine::Node* countdown) {
    const tables::baseActivity& row = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(activityId);
    setText(first, row.activityTitle);
    setText(second, row.activityDesc);
    const bool limited = row.timeLimited == 1;
    if (caption) caption->setVisible(limited);
    if (countdown) countdown->setVisible(limited);
    // An unlimited activity stops here: its countdown keeps whatever text it had, which does not
    // show because the node was just hidden.
    if (!limited) return;
    // Stays 0 when the player has no entry for this activity. With several entries of the same id
    // the last one counts.
    uint32_t timeRest = 0;
    for (const playerActivity& entry : Player::sharedPlayer()->getPlayerActivity())
        if (entry.activityId == activityId) timeRest = entry.timeRest;
    // The rest was true at the moment it was received, so that moment and the present time both go
    // into the calculation.
    const int64_t left = secondsLeft(timeRest, ActivityScene::mReveivedTime, int64_t(gameclock::wallSeconds()));
    const auto [days, hours, minutes] = daysHoursMinutes(left);
    // The text is a snapshot. No timer renews it here, so it moves on only when the header is
    // filled again.
    setText(countdown, formatText("%d%s%d%s%d%s", days, _("day"), hours, _("hour"), minutes, _("min")));
}

}  // namespace activity

// ---- a row ----

engine::Ref<ActivityLoginCell> ActivityLoginCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityLoginCell>("ActivityLoginCell.ccbi", parent, add);
}

void ActivityLoginCell::parts(LayoutParts& parts) {
    parts.member("mTitle", mTitle);
    parts.member("mBtn", mBtn);
    parts.handler("onGetBtn", &ActivityLoginCell::onGetBtn);
}

void ActivityLoginCell::onEnter() {
    // The lambda reads mId when the notice comes, not when it is registered, so a recycled row
    // repaints the step it shows by then. The notice names no step, so a row repaints whichever
    // prize was claimed.
    stage().observe("-418", [this] { initWithId(mId); });
}

RubyNode* ActivityLoginCell::slot(int index) const {
    engine::Node* group = childByTag(kPrizeGroupTag);
    return group ? group->childByTag<RubyNode>(index) : nullptr;
}

void ActivityLoginCell::initWithId(uint32_t stepId) {
    // Stored before any painting because the claim button and the "-418" repaint both take the
    // step from here.
    mId = stepId;
    engine::Node* prizes = childByTag(kPrizeGroupTag);
    engine::Node* header = childByTag(kHeaderGroupTag);
    // Both groups are set on each call, since a recycled row may have been the header before and a
    // prize step now, or the reverse.
    if (prizes) prizes->setVisible(stepId != 0);
    if (header) header->setVisible(stepId == 0);
    if (stepId == 0) return setTopCell();
    set(stepId);
}

void ActivityLoginCell::set(uint32_t stepId) {
    const uint32_t activityId = LoginPrizeLayer::activityId;
    const Json::Value& content = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(activityId).params;
    const activity::LoginStep step = activity::loginStep(activityId, content, stepId);
    if (mTitle) mTitle->setString(step.title);

    // A step of more than three prizes shows its first three.
    int counter = 1;
    for (const activity::Slot& prize : activity::prizeSlots(step.prize)) {
        if (counter > kSlots) break;
        // The counter advances even when the layout lacks the slot, so later prizes keep their own
        // places.
        RubyNode* ruby = slot(counter++);
        if (!ruby) continue;
        ruby->run("normal_add_bg");
        ruby->setVisible(true);
        // The amount is capped before it is narrowed to 32 bits: 5000000000 becomes 4294967295,
        // where a bare cast would wrap it to 705032704.
        const auto amount = static_cast<uint32_t>(std::min<int64_t>(prize.amount, UINT32_MAX));
        // A prize without a letter is a prop, named by its table row. Otherwise the letter itself
        // selects the picture and is the key of the translated name.
        if (prize.letter.empty()) {
            ruby->initData(prize.propId, amount);
            const tables::baseProp& row = tables::BaseProp::sharedBaseProp().getBasePropById(prize.propId);
            if (auto* name = ruby->getRubyNameLabelTTF()) name->setString(formatText("%s", row.name));
        } else {
            ruby->initData(prize.letter, amount);
            if (auto* name = ruby->getRubyNameLabelTTF()) {
                name->setString(_(prize.letter));
                name->setVisible(true);
            }
        }
        if (auto* count = ruby->getRubyNumLabelTTF()) count->setString(formatText("%d", amount));
    }
    // Hides the slots that an earlier step may have filled. Two prizes leave the counter at 3, so
    // slot 3 is hidden; with five prizes the loop above breaks at 4 and nothing is left to hide.
    for (; counter <= kSlots; ++counter)
        if (RubyNode* ruby = slot(counter)) ruby->setVisible(false);

    engine::Node* prizes = childByTag(kPrizeGroupTag);
    engine::Node* claimed = prizes ? prizes->childByTag(kClaimedTag) : nullptr;
    const activityPrize* state = nullptr;
    for (const activityPrize& entry : Player::sharedPlayer()->getLoginPrize())
        if (entry.prizeId == stepId) state = &entry;
    // Three cases follow: state 1 can be claimed, an entry with another state counts as claimed,
    // and no entry means the step is not reached. Each case sets both the button and the claimed
    // mark, because a recycled row still carries those of its former step.
    if (state && state->prizeState == 1) {
        if (mBtn) {
            mBtn->setVisible(true);
            mBtn->setEnabled(true);
        }
        if (claimed) claimed->setVisible(false);
    } else if (state) {
        if (mBtn) mBtn->setVisible(false);
        if (claimed) claimed->setVisible(true);
    } else {
        if (mBtn) {
            // Only the title of the disabled state is replaced, so the button gets its normal
            // title back once it is enabled.
            mBtn->setTitleFor(engine::ControlButton::State::Disabled, _(" 未达成 "));
            mBtn->setVisible(true);
            mBtn->setEnabled(false);
        }
        if (claimed) claimed->setVisible(false);
    }
}

void ActivityLoginCell::setTopCell() {
    engine::Node* header = childByTag(kHeaderGroupTag);
    if (!header) return;
    activity::fillHeader(LoginPrizeLayer::activityId, header->childByTag(1), header->childByTag(2),
                         header->childByTag(3), header->childByTag(4));
}

void ActivityLoginCell::onGetBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Nothing is marked as claimed here. The row changes only after the player's prize list has
    // changed and "-418" repaints it.
    CCmd418 request;
    request.activityId = static_cast<uint16_t>(LoginPrizeLayer::activityId);
    request.id = mId;
    request.execute();
}

void ActivityLoginTopCell::onLayoutLoaded() {
    Screen::onLayoutLoaded();
    // Activity 0 means none was chosen, and then the texts of the layout stay as loaded.
    if (LoginPrizeLayer::activityId != 0) fill();
}

void ActivityLoginTopCell::fill() {
    activity::fillHeader(LoginPrizeLayer::activityId, childByTag(1), childByTag(2), childByTag(3), childByTag(4));
}

// ---- the list ----

engine::Ref<LoginTableViewDelegate> LoginTableViewDelegate::create() {
    auto list = engine::make<LoginTableViewDelegate>();
    // The constructor has already read the step ids by the time the table is built.
    list->buildTable(kTableName);
    return list;
}

LoginTableViewDelegate::LoginTableViewDelegate() {
    initTableViewData();
}

void LoginTableViewDelegate::initTableViewData() {
    // The ids are taken once, so a later change of activityId does not reach this list;
    // LoginPrizeLayer::initList has to build a new one.
    const uint32_t id = LoginPrizeLayer::activityId;
    mIds = activity::loginSteps(id, tables::BaseActivity::sharedBaseActivity().getBaseActivityById(id).params);
}

engine::Ref<engine::TableViewCell> LoginTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // The row is expected as the first child of the cell. A new cell has none, and a first child
    // of another type fails the cast; both get a fresh row below.
    auto* row = cell->children().empty() ? nullptr : dynamic_cast<ActivityLoginCell*>(cell->children().front().get());
    if (!row) {
        cell->removeAllChildren();
        // Only a raw pointer is kept, so the row depends on the cell it is added to for its
        // lifetime.
        row = ActivityLoginCell::createSelf(cell, true).get();
    }
    // An index outside the ids leaves the row as it was, which for a recycled cell means its
    // former content.
    if (row && index >= 0 && index < static_cast<int>(mIds.size())) row->initWithId(mIds[static_cast<size_t>(index)]);
    return cell;
}

// ---- the panel ----

engine::Ref<LoginPrizeLayer> LoginPrizeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<LoginPrizeLayer>("LoginPrizeLayer.ccbi", parent, add);
}

LoginTableViewDelegate* LoginPrizeLayer::list() const {
    // The same tag is used on two levels: the holder carries it within the panel, and the list
    // carries it within the holder.
    engine::Node* holder = childByTag(kListTag);
    return holder ? holder->childByTag<LoginTableViewDelegate>(kListTag) : nullptr;
}

void LoginPrizeLayer::onEnter() {
    // Coming back to the stage keeps an existing list. A different activity therefore needs an
    // explicit call of initList.
    if (!list()) initList();
    if (engine::Node* scaled = childByTag(kScaledTag)) fixContentScale(*scaled, 1.0f);
}

void LoginPrizeLayer::initList() {
    engine::Node* holder = childByTag(kListTag);
    // Activity 0 is none: a panel that no activity was chosen for stays empty.
    if (!holder || activityId == 0) return;
    // The old list goes first, so that the tag finds one list only.
    holder->removeChildByTag(kListTag);
    holder->addChild(LoginTableViewDelegate::create(), 0, kListTag);
}
