/*
 * Shows the elite maps as pages of cards and leads from a tapped card to its boss, its entry
 * request or its prize cards. The scene owns one layer, the layer holds the paged list, and the
 * list fills its cells with pages, which in turn build and refill their cards. A card does not
 * open a map itself: it posts CLICK_ELITE_ENTER_EVENT, or stores its index in EliteLayer::which
 * and sends CCmd481, whose answer posts the same event. The layer then hides the list and shows a
 * boss or the prize popup, and mListMode records which of the two views is up. Pages are filled
 * with their holders hidden, so each fill has to be followed by a reveal.
 */
#include "views/elite/EliteLayer.h"

#include <algorithm>
#include <string>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Elite.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/PropNode.h"
#include "views/common/RubyNode.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Navigation.h"
#include "views/components/SceneManager.h"
#include "views/elite/DrawPrizeLayer.h"
#include "views/elite/Elite.h"
#include "views/elite/EliteBossLayer.h"

namespace {

constexpr engine::Color kEntriesLeft{0, 255, 0};
constexpr engine::Color kEntriesOver{255, 113, 69};
constexpr engine::Color kOpenName{0, 210, 210};
constexpr engine::Color kLockedName{166, 166, 166};
constexpr engine::Color kPrizeName{251, 233, 176};
constexpr uint32_t kLockedTip = 18;
constexpr uint16_t kCodeEliteMap = 1010;
/// The width of the paid entry's question in its box.
constexpr float kTipWidth = 120;
constexpr int kGuideZ = 1000;
/// Children of the layout that frame the list, hidden while a map is open.
constexpr int kFrameTags[] = {70, 80, 700, 800};
// Added to a map's needed level to give the upper end of the range on its card: level 30 reads
// "30-33".
constexpr int kLevelSpan = 3;
// Heights of the guide's tip as shares of the window, indexed by a map's one-based position modulo
// 3. The first entry therefore belongs to the third card of a page, the second to the first card
// and the last to the middle one.
constexpr float kGuideRows[] = {0.25f, 0.75f, 0.5f};
/// What a page leaves free above its cards (the title bar) and below them (the dots and the back button).
constexpr float kPageTop = 48;
// With kPageTop this takes 118 units off a page's height before the rest is split into rows.
constexpr float kPageBottom = 70;
/// The page dots stand this share of the window's height above its foot, even under a single page.
constexpr float kDotsHeightShare = 0.08f;

/// Children of a card's face.
namespace face {
// These tags are looked up under a face, not under the card, so kLock and EliteNode::kBackdropTag
// can both be 10. Tags 1 to 3 of a face are its stars and 4 to 6 its prize slots.
constexpr int kLevel = 7;
constexpr int kUnused = 8;
constexpr int kProgress = 9;
constexpr int kLock = 10;
constexpr int kOpen = 11;
constexpr int kBoss = 13;
constexpr int kName = 14;
}  // namespace face

Player& player() {
    return *Player::sharedPlayer();
}

// Null means the player has no record of the map, which the cards treat as locked. The pointer
// refers to an entry inside the container, so callers read it at once and do not keep it.
const playerMap* mapRecord(uint16_t mapId) {
    const auto& maps = player().getPlayerMapMap();
    const auto found = maps.find(mapId);
    return found == maps.end() ? nullptr : &found->second;
}

// May be null when the player has no such counter yet; callers hand that null on to the elite
// helpers.
const playerCdNum* entryCounter() {
    const auto& counters = player().getPlayerCdNumMap();
    const auto found = counters.find(elite::kEntryCounter);
    return found == counters.end() ? nullptr : &found->second;
}

// Null both when no scene runs and when the running one is not a BaseScene, so callers test the
// result.
BaseScene* runningBaseScene() {
    return dynamic_cast<BaseScene*>(engine::director().runningScene());
}

/// Takes the tutorial guide off the running scene.
void dropGuide() {
    // The scene keeps its own reference to the guide, so taking the node out of the tree is not
    // enough: with the reference left set, the list's onEnter would think a guide is there and
    // build none.
    BaseScene* scene = runningBaseScene();
    if (!scene || !scene->getGuilderNode()) return;
    scene->getGuilderNode()->removeFromParent();
    scene->setGuilderNode(nullptr);
}

// Accepts null, so a layout that lacks a child is skipped without a check at each call.
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

namespace elite {

// Card indexes, the selected index and page numbers are all positions in this vector. It is built
// anew on each call from the role's current level, so an index kept from an earlier call is
// checked against the size before use.
std::vector<uint16_t> eliteIds() {
    return tables::BaseMap::sharedBaseMap().getEliteIdRow(player().getPlayerRole().roleLevel, kEliteChapter);
}

}  // namespace elite

// ---- scene ----

engine::Ref<EliteScene> EliteScene::create() {
    return createScene<EliteScene>(kSceneId);
}

bool EliteScene::init() {
    BaseScene::init();
    mFirstGuilder = true;
    return true;
}

void EliteScene::onEnter() {
    BaseScene::onEnter();
    // The scene can be entered again, for example after a fight covered it; the existing layer is
    // kept then, with its open map and page.
    if (!mLayer) {
        mLayer = EliteLayer::createSelf(this, false);
        if (mLayer) addChild(mLayer);
    }
}

void EliteScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    if (engine::Node* guide = getGuilderNode()) {
        // While mFirstGuilder is set the guide is only hidden, and the page's onBackMove shows it
        // again. Otherwise it goes for good, node and reference together.
        if (mFirstGuilder) {
            guide->setVisible(false);
        } else {
            guide->removeFromParent();
            setGuilderNode(nullptr);
        }
    }
}

