// What the four workshops share: their tab bar and its handlers, the small helpers of their panels, and the register
// function of the equipment feature.
#pragma once

#include <optional>
#include <string>

#include "engine/controls/Menu.h"
#include "views/components/Screen.h"
#include "views/equipment/WorkshopRules.h"

class Player;
class ScreenRegistry;

namespace workshop {

/// The player whose items the workshops work on.
Player& player();
/// The sound of a tapped button.
void sound();
/// Sets the text of a node that is a label; any other node, or none, is left as it is.
void setText(engine::Node* node, const std::string& text);
/// Shows or hides a node that the layout may lack.
void show(engine::Node* node, bool shown);

/// Puts the blue light on the workshop's own tab.
void highlightTab(engine::Menu* tabs, int tab);
/// Hides each tab whose function is locked, the compose tab first; with an item on show, the star tab is enabled
/// exactly when the item takes stars.
void initBottomMenu(engine::Menu* tabs, std::optional<int> maxStarOfItem);
/// A tap on another workshop's tab: its scene, with a transition.
void openTab(int tab);

/// The tab bar's handlers of a workshop panel, which derives from it and names its own tab: another workshop's tab
/// opens that workshop, the panel's own tab only sounds.
class TabBar {
public:
    virtual ~TabBar() = default;

    void onStrengMenu(engine::Node* sender);
    void onEnchMenu(engine::Node* sender);
    void onStMenu(engine::Node* sender);
    void onCompMenu(engine::Node* sender);

protected:
    explicit TabBar(int ownTab) : mOwnTab(ownTab) {}
    /// Names the four handlers among the panel's parts.
    void tabParts(LayoutParts& parts);

private:
    void tapped(int tab) const;

    int mOwnTab;
};

}  // namespace workshop

void registerEquipment(ScreenRegistry& registry);
