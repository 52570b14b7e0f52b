#include "app/Features.h"

#include "views/components/Components.h"
#include "views/components/LoadingLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/Entry.h"

void registerFeatures(ScreenRegistry& registry) {
    registerComponents(registry);
    registry.layout<LoadingLayer>("LoadingLayer");
    registerEntry(registry);
}