void EliteScene::onExit() {
    BaseScene::onExit();
    // Zero reads as "no map selected" in the list's onEnter, so the next visit does not jump to
    // this visit's map or build a guide for it.
    player().setEliteMapIdSelected(0);
    player().setNewMainMissionDone(false);
}

// ---- card ----

engine::Ref<EliteNode> EliteNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<EliteNode>("EliteNode.ccbi", parent, add);
}

void EliteNode::parts(LayoutParts& parts) {
    parts.handler("onEnterBtn", &EliteNode::onEnterBtn);
}

void EliteNode::onEnter() {
    // The card's own button hears a tap on its prize icons first.
    for (int f : {1, 2}) {
        // Both faces are prepared, because set() may show either of them later when the card is
        // reused for another index.
        engine::Node* shown = childByTag(f);
        for (int slot = kFirstPrizeSlot; shown && slot <= kLastPrizeSlot; ++slot) {
            auto* icon = shown->childByTag<RubyNode>(slot);
            if (icon && icon->getButton()) icon->getButton()->setTouchPriority(kPrizeButtonPriority);
        }
    }
    if (engine::Node* backdrop = childByTag(kBackdropTag)) fixContentScale(*backdrop, 1);
}

// Safe to call repeatedly on one card: each path sets the visibility of what it uses, so nothing
// of the previous map stays behind. An index outside the list hides the whole card, and the index
// is still stored, which is why onEnterBtn checks it again.
void EliteNode::set(int index) {
    mIndex = index;
    const std::vector<uint16_t> ids = elite::eliteIds();
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const uint16_t mapId = ids[index];
    const playerMap* record = mapRecord(mapId);
    mLocked = record == nullptr;
    // Stage 0 covers both a locked map and an open one not entered yet; mLocked tells them apart.
    mStage = record ? record->mapItemOrder : 0;
    const int stars = record ? record->mapStar : 0;

    // Even indexes use face 1 and odd ones face 2, so neighbouring cards differ: index 4 shows
    // face 1 and hides face 2.
    engine::Node* shown = childByTag(index % 2 == 0 ? 1 : 2);
    setShown(childByTag(index % 2 == 0 ? 2 : 1), false);
    if (!shown) return;
    shown->setVisible(true);

    const tables::baseMap& map = tables::BaseMap::sharedBaseMap().getBaseMapById(mapId);
    if (auto* level = shown->childByTag<engine::Label>(face::kLevel))
        level->setString(formatText("%d-%d", int{map.needLevel}, map.needLevel + kLevelSpan));
    if (auto* boss = shown->childByTag<engine::Sprite>(face::kBoss)) {
        // The picture is found in two steps, from the map to its boss and from the boss to its
        // figure number.
        const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(static_cast<uint32_t>(map.bossNpcId));
        props::showPicture(boss, BaseDataUtils::getNpcHalfByNo(npc.figureNo));
    }
    auto* name = shown->childByTag<engine::Label>(face::kName);
    if (name) name->setString(map.mapName);

    if (mLocked) {
        if (name) name->setColor(kLockedName);
        // Stars, prizes, progress and the open mark are hidden one by one because an earlier open
        // map may have left them visible on this card.
        for (int tag : {1, 2, 3, 4, 5, 6, face::kUnused, face::kProgress, face::kOpen})
            setShown(shown->childByTag(tag), false);
        setShown(shown->childByTag(face::kLock), true);
        return;
    }
    if (name) name->setColor(kOpenName);
    // Everything is switched on first and then narrowed: the next lines hide the stars not earned,
    // and showPrizes hides the slots it does not fill. With 2 stars, tags 1 and 2 stay and tag 3
    // goes.
    for (int tag : {1, 2, 3, 4, 5, 6, face::kOpen}) setShown(shown->childByTag(tag), true);
    setShown(shown->childByTag(face::kLock), false);
    for (int star = 1; star <= 3; ++star) setShown(shown->childByTag(star), star <= stars);
    showPrizes(*shown);
    for (int f : {1, 2}) {
        if (engine::Node* each = childByTag(f)) {
            // The progress mark needs stage 2 or more; at stage 0 or 1 it stays hidden.
            setShown(each->childByTag(face::kProgress), mStage >= 2);
            setShown(each->childByTag(face::kUnused), false);
        }
    }
}

