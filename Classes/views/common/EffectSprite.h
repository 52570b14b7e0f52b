// Sprites that carry their own timelines from a layout: hit effects in fights.
#pragma once

#include <string_view>

#include "engine/nodes/Sprite.h"
#include "views/components/Screen.h"

/// The fight screens play "baoji" on the one inside a fighter's layout when a hit is critical, "sanbi" on a dodge
/// and "didang" on a block.
class EffectSprite : public Screen<engine::Sprite> {
public:
    static constexpr char kCriticalTimeline[] = "baoji";
    static constexpr char kDodgeTimeline[] = "sanbi";
    static constexpr char kBlockTimeline[] = "didang";

    static engine::Ref<EffectSprite> createSelf(engine::Node* parent, bool add) {
        return loadScreen<EffectSprite>("EffectSprite.ccbi", parent, add);
    }

protected:
    void parts(LayoutParts& parts) override {
        for (const char* name : {kCriticalTimeline, kDodgeTimeline, kBlockTimeline}) parts.timeline(name);
    }
};

/// A layout node with a button whose handler does nothing. Nothing creates one, and other layouts cannot name it: its
/// class is known to the reader only once one has been made.
class FunctionButtonNode : public Screen<engine::Node> {
public:
    static engine::Ref<FunctionButtonNode> createSelf(engine::Node* parent, bool add) {
        if (!engine::layouts().hasClass("FunctionButtonNode"))
            engine::layouts().registerClass<FunctionButtonNode>("FunctionButtonNode");
        return loadScreen<FunctionButtonNode>("FunctionButtonNode.ccbi", parent, add);
    }
    void function(engine::Node* /*sender*/) {}

protected:
    void parts(LayoutParts& parts) override { parts.handler("function", &FunctionButtonNode::function); }
};
