/*
 * Shows the six prizes of one elite map, turns them face down and opens them one at a time as
 * draws are granted. initLayer rebuilds the whole picture from the player's prize set and picks
 * between the opening view, with the prizes in sight and the enter button, and the resumed view,
 * with the untaken cards face down. A tap only records a position and asks for the card; the card
 * turns when SCmd482 arrives and onBack482 finds that position. Buttons, faces and backs are found
 * by tag.
 */
#include "views/elite/DrawPrizeLayer.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/controls/Control.h"
#include "net/protocol/messages/Elite.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/PropNode.h"
#include "views/common/RubyNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/elite/Elite.h"
#include "views/elite/EliteLayer.h"

namespace {

// Half a turn: the outgoing side takes this long to stand edge on, the incoming side as long to
// open.
constexpr float kFlip = 0.5f;
// Two halves of a flip, 0.5 + 0.5 = 1 second. Steps that follow a flip wait this long, so it has
// to grow along with kFlip.
constexpr float kSettle = 1.0f;
// One leg of the jolt. Out and back take 0.25 + 0.25 = 0.5 seconds, which equals kFlip, the wait
// onBackIn uses.
constexpr float kJolt = 0.25f;
constexpr float kJoltReach = 10;
constexpr float kJitter = 5;
constexpr float kJitterEvery = 0.1f;
constexpr uint16_t kCodeDrawCard = 1016;
constexpr const char* kVipTexts[] = {"vipzero", "vipone", "viptwo", "vipthree"};

Player& player() {
    return *Player::sharedPlayer();
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

/// The tag of a face-down card's jitter while it waits to be chosen.
constexpr int kJitterTag = 1;

/// Turns `away` edge on and hides it, then turns `toward` in. A hidden card keeps its width, so that turning it in
/// again later shows it whole.
void flip(engine::Node* away, engine::Node* toward) {
    if (away) {
        // Otherwise the jitter would go on moving the card while it turns and after it is hidden.
        away->stopActionByTag(kJitterTag);
        // Read before the turn starts, because the turn changes the width and the last step has to
        // put this value back.
        const float width = away->scaleX();
        away->runAction(engine::sequence(
            {engine::cardFlip(kFlip, 0, 90), engine::hide(), engine::call([away, width] { away->setScaleX(width); })}));
    }
    // Waits out the first half, so this side appears just as the other reaches its edge.
    if (toward)
        toward->runAction(engine::sequence({engine::delay(kFlip), engine::show(), engine::cardFlip(kFlip, 270, 90)}));
}

}  // namespace

engine::Ref<DrawPrizeLayer> DrawPrizeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<DrawPrizeLayer>("DrawPrizeLayer.ccbi", parent, add);
}

// Ties the names used in the layout to members and handlers, so a changed string here has to
// change there too. The timelines "in" and "out" are the ones that in() and onBackStack() run.
void DrawPrizeLayer::parts(LayoutParts& parts) {
    parts.member("mPlayerGold", mPlayerGold);
    parts.member("mEnterBtn", mEnterBtn);
    parts.member("mGetBtn", mGetBtn);
    parts.member("mTipsNode", mTipsNode);
    parts.member("mGoldNeed", mGoldNeed);
    parts.member("mGoOnDrawPrize", mGoOnDrawPrize);
    parts.member("mGoldLabel", mGoldLabel);
    parts.handler("onEnterBtn", &DrawPrizeLayer::onEnterBtn);
    parts.handler("onGetBtn", &DrawPrizeLayer::onGetBtn);
    parts.handler("onReturnMenu", &DrawPrizeLayer::onReturnMenu);
    parts.handler("onChooseBtn", &DrawPrizeLayer::onChooseBtn);
    parts.handler("onBackIn", &DrawPrizeLayer::onBackIn);
    parts.handler("onBackOut", &DrawPrizeLayer::onBackOut);
    parts.timeline("in");
    parts.timeline("out");
}