// Walks the configuration entry whose key is the card's index, not the map's id. It holds one
// object per kind, and each of those maps a prop id to a value. Under kind "1" the value is the
// name to show and the count is "1"; under other kinds the prop's own name is shown and the value
// is the count.
void EliteNode::showPrizes(engine::Node& shown) {
    // The preview has as many slots as the card has; what the configuration lists beyond them is not shown, so that
    // it never lands on the card's other children.
    int slot = kFirstPrizeSlot;
    const Json::Value& preview = GameConfig::sharedGameConfig().getElitePrizeRow()[formatText("%d", mIndex)];
    if (preview.isObject()) {
        for (const std::string& kind : preview.getMemberNames()) {
            const Json::Value& entries = preview[kind];
            if (!entries.isObject()) continue;
            for (const std::string& key : entries.getMemberNames()) {
                // All slots are filled at this point, so nothing is left for the hiding loop at
                // the end.
                if (slot > kLastPrizeSlot) return;
                // The slot number moves on even when the layout has no icon there, so that entry
                // is dropped, not shifted to the next slot.
                auto* icon = shown.childByTag<RubyNode>(slot++);
                if (!icon) continue;
                const Json::Value& value = entries[key];
                const auto& prop = tables::BaseProp::sharedBaseProp().getBasePropById(
                    static_cast<uint32_t>(std::strtoul(key.c_str(), nullptr, 10)));
                icon->run("normal_add_bg");
                props::showPicture(icon->getRubySprite(), BaseDataUtils::getPropIconNameByNo(prop.iconNo));
                const bool named = kind == "1";
                if (auto* label = icon->getRubyNameLabelTTF()) {
                    label->setString(named ? (value.isString() ? value.asString() : "") : prop.name);
                    // The card is dark lacquer: the name under the icon is written light.
                    label->setColor(kPrizeName);
                }
                if (auto* count = icon->getRubyNumLabelTTF()) {
                    // The type is tested before the conversion, so a value that is not an unsigned
                    // number gives 0. The count is written but its label is hidden on the card.
                    count->setString(named ? "1" : formatText("%d", value.isUInt() ? value.asUInt() : 0u));
                    count->setVisible(false);
                }
            }
        }
    }
    // Hides the slots left over: two prizes fill slots 4 and 5, and slot 6 is hidden. Without an
    // object for this index no slot was used, and all three are hidden.
    for (; slot <= kLastPrizeSlot; ++slot) setShown(shown.childByTag(slot), false);
}

