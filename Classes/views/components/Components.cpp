/*
 * Registers the shared screens and widgets, so that they can be built by name and can start scenes
 * or menus without calling the scene manager themselves. Some layouts come with a sample function
 * that puts a freshly built screen into a presentable state.
 */
#include "views/components/Components.h"

#include "data/tables/Tables.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "views/common/CommonWidgets.h"
#include "views/common/SharedWidgets.h"
#include "views/components/HelpLayer.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/Tips.h"

void registerComponents(ScreenRegistry& registry) {
    // Screens run scenes and menus by number through the registry; the scene manager carries them out.
    registry.setSceneRunner(
        [](int sceneId, bool transition) { SceneManager::sharedSceneManager().runScene(sceneId, transition); });
    // The manager is looked up on each call, not at registration.
    registry.setMenuRunner([](int menuId) { SceneManager::sharedSceneManager().runMenu(menuId); });
    registerCommonWidgets(registry);
    registerSharedWidgets(registry);
    registry.layout<HelpLayer>("HelpLayer", {.sample = [](HelpLayer& help) {
                                   // Placed 40 below the window's top edge, whatever the window's
                                   // height.
                                   help.setPosition(280, engine::winSize().height - 40);
                                   help.setText("按住问号查看说明:每日可领取一次俸禄,官职越高,俸禄越多。");
                                   // The panel is otherwise shown only while its button is held,
                                   // so the sample has to reveal it.
                                   help.panel()->setVisible(true);
                               }});
    registry.layout<MessageBoxLayer>("MessageBoxLayer", {.sample = [](MessageBoxLayer& box) {
                                         // The text is read from the tip table when the sample
                                         // runs, so registering needs no table data.
                                         const auto& tip =
                                             tables::BaseTip::sharedBaseTip().getBaseTipById(Tip::kEnergyOverflow);
                                         box.setTypeAndString(MessageBoxLayer::kTwoButtons, tip.tipText);
                                     }});
    registry.layout<GameExitTipLayer>("GameExitTipLayer");
    // Names that a layout may use and that nothing shows or fills: each builds an empty node.
    for (const char* name : {"AllianceHomeLayer", "AllianceCentreCell", "AllianceWarHistoryLayer",
                             "AllianceWarMenuLayer", "AllianceWarPrizeBuilderLayer", "BeautySaveCell"}) {
        // These names go straight to the layout reader and carry no sample.
        engine::layouts().registerClass<engine::Node>(name);
    }
    // The sample centres the node in the window.
    registry.layout<TestT>("TestT", {.sample = [](TestT& node) {
                               const engine::Size size = engine::winSize();
                               node.setPosition(size.width / 2, size.height / 2);
                           }});
}
