/*
 * Runs a board of cards on which the player turns one over to draw a prize. initLayer lays out the
 * prizes, onBackMove covers those not yet drawn, and onTouchMenu asks the server for a draw. The
 * answer in onBack426 turns the picked card and then the others. mPrize holds the draws so far,
 * and mPicked carries the touched card from the request to the answer.
 */
#include "views/activity/ActivityBaguaLayer.h"

#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "net/protocol/requests/Activities.h"
#include "services/core/Clock.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/activity/ActivityRules.h"
#include "views/common/PropNode.h"
#include "views/common/RubyNode.h"

namespace {

// Length of half a flip: the back turns away in 0.5 seconds and the face turns in during the next
// 0.5.
constexpr float kTurn = 0.5f;
// Longer than the full second the picked card needs, so the other cards start turning only after
// it has finished.
constexpr float kRevealDelay = 2;
constexpr uint8_t kPulseLow = 50;
constexpr int kPulseTag = 1;

}  // namespace

engine::Ref<ActivityBaguaLayer> ActivityBaguaLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityBaguaLayer>("ActivityBaguaLayer.ccbi", parent, add);
}

void ActivityBaguaLayer::parts(LayoutParts& parts) {
    parts.member("mNumTip", mNumTip);
    parts.member("mMenu", mMenu);
    parts.member("mCircleMenu", mCircleMenu);
    parts.handler("onMenu", &ActivityBaguaLayer::onMenu);
    parts.handler("onTouchMenu", &ActivityBaguaLayer::onTouchMenu);
    parts.handler("onBackMo", &ActivityBaguaLayer::onBackMo);
    parts.handler("onBackMove", &ActivityBaguaLayer::onBackMove);
    parts.timeline("move");
}

void ActivityBaguaLayer::onEnter() {
    stage().observe(&ActivityBaguaLayer::onBack426, this);
    stage().observe(&ActivityBaguaLayer::onBack427, this);
}

// A card has three nodes sharing one number s from 1 to kSlots: the face is child s, the back is
// child s of mMenu, and the mark is child s + kFirstMarkTag - 1.
RubyNode* ActivityBaguaLayer::slot(int index) const {
    return childByTag<RubyNode>(index);
}

engine::Node* ActivityBaguaLayer::cardBack(int index) const {
    return mMenu ? mMenu->childByTag(index) : nullptr;
}

void ActivityBaguaLayer::setTip(const char* text) {
    if (mNumTip) mNumTip->setString(text);
}

// Place and prize are separate arguments because they match only in the first layout. After a
// draw, card 3 may have to show prize 5.
void ActivityBaguaLayer::initRubyNode(int index, int prizeId) {
    RubyNode* ruby = slot(index);
    if (!ruby || !activity::validBaguaPrize(prizeId)) return;
    const Json::Value& table = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(kActivityId).params;
    // Looking up a key in a JSON value that is not an object is an error, hence the check. The
    // null value stands in and leads to the early return below.
    const Json::Value& entry = table.isObject() ? table[std::to_string(prizeId)] : Json::Value::nullSingleton();
    // A prize that the table lacks, or whose object is empty, shows nothing.
    const std::optional<activity::Slot> prize =
        activity::firstSlot(entry.isArray() && !entry.empty() ? entry[0] : Json::Value::nullSingleton());
    if (!prize) return;
    // Caps the amount at the 32-bit maximum, so 5000000000 becomes 4294967295 instead of wrapping
    // to a small number.
    const auto amount = static_cast<uint32_t>(std::min<int64_t>(prize->amount, UINT32_MAX));
    // An empty letter means the prize is a prop looked up by id; otherwise the letter names a
    // resource, which has its own icon and name.
    if (prize->letter.empty()) {
        ruby->initData(prize->propId, amount);
        const tables::baseProp& row = tables::BaseProp::sharedBaseProp().getBasePropById(prize->propId);
        props::showPicture(ruby->getRubySprite(), BaseDataUtils::getPropIconNameByNo(uint16_t(row.iconNo)));
        if (auto* name = ruby->getRubyNameLabelTTF()) name->setString(row.name);
    } else {
        ruby->initData(prize->letter, amount);
        props::showPicture(ruby->getRubySprite(), BaseDataUtils::getResourceIconByLetter(prize->letter));
        if (auto* name = ruby->getRubyNameLabelTTF()) name->setString(_(prize->letter));
    }
    if (auto* count = ruby->getRubyNumLabelTTF()) count->setString(formatText("%d", amount));
}

