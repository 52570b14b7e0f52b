/*
 * Registers the two trade panels by layout name and makes scenes 50 and 51 both build a
 * PaoshangScene.
 */
#include "views/qiyu/Qiyu.h"

#include "views/components/ScreenRegistry.h"
#include "views/qiyu/PaoshangLayer.h"

void registerQiyu(ScreenRegistry& registry) {
    registry.layout<PaoshangLayer>("PaoshangLayer");
    registry.layout<GuessRubyLayer>("GuessRubyLayer");
    for (int id : {50, 51}) registry.scene(id, [] { return engine::Ref<BaseScene>(PaoshangScene::create()); });
}
