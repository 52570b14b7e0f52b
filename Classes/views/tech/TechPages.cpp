/*
 * Builds the list of opened techs and the page for one of them, and turns taps into requests. The
 * delegate reads the opened ids into mPages; its list hands a row number to a page, which rebuilds
 * its nodes, segments and tip from the tables and the player's stored tech. A tap is checked
 * against that stored tech and sends a request, but changes nothing locally. Pages redraw when
 * kInitTechCell is posted, and the list reloads when kTechNewCell is. Rows count from 0, page
 * numbers from 1.
 */
#include "views/tech/TechPages.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/TouchSprite.h"
#include "views/components/Pictures.h"
#include "views/tech/TechLayer.h"
#include "views/tech/TechRules.h"

namespace {

constexpr char kClosedFrame[] = "tech/unopen/1.png";
constexpr char kBreakthroughFrame[] = "tech/chong.png";
constexpr engine::Rect kTouchArea{{-30, -30}, {60, 60}};
constexpr float kLevelRadius = 0.3f;
// The page dots: centred across, this share of the window's height up.
constexpr float kBarHeightShare = 0.12f;
// The tip's parts.
enum TipPart {
    // Names and values alternate, so bonus k has its name at 2k + 1 and its value at 2k + 2, with
    // k from 0; showBonus counts on that spacing.
    kFirstName = 1,
    kFirstValue = 2,
    kCost = 6,
    kNeedCaption = 7,
    kNeedValue = 8,
    kNeedTail = 9,
    kBackground = 10
};
// Shares the number 8 with kNeedValue without a clash: this one is looked up under the
// breakthrough variant, the other under the level variant.
constexpr int kRate = 8;

// Not always the stored pair: tech 5 with stored level 8 reads as tech 6 at level 0.
tech::Standing now() {
    const playerTech& stored = Player::sharedPlayer()->getPlayerTech();
    return tech::standing(stored.techId, stored.techLevel);
}

/// Sends through the tech screen that holds the page, which then knows whether the server refused it.
template <class Request>
void send(engine::Node& page, const Request& request) {
    // Finds the nearest TechLayer above the page; a page that stands outside one sends the request
    // directly.
    for (engine::Node* up = page.parent(); up; up = up->parent())
        if (auto* layer = dynamic_cast<TechLayer*>(up)) return layer->sendRequest(request);
    request.execute();
}

void play(engine::Node& node, const char* animation) {
    node.runAction(AnimationManager::sharedAnimationManager().getAni(animation, true));
}

void setLabel(engine::Node* parent, int tag, const std::string& text) {
    if (auto* label = parent ? parent->childByTag<engine::Label>(tag) : nullptr) label->setString(text);
}

/// The bonus names and values of a bonus object, in labels 1 to 4 of a tip's variant.
void showBonus(engine::Node* variant, const Json::Value& bonus) {
    const Json::Value entries = bonus.isObject() && bonus["1"].isObject() ? bonus["1"] : Json::Value();
    int k = 0;
    if (entries.isObject())
        for (const std::string& key : entries.getMemberNames()) {
            // The tip has room for two bonuses. Member names come sorted, so of a longer list the
            // first two by key are shown.
            if (k == 2) break;
            setLabel(variant, 2 * k + kFirstName, _(key));
            setLabel(variant, 2 * k + kFirstValue, formatText("+%d", entries[key].asUInt()));
            ++k;
        }
    // Blanks the rows left over, so no earlier text stays: with one bonus, labels 3 and 4 are
    // emptied.
    for (; k < 2; ++k) {
        setLabel(variant, 2 * k + kFirstName, "");
        setLabel(variant, 2 * k + kFirstValue, "");
    }
}

/// A tip's background, drawn at half size and mirrored across so that it opens away from its node: up as well for the
/// breakthrough's tip, which stands above its node.
void turnBackground(engine::Node* variant, bool up) {
    engine::Node* background = variant ? variant->childByTag(kBackground) : nullptr;
    if (!background) return;
    const ContentScaleFactors factors = contentScaleFactors();
    background->setScaleX(-0.5f * factors.width);
    background->setScaleY((up ? -0.5f : 0.5f) * factors.height);
}

}  // namespace

// ---- the tip ----

