#include "views/components/Components.h"

#include "data/tables/Tables.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/Tips.h"

void registerComponents(ScreenRegistry& registry) {
    registry.layout<MessageBoxLayer>("MessageBoxLayer", {.sample = [](MessageBoxLayer& box) {
                                         const auto& tip =
                                             tables::BaseTip::sharedBaseTip().getBaseTipById(Tip::kEnergyOverflow);
                                         box.setTypeAndString(MessageBoxLayer::kTwoButtons, tip.tipText);
                                     }});
}
