/*
 * Runs the secret shop from the scene down to the catalogue of what it may offer. SecretScene
 * opens the shop at once when the Player already holds offers; otherwise it asks for them with
 * request 310 and waits. SecretLayer fills its slots from the Player's offers and notes their ids
 * in mOffers, which is how a tap on a slot is led back to an offer. Buying and refreshing only
 * send requests, and the shop observes the answers. The catalogue is a popup over the shop that
 * lists the rows of BaseSecretInfo.
 */
#include "views/secret/SecretLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/Timeline.h"
#include "net/ClientSocket.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/PropInfoNode.h"
#include "views/common/PropNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"

namespace {

constexpr char kSilverIcon[] = "icon/silver_icon.png";
constexpr char kGoldIcon[] = "icon/money_icon.png";
// Indexed by a row's nameColor less 1, so the table must keep five entries for the values 1 to 5.
constexpr engine::Color kQualityColours[] = {
    {255, 255, 255, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255}, {255, 127, 0, 255}};
// Tags of direct children of the shop. The node tagged kVipPlace marks where the VIP node stands
// while the refresh node is hidden.
constexpr int kVipNode = 10;
constexpr int kRefreshNode = 20;
constexpr int kVipPlace = 30;

/// Whether a colour is light enough that it needs a dark ground to read: by its weighted brightness.
bool isBright(const engine::Color& colour) {
    constexpr int kBrightFrom = 128;
    // The weights add up to 1000, which keeps the result within 0 to 255. Pure green gives 149 and
    // is bright; pure blue gives 29 and magenta 105, so neither is.
    return (299 * colour.r + 587 * colour.g + 114 * colour.b) / 1000 >= kBrightFrom;
}

// A missing parent or label is passed over, so a layout may leave out any of these texts.
void setText(engine::Node* parent, int tag, const std::string& text) {
    if (auto* label = parent ? parent->childByTag<engine::Label>(tag) : nullptr) label->setString(text);
}

}  // namespace

namespace secret {

ListPrice listPrice(const tables::baseProp& prop) {
    // A silver price wins when a prop has both. The gold price is raised to at least 0 before the
    // cast, since a negative number would turn into a huge unsigned one.
    if (prop.moneyPrice != 0) return {static_cast<uint32_t>(prop.moneyPrice), true};
    return {static_cast<uint32_t>(std::max(prop.goldPrice, 0)), false};
}

bool isBargain(uint32_t price, uint32_t unitListPrice, uint32_t count) {
    // Worked in doubles, since whole-number division would drop the fraction. A price of 1500 for
    // 5 pieces listed at 500 is 1500 / 2500 = 0.6 and still counts. A list price of 0 gives
    // infinity or not-a-number, and neither passes the comparison.
    return double(price) / (double(unitListPrice) * double(count)) <= 0.6;
}

bool asksFirst(const tables::baseProp& prop) {
    // Only props listed in gold are confirmed before buying. One with a silver price is bought at
    // the first tap, even if it has a gold price too.
    return !listPrice(prop).silver && prop.goldPrice != 0;
}

}  // namespace secret

// ---- the catalogue ----

engine::Ref<SecretTableViewCell> SecretTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SecretTableViewCell>("SecretTableViewCell.ccbi", parent, add);
}

void SecretTableViewCell::parts(LayoutParts& parts) {
    parts.member("mSprite", mSprite);
    parts.member("mName", mName);
    parts.member("mDesc", mDesc);
}

void SecretTableViewCell::set(const tables::baseSecretInfo& row) {
    props::showPicture(mSprite, BaseDataUtils::getPropIconNameByNo(row.iconNo));
    if (mName) {
        mName->setString(row.name);
        // A nameColor outside 1 to 5 leaves the label's present colour alone. The strip below is
        // judged by the colour the label ends up with, so this has to come first.
        if (row.nameColor >= 1 && row.nameColor <= 5) mName->setColor(kQualityColours[row.nameColor - 1]);
        if (engine::Node* strip = childByTag(kNameStripTag)) strip->setVisible(isBright(mName->color()));
    }
    if (mDesc) mDesc->setString(row.description);
    if (engine::Node* mark = childByTag(kMarkTag)) mark->setVisible(row.showMark == 1);
}

