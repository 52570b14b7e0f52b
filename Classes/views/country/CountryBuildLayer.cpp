/*
 * Shows one page per country in a horizontal list and lets the player donate country money on the
 * own country's page. The list asks for the buildings with CCmd650 until the own record is in the
 * shared Player, then reloads, and tableCellAtIndex chooses which of the two page classes fills a
 * cell. Both classes write their labels through CountryBuildPage, with texts from the base tables
 * and levels from the Player. The reply handlers take no values from the reply itself: they read
 * the Player again, so the model must be up to date before they run.
 */
#include "views/country/CountryBuildLayer.h"

#include <cmath>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Country.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/MessageBoxLayer.h"
#include "views/country/CountryDonateRankLayer.h"
#include "views/country/CountryRules.h"

namespace {

constexpr uint32_t kDonatedTip = 45;
constexpr float kRankLookGap = 10;
/// The arrows that tell the pages go on sideways, at the same height on every screen.
constexpr engine::Vec2 kLeftArrow{0, 240};
constexpr engine::Vec2 kRightArrow{320, 240};
/// The rows the country table holds when it has been read whole.
constexpr size_t kCountryRows = 7;

Player& player() {
    return *Player::sharedPlayer();
}

// A countryId of 0 marks a record that has not arrived. onBack650 and onEnterFinished decide by
// this whether to show the building or ask for it.
bool ownBuildingKnown() {
    return player().getCountryBuildInfo().countryId != 0;
}

// The popup hangs on the running scene, not on the page, so a reload of the list does not take it
// away. It is created before the request goes out, so its list exists by the time the ranking
// arrives.
void openRanking(uint8_t countryId) {
    if (auto popup = CountryDonateRankLayer::createSelf(engine::director().runningScene(), true))
        popup->questDonateRankWithId(countryId);
}

/// The list a page lies in, if any.
CountryBuilderTableViewDelegate* listOf(engine::Node* page) {
    // The climb starts at the parent, as the cell and the table lie between a page and its list. A
    // null page, or one shown outside the list, gives null, and the own page then sends its
    // request by itself.
    for (engine::Node* node = page ? page->parent() : nullptr; node; node = node->parent()) {
        if (auto* list = dynamic_cast<CountryBuilderTableViewDelegate*>(node)) return list;
    }
    return nullptr;
}

}  // namespace

// ---- the page list ----

CountryBuilderTableViewDelegate::CountryBuilderTableViewDelegate() {
    // The countries must be known before create() calls initTableView, which takes the number of
    // cells and pages from them.
    initTableViewData();
}

engine::Ref<CountryBuilderTableViewDelegate> CountryBuilderTableViewDelegate::create() {
    auto list = engine::make<CountryBuilderTableViewDelegate>();
    const engine::Size window = engine::winSize();
    auto background = engine::Scale9Sprite::create("scene/background.png", {});
    background->setContentSize(window);
    background->setAnchor({0, 0});
    // The background goes in before the table and the arrows after it, so the pages lie between
    // them.
    list->addChild(background);
    list->initTableView();
    auto left = engine::Sprite::createWithSpriteFrameName("icon/huadong.png");
    left->setAnchor({0, 0.5});
    left->setPosition(kLeftArrow);
    auto right = engine::Sprite::createWithSpriteFrameName("icon/huadong.png");
    // Anchored on its right edge, this arrow ends at x 320, as the left one starts at x 0. Both
    // use the same picture, mirrored here.
    right->setAnchor({1, 0.5});
    right->setPosition(kRightArrow);
    right->setFlippedX(true);
    list->addChild(left);
    list->addChild(right);
    return list;
}

void CountryBuilderTableViewDelegate::initTableViewData() {
    mCountries.clear();
    auto& table = tables::BaseCountry::sharedBaseCountry();
    // Any count other than 7 makes the whole table be read, so that hasRow below can answer for
    // each country in the page list.
    if (table.getBaseCountryMap().size() != kCountryRows) table.getBaseCountry();
    for (const uint8_t id : country::kPageCountries) {
        // A country without a row gets no page and the later ones move up: without country 4 the
        // list is 2, 3, 5, 6, 7, and country 5 is page 3 instead of 4. Page numbers must therefore
        // come from pageOfCountry, not from the id.
        if (table.hasRow(id)) mCountries.push_back(static_cast<uint8_t>(table.getBaseCountryById(id).countryId));
    }
}

