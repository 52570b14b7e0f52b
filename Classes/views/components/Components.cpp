#include "views/components/Components.h"

#include "views/common/SharedWidgets.h"
#include "views/components/ScreenRegistry.h"

void registerComponents(ScreenRegistry& registry) {
    registerSharedWidgets(registry);
}
