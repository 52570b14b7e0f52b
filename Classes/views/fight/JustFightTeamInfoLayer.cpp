/*
 * Shows the line-ups of a fight's two sides as lists and marks who fights next. build makes a list
 * for each side that has a container, and change later moves the marker and greys those who come
 * before the next fighter. Rows out of view have no cell to repaint; fill paints them from mNext
 * when they are shown.
 */
#include "views/fight/JustFightTeamInfoLayer.h"

#include <algorithm>

#include "data/model/Player.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/fight/FightPlan.h"
#include "views/fight/FighterBody.h"

using engine::Ref;

namespace {

constexpr engine::Color kGrey{166, 166, 166};
constexpr engine::Color kUnfought{255, 255, 255};
constexpr engine::Color kGreen{0, 255, 0};
constexpr char kMarker[] = "icon/attack3.png";
constexpr int kTitleTag = 1;
constexpr int kContainerTag = 2;

}  // namespace

void JustFightTeamTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    setContentSize(size);
    mList = makeList(*this, {.count = [this] { return static_cast<int>(mIds.size()); },
                             .cellSize = {size.width, size.height / kRows},
                             .fill = [this](engine::TableViewCell& cell, int row) { fill(cell, row); },
                             .tapped = [](int row) { engine::logInfo("cell touched at index: {}", row); },
                             .newCell = [] { return engine::make<JustFightTeamTableViewCell>(); },
                             .touchPriority = kListPriority});
}

// A line-up of 11, 12, 13 is stored as 13, 12, 11, so the first in line gets the last row. The
// reverse searches in paint depend on this order.
void JustFightTeamTableViewDelegate::initTableViewData(const std::vector<uint32_t>& lineUp) {
    mIds.assign(lineUp.rbegin(), lineUp.rend());
}

void JustFightTeamTableViewDelegate::reload() {
    if (mList) mList->reload();
}

void JustFightTeamTableViewDelegate::fill(engine::TableViewCell& cell, int row) {
    using namespace engine;
    // The cell may still hold another row's labels. Clearing it before the checks leaves it blank
    // when the id has no fighter.
    cell.removeAllChildren();
    if (row < 0 || row >= static_cast<int>(mIds.size())) return;
    const auto& fighters = Player::sharedPlayer()->getFighterMap();
    auto found = fighters.find(mIds[static_cast<size_t>(row)]);
    if (found == fighters.end()) return;
    const fighter& who = found->second;
    const float height = mSize.height / kRows;
    auto level = Label::create(formatText("Lv.%d", int{who.level}), "Helvetica", 10);
    level->setAnchor({0, 0.5f});
    level->setPosition(10, height / 2);
    cell.addChild(level, 0, kLevelTag);
    auto name = Label::create(who.name, "Helvetica", 10);
    name->setAnchor({0, 0.5f});
    // This label is made only to be measured: names start 5 past the widest expected level text,
    // so they line up whatever the level's digits.
    const float gap = Label::create("Lv.100", "Helvetica", 10)->contentSize().width;
    name->setPosition(gap + 15, height / 2);
    name->setColor(who.groupId == Player::sharedPlayer()->getPlayerRole().playerId ? kGreen : kUnfought);
    cell.addChild(name, 0, kNameTag);
    auto marker = fight::picture(kMarker);
    marker->setScale(0.4f);
    marker->setAnchor({1, 0.5f});
    marker->setPosition(mSize.width - 5, height / 2);
    marker->setVisible(false);
    cell.addChild(marker, 0, kMarkerTag);
    cell.setUserValue(mIds[static_cast<size_t>(row)]);
    // The other rows shown keep what the last change gave them; this one joins them.
    paint(cell, mIds[static_cast<size_t>(row)], false, 0);
}