engine::Ref<PropertyNode> PropertyNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PropertyNode>("PropertyNode.ccbi", parent, add);
}

// Lists the labels initData writes to. The need caption and tail are not among them, as they are
// shown or hidden but never given a text.
void PropertyNode::parts(LayoutParts& parts) {
    for (int variant : {kLevelTip, kBreakthroughTip})
        for (int tag : {1, 2, 3, 4, static_cast<int>(kCost)}) parts.child<engine::Label>("", {variant, tag});
    parts.child<engine::Label>("", {kLevelTip, kNeedValue});
    parts.child<engine::Label>("", {kBreakthroughTip, kRate});
}

// Level 0 stands for the breakthrough and 1 upwards for that level's step, so one layout serves
// both tips.
void PropertyNode::initData(uint16_t techId, uint32_t level) {
    engine::Node* levelTip = childByTag(kLevelTip);
    engine::Node* breakthroughTip = childByTag(kBreakthroughTip);
    if (levelTip) levelTip->setVisible(level >= 1);
    if (breakthroughTip) breakthroughTip->setVisible(level == 0);
    const auto id = static_cast<uint8_t>(techId);
    if (level >= 1) {
        // The anchor is the corner that stays at the node: top right here, so the tip hangs down
        // to the left, and bottom right for the breakthrough, so that tip rises.
        setAnchor({1, 1});
        turnBackground(levelTip, false);
        const auto& levels = tables::BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(id);
        // A level without a row gets a blank one, so the end of the map is never read.
        const auto row = levels.find(static_cast<uint8_t>(level));
        const tables::baseTechLevel blank{};
        const tables::baseTechLevel& chosen = row == levels.end() ? blank : row->second;
        showBonus(levelTip, chosen.addition);
        setLabel(levelTip, kCost, formatText("-%d", chosen.cost));
        // The role level line shows just while the player falls short: at role level 20 with
        // needLevel 25 it is visible, at 25 it is hidden.
        const bool short_ = Player::sharedPlayer()->getPlayerRole().roleLevel < chosen.needLevel;
        for (int tag : {static_cast<int>(kNeedCaption), static_cast<int>(kNeedValue), static_cast<int>(kNeedTail)})
            if (engine::Node* node = levelTip ? levelTip->childByTag(tag) : nullptr) node->setVisible(short_);
        setLabel(levelTip, kNeedValue, formatText("%d", chosen.needLevel));
        return;
    }
    setAnchor({1, 0});
    turnBackground(breakthroughTip, true);
    const tables::baseTech& row = tables::BaseTech::sharedBaseTech().getBaseTechById(id);
    showBonus(breakthroughTip, row.addition);
    setLabel(breakthroughTip, kCost, formatText("-%d", row.nextCost));
    // The table holds the rate as a fraction: 0.5 becomes "50%".
    setLabel(breakthroughTip, kRate, formatText("%d%%", static_cast<int>(row.value7 * 100)));
}

// ---- a page ----

engine::Ref<TechTableViewCell> TechTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TechTableViewCell>("TechTableViewCell.ccbi", parent, add);
}

void TechTableViewCell::parts(LayoutParts& parts) {
    parts.member("mBgNode", mBgNode);
    parts.member("mBg", mBg);
}

engine::Ref<engine::DrawNode> TechTableViewCell::segment(engine::Vec2 from, engine::Vec2 to, float radius,
                                                         engine::Color color) {
    auto line = engine::make<engine::DrawNode>();
    line->drawSegment(from, to, radius, color);
    return line;
}

// One blink takes two seconds, down to opacity 100 and back to 255, and repeats until the node's
// actions are stopped.
void TechTableViewCell::beckon(engine::Node& node) {
    node.setScale(1.5f);
    node.runAction(engine::forever(engine::sequence({engine::fadeTo(1, 100), engine::fadeTo(1, 255)})));
}