void CountryBuilderTableViewDelegate::initTableView() {
    // A second call replaces the table, so the old one has to leave the layer first or both would
    // be shown.
    if (mTable) mTable->removeFromParent();
    const engine::Size window = engine::winSize();
    mTable = TableViewExt::create(this, window);
    mTable->setDirection(engine::ScrollView::Direction::Horizontal);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->reloadData();
    mTable->setTableViewName(kTableName);
    mTable->setUnscheduleAllSelectorsFlag(true);
    // One cell is one page, so the page count equals the number of countries. It is set before the
    // move below, which names a page by its number.
    mTable->setPageNum(static_cast<uint16_t>(mCountries.size()));
    movePageToSelfCountry();
}

engine::Size CountryBuilderTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int) {
    // A cell is as large as the window. onBack650 relies on this when it works out the page in
    // view from the offset.
    return engine::winSize();
}

engine::Ref<engine::TableViewCell> CountryBuilderTableViewDelegate::tableCellAtIndex(engine::TableView& table,
                                                                                     int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = CountryBuilderTableViewCell::create();
    // A cell that comes back may hold another country's page, perhaps of the other class, so the
    // page is built anew instead of being refilled.
    cell->removeAllChildren();
    if (index < 0 || index >= static_cast<int>(mCountries.size())) return cell;
    const uint8_t countryId = mCountries[static_cast<size_t>(index)];
    engine::Node* page = nullptr;
    // Until the own record arrives its id is 0, which matches no country in the list, so the own
    // country too gets the page that only shows. The reload in onBack650 then puts the donating
    // page in its place.
    if (player().getCountryBuildInfo().countryId == countryId) {
        page = CountryBuildLayer::createSelf(cell, true).get();
    } else if (auto other = CountryBuildOtherLayer::createSelf(cell, true)) {
        // The page is loaded first, as initData writes into labels that exist after the layout has
        // been read.
        other->initData(countryId);
        page = other.get();
    }
    if (page) page->setTag(kPageTag);
    return cell;
}

void CountryBuilderTableViewDelegate::movePageToSelfCountry() {
    // Pages count from 1: with all six countries listed, a role of country 4 goes to page 3. A
    // role whose country has no page gives 0, and the list stays where it is.
    const int page = country::pageOfCountry(mCountries, player().getPlayerRole().countryId);
    if (page > 0 && mTable) mTable->moveToPage(static_cast<uint16_t>(page), engine::winSize(), kMoveSeconds);
}

void CountryBuilderTableViewDelegate::onEnter() {
    // Each time the list comes on the stage it may ask kMaxAsks times again.
    mAsks = 0;
    stage().observe(&CountryBuilderTableViewDelegate::onBack650, this);
    stage().observe(kMoveToOwnCountry, [this] { movePageToSelfCountry(); });
    stage().observe(kDonateRankShow, [this] { onCountryDonateRankShow(); });
    // The call comes after the observers are set, as it may send the request they wait for. It
    // passes null for the reply, so onBack650 must not read its argument.
    onBack650(nullptr);
}

void CountryBuilderTableViewDelegate::onEnterFinished() {
    // The move asked for while the list was being built runs once the list is in view, after the scene's transition.
    if (!mEntered) movePageToSelfCountry();
    // Nothing clears this flag, so this jump to the own country is made on the first entry and not
    // on later ones.
    mEntered = true;
}

void CountryBuilderTableViewDelegate::askBuildings() {
    // A reply without the own country's record is asked again, a few times for each time the list comes on the
    // stage: a server that never sends it is not asked again and again.
    if (mAsks >= kMaxAsks) return;
    // The count goes up before the request is sent. The own page asks through this method as well,
    // so its requests use up the same three.
    ++mAsks;
    CCmd650().execute();
}

void CountryBuilderTableViewDelegate::onBack650(const SCmd650*) {
    // The same method serves as reply handler and as first step of onEnter: without the own record
    // it asks again, with it the pages are rebuilt.
    if (!ownBuildingKnown()) return askBuildings();
    if (!mTable) return;
    mTable->reloadData();
    // The reload keeps the offset but ends a move under way: the list goes on to the page it was moving to.
    const float width = engine::winSize().width;
    // The offset runs negative as the list moves on: with a width of 320, an offset of -640 gives
    // 2 + 1, page 3. Rounding gives the nearest page in mid-move, so -600 is page 3 too. A width
    // of 0 would divide by zero and counts as page 1.
    const int shown = width > 0 ? static_cast<int>(std::lround(-mTable->contentOffset().x / width)) + 1 : 1;
    if (shown != mTable->getPageIndex()) mTable->moveToPage(mTable->getPageIndex(), engine::winSize(), kMoveSeconds);
}

