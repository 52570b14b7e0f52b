/*
 * Registers the three passport layers under their layout names; the login form also gets a sample
 * that fills its account box.
 */
#include "views/entry/Passport.h"

#include "views/components/ScreenRegistry.h"
#include "views/entry/PassportLayers.h"

void registerPassport(ScreenRegistry& registry) {
    registry.layout<PassportChooseLayer>("PassportChooseLayer");
    registry.layout<PassportLoginLayer>(
        "PassportLoginLayer", {.sample = [](PassportLoginLayer& form) { form.setAccout("zhuge@taoyuan.example"); }});
    registry.layout<PassportRegLayer>("PassportRegLayer");
}
