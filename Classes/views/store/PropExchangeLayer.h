// Turning held props into a prop the player lacks, by the exchange recipes that yield it: the held first materials to
// choose from, then the chosen one with what the exchange costs.
#pragma once

#include <cstdint>
#include <map>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

struct SCmd265;
struct PropClick;
class PropNode;

class PropExchangeLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -218;
    static constexpr int kSlots = 9;
    static constexpr int kDetailTag = 1;
    static constexpr int kChosenTag = 1;
    static constexpr int kChoiceTag = 2;

    static engine::Ref<PropExchangeLayer> createSelf(engine::Node* parent, bool add);

    void initData(uint16_t targetPropId);
    void onClick(const PropClick& click);
    void selectUseProp(engine::Node* sender);
    void exchange(engine::Node* sender);
    void retuen(engine::Node* sender);

    PropNode* slot(int tag) const;
    uint16_t chosenExchange() const { return mExchangeId; }
    const std::map<uint64_t, uint16_t>& recipes() const { return mRecipes; }
    engine::Label* needLabel() const { return mNeedLabelTTF; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack265(const SCmd265&);
    engine::Node* chosenPart() const;

    engine::Ref<engine::Sprite> mGetSprite;
    engine::Ref<engine::Label> mGetLabelTTF;
    engine::Ref<engine::Sprite> mUseSprite;
    engine::Ref<engine::Label> mUseLabelTTF;
    engine::Ref<engine::Sprite> mNeedSprite;
    engine::Ref<engine::Label> mNeedLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItem> mGetMenuItem;
    engine::Ref<engine::MenuItem> mUseMenuItem;
    engine::Ref<engine::Node> mSelectNode;

    uint16_t mTargetId = 0;
    uint16_t mExchangeId = 0;
    /// The held stack's key to the exchange that takes it as its first material.
    std::map<uint64_t, uint16_t> mRecipes;
};