// Takes one of four ways: a locked map gives a tip, a map already begun opens directly, a fresh
// map with an entry left sends the request, and one without asks in a box.
void EliteNode::onEnterBtn(engine::Node*) {
    // Looks for the nearest list above the card and ignores the tap while that list reports a
    // move, so that a swipe starting on a card does not open it.
    for (engine::Node* up = parent(); up; up = up->parent()) {
        if (auto* table = dynamic_cast<TableViewExt*>(up)) {
            if (table->getMoveState()) return;
            break;
        }
    }
    AudioManager::sharedAudioManager().buttonEffect();
    // The list is read again because it may differ from the one the card was filled from.
    const std::vector<uint16_t> ids = elite::eliteIds();
    if (mIndex < 0 || mIndex >= static_cast<int>(ids.size())) return;
    const uint16_t mapId = ids[mIndex];
    engine::Node* scene = engine::director().runningScene();
    if (mLocked) {
        EliteLayer::which = mIndex;
        const tables::baseMission opener =
            tables::BaseMission::sharedBaseMission().getBaseMissionByMapIdOpenOther(mapId);
        if (!scene) return;
        if (auto box = MessageBoxLayer::createSelf(scene, true))
            box->initWithBaseTip(
                tables::BaseTip::sharedBaseTip().buildBaseTipById(kLockedTip, opener.name, int{opener.value13}));
        return;
    }
    // A stage other than 0 means the map was entered before, so it opens without a request and
    // without looking at the entries left.
    if (mStage != 0) {
        engine::post("CLICK_ELITE_ENTER_EVENT", mIndex);
        return;
    }
    // Stored before both paths below, because onBack481 opens a map only for an index it finds
    // here.
    EliteLayer::which = mIndex;
    if (elite::hasEntries(entryCounter())) {
        CCmd481 request;
        request.mapId = mapId;
        request.execute();
        return;
    }
    // No entry left today: the box asks before an entry is bought.
    if (!scene) return;
    if (auto box = MessageBoxLayer::createSelf(scene, true)) {
        box->setTypeAndString(MessageBoxLayer::kTwoButtons, "");
        box->setCodeAndId(kCodeEliteMap, mapId);
        box->addBodyTip(_("elite_tip"), kTipWidth);
    }
}

// ---- page ----

engine::Ref<EliteTableViewCell> EliteTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<EliteTableViewCell>("EliteTableViewCell.ccbi", parent, add);
}

void EliteTableViewCell::parts(LayoutParts& parts) {
    parts.handler("onBackMove", &EliteTableViewCell::onBackMove);
    parts.timeline("left");
    parts.timeline("right");
}

