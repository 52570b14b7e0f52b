// One good of the team-war shop or of the alliance shop: the prop it gives with its count and name, its price in the
// shop's score, and a buy button that asks the server with no confirmation. The two shops differ in their table and
// their request only.
#pragma once

#include <cstdint>

#include <json/json.h>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "views/common/PropNode.h"
#include "views/components/Screen.h"

class ShopGoodsNode : public Screen<engine::Node> {
public:
    /// Above the shops' own -200 and their lists' -201.
    static constexpr int kButtonPriority = -202;
    static constexpr int kLeftPriority = 10;
    /// The prop's caption under its icon, in the card's own light ink: the icon's dark ink is for parchment.
    static constexpr engine::Color kCaptionColor{0xf6, 0xe3, 0xb0};

    void buy(engine::Node* sender);
    uint32_t goodId() const { return mGoodId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onLayoutLoaded() override;
    /// Shows the good `id` of a shop row with these price and goods columns.
    void show(uint32_t id, const Json::Value& price, const Json::Value& goods);
    /// Sends the purchase of the good.
    virtual void request() = 0;

private:
    engine::Ref<PropNode> mPropNode;
    engine::Ref<engine::ControlButton> mBuyButton;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mLabelTTF;
    uint32_t mGoodId = 0;
};

/// Shows the score of a shop in `label`: the count of `propId` held; 0 once a props message left none; the layout's
/// text before the player ever held one.
void showShopScore(engine::Label* label, uint16_t propId, bool afterPropsMessage);
