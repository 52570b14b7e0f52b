#include "app/Features.h"

#include "views/components/Components.h"
#include "views/components/ScreenRegistry.h"

void registerFeatures(ScreenRegistry& registry) {
    registerComponents(registry);
}
