/*
 * Fills the six goods of the team-war shop and keeps the score label up to date. The layer binds
 * the goods nodes by tag and gives each its tag as the good id; a node then takes its price and
 * contents from BaseTeamShop and sends CCmd721 for its purchase. The score is shown once on
 * opening and again on each SCmd260.
 */
#include "views/teamwar/TeamWarShopLayer.h"

#include "data/tables/CommonTables.h"
#include "net/protocol/requests/War.h"
#include "views/teamwar/TeamWarRules.h"

engine::Ref<TeamWarShopGoodsNode> TeamWarShopGoodsNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarShopGoodsNode>("TeamWarShopGoodsNode.ccbi", parent, add);
}

void TeamWarShopGoodsNode::initData(uint32_t goodId) {
    const tables::baseTeamShop& row = tables::BaseTeamShop::sharedBaseTeamShop().getBaseTeamShopById(goodId);
    show(goodId, row.price, row.goods);
}

// Looks the row up again by the good id from initData(), so the node must have been filled first.
void TeamWarShopGoodsNode::request() {
    CCmd721 request;
    request.teamShopId = tables::BaseTeamShop::sharedBaseTeamShop().getBaseTeamShopById(goodId()).teamShopId;
    request.execute();
}

engine::Ref<TeamWarShopLayer> TeamWarShopLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarShopLayer>("TeamWarShopLayer.ccbi", parent, add, kZOrder);
}

void TeamWarShopLayer::parts(LayoutParts& parts) {
    parts.member("mSocerLabelTTF", mSocerLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mNode", mNode);
    parts.handler("back", &TeamWarShopLayer::back);
    // These tags must cover 1 to kTeamShopGoods, the range onTimelines() walks through goods().
    for (const int tag : {1, 2, 3, 4, 5, 6}) parts.child<TeamWarShopGoodsNode>("mNode", {tag});
}

TeamWarShopGoodsNode* TeamWarShopLayer::goods(int tag) const {
    return mNode ? mNode->childByTag<TeamWarShopGoodsNode>(tag) : nullptr;
}

void TeamWarShopLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    for (int tag = 1; tag <= teamwar::kTeamShopGoods; ++tag) {
        if (TeamWarShopGoodsNode* node = goods(tag)) node->initData(static_cast<uint32_t>(tag));
    }
    // False means no props message has come yet: without a record of the prop the label keeps the
    // layout's text.
    showShopScore(mSocerLabelTTF, teamwar::kTeamShopScoreProp, false);
}

void TeamWarShopLayer::onEnter() {
    stage().modal(kTouchPriority, {mMenu}, kLeftPriority);
    stage().observe(&TeamWarShopLayer::onBack260, this);
}

void TeamWarShopLayer::onBack260(const SCmd260&) {
    // True turns a missing record into 0, so a score spent to the last point does not stay on
    // screen.
    showShopScore(mSocerLabelTTF, teamwar::kTeamShopScoreProp, true);
}

void TeamWarShopLayer::back(engine::Node*) {
    removeFromParent();
}