void TechTableViewCell::initTech(int index) {
    auto& techs = tables::BaseTech::sharedBaseTech();
    techs.getBaseTech();
    const std::vector<uint8_t> opened =
        techs.getTechIdOpenRowById(static_cast<uint8_t>(Player::sharedPlayer()->getPlayerTech().techId));
    // Returns before mIndex and mTech change, so the page stays as it was. This also covers a page
    // not built yet, whose mIndex is still -1 when kInitTechCell arrives.
    if (index < 0 || index >= static_cast<int>(opened.size()) || !mBgNode) return;
    mIndex = index;
    mTech = opened[static_cast<size_t>(index)];
    // A page fills the window, whatever its height.
    setContentSize(engine::winSize());
    mBgNode->setContentSize(engine::winSize());
    // Pages are reused, so the earlier nodes go first; otherwise a second build would add new ones
    // with the same tags on top.
    mBgNode->removeAllChildren();
    const tables::baseTech& row = techs.getBaseTechById(mTech);
    if (mBg) showPicture(*mBg, BaseDataUtils::getTechBgNameByNo(static_cast<uint16_t>(row.iconNo)));

    const tech::Standing current = now();
    std::vector<std::pair<int, engine::Vec2>> points;
    for (const auto& [level, step] : tables::BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(mTech)) {
        const engine::Vec2 point{step.posX, step.posY};
        auto node = TouchSprite::createWithSpriteFrameName(kClosedFrame, this, &TechTableViewCell::onTechBtn);
        node->setAnchor({0.5, 0.5});
        node->setEventRect(kTouchArea);
        node->setPosition(point);
        // The level is the tag that onTechBtn reads back. Tags under mBgNode share one space: 0
        // for the breakthrough, level + 20 for segments, 100 for the tip. Levels from 1 to 19 keep
        // them apart.
        mBgNode->addChild(node, 0, level);
        switch (tech::nodeLook(mTech, level, current)) {
            case tech::Look::Learned:
                play(*node, "techactived");
                break;
            case tech::Look::Current:
                node->setScale(2);
                play(*node, "techcurrent");
                if (auto tip = PropertyNode::createSelf(nullptr, false)) {
                    tip->setPosition(point);
                    mBgNode->addChild(tip, kTipTag, kTipTag);
                    tip->initData(mTech, static_cast<uint32_t>(level));
                }
                break;
            case tech::Look::Closed:
                break;
        }
        points.emplace_back(level, point);
    }
    auto breakthrough = TouchSprite::create(kBreakthroughFrame, this, &TechTableViewCell::onLevelUpBtn);
    breakthrough->setAnchor({0.5, 0.5});
    breakthrough->setEventRect(kTouchArea);
    breakthrough->setPosition(kBreakthroughPoint);
    mBgNode->addChild(breakthrough, 0, kBreakthroughTag);
    // A passed tech keeps its breakthrough node in full colour. The current tech at its last level
    // makes it blink and gives it the tip. Otherwise, unfinished or still ahead, it is greyed.
    if (mTech >= current.tech) {
        if (current.level == row.maxLevel && mTech == current.tech) {
            beckon(*breakthrough);
            if (auto tip = PropertyNode::createSelf(nullptr, false)) {
                tip->setPosition(kBreakthroughPoint);
                mBgNode->addChild(tip, kTipTag, kTipTag);
                tip->initData(mTech, 0);
            }
        } else {
            breakthrough->setColor(kGreyed);
        }
    }
    // A segment runs from a level to the next, and from the last level to the breakthrough node.
    // On the current tech at level 3 the segments from 1, 2 and 3 are gold, so the gold reaches
    // node 4, the next to tap.
    for (size_t i = 0; i < points.size(); ++i) {
        const auto [level, from] = points[i];
        const engine::Vec2 to = i + 1 < points.size() ? points[i + 1].second : kBreakthroughPoint;
        const bool gold = mTech < current.tech || level <= current.level;
        mBgNode->addChild(segment(from, to, kLevelRadius, gold ? kGold : kGrey), -1, level + kSegmentTag);
    }
}

void TechTableViewCell::onEnter() {
    stage().observe(kInitTechCell, [this] { initTechCell(); });
}

void TechTableViewCell::initTechCell() {
    // Building from the index again picks up the player's new standing and the tech now at that
    // place.
    initTech(mIndex);
}

void TechTableViewCell::onTechBtn(engine::Node* sender) {
    const playerTech& stored = Player::sharedPlayer()->getPlayerTech();
    // The next level is the stored one's, counted wide: a pushed level may be the field's highest.
    if (!sender || mTech != stored.techId || sender->tag() != int64_t{stored.techLevel} + 1) return;
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd211 request;
    request.techId = mTech;
    // Carries the level held now, not the one tapped: a tap on node 4 at stored level 3 sends 3.
    request.techLevel = stored.techLevel;
    send(*this, request);
}