// Creates missing cards and refills existing ones, so it serves both a new cell and a refresh. It
// ends with the holders hidden; the caller has to run reveal() for the page to be seen.
void EliteTableViewCell::set(int page) {
    const engine::Size size = contentSize();
    const int maps = static_cast<int>(elite::eliteIds().size());
    for (int k = 1; k <= elite::kMapsPerPage; ++k) {
        engine::Node* holder = childByTag(k);
        if (!holder) continue;
        // Three rows spread between the title bar and the page dots, whatever the page's height.
        const float row = (size.height - kPageTop - kPageBottom) / static_cast<float>(elite::kMapsPerPage);
        // Rows are counted from the top while y grows upwards. At a height of 478 each row is (478
        // - 48 - 70) / 3 = 120 high, and the holders' centres lie at 370, 250 and 130.
        holder->setPosition(size.width * 0.5f, size.height - kPageTop - row * (static_cast<float>(k) - 0.5f));
        auto* card = holder->childByTag<EliteNode>(1);
        if (!card) {
            auto made = EliteNode::createSelf(holder, false);
            if (!made) continue;
            // The card sits in the middle of its holder, whatever its file placed it in.
            made->setPosition(holder->contentSize().width * 0.5f, holder->contentSize().height * 0.5f);
            holder->addChild(made, 0, 1);
            card = made;
        }
        // Pages and holders count from 1 and maps from 0: page 2, holder 1 gives index 3. With
        // four maps, the other two holders of page 2 get -1 and their cards hide.
        const int index = (page - 1) * elite::kMapsPerPage + k - 1;
        card->set(index < maps ? index : -1);
    }
    hideHolders();
}

void EliteTableViewCell::hideHolders() {
    for (int k = 1; k <= elite::kMapsPerPage; ++k) setShown(childByTag(k), false);
}

// Brings back the guide that the scene's onEnterFinished hid.
void EliteTableViewCell::onBackMove(engine::Node*) {
    if (BaseScene* scene = runningBaseScene(); scene && scene->getGuilderNode())
        scene->getGuilderNode()->setVisible(true);
}

// ---- list ----

EliteTableViewDelegate::EliteTableViewDelegate() {
    // The pages are counted before the list is built, since initTableView reads mPages when it has
    // to start on the last page.
    setContentSize(engine::winSize());
    initTableViewData();
    initTableView();
}

void EliteTableViewDelegate::initTableViewData() {
    mPages.clear();
    const int pages = elite::pageCount(static_cast<int>(elite::eliteIds().size()));
    for (int page = 1; page <= pages; ++page) mPages.push_back(static_cast<uint32_t>(page));
}

void EliteTableViewDelegate::initTableView() {
    mTable = makeList(*this, {.count = [this] { return static_cast<int>(mPages.size()); },
                              .cellSize = engine::winSize(),
                              .fill =
                                  [](engine::TableViewCell& cell, int row) {
                                      // List cells are reused, so the page is looked up by its tag
                                      // first and built only if the cell has none.
                                      auto* page = cell.childByTag<EliteTableViewCell>(1);
                                      if (!page) {
                                          auto made = EliteTableViewCell::createSelf(&cell, false);
                                          if (!made) return;
                                          // The size has to be set before set() below, which lays
                                          // the rows out from it.
                                          made->setContentSize(cell.contentSize());
                                          cell.addChild(made, 0, 1);
                                          page = made;
                                      }
                                      // Rows count from 0 and pages from 1.
                                      page->set(row + 1);
                                  },
                              .paged = true,
                              .name = kTableName,
                              .barHeight = engine::winSize().height * kDotsHeightShare,
                              .barForOnePage = true});
    mPageCurrent = 1;
    // Opened from the notice of a new elite map: the newest maps are on the last page.
    if (EnterHelper::getArgForNodeName(kHandOver) != EnterHelper::kNoValue) {
        // Pages start at 1, so an empty list still stands on page 1 instead of 0.
        mPageCurrent = std::max(static_cast<int>(mPages.size()), 1);
        mTable->moveToPage(static_cast<uint16_t>(mPageCurrent), engine::winSize(), 0);
        // The hand-over is used up here; left in place, it would send the next list built to its
        // last page too.
        EnterHelper::resetArgName(kHandOver);
    }
}

