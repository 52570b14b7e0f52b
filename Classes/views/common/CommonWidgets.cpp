#include "views/common/CommonWidgets.h"

#include "engine/layout/Layout.h"
#include "views/common/ActionSprite.h"
#include "views/common/DotNumSprite.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/common/EffectSprite.h"
#include "views/common/GraySprite.h"
#include "views/components/ScreenRegistry.h"

void registerCommonWidgets(ScreenRegistry& registry) {
    // Parts of other layouts, with no file of their own.
    engine::LayoutReader& reader = engine::layouts();
    reader.registerClass<DotNumSprite>("DotNumSprite");
    reader.registerClass<DynamicLabelTTF>("DynamicLabelTTF");
    reader.registerClass<GraySprite>("GraySprite");
    reader.registerClass<Role>("Role");

    registry.layout<EffectSprite>(
        "EffectSprite", {.sample = [](EffectSprite& effect) { effect.run(EffectSprite::kCriticalTimeline); }});
}