// ---- what both pages show ----

void CountryBuildPage::partsShared(LayoutParts& parts) {
    // Ties the names in the layout to the members. The parts() of both page classes has to call
    // this, or the shared show methods find empty members and skip them.
    parts.member("mDonateButton", mDonateButton);
    parts.member("mRankButton", mRankButton);
    parts.member("mBuildInfoLabelTTF", mBuildInfoLabelTTF);
    parts.member("mBuildLevelLabelTTF", mBuildLevelLabelTTF);
    parts.member("mBuildLevelLabelTTF2", mBuildLevelLabelTTF2);
    parts.member("mBuildNameLabelTTF", mBuildNameLabelTTF);
    parts.member("mCountryInfoLabelTTF", mCountryInfoLabelTTF);
    parts.member("mCountryNameLabelTTF", mCountryNameLabelTTF);
    parts.member("mGongXianAllLabelTTF", mGongXianAllLabelTTF);
    parts.member("mGongXianSelfLabelTTF", mGongXianSelfLabelTTF);
    parts.member("mCountryNameLabelBmfont", mCountryNameLabelBmfont);
    parts.member("mBuildAddValueNode", mBuildAddValueNode);
    parts.member("mCountryInfoNode", mCountryInfoNode);
    parts.member("mDonateNode", mDonateNode);
    parts.member("mCountryIconSprite", mCountryIconSprite);
    for (int row = 1; row <= country::kBonusRows; ++row) {
        // Each bonus row has two labels below the node: tags 10 and 11 for the first row, 20 and
        // 21 for the second, name first and value after it. processBuildAddInfo finds them by the
        // same tags.
        parts.child<engine::Label>("mBuildAddValueNode", {10 * row});
        parts.child<engine::Label>("mBuildAddValueNode", {10 * row + 1});
    }
}

void CountryBuildPage::showCountry(uint8_t countryId) {
    // Kept for bonusCountry and for the ranking of another country, so showCountry has to run
    // before processBuildAddInfo on a page that does not override bonusCountry.
    mCountryId = countryId;
    const auto& row = tables::BaseCountry::sharedBaseCountry().getBaseCountryById(countryId);
    // The country's row names its building, so the second lookup depends on the first. Both read
    // the base tables alone and need no reply from the server.
    const auto& build = tables::BaseCountryBuild::sharedBaseCountryBuild().getBaseCountryBuildById(row.countryBuildId);
    if (mCountryNameLabelTTF) mCountryNameLabelTTF->setString(row.countryName);
    if (mCountryNameLabelBmfont) mCountryNameLabelBmfont->setString(row.countryName);
    if (mCountryInfoLabelTTF) mCountryInfoLabelTTF->setString(row.countryDesc);
    if (mCountryIconSprite) mCountryIconSprite->initWithFile(BaseDataUtils::getCountryFlagIconByCountryId(countryId));
    if (mBuildNameLabelTTF) mBuildNameLabelTTF->setString(build.buildName);
    if (mBuildInfoLabelTTF) mBuildInfoLabelTTF->setString(build.buildDesc);
}

void CountryBuildPage::showLevel(int level, uint32_t progress) {
    // The need is that of the next level: a building at level 3 with progress 50, where level 4
    // needs 200, shows "( 50 / 200 )".
    const int need = FormulaUtils::getBuildUpgradeNeedExp(level + 1);
    if (mGongXianAllLabelTTF) mGongXianAllLabelTTF->setString(formatText("( %d / %d )", progress, need));
    for (engine::Label* label : {mBuildLevelLabelTTF.get(), mBuildLevelLabelTTF2.get()}) {
        if (label) label->setString(formatText("%d", level));
    }
}

void CountryBuildPage::processBuildAddInfo(int level) {
    const double factor = FormulaUtils::getBuildAddition(level);
    // The virtual call decides whose bonuses are shown: the role's country on the own page,
    // mCountryId on another country's page.
    const auto& row = tables::BaseCountry::sharedBaseCountry().getBaseCountryById(bonusCountry());
    const std::vector<country::Bonus> bonuses = country::firstBonuses(row.buildAddition);
    for (int r = 1; r <= country::kBonusRows; ++r) {
        auto* name = mBuildAddValueNode ? mBuildAddValueNode->childByTag<engine::Label>(10 * r) : nullptr;
        auto* value = mBuildAddValueNode ? mBuildAddValueNode->childByTag<engine::Label>(10 * r + 1) : nullptr;
        // Rows count from 1 and bonuses from 0, so row 2 takes bonuses[1]. A table with fewer
        // bonuses leaves the pointer null, and both labels of the row are blanked so that no
        // earlier text remains.
        const country::Bonus* bonus =
            static_cast<size_t>(r) <= bonuses.size() ? &bonuses[static_cast<size_t>(r - 1)] : nullptr;
        if (name) name->setString(bonus ? _(bonus->attribute) : std::string(" "));
        if (value) value->setString(bonus ? country::bonusValue(*bonus, factor, " + ") : " ");
    }
}