engine::Ref<SecretTableViewDelegate> SecretTableViewDelegate::create() {
    auto list = engine::make<SecretTableViewDelegate>();
    for (const auto& [id, row] : tables::BaseSecretInfo::sharedBaseSecretInfo().getBaseSecretInfo())
        list->mIds.push_back(static_cast<uint8_t>(id));
    list->setContentSize(kViewSize);
    // The callbacks hold a bare pointer to the list. The list owns the table and the table keeps
    // the callbacks, so a counted reference here would form a cycle and the list would never be
    // freed.
    list->mTable = makeList(
        *list, {.count = [raw = list.get()] { return static_cast<int>(raw->mIds.size()); },
                .cellSize = kRowSize,
                .fill =
                    [raw = list.get()](engine::TableViewCell& cell, int row) {
                        // A cell may be filled more than once, and without this the new entry
                        // would lie on top of the old one.
                        cell.removeAllChildren();
                        if (auto entry = SecretTableViewCell::createSelf(&cell, true)) {
                            const uint8_t id = raw->mIds[static_cast<size_t>(row)];
                            entry->set(tables::BaseSecretInfo::sharedBaseSecretInfo().getBaseSecretInfoById(id));
                        }
                    },
                .order = kTopDown});
    list->mTable->setTableViewName("TABLEVIEWEXT_SECRET_EVENT");
    list->mTable->setPageNum(static_cast<uint16_t>(list->mIds.size()));
    return list;
}

engine::Ref<DetailLayer> DetailLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<DetailLayer>("DetailLayer.ccbi", parent, add);
}

void DetailLayer::parts(LayoutParts& parts) {
    parts.handler("onCloseMenu", &DetailLayer::onCloseMenu);
    parts.handler("onBackIn", &DetailLayer::onBackIn);
    parts.timeline("in");
}

void DetailLayer::onEnter() {
    engine::Node* panel = childByTag(kPanelTag);
    engine::Node* host = panel ? panel->childByTag(kListTag) : nullptr;
    auto* menu = panel ? panel->childByTag<engine::Menu>(kCloseTag) : nullptr;
    // The list is added only while the host is empty, so entering again doesn't stack a second
    // one.
    if (host && host->children().empty()) host->addChild(SecretTableViewDelegate::create());
    stage().modal(kTouchPriority, {});
    if (auto* list = host && !host->children().empty()
                         ? dynamic_cast<SecretTableViewDelegate*>(host->children().front().get())
                         : nullptr) {
        if (CallbackList* table = list->getTableView()) table->setTouchPriority(kTouchPriority);
    }
    // The close button gets a priority of its own, one less than the value that the popup and its
    // list share.
    if (menu) menu->setTouchPriority(kTouchPriority - 1);
}

void DetailLayer::onCloseMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Closing only starts the "in" timeline; the popup stays in the tree until onBackIn removes
    // it.
    run("in");
}

void DetailLayer::onBackIn(engine::Node*) {
    removeFromParent();
}

// ---- the shop ----

engine::Ref<SecretLayer> SecretLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SecretLayer>("SecretLayer.ccbi", parent, add);
}

void SecretLayer::parts(LayoutParts& parts) {
    parts.member("mPlayerGold", mPlayerGold);
    parts.member("mPlayerCoin", mPlayerCoin);
    parts.member("mGoldUsed", mGoldUsed);
    parts.member("mCoinUsed", mCoinUsed);
    parts.handler("onBuyBtn", &SecretLayer::onBuyBtn);
    parts.handler("onDetailMenu", &SecretLayer::onDetailMenu);
    parts.handler("onReturnMenu", &SecretLayer::onReturnMenu);
    parts.handler("onGoldRefreshBtn", &SecretLayer::onGoldRefreshBtn);
    parts.handler("onSilverRefreshBtn", &SecretLayer::onSilverRefreshBtn);
    parts.handler("onInfoMenu", &SecretLayer::onInfoMenu);
}

void SecretLayer::onEnter() {
    // Every touch that begins on the shop puts the prop's description away, and goes on to what it touched.
    setSwallowsTouches(false);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // Undoes the touch registration made above once the shop leaves the stage.
    stage().onLeave([this] { setTouchEnabled(false); });
    stage().observe(&SecretLayer::onBack311, this);
    stage().observe(&SecretLayer::onBack312, this);
    stage().observe(&SecretLayer::onBack313, this);
    initSecret();
}

uint64_t SecretLayer::offerIn(int k) const {
    // Slots count from 1 and the list from 0. Any k outside the list gives 0, including the 0 that
    // slotOf returns for a sender outside the slots, and the callers then look 0 up as an id and
    // stop when no offer has it.
    return k >= 1 && k <= static_cast<int>(mOffers.size()) ? mOffers[static_cast<size_t>(k - 1)] : 0;
}

