/*
 * Shows the three calls with their prices and sends the one chosen. The panels, the table rows and
 * the requests share the ids 1 to 3. A tap stores the id in mSloganId, asks for confirmation on
 * calls 2 and 3, and leads to request 541; the reply redraws the figures and, unless the call was
 * refused, shows the gain of the stored call. The strip is set up apart, with a building id read
 * from a constant.
 */
#include "views/alliance/AllianceCryOutLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "views/alliance/AllianceRules.h"
#include "views/components/MessageBoxLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

const tables::baseAllianceSlogan& slogan(int id) {
    return tables::BaseAllianceSlogan::sharedBaseAllianceSlogan().getBaseAllianceSloganById(static_cast<uint32_t>(id));
}

}  // namespace

engine::Ref<AllianceCryOutLayer> AllianceCryOutLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceCryOutLayer>("AllianceCryOutLayer.ccbi", parent, add);
}

void AllianceCryOutLayer::parts(LayoutParts& parts) {
    parts.member("mAllianceBuilderTopNode", mAllianceBuilderTopNode);
    parts.member("mNum", mNum);
    parts.member("mPlayerCoin", mPlayerCoin);
    parts.member("mPlayerGold", mPlayerGold);
    parts.member("mAllianceMoney", mAllianceMoney);
    parts.handler("onReturnMenu", &AllianceCryOutLayer::onReturnMenu);
    parts.handler("onSloganMenu", &AllianceCryOutLayer::onSloganMenu);
}

void AllianceCryOutLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mAllianceBuilderTopNode)
        mAllianceBuilderTopNode->initData(static_cast<uint16_t>(alliance::constant(alliance::kSloganHallKey)));
}

void AllianceCryOutLayer::onEnter() {
    Screen::onEnter();
    stage().observe(&AllianceCryOutLayer::onBack541, this);
    // The figures are drawn on each entry, so money spent elsewhere shows on return.
    initLayer();
    stage().modal(kTouchPriority, {});
}

void AllianceCryOutLayer::initLayer() {
    const Player& p = player();
    if (mAllianceMoney) mAllianceMoney->setString(formatText("%d", p.getPlayerResource().allianceMoney));
    if (mPlayerGold) mPlayerGold->setString(formatText("%d", p.getPlayerResource().gold));
    if (mPlayerCoin) mPlayerCoin->setString(formatText("%llu", p.getPlayerResource().silver));
    if (mNum) mNum->setString(formatText("%d", p.getCdRestTimes(alliance::kSloganCounter)));
    for (const int id : {1, 2, 3}) {
        engine::Node* panel = childByTag(id);
        // A panel missing from the layout is passed over without reading its row.
        if (!panel) continue;
        const tables::baseAllianceSlogan& row = slogan(id);
        // The row's silver and gold costs become one amount and one currency; the two labels below
        // take both from this result, so they agree.
        const alliance::SloganPrice price = alliance::sloganPrice(row.costSilver, row.costGold);
        if (auto* gain = panel->childByTag<engine::Label>(kGain)) gain->setString(formatText("+%d", row.addition));
        if (auto* currency = panel->childByTag<engine::Label>(kCurrency))
            currency->setString(_(price.gold ? "g" : "m"));
        if (auto* cost = panel->childByTag<engine::Label>(kCost)) cost->setString(formatText("%d", price.amount));
    }
}

void AllianceCryOutLayer::onSloganMenu(engine::Node* sender) {
    // Any button but the first two calls the third.
    const int tag = sender ? sender->tag() : 0;
    // Tag 2 gives call 2; tag 7, or the 0 of a missing sender, gives call 3.
    mSloganId = static_cast<uint8_t>(tag == 1 || tag == 2 ? tag : 3);
    AudioManager::sharedAudioManager().buttonEffect();
    if (mSloganId == 1) return sendCall(1);
    if (mSloganId == 2) {
        // The request's id is fixed in the callback; mSloganId is kept for the tip when the reply
        // comes.
        confirmText(*this, _("alliance_flag_waver_tip"), [this] { sendCall(2); });
        return;
    }
    confirmText(*this, _("alliance_shouting_tip"), [this] { sendCall(3); });
}

void AllianceCryOutLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}

void AllianceCryOutLayer::sendCall(uint8_t id) {
    CCmd541 request;
    request.sloganId = id;
    // The call goes through sendRequest and not execute, because refusedSinceRequest in onBack541
    // relies on what is noted at sending.
    sendRequest(request);
}

void AllianceCryOutLayer::onBack541(const SCmd541&) {
    // A refused call gained nothing: the figures are drawn again, with no tip of a gain.
    if (refusedSinceRequest()) return initLayer();
    initLayer();
    auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true);
    // The gain in the tip comes from the table row of the stored id, not from the reply.
    if (box)
        box->initWithBaseTip(tables::BaseTip::sharedBaseTip().buildBaseTipById(kCalledTip, slogan(mSloganId).addition));
}
