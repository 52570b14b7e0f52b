// The team-war shop: six goods bought with the war's score, and the score the player holds.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/Missions.h"
#include "views/components/Screen.h"
#include "views/teamwar/ShopGoodsNode.h"

// One good on sale. The base class does the showing; this class supplies the table row and the
// purchase request.
class TeamWarShopGoodsNode : public ShopGoodsNode {
public:
    static engine::Ref<TeamWarShopGoodsNode> createSelf(engine::Node* parent, bool add);
    // Must come before request(), which reads the good id back through goodId().
    void initData(uint32_t goodId);

protected:
    void request() override;
};

// The shop panel; it claims touches while it is up and leaves its parent on back().
class TeamWarShopLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 21;
    static constexpr int kTouchPriority = -200;
    static constexpr int kLeftPriority = 10;

    static engine::Ref<TeamWarShopLayer> createSelf(engine::Node* parent, bool add);
    void back(engine::Node* sender);
    // Refreshes only the score; the goods are filled once, in onTimelines().
    void onBack260(const SCmd260& message);
    /// The goods node at position `tag`, 1 to 6.
    TeamWarShopGoodsNode* goods(int tag) const;

protected:
    // Also registers the goods nodes under mNode, which goods() finds by tag.
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> mSocerLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mNode;
};