// Redraws the whole shop from the Player and can be called again at any time while it is open.
// Each run therefore sets both the shown and the hidden state of what it touches, instead of
// relying on how the layout began.
void SecretLayer::initSecret() {
    Player& player = *Player::sharedPlayer();
    if (mPlayerGold) mPlayerGold->setString(std::to_string(player.getPlayerResource().gold));
    if (mPlayerCoin) mPlayerCoin->setString(std::to_string(player.getPlayerResource().silver));
    const auto& offers = player.getPlayerSecretMap();
    const uint8_t vip = player.getPlayerRole().vipLevel;
    engine::Node* vipNode = childByTag(kVipNode);
    // Kept on the first run only, before the node is moved. On a later run it may already stand at
    // kVipPlace, and its own position would be lost.
    if (vipNode && !mVipHome) mVipHome = vipNode->position();
    engine::Node* refresh = childByTag(kRefreshNode);
    // Up to VIP 2 there is nothing to refresh with, so the VIP node takes the marked place and the
    // refresh node is hidden.
    if (vip <= 2) {
        if (const engine::Node* place = childByTag(kVipPlace); vipNode && place)
            vipNode->setPosition(place->position());
        if (refresh) refresh->setVisible(false);
    } else if (refresh) {
        // A level reached while the shop stays open brings both selections back to their own places.
        if (vipNode && mVipHome) vipNode->setPosition(*mVipHome);
        refresh->setVisible(true);
        // The flag is read from the first offer in the map and stands for the whole selection. It
        // switches between children 1 and 2 of the refresh node; with no offers child 1 shows.
        const bool last = !offers.empty() && offers.begin()->second.extraFlag == 1;
        if (engine::Node* first = refresh->childByTag(1)) first->setVisible(!last);
        if (engine::Node* second = refresh->childByTag(2)) second->setVisible(last);
    }
    // Emptied before the refill, or taps would still lead to the ids of the previous selection.
    mOffers.clear();
    int k = 0;
    for (const auto& [id, offer] : offers) {
        if (++k > kSlots) break;
        engine::Node* place = slot(k);
        if (!place) continue;
        mOffers.push_back(id);
        const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(offer.propId);
        props::showPicture(place->childByTag<engine::Sprite>(kIcon),
                           BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(prop.iconNo)));
        setText(place, kCount, std::to_string(offer.propNum));
        const secret::ListPrice list = secret::listPrice(prop);
        for (const int tag : {kCurrency, kCurrencyToo})
            props::showPicture(place->childByTag<engine::Sprite>(tag), list.silver ? kSilverIcon : kGoldIcon);
        // The unit price is widened to 64 bits before multiplying, so a total above 4294967295 is
        // not cut off.
        setText(place, kListPrice, std::to_string(uint64_t{list.unit} * offer.propNum));
        setText(place, kPrice, std::to_string(offer.price));
        if (engine::Node* mark = place->childByTag(kBargain))
            mark->setVisible(secret::isBargain(offer.price, list.unit, offer.propNum));
        engine::Node* menu = place->childByTag(kBuyMenu);
        // The buy button and the sold mark exclude each other: soldFlag 0 shows the button, any
        // other value the mark.
        if (engine::Node* button = menu ? menu->childByTag(1) : nullptr) button->setVisible(offer.soldFlag == 0);
        if (engine::Node* sold = place->childByTag(kSold)) sold->setVisible(offer.soldFlag != 0);
        setText(place, kName, prop.name);
        // An earlier run with fewer offers may have hidden this slot.
        place->setVisible(true);
    }
    // With four offers k ends at 4 and hiding starts at slot 5. When the loop breaks on too many
    // offers, k is already kSlots + 1 and nothing is hidden.
    for (int rest = k + 1; rest <= kSlots; ++rest) {
        if (engine::Node* place = slot(rest)) place->setVisible(false);
    }
}

int SecretLayer::slotOf(engine::Node* sender) const {
    for (engine::Node* up = sender; up; up = up->parent()) {
        // The tag alone is not enough: the buy button inside a slot's menu has tag 1 as well. Only
        // a direct child of the shop counts as a slot, so the climb goes on past the button and
        // its menu.
        if (up->parent() == this && up->tag() >= 1 && up->tag() <= kSlots) return up->tag();
    }
    return 0;
}

