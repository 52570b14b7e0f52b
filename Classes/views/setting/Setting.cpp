/*
 * Registers the settings popup in two ways: as a layout with sample contact details, passed
 * through onBack220 just as a reply would be, and as the opener "setting", which creates the layer
 * and adds it.
 */
#include "views/setting/Setting.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "views/components/ScreenRegistry.h"
#include "views/setting/SettingLayer.h"

void registerSetting(ScreenRegistry& registry) {
    registry.layout<SettingLayer>("SettingLayer", {.sample = [](SettingLayer& layer) {
                                      SCmd220 contact;
                                      contact.contactQq = "800012345";
                                      contact.contactPhone = "400-820-1234";
                                      contact.contactOfficialWebsite = "www.taoyuan.example";
                                      layer.onBack220(contact);
                                  }});
    registry.opener("setting", [](const OpenArgs& args) {
        // Without a parent in the arguments, the popup goes onto the running scene.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        SettingLayer::createSelf(parent, true);
    });
}