// Null is an ordinary result, for a page without a cell as for a page below 1, and the callers
// test for it.
EliteTableViewCell* EliteTableViewDelegate::pageCell(int page) const {
    if (!mTable || page < 1) return nullptr;
    engine::TableViewCell* cell = mTable->cellAtIndex(page - 1);
    return cell ? cell->childByTag<EliteTableViewCell>(1) : nullptr;
}

void EliteTableViewDelegate::reveal(int page) {
    if (EliteTableViewCell* cell = pageCell(page)) cell->run(page % 2 == 1 ? "right" : "left");
}

void EliteTableViewDelegate::onEnter() {
    const std::string name = kTableName;
    stage().observe(name + kClickSuffix, [this](int page) { onBackClick(page); });
    stage().observe(name + kAdjustAnimDelaySuffix, [this](float seconds) { onPageIndexChanged(seconds); });
    stage().observe(name + kTouchBeganSuffix, [this] { hide(); });

    // A map was picked before the scene opened: the list turns to its page, and a guide is put up
    // unless the scene already has one.
    if (const uint32_t selected = player().getEliteMapIdSelected(); selected != 0 && mTable) {
        const std::vector<uint16_t> ids = elite::eliteIds();
        const auto at = std::ranges::find(ids, selected);
        // One-based position of the map. It gives the page and, modulo 3, the height of the tip:
        // position 5 leaves 2, which puts the tip at half the window's height.
        const int c = static_cast<int>(at - ids.begin()) + 1;
        mPageCurrent = elite::pageOf(c);
        mTable->moveToPage(static_cast<uint16_t>(mPageCurrent), engine::winSize(), 0);
        BaseScene* scene = runningBaseScene();
        if (scene && !scene->getGuilderNode()) {
            if (auto guide = GuilderNode::createSelf(scene, false)) {
                scene->addChild(guide, kGuideZ, GuilderNode::kSceneTag);
                scene->setGuilderNode(guide);
                const Json::Value& step = GameConfig::sharedGameConfig().getFuncGuilderRow()["65"];
                TipsNode* tips = guide->getMTipsNode();
                if (!step.isNull() && tips && tips->getGuilderLabelTTF())
                    tips->getGuilderLabelTTF()->setString(step["1"]["content"].asString());
                const engine::Size window = engine::winSize();
                if (tips) tips->setPosition(window.width * 0.5f, window.height * kGuideRows[c % 3]);
            }
        }
    }
    // Needed on each entry, because filling a page leaves its holders hidden.
    reveal(mPageCurrent);
}

// Runs when a touch begins and hides the cards of the pages on either side, so that a page swiped
// into view comes in empty and its reveal can bring the cards in. The current page is left alone.
void EliteTableViewDelegate::hide() {
    if (!mTable) return;
    const int page = mTable->getPageIndex();
    const int last = static_cast<int>(mPages.size());
    if (page == 1) {
        if (EliteTableViewCell* next = pageCell(2)) next->hideHolders();
        return;
    }
    if (EliteTableViewCell* before = pageCell(page - 1)) before->hideHolders();
    if (page != last)
        if (EliteTableViewCell* next = pageCell(page + 1)) next->hideHolders();
}

void EliteTableViewDelegate::onPageIndexChanged(float seconds) {
    // Each snap has its own wait: a later one does not put off an earlier one's reveal.
    timers().once("show" + std::to_string(++mSnaps), seconds, [this] { show(); });
}

void EliteTableViewDelegate::show() {
    // A snap back to the same page changes nothing, since hide() left its cards visible. The test
    // also makes extra timers harmless: once one has revealed the page, the others find the index
    // unchanged.
    if (!mTable || mTable->getPageIndex() == mPageCurrent) return;
    mPageCurrent = mTable->getPageIndex();
    reveal(mPageCurrent);
}