void ActivityBaguaLayer::initLayer() {
    // All marks are hidden before the drawn ones are shown, so a repeated call leaves no stale
    // mark. Card s shows prize s here, which is why the loop after this can find a mark by prize
    // id.
    for (int s = 1; s <= kSlots; ++s) {
        if (engine::Node* mark = childByTag(s + kFirstMarkTag - 1)) mark->setVisible(false);
        initRubyNode(s, s);
    }
    for (const yaoJiangPrize& drawn : mPrize)
        if (activity::validBaguaPrize(drawn.prizeId))
            if (engine::Node* mark = childByTag(drawn.prizeId + kFirstMarkTag - 1)) mark->setVisible(true);
    const uint32_t today = activity::localDay(static_cast<int64_t>(gameclock::wallSeconds()));
    switch (activity::baguaState(mPrize, today)) {
        case activity::BaguaState::DoneForGood:
            if (mCircleMenu) mCircleMenu->setEnabled(false);
            return setTip(kDoneForGood);
        case activity::BaguaState::DoneToday:
            return setTip(kDoneToday);
        case activity::BaguaState::Ready:
            if (mCircleMenu) mCircleMenu->setEnabled(true);
            return setTip(kReady);
    }
}

void ActivityBaguaLayer::onMenu(engine::Node*) {
    stopAllActions();
    run("move");
    // Disabled so that a second press cannot start the movement again.
    if (auto* emblem = mCircleMenu ? mCircleMenu->childByTag<engine::MenuItem>(kEmblemTag) : nullptr)
        emblem->setEnabled(false);
}

void ActivityBaguaLayer::onBackMo(engine::Node*) {
    // This also ends the endless shake that onBackMove starts on the emblem.
    if (engine::Node* emblem = mCircleMenu ? mCircleMenu->childByTag(kEmblemTag) : nullptr) emblem->stopAllActions();
}

// Switches only the picture, name and count; the node itself keeps its visibility, which the flip
// actions control.
void ActivityBaguaLayer::showFace(int index, bool face) {
    RubyNode* ruby = slot(index);
    if (!ruby) return;
    for (engine::Node* part :
         {static_cast<engine::Node*>(ruby->getRubySprite()), static_cast<engine::Node*>(ruby->getRubyNameLabelTTF()),
          static_cast<engine::Node*>(ruby->getRubyNumLabelTTF())})
        if (part) part->setVisible(face);
}

void ActivityBaguaLayer::onBackMove(engine::Node*) {
    // Works in two passes: every card is covered first, then those in mPrize are opened again.
    for (int s = 1; s <= kSlots; ++s) {
        showFace(s, false);
        engine::Node* back = cardBack(s);
        if (!back) continue;
        back->setVisible(true);
        // One pulse lasts two seconds, fading to opacity 50 and back to 255, and repeats until
        // onBack426 stops it.
        back->runAction(engine::forever(engine::sequence({engine::fadeTo(1, kPulseLow), engine::fadeTo(1, 255)})),
                        kPulseTag);
    }
    for (const yaoJiangPrize& drawn : mPrize) {
        if (!activity::validBaguaPrize(drawn.prizeId)) continue;
        showFace(drawn.prizeId, true);
        if (engine::Node* back = cardBack(drawn.prizeId)) back->setVisible(false);
    }
    engine::Node* emblem = mCircleMenu ? mCircleMenu->childByTag(kEmblemTag) : nullptr;
    if (!emblem) return;
    // The four steps add up to zero in both directions, so after two seconds this drift has not
    // displaced the emblem. The shake below runs at the same time and also returns to its start,
    // every 0.2 seconds.
    emblem->runAction(engine::sequence({engine::moveBy(0.5f, {6, 5}), engine::moveBy(0.5f, {-6, -5}),
                                        engine::moveBy(0.5f, {-6, 5}), engine::moveBy(0.5f, {6, -5})}));
    emblem->runAction(engine::forever(engine::sequence({engine::moveBy(0.1f, {-5, 0}), engine::moveBy(0.1f, {5, 0})})));
}

