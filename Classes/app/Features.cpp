#include "app/Features.h"

#include "engine/layout/Layout.h"
#include "views/components/LoadingLayer.h"

void registerFeatures() {
    engine::LayoutReader& reader = engine::layouts();
    // The shared framework first, then each feature in the order of its subsystem.
    reader.registerClass<LoadingLayer>("LoadingLayer");
}