void EliteTableViewDelegate::onBackClick(int page) {
    if (!mTable) return;
    mTable->moveToPage(static_cast<uint16_t>(page), engine::winSize(), 0);
    // A tap on the current page's own dot moves the list but does not play the reveal again.
    if (page != mPageCurrent) {
        mPageCurrent = mTable->getPageIndex();
        reveal(mPageCurrent);
    }
}

// ---- layer ----

EliteLayer::EliteLayer() {
    // The prize sets may arrive while a fight covers this scene: the popup is there when the player comes back.
    mPrizeObserver.add(this, &EliteLayer::onBack480);
}

EliteLayer::~EliteLayer() = default;

engine::Ref<EliteLayer> EliteLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<EliteLayer>("EliteLayer.ccbi", parent, add);
}

void EliteLayer::parts(LayoutParts& parts) {
    parts.member("mNum", mNum);
    parts.member("mNumProp", mNumProp);
    parts.handler("onReturnMenu", &EliteLayer::onReturnMenu);
}

EliteTableViewDelegate* EliteLayer::list() const {
    return childByTag<EliteTableViewDelegate>(kListTag);
}

// The list is built on the first entry only, so its page survives a fight. Hiding comes last,
// because showList() can hide only a list that is already a child.
void EliteLayer::onEnter() {
    stage().observe("CLICK_ELITE_ENTER_EVENT", [this](int index) { onBackEnter(index); });
    stage().observe(&EliteLayer::onBack481, this);
    stage().observe(SCmd260::kNotification, [this] {
        if (mNumProp) mNumProp->setString(formatText("%d", player().getPlayerPropNum(kEntryProp)));
    });
    if (!list()) addChild(engine::make<EliteTableViewDelegate>(), 0, kListTag);
    showNumbers();
    // A map stays open over the list while a fight covers the scene.
    if (!mListMode) showList(false);
}

void EliteLayer::refresh() {
    // The old list has to go first, as lookups by kListTag expect a single child under that tag.
    // The new one chooses its page afresh.
    removeChildByTag(kListTag);
    addChild(engine::make<EliteTableViewDelegate>(), 0, kListTag);
    showNumbers();
}

void EliteLayer::onEnterFinished() {
    // Opened from the notice of waiting prize cards: the first set waiting opens at once.
    if (EnterHelper::getArgForNodeName(kHandOver) == EnterHelper::kNoValue) return;
    // Cleared before the sets are looked at, so the request is used up even when no set is
    // waiting.
    EnterHelper::resetArgName(kHandOver);
    const auto& sets = player().getPlayerMapPrizeMap();
    if (sets.empty()) return;
    mSelectedPlayerMapId = sets.begin()->first;
    // Stays -1 when no listed map has this record; the prize cards still open, as they need only
    // the player's map id.
    mSelectedIndex = -1;
    const std::vector<uint16_t> ids = elite::eliteIds();
    for (size_t i = 0; i < ids.size(); ++i) {
        const playerMap* record = mapRecord(ids[i]);
        if (record && record->playerMapId == mSelectedPlayerMapId) mSelectedIndex = static_cast<int>(i);
    }
    // Leaving list mode makes the return button close the popup and bring the list back, instead
    // of leaving the scene.
    mListMode = false;
    showList(false);
    openDrawPrize();
}

// Also keeps mNumOver in step with the number shown, so it is called whenever the counts may have
// changed.
void EliteLayer::showNumbers() {
    const int limit = tables::BaseCdNum::sharedBaseCdNum().getBaseCdNumById(elite::kEntryCounter).maxNum;
    const int left = elite::entriesShown(limit, entryCounter());
    mNumOver = left == 0;
    if (mNum) {
        mNum->setString(formatText("%d", left));
        mNum->setColor(mNumOver ? kEntriesOver : kEntriesLeft);
    }
    if (mNumProp) mNumProp->setString(formatText("%d", player().getPlayerPropNum(kEntryProp)));
}