void ActivityBaguaLayer::onTouchMenu(engine::Node* sender) {
    if (!sender) return;
    // Kept because onBack426 takes only a prize from the answer, not the card it belongs to.
    mPicked = sender->tag();
    // A hidden back means the card is already open, so no draw is requested for it.
    if (engine::Node* back = cardBack(mPicked); back && back->isVisible()) CCmd426{}.execute();
}

void ActivityBaguaLayer::show(engine::Node* node) {
    if (!node) return;
    node->setVisible(true);
    // The delayed action knows only the node, while showFace needs a number, so the slot is found
    // by comparison.
    for (int s = 1; s <= kSlots; ++s)
        if (slot(s) == node) showFace(s, true);
}

void ActivityBaguaLayer::onBack426(const SCmd426& message) {
    // Done before the check below, so the pulsing ends and the backs are opaque again even when
    // the answer turns nothing over.
    for (int s = 1; s <= kSlots; ++s) {
        if (engine::Node* back = cardBack(s)) {
            back->stopAllActions();
            back->setOpacity(255);
        }
    }
    // A prize the board does not know, or no card picked, turns nothing over.
    if (!activity::validBaguaPrize(message.prizeId) || mPicked < 1 || mPicked > kSlots) return;
    // Added before baguaReveal is called, so the new draw counts among those already made.
    mPrize.push_back({static_cast<uint8_t>(message.prizeId), 0});
    initRubyNode(mPicked, message.prizeId);
    showFace(mPicked, true);
    if (engine::Node* back = cardBack(mPicked))
        back->runAction(engine::sequence({engine::cardFlip(kTurn, 0, 90), engine::hide()}));
    // The face stays hidden for exactly the time the back takes to turn away, then appears and
    // completes the flip.
    if (RubyNode* picked = slot(mPicked))
        picked->runAction(
            engine::sequence({engine::hide(), engine::delay(kTurn), engine::show(), engine::cardFlip(kTurn, 270, 90)}));
    // The mark follows the picked card, not the prize id, and must be visible before the marks are
    // read below.
    if (engine::Node* mark = childByTag(mPicked + kFirstMarkTag - 1)) mark->setVisible(true);

    std::array<bool, kSlots> marked{};
    for (int s = 1; s <= kSlots; ++s) {
        engine::Node* mark = childByTag(s + kFirstMarkTag - 1);
        marked[size_t(s - 1)] = mark && mark->isVisible();
    }
    // Gives one prize per card, with card s at index s - 1; 0 means that the card is left as it
    // is.
    const auto reveal = activity::baguaReveal(mPrize, marked);
    for (int s = 1; s <= kSlots; ++s) {
        const int prize = reveal[size_t(s - 1)];
        if (prize == 0) continue;
        initRubyNode(s, prize);
        if (engine::Node* back = cardBack(s))
            back->runAction(
                engine::sequence({engine::delay(kRevealDelay), engine::cardFlip(kTurn, 0, 90), engine::hide()}));
        if (RubyNode* ruby = slot(s)) {
            // The prize is filled in at once but must not show until the flip two seconds later.
            // Since its parts are hidden one by one, showing the node alone would not be enough,
            // so the sequence calls show() to bring them back.
            showFace(s, false);
            ruby->runAction(
                engine::sequence({engine::delay(kRevealDelay), engine::hide(), engine::delay(kTurn),
                                  engine::call([this, ruby] { show(ruby); }), engine::cardFlip(kTurn, 270, 90)}));
        }
    }
}

// Only the tip changes here: the state comes from the rows in the message, and mPrize and the
// cards are not touched.
void ActivityBaguaLayer::onBack427(const SCmd427& message) {
    const uint32_t today = activity::localDay(static_cast<int64_t>(gameclock::wallSeconds()));
    switch (activity::baguaState(message.yaoJiangPrizeRow, today)) {
        case activity::BaguaState::DoneForGood:
            return setTip(kDoneForGood);
        case activity::BaguaState::DoneToday:
            return setTip(kDoneToday);
        case activity::BaguaState::Ready:
            return setTip(kReady);
    }
}