// ---- the own country's page ----

engine::Ref<CountryBuildLayer> CountryBuildLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CountryBuildLayer>("CountryBuildLayer.ccbi", parent, add);
}

uint8_t CountryBuildLayer::bonusCountry() const {
    return player().getPlayerRole().countryId;
}

void CountryBuildLayer::parts(LayoutParts& parts) {
    partsShared(parts);
    parts.member("mGongXianHistoryLabelTTF", mGongXianHistoryLabelTTF);
    parts.member("mRankLookLabelTTF", mRankLookLabelTTF);
    parts.member("mRankLabelTTF", mRankLabelTTF);
    parts.member("mStepperNode", mStepperNode);
    parts.handler("donate", &CountryBuildLayer::donate);
    parts.handler("rank", &CountryBuildLayer::rank);
}

void CountryBuildLayer::onTimelines(engine::TimelineManager& timelines) {
    CountryBuildPage::onTimelines(timelines);
    // The list builds this page only for the role's own country; a role without one has nothing to show.
    const uint8_t own = player().getPlayerRole().countryId;
    if (own != 0) showCountry(own);
    const uint32_t money = player().getPlayerResource().countryMoney;
    if (mGongXianSelfLabelTTF) mGongXianSelfLabelTTF->setString(formatText("%d", money));
    // Level 1 stands in until the building's record is read; onBack650 then writes the rows again
    // for the real level.
    if (own != 0) processBuildAddInfo(1);
    mStepper = DVControlStepper::create();
    if (mStepper) {
        // The range comes before the value so that the value lies within it. The stepper starts at
        // the full amount, which means that a plain press on the donate button gives all the
        // country money.
        mStepper->setRate(0, money);
        mStepper->setValue(money, false);
        // Added after the first setValue, so that setting does not reach valueChanged. The
        // button's state is therefore set by hand below.
        mStepper->addHandler(engine::ControlEvent::ValueChanged,
                             [this](engine::Node* sender) { valueChanged(sender); });
        if (mStepperNode) mStepperNode->addChild(mStepper);
    }
    if (mDonateButton) mDonateButton->setEnabled(money != 0);
    showDonated();
    // This uses the ranking the Player already holds, and an empty one counts as not ranked. Later
    // calls of showRank leave the text alone while the ranking is empty.
    if (const auto rank = country::ownRank(player().getPlayerRankDonateMap(), player().getPlayerRole().roleName)) {
        if (mRankLabelTTF) mRankLabelTTF->setString(formatText(_("rank%dvalue"), *rank));
    } else if (mRankLabelTTF) {
        mRankLabelTTF->setString(formatText("(%s)", _("notInRank")));
    }
    // Comes last because it measures the rank text that was just set.
    placeRankLook();
}

void CountryBuildLayer::onEnter() {
    Screen::onEnter();
    // SCmd650 is not observed here: the list observes it and rebuilds its pages, this one
    // included.
    stage().observe(&CountryBuildLayer::onBack651, this);
    stage().observe(&CountryBuildLayer::onBack120, this);
    stage().observe(&CountryBuildLayer::onBack381, this);
}

void CountryBuildLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // A known building is shown at once. Otherwise the request goes through the list, so that its
    // limit on repeated requests holds, and directly when the page lies in no list.
    if (ownBuildingKnown()) {
        onBack650();
    } else if (CountryBuilderTableViewDelegate* list = listOf(this)) {
        list->askBuildings();
    } else {
        CCmd650().execute();
    }
    showRank();
}