// Touches visibility only; the list keeps its page and cells while a map is open.
void EliteLayer::showList(bool shown) {
    setShown(childByTag(kListTag), shown);
    for (int tag : kFrameTags) setShown(childByTag(tag), shown);
    setShown(mNum, shown);
    setShown(mNumProp, shown);
}

void EliteLayer::onBack481(const SCmd481&) {
    // Only an entry that a card of this list asked for opens a map, and only once.
    if (which < 0) return;
    const int index = std::exchange(which, -1);
    // Goes through the same event as a card whose map was already begun, so both ways end in
    // onBackEnter.
    engine::post("CLICK_ELITE_ENTER_EVENT", index);
}

void EliteLayer::onBackEnter(int index) {
    const std::vector<uint16_t> ids = elite::eliteIds();
    if (index < 0 || index >= static_cast<int>(ids.size())) return;
    // Set before any request goes out, because onBack480 ignores prize sets while the list is
    // showing.
    mListMode = false;
    mSelectedIndex = index;
    showList(false);
    const uint16_t mapId = ids[index];
    int stage = 0;
    if (const playerMap* record = mapRecord(mapId)) {
        stage = record->mapItemOrder;
        mSelectedPlayerMapId = record->playerMapId;
    }
    const int monsters = static_cast<int>(tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(mapId).size());
    // The stage counts from 1 while monsters remain, so passing their number means all are beaten:
    // with 5 monsters, stages up to 5 open the boss and stage 6 leads to the prizes. If the set is
    // not held yet it is asked for, and onBack480 opens the cards when it comes.
    if (stage > monsters) {
        if (holdsPrizeSet()) {
            openDrawPrize();
        } else {
            CCmd480{}.execute();
        }
    } else if (!childByTag(index)) {
        // The map's index serves as the tag: it stops a second boss layer for the same map and
        // lets onReturnMenu find this one through mSelectedIndex.
        if (auto boss = EliteBossLayer::createSelf(this, false)) addChild(boss, 0, index);
    }
    dropGuide();
}

// An id of 0 stands for no map chosen yet.
bool EliteLayer::holdsPrizeSet() const {
    return mSelectedPlayerMapId != 0 && player().getPlayerMapPrizeMap().contains(mSelectedPlayerMapId);
}

void EliteLayer::onBack480(const SCmd480&) {
    // The cards open only for a map that is open here and whose set the player holds.
    if (mListMode || !holdsPrizeSet()) return;
    openDrawPrize();
}

void EliteLayer::openDrawPrize() {
    // Both onBackEnter and onBack480 can lead here for the same set, so an open popup is kept and
    // no second one is stacked on it.
    if (childByTag(kDrawPrizeTag)) return;
    auto popup = DrawPrizeLayer::createSelf(this, false);
    if (!popup) return;
    // The popup gets its map before it joins the tree, so the id is there when it is entered.
    popup->setPlayerMapId(mSelectedPlayerMapId);
    addChild(popup, 0, kDrawPrizeTag);
}

void EliteLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Works in two steps: from an open map it returns to the list, and only from the list does it
    // leave the scene, by popping it if it was pushed or else by running the home scene.
    if (mListMode) {
        SceneManager& scenes = SceneManager::sharedSceneManager();
        if (scenes.isRunningScenePushed()) {
            scenes.popTopScene();
        } else {
            scenes.runScene(kHomeSceneId, true);
        }
        return;
    }
    mListMode = true;
    if (auto* boss = childByTag<EliteBossLayer>(mSelectedIndex)) boss->removeFromParent();
    removeChildByTag(kDrawPrizeTag);
    showList(true);
    showNumbers();
    if (EliteTableViewDelegate* delegate = list()) {
        const int page = delegate->getPageCurrent();
        // Refills the page so that stars and stages won meanwhile show on the cards. The refill
        // hides the holders, so the reveal has to come after it.
        if (EliteTableViewCell* cell = delegate->pageCell(page)) cell->set(page);
        delegate->reveal(page);
    }
    dropGuide();
}