void SecretLayer::onBuyBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Kept in a member because the purchase may be sent later, from the confirmation, where the
    // sender is no longer at hand.
    mBuying = offerIn(slotOf(sender));
    const auto& offers = Player::sharedPlayer()->getPlayerSecretMap();
    const auto offer = offers.find(mBuying);
    // Ends the tap without a request when the id is no longer among the Player's offers.
    if (offer == offers.end()) return;
    const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(offer->second.propId);
    if (!secret::asksFirst(prop)) return buy(nullptr);
    // The question names the offer's own price, not the list price shown beside it.
    confirm(kAskGoldTip, {offer->second.price}, [this] { buy(nullptr); });
}

// Sends the id in mBuying and changes nothing here: neither the currency nor the sold mark moves
// with the tap.
void SecretLayer::buy(engine::Node*) {
    CCmd312 request;
    request.playerSecretId = mBuying;
    sendRequest(request);
}

void SecretLayer::onSilverRefreshBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Request 311 refreshes for silver and 313, below, for gold. The price is not checked before
    // sending.
    sendRequest(CCmd311{});
}

void SecretLayer::onGoldRefreshBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    sendRequest(CCmd313{});
}

void SecretLayer::onInfoMenu(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    const int k = slotOf(sender);
    const auto& offers = Player::sharedPlayer()->getPlayerSecretMap();
    const auto offer = offers.find(offerIn(k));
    if (offer == offers.end()) return;
    // At most one description is open, so the previous one goes before the next is added.
    removeChildByTag(kInfoTag);
    auto info = PropInfoNode::createSelf(this, false);
    if (!info) return;
    // Created without a parent above so that it can be added here under kInfoTag, the tag by which
    // onTouchBegan finds and removes it.
    addChild(info, 0, kInfoTag);
    info->initWithPropId(offer->second.propId);
    info->setPositionWithPosition(slot(k)->position());
}

bool SecretLayer::onTouchBegan(const engine::Touch&) {
    removeChildByTag(kInfoTag);
    return false;
}

void SecretLayer::onDetailMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // A second tap while the catalogue is open does nothing, so popups don't pile up. It is added
    // at order 1, above the prop description at 0.
    if (childByTag(kDetailTag)) return;
    if (auto detail = DetailLayer::createSelf(nullptr, false)) addChild(detail, 1, kDetailTag);
}

void SecretLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    SceneManager::sharedSceneManager().popTopScene();
}

// ---- the scene ----

engine::Ref<SecretScene> SecretScene::create() {
    return createScene<SecretScene>(kSceneId);
}

void SecretScene::onEnter() {
    BaseScene::onEnter();
    stage().observe(&SecretScene::onBack310, this);
    // A scene that waits for its offers must not stay blank, with no way back, when they don't come: a refusal
    // shows the shop as it stands, with its return button, and a connection that was lost and is made again asks
    // once more.
    stage().observe(SCmd1::kNotification, [this] {
        // A refusal matters only while the scene still waits for its offers; with the shop open it
        // is ignored here.
        if (mLayer || !refusedSinceRequest()) return;
        makeLayer();
        mShownBeforeOffers = true;
    });
    stage().observe(net::kSocketConnected, [this] {
        if (!mLayer) sendRequest(CCmd310{});
    });
    // Comes after the observers are in place, so that an answer to the request below finds them
    // listening.
    if (!Player::sharedPlayer()->getPlayerSecretMap().empty()) return makeLayer();
    sendRequest(CCmd310{});
}

void SecretScene::onBack310(const SCmd310&) {
    // Offers that come while the shop is open wait for its next refill; only a shop opened empty, on a refusal,
    // shows the ones it was waiting for.
    if (mLayer && mShownBeforeOffers) mLayer->initSecret();
    // Cleared after the first answer, so later ones leave an open shop as it is.
    mShownBeforeOffers = false;
    makeLayer();
}

void SecretScene::makeLayer() {
    // Makes repeated calls harmless: onBack310 calls this on every answer, whether or not the shop
    // is there. After a failed load mLayer stays null and the next call tries again.
    if (mLayer) return;
    auto layer = SecretLayer::createSelf(this, true);
    mLayer = layer.get();
}

void SecretScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    auto* guide = dynamic_cast<GuilderNode*>(getGuilderNode());
    TipsNode* tips = guide ? guide->getMTipsNode() : nullptr;
    if (!tips) return;
    const Json::Value& step = GameConfig::sharedGameConfig().getFuncGuilderRow()["139"]["2"];
    const engine::Size window = engine::winSize();
    // The configured x and y are shares of the window: 0.5 on a window 960 wide puts the tip at
    // 480. A missing entry reads as 0 and as an empty text.
    tips->setPosition(step["x"].asFloat() * window.width, step["y"].asFloat() * window.height);
    if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(step["content"].asString());
}
