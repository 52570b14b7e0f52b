/*
 * Goes back one scene, but never pops the last one, which would leave the stack empty: home is
 * asked for instead.
 */
#include "views/components/Navigation.h"

#include "engine/scene/Director.h"
#include "views/components/ScreenRegistry.h"

void goBack() {
    if (engine::director().sceneStack().size() > 1) {
        engine::director().popScene();
    } else {
        screens().runScene(kHomeSceneId, true);
    }
}
