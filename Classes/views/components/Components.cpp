#include "views/components/Components.h"

#include "views/components/ScreenRegistry.h"

void registerComponents(ScreenRegistry& registry) {
    (void)registry;
}
