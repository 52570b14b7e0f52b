#include "views/fight/Fight.h"

#include "engine/layout/Layout.h"
#include "views/components/ScreenRegistry.h"
#include "views/fight/FighterBody.h"

void registerFight(ScreenRegistry&) {
    // The figures have no layout of their own: the layouts of the fight's sides name them.
    engine::layouts().registerClass<JustNode>("JustNode");
    engine::layouts().registerClass<JustSprite>("JustSprite");
}
