/*
 * Fills and runs the card that both shops share. A subclass passes its row's price and goods
 * columns to show(), which remembers the id and sets the labels and icon; a tap on the button then
 * reaches the subclass through request().
 */
#include "views/teamwar/ShopGoodsNode.h"

#include "data/tables/Tables.h"
#include "services/text/Format.h"
#include "views/components/TouchPriority.h"
#include "views/teamwar/TeamWarRules.h"

void ShopGoodsNode::parts(LayoutParts& parts) {
    parts.member("mPropNode", mPropNode);
    parts.member("mBuyButton", mBuyButton);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mLabelTTF", mLabelTTF);
    parts.handler("buy", &ShopGoodsNode::buy);
}

void ShopGoodsNode::onLayoutLoaded() {
    // Both the icon node and its caption may be absent, and either case leaves the colour unset.
    if (engine::Label* caption = mPropNode ? mPropNode->getRubyNameLabelTTF() : nullptr)
        caption->setColor(kCaptionColor);
}

void ShopGoodsNode::onEnter() {
    if (!mBuyButton) return;
    holdPriority(stage(), mBuyButton.get(), kButtonPriority, kLeftPriority);
}

void ShopGoodsNode::show(uint32_t id, const Json::Value& price, const Json::Value& goods) {
    // The id is kept for request(), which runs later, when only goodId() still tells which row was
    // shown.
    mGoodId = id;
    const teamwar::Good good = teamwar::goodOf(price, goods);
    if (mLabelTTF) mLabelTTF->setString(formatText("%d", good.price));
    const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(good.propId);
    if (mPropNode) mPropNode->initData(prop.propId, good.count);
    if (mNameLabelTTF) mNameLabelTTF->setString(prop.name);
}

void ShopGoodsNode::buy(engine::Node*) {
    request();
}

void showShopScore(engine::Label* label, uint16_t propId, bool afterPropsMessage) {
    if (!label) return;
    // An empty result leaves the label's text as it is, which differs from a score of 0, written
    // as "0".
    if (const std::optional<uint32_t> score = teamwar::shopScore(propId, afterPropsMessage))
        label->setString(formatText("%d", *score));
}