// With the line-up 11, 12, 13 and mNext 13, the rows of 11 and 12 turn grey and 13 stays white. If
// mNext is not in the list, no row turns grey. A green name is recognised by its colour and kept,
// while its level label still changes.
void JustFightTeamTableViewDelegate::paint(engine::TableViewCell& cell, uint32_t id, bool flash, uint32_t current) {
    using namespace engine;
    // In line-up order: those before the next fighter have fought.
    const auto nextAt = std::find(mIds.rbegin(), mIds.rend(), mNext);
    const auto at = std::find(mIds.rbegin(), mIds.rend(), id);
    const bool fought = nextAt != mIds.rend() && at < nextAt;
    for (int tag : {kNameTag, kLevelTag}) {
        if (auto* label = cell.childByTag<Label>(tag); label && !(tag == kNameTag && label->color() == kGreen))
            label->setColor(fought ? kGrey : kUnfought);
    }
    Node* marker = cell.childByTag(kMarkerTag);
    if (!marker) return;
    // A flash still running from the last change would otherwise show or hide the marker after it
    // is set here.
    marker->stopAllActions();
    marker->setVisible(id == mNext);
    if (!flash) return;
    // The marker lingers for 0.5 s on the fighter who leaves, then goes out as it appears on the
    // next. The two rows run separate timers, so their delays must stay equal.
    if (id == current && id != mNext) {
        marker->setVisible(true);
        marker->runAction(sequence({delay(0.5f), hide()}));
    } else if (id == mNext) {
        marker->setVisible(false);
        marker->runAction(sequence({delay(0.5f), show()}));
    }
}

void JustFightTeamTableViewDelegate::recolour(bool flash, uint32_t current) {
    if (!mList) return;
    for (int row = 0; row < static_cast<int>(mIds.size()); ++row) {
        if (engine::TableViewCell* cell = mList->cellAtIndex(row))
            paint(*cell, mIds[static_cast<size_t>(row)], flash, current);
    }
}

// Equal ids leave both mNext and the rows untouched. Otherwise mNext has to be set before
// recolour, because paint reads it.
void JustFightTeamTableViewDelegate::change(uint32_t current, uint32_t next) {
    if (current == next) return;
    mNext = next;
    recolour(true, current);
}

Ref<JustFightTeamInfoLayer> JustFightTeamInfoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<JustFightTeamInfoLayer>("JustFightTeamInfoLayer.ccbi", parent, add, kZOrder);
}

void JustFightTeamInfoLayer::build() {
    const Player& player = *Player::sharedPlayer();
    const fightReportInfo& report = player.getFightReportInfo();
    for (bool sideA : {true, false}) {
        engine::Node* half = childByTag(sideA ? 1 : 2);
        engine::Node* container = half ? half->childByTag(kContainerTag) : nullptr;
        if (!container) continue;
        std::vector<uint32_t> ids = fight::teamLineUp(report, player.getFighterMap(), sideA);
        for (uint32_t id : ids) {
            auto found = player.getFighterMap().find(id);
            if (found != player.getFighterMap().end()) engine::logInfo("{}", found->second.name);
        }
        // Tag 1 in the container is the list itself, so building again replaces it instead of
        // stacking a second one.
        container->removeChildByTag(1);
        auto list = JustFightTeamTableViewDelegate::create();
        list->initTableView(container->contentSize());
        list->initTableViewData(ids);
        list->reload();
        container->addChild(list, 0, 1);
        (sideA ? mSideA : mSideB) = list;
    }
}

void JustFightTeamInfoLayer::initInfoTitle(uint8_t fightType) {
    if (fightType != fight::type::kTeamWar) return;
    for (auto [tag, key] : {std::pair{1, "jifang"}, std::pair{2, "difang"}}) {
        engine::Node* half = childByTag(tag);
        if (auto* title = half ? half->childByTag<engine::Label>(kTitleTag) : nullptr) title->setString(_(key));
    }
}

// The arguments are grouped by moment, not by side. If 5 stays on for A while B goes from 8 to 9,
// the call is change(5, 8, 5, 9), and only B's list repaints.
void JustFightTeamInfoLayer::change(uint32_t currentA, uint32_t currentB, uint32_t nextA, uint32_t nextB) {
    if (mSideA) mSideA->change(currentA, nextA);
    if (mSideB) mSideB->change(currentB, nextB);
}