void DrawPrizeLayer::onEnter() {
    stage().observe(&DrawPrizeLayer::onBack482, this);
    stage().observe(&DrawPrizeLayer::onBack483, this);
    initLayer();
}

// Null when the player has no set for this map. The set is looked up again on each call, so no
// pointer is kept from one message to the next.
const playerMapPrize* DrawPrizeLayer::prizeSet() const {
    const auto& sets = player().getPlayerMapPrizeMap();
    const auto found = sets.find(mPlayerMapId);
    return found == sets.end() ? nullptr : &found->second;
}

// Makes the node visible first because onEnterBtn hides it. Step "3" goes with the opening view,
// "4" with a draw under way.
void DrawPrizeLayer::showTips(const char* step) {
    if (!mTipsNode) return;
    mTipsNode->setVisible(true);
    if (engine::Label* label = mTipsNode->getGuilderLabelTTF())
        label->setString(GameConfig::sharedGameConfig().getFuncGuilderRow()["65"][step]["content"].asString());
    mTipsNode->run("bottom_left");
}

void DrawPrizeLayer::initLayer() {
    const uint8_t vip = player().getPlayerRole().vipLevel;
    // A level above the table's top gets 0 draws, and onChooseBtn then answers a tap with the
    // toast.
    mMaxDraws = vip <= tables::BaseVipFun::kTopVipLevel
                    ? tables::BaseVipFun::sharedBaseVipFun().getValueByVipLevel(kDrawsPrivilege, vip)
                    : 0;
    if (mPlayerGold) mPlayerGold->setString(formatText("%d", player().getPlayerResource().gold));
    const playerMapPrize* set = prizeSet();
    // Counted afresh each time: entering the stage again must not count the same cards twice.
    mDraws = set ? elite::cardsTaken(*set) : 0;
    // One taken card means the shuffle is over: coming back skips it and offers the get button at
    // once.
    const bool started = mDraws >= 1;
    setShown(mGetBtn, started);
    setShown(mEnterBtn, !started);
    if (!started) {
        showTips("3");
        for (int tag : {kCostHint, kTapHint, kVipText}) setShown(childByTag(tag), false);
        setShown(mGoOnDrawPrize, false);
        setShown(mGoldNeed, false);
        setShown(mGoldLabel, false);
    } else {
        showTips("4");
        showCostLine();
        setShown(childByTag(kTapHint), false);
    }
    // Without a set mDraws is 0, so the opening view is already in place and only the cards stay
    // unfilled.
    if (!set) return;
    const int cards = std::min<int>(static_cast<int>(set->prizeInfoRow.size()), elite::kCards);
    for (int position = 1; position <= cards; ++position) {
        engine::Node* faceNode = childByTag(kFirstFace + position - 1);
        if (auto* icon = faceNode ? faceNode->childByTag<RubyNode>(1) : nullptr) icon->run("normal_add_bg");
        // A position beyond the end of openedRow doesn't count as untaken, so its card stays face
        // up with its button off.
        const bool untaken = position <= static_cast<int>(set->openedRow.size()) && set->openedRow[position - 1] == 0;
        // With openedRow 1,0,0,0,0,0 card 1 lies face up, and cards 2 to 6 lie face down with
        // their buttons on. With six zeros nothing has started: all six lie face up and no button
        // works until onBackOut.
        const bool faceDown = started && untaken;
        setShown(faceNode, !faceDown);
        // A face-down card is left unfilled here; onBack482 fills it just before it turns.
        if (!faceDown) fillFace(position, set->prizeInfoRow[position - 1]);
        setShown(childByTag(kFirstBack + position - 1), faceDown);
        setButtonEnabled(position, faceDown);
    }
}

void DrawPrizeLayer::setButtonEnabled(int position, bool enabled) {
    if (auto* button = childByTag<engine::Control>(position)) button->setEnabled(enabled);
}

