// The country scene (210): its menu bar and its four pages, the daily assistant, the goals, the buildings and the
// king's page.
#pragma once

#include <map>

#include "engine/controls/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/Screen.h"

namespace country {
inline constexpr int kSceneId = scene_id::kCountry;
inline constexpr int kAssistantPage = scene_id::kCountryAssistant;
inline constexpr int kGoalPage = scene_id::kCountryGoal;
inline constexpr int kBuildingsPage = scene_id::kCountryBuild;
inline constexpr int kKingPage = scene_id::kCountryKing;
}  // namespace country

class CountryScene : public BaseScene {
public:
    static constexpr int kNoPage = -1;
    static constexpr int kMenuZ = 10;
    static constexpr int kMenuTag = 100;

    CountryScene();
    static engine::Ref<CountryScene> create();
    bool init() override;

    /// Shows the page `id` and takes every other page off the stage, keeping it for later; an id outside 210 to 214
    /// shows none. A page is built the first time it is chosen, and added again when it was closed by its own button.
    void setCurLayer(int id);
    int currentPage() const { return mCurrent; }
    /// The page of `id` once it was built, on the stage or not.
    engine::Node* page(int id) const;

protected:
    void onEnter() override;
    void onExit() override;

private:
    engine::Ref<engine::Node> makePage(int id);

    std::map<int, engine::Ref<engine::Node>> mPages;
    int mCurrent = kNoPage;
};

/// The bar across the foot of the country scene: back, and one item per page (tagged with the page id).
class CountryMenuLayer : public Screen<engine::Layer> {
public:
    /// Ahead of the pages, whose popups claim every touch at -192 to -240.
    static constexpr int kMenuPriority = -260;
    static constexpr int kHighlightTag = 7;

    static engine::Ref<CountryMenuLayer> createSelf(engine::Node* parent, bool add);

    /// Moves the highlight to the page's item (210 stands for 211) and asks the scene for the page.
    void setCurLayer(int id);
    void back(engine::Node* sender);
    void countryBuild(engine::Node* sender);
    void countryGoal(engine::Node* sender);
    void countryMission(engine::Node* sender);
    void countryKing(engine::Node* sender);
    /// The bar shows no badges: the counts it hears draw nothing.
    void initPrizeNum() {}

    engine::Sprite* highlight() const { return mHighlight; }
    engine::Menu* menu() const { return mMenu; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void choose(int id);

    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Sprite> mHighlight;
};

/// The king's page: the layout's own content.
class CountryKingLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<CountryKingLayer> createSelf(engine::Node* parent, bool add);
};
