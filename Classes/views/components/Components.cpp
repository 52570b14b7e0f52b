#include "views/components/Components.h"

#include "views/common/CommonWidgets.h"
#include "views/components/ScreenRegistry.h"

void registerComponents(ScreenRegistry& registry) {
    registerCommonWidgets(registry);
}