// Puts picture, count and name on one face. An empty letter from cardFace means a prop, whose icon
// and name come from the prop table; otherwise the letter picks both the icon and the name. The
// icon's own name label is hidden because the label with tag 2 carries the name.
void DrawPrizeLayer::fillFace(int position, const prizeInfo& prize) {
    engine::Node* faceNode = childByTag(kFirstFace + position - 1);
    if (!faceNode) return;
    const elite::CardFace shown = elite::cardFace(prize);
    auto* icon = faceNode->childByTag<RubyNode>(1);
    std::string name;
    if (shown.letter.empty()) {
        const auto& prop = tables::BaseProp::sharedBaseProp().getBasePropById(shown.propId);
        if (icon) props::showPicture(icon->getRubySprite(), BaseDataUtils::getPropIconNameByNo(prop.iconNo));
        name = prop.name;
    } else {
        if (icon) props::showPicture(icon->getRubySprite(), BaseDataUtils::getResourceIconByLetter(shown.letter));
        name = _(shown.letter);
    }
    if (icon) {
        if (engine::Label* count = icon->getRubyNumLabelTTF()) count->setString(shown.count);
        setShown(icon->getRubyNameLabelTTF(), false);
    }
    if (auto* label = faceNode->childByTag<engine::Label>(2)) label->setString(name);
}

// Reads mDraws and mMaxDraws, so both must be up to date before the call. The price is that of the
// next card: after 2 draws it is the price for draw 3.
void DrawPrizeLayer::showCostLine() {
    const auto line = elite::costLine(mDraws, mMaxDraws);
    const bool cost = line == elite::CostLine::NextCost;
    setShown(childByTag(kCostHint), line != elite::CostLine::Hidden);
    setShown(childByTag(kVipText), line == elite::CostLine::VipLimit);
    setShown(mGoOnDrawPrize, cost);
    setShown(mGoldNeed, cost);
    setShown(mGoldLabel, cost);
    if (cost && mGoldNeed)
        mGoldNeed->setString(formatText("%d", FormulaUtils::getfanPaiGold(static_cast<uint32_t>(mDraws + 1))));
    const uint8_t vip = player().getPlayerRole().vipLevel;
    // The texts cover VIP levels 0 to 3; a higher level leaves the label's string as it was.
    if (line == elite::CostLine::VipLimit && vip < std::size(kVipTexts))
        if (auto* label = childByTag<engine::Label>(kVipText)) label->setString(_(kVipTexts[vip]));
}

// Turns all the cards face down and, once they lie still, starts the "in" timeline. The card
// buttons stay off until onBackOut.
void DrawPrizeLayer::onEnterBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    for (int position = 1; position <= elite::kCards; ++position)
        flip(childByTag(kFirstFace + position - 1), childByTag(kFirstBack + position - 1));
    runAction(engine::sequence({engine::delay(kSettle), engine::call([this] { in(); })}));
    setShown(mEnterBtn, false);
    setShown(mTipsNode, false);
}

void DrawPrizeLayer::in() {
    run("in");
}

void DrawPrizeLayer::onBackStack() {
    run("out");
}

void DrawPrizeLayer::onBackIn(engine::Node*) {
    for (int position = 1; position <= elite::kCards; ++position) {
        engine::Node* back = childByTag(kFirstBack + position - 1);
        if (!back) continue;
        // Even positions jump right and odd ones left: card 2 moves by (10, 5), then by (-10, -5),
        // and is back in place before the jitter starts.
        const float dx = position % 2 == 0 ? kJoltReach : -kJoltReach;
        // A jolt out and back, then a jitter that lasts until the card is turned.
        back->runAction(
            engine::sequence({engine::moveBy(kJolt, {dx, kJoltReach * 0.5f}),
                              engine::moveBy(kJolt, {-dx, -kJoltReach * 0.5f}),
                              engine::forever(engine::sequence({engine::moveBy(kJitterEvery * 0.5f, {kJitter, 0}),
                                                                engine::moveBy(kJitterEvery * 0.5f, {-kJitter, 0})}))}),
            kJitterTag);
    }
    // The wait matches the length of the jolt, so "out" starts with the cards back in their
    // places.
    runAction(engine::sequence({engine::delay(kFlip), engine::call([this] { onBackStack(); })}));
}