// Writes level, bonuses and money again from the Player. It also serves onBack120, so it must stay
// fit to run many times on the same page.
void CountryBuildLayer::onBack650() {
    const countryBuild& build = player().getCountryBuildInfo();
    showLevel(build.buildLevel, build.buildExp);
    const uint32_t money = player().getPlayerResource().countryMoney;
    if (mGongXianSelfLabelTTF) mGongXianSelfLabelTTF->setString(formatText("%d", money));
    processBuildAddInfo(build.buildLevel);
    if (mStepper) {
        // The range follows the new amount and the stepper goes back to all of it, so an amount
        // the player had picked is lost. After a fall from 100 to 40 the range is 0 to 40 and the
        // value 40.
        mStepper->setRate(0, money);
        mStepper->setValue(money, false);
    }
    if (mDonateButton) mDonateButton->setEnabled(money != 0);
}

void CountryBuildLayer::onBack120(const SCmd120&) {
    onBack650();
    showDonated();
}

void CountryBuildLayer::showDonated() {
    if (mGongXianHistoryLabelTTF)
        mGongXianHistoryLabelTTF->setString(formatText("%d", player().getPlayerResource().countryMoneyDonate));
}

void CountryBuildLayer::onBack381(const SCmd381&) {
    showRank();
}

void CountryBuildLayer::showRank() {
    const auto& ranking = player().getPlayerRankDonateMap();
    // An empty ranking tells nothing about the role, so the text set in onTimelines stays. A
    // filled one without the role's name shows that the role is not ranked.
    if (!ranking.empty() && mRankLabelTTF) {
        const auto rank = country::ownRank(ranking, player().getPlayerRole().roleName);
        mRankLabelTTF->setString(rank ? formatText(_("rank%dvalue"), *rank) : formatText("(%s)", _("notInRank")));
    }
    placeRankLook();
}

void CountryBuildLayer::placeRankLook() {
    if (!mRankLookLabelTTF || !mRankLabelTTF) return;
    // Keeps the label right behind the rank text, whatever its length: a text at x 100 that is 60
    // wide puts it at 170. Each change of the rank text needs this call after it.
    mRankLookLabelTTF->setPositionX(mRankLabelTTF->position().x + mRankLabelTTF->contentSize().width + kRankLookGap);
}

void CountryBuildLayer::valueChanged(engine::Node*) {
    // The bound is 1 and not 0, as donate cuts off the fraction and a value such as 0.6 would send
    // nothing.
    if (mDonateButton && mStepper) mDonateButton->setEnabled(mStepper->value() >= 1);
}

void CountryBuildLayer::donate(engine::Node*) {
    if (!mStepper) return;
    // The fraction is dropped, so 12.7 donates 12, and an amount of 0 is not sent. The page itself
    // stays as it is: the tip comes with SCmd651 and fresh figures with SCmd120.
    const auto amount = static_cast<uint32_t>(mStepper->value());
    if (amount == 0) return;
    CCmd651 request;
    request.playerCountryMoney = amount;
    request.execute();
}

void CountryBuildLayer::rank(engine::Node*) {
    openRanking(player().getPlayerRole().countryId);
}

void CountryBuildLayer::onBack651(const SCmd651&) {
    if (auto box = MessageBoxLayer::createSelf(this, true)) box->initWithTipId(kDonatedTip);
}

// ---- another country's page ----

engine::Ref<CountryBuildOtherLayer> CountryBuildOtherLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CountryBuildOtherLayer>("CountryBuildOtherLayer.ccbi", parent, add);
}

void CountryBuildOtherLayer::parts(LayoutParts& parts) {
    partsShared(parts);
    parts.handler("donate", &CountryBuildOtherLayer::donate);
    parts.handler("rank", &CountryBuildOtherLayer::rank);
}

void CountryBuildOtherLayer::initData(uint8_t countryId) {
    // Set before the lookup, so the ranking button names the right country even when no building
    // record is found. In that case the labels keep what the layout gave them.
    mCountryId = countryId;
    const auto& buildings = player().getCountryBuildInfoMap();
    const auto found = buildings.find(countryId);
    if (found == buildings.end()) return;
    const countryBuild& build = found->second;
    showCountry(build.countryId);
    showLevel(build.buildLevel, build.buildExp);
    // This label holds the building's progress here, while on the own page it holds the role's
    // country money.
    if (mGongXianSelfLabelTTF) mGongXianSelfLabelTTF->setString(formatText("%d", build.buildExp));
    processBuildAddInfo(build.buildLevel);
}

void CountryBuildOtherLayer::donate(engine::Node*) {
    // No donation is sent from here. The list observes this notification and moves to the own
    // country's page, so the page needs no pointer to its list.
    engine::post(CountryBuilderTableViewDelegate::kMoveToOwnCountry);
}

void CountryBuildOtherLayer::rank(engine::Node*) {
    openRanking(mCountryId);
}