// A greyed or passed breakthrough node still receives taps; they end at this check, without a
// sound.
void TechTableViewCell::onLevelUpBtn(engine::Node*) {
    const playerTech& stored = Player::sharedPlayer()->getPlayerTech();
    if (mTech != stored.techId ||
        stored.techLevel != tables::BaseTech::sharedBaseTech().getBaseTechById(mTech).maxLevel)
        return;
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd212 request;
    request.techId = mTech;
    send(*this, request);
}

// ---- the list ----

engine::Ref<TechTableViewDelegate> TechTableViewDelegate::create() {
    auto delegate = engine::make<TechTableViewDelegate>();
    delegate->setContentSize(engine::winSize());
    delegate->initTableView();
    return delegate;
}

void TechTableViewDelegate::initTableView() {
    auto& techs = tables::BaseTech::sharedBaseTech();
    techs.getBaseTech();
    mPages = techs.getTechIdOpenRowById(static_cast<uint8_t>(Player::sharedPlayer()->getPlayerTech().techId));
    const engine::Size window = engine::winSize();
    // The count reads mPages at call time, so onBack212 can replace the ids and reload the same
    // list.
    mList = makeList(*this, {.count = [this] { return static_cast<int>(mPages.size()); },
                             .cellSize = window,
                             .fill =
                                 [](engine::TableViewCell& cell, int row) {
                                     auto* page = cell.childByTag<TechTableViewCell>(1);
                                     // The page lives in its cell under tag 1 and is made once; a
                                     // reused cell has it rebuilt for the new row. page() looks it
                                     // up by the same tag.
                                     if (!page) {
                                         auto made = TechTableViewCell::createSelf(nullptr, false);
                                         if (!made) return;
                                         cell.addChild(made, 0, 1);
                                         page = made;
                                     }
                                     page->initTech(row);
                                 },
                             .paged = true,
                             .name = kTechListName,
                             .across = true,
                             .barHeight = window.height * kBarHeightShare});
    if (mPages.empty()) return;
    // Page numbers count from 1, so the size is also the last page's number, and the list opens on
    // the last opened tech.
    const auto last = static_cast<uint16_t>(mPages.size());
    if (TableViewBar* bar = mList->bar()) bar->onChangedOver(last);
    mList->moveToPage(last, window, 0);
}

void TechTableViewDelegate::onEnter() {
    stage().observe(kTechListName, [this](int page) { onPageIndexChanged(page); });
    stage().observe(kTechNewCell, [this] { onBack212(); });
    // initTableView moved the list before this observer was in place, so the current tech is
    // announced here.
    engine::post(kClickTechEvent, static_cast<int>(Player::sharedPlayer()->getPlayerTech().techId));
}

void TechTableViewDelegate::onPageIndexChanged(int page) {
    if (page < 1 || page > static_cast<int>(mPages.size())) return;
    engine::post(kClickTechEvent, static_cast<int>(mPages[static_cast<size_t>(page - 1)]));
}

void TechTableViewDelegate::onBack212() {
    auto& techs = tables::BaseTech::sharedBaseTech();
    const playerTech& stored = Player::sharedPlayer()->getPlayerTech();
    mPages = techs.getTechIdOpenRowById(static_cast<uint8_t>(stored.techId));
    if (!mList) return;
    mList->reload();
    const engine::Size window = engine::winSize();
    const auto last = static_cast<uint16_t>(mPages.size());
    // With all techs complete no page was added, and a single page has none before it to slide
    // from, so the list goes straight to the last. Otherwise, with 5 pages, it jumps to 4 and then
    // slides to 5.
    if (stored.techLevel == tech::kAllComplete || last < 2) return mList->moveToPage(last, window, 0);
    mList->moveToPage(static_cast<uint16_t>(last - 1), window, 0);
    mList->moveToPage(last, window, 1);
}

TechTableViewCell* TechTableViewDelegate::page(int index) const {
    engine::TableViewCell* cell = mList ? mList->cellAtIndex(index) : nullptr;
    return cell ? cell->childByTag<TechTableViewCell>(1) : nullptr;
}