// Opens the cards for choosing: the buttons that initLayer switched off come on, except those of
// cards already taken.
void DrawPrizeLayer::onBackOut(engine::Node*) {
    const playerMapPrize* set = prizeSet();
    for (int position = 1; position <= elite::kCards; ++position) {
        const bool taken =
            set && position <= static_cast<int>(set->openedRow.size()) && set->openedRow[position - 1] == 1;
        setButtonEnabled(position, !taken);
    }
    setShown(childByTag(kCostHint), true);
    setShown(childByTag(kTapHint), true);
}

void DrawPrizeLayer::onChooseBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The button's tag is the card's position, so a sender outside 1 to 6 can't be a card.
    if (!sender || sender->tag() < 1 || sender->tag() > elite::kCards) return;
    // Kept before the question below is asked, so that a grant which follows the box still finds
    // its card.
    mChosen = static_cast<uint8_t>(sender->tag());
    // The limit is checked before the question, so a player with a single draw allowed gets the
    // toast and is not asked about gold.
    if (mDraws >= mMaxDraws) {
        if (auto box = MessageBoxLayer::createSelf(this, true))
            box->setTypeAndString(MessageBoxLayer::kToast, _("viplevellow"));
        return;
    }
    if (mDraws == 1) {
        // The second card is the first that costs gold: ask once.
        if (auto box = MessageBoxLayer::createSelf(this, true)) {
            box->setTypeAndString(MessageBoxLayer::kTwoButtons, _("drawprizetip"));
            box->setCodeAndId(kCodeDrawCard, 0);
            box->setPlayerMapId(mPlayerMapId);
            box->setPositionId(mChosen);
        }
        return;
    }
    CCmd482 request;
    request.playerMapId = mPlayerMapId;
    request.positionId = mChosen;
    request.execute();
}

void DrawPrizeLayer::onBack482(const SCmd482&) {
    // A grant turns the card that was asked for, once: a grant with no card asked for turns nothing.
    if (mChosen < 1 || mChosen > elite::kCards) return;
    const playerMapPrize* set = prizeSet();
    // Has to come before showCostLine, which prices the draw after this one.
    ++mDraws;
    showCostLine();
    setShown(childByTag(kTapHint), false);
    // The face must be filled before the flip brings it into sight.
    if (set && mChosen >= 1 && mChosen <= set->prizeInfoRow.size() && mChosen <= elite::kCards)
        fillFace(mChosen, set->prizeInfoRow[mChosen - 1]);
    flip(childByTag(kFirstBack + mChosen - 1), childByTag(kFirstFace + mChosen - 1));
    setButtonEnabled(mChosen, false);
    // Cleared once the card is turning, so a repeated grant stops at the check above and can't
    // count a second draw.
    mChosen = 0;
    // The get button waits until the prize is fully in view.
    runAction(engine::sequence({engine::delay(kSettle), engine::call([this] { showGetBtn(); })}));
    if (mPlayerGold) mPlayerGold->setString(formatText("%d", player().getPlayerResource().gold));
}

void DrawPrizeLayer::showGetBtn() {
    setShown(mGetBtn, true);
    showTips("4");
}

// Only sends the request; the cards stay on screen until SCmd483 comes and onBack483 leaves.
void DrawPrizeLayer::onGetBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd483 request;
    request.playerMapId = mPlayerMapId;
    request.execute();
}

void DrawPrizeLayer::onBack483(const SCmd483&) {
    backToList();
}

void DrawPrizeLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    backToList();
}

// Leaving is the parent's work. Under a parent that is not an EliteLayer this does nothing.
void DrawPrizeLayer::backToList() {
    if (auto* owner = dynamic_cast<EliteLayer*>(parent())) owner->onReturnMenu(nullptr);
}
