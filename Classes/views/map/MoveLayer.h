// The town map of the home screen and the world map of the chapters: each holds one tile map and wires it.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/map/TiledLayer.h"

/// The walkable town, with its people and the other players online. It takes no touch itself though it listens at
/// the map's priority: every tap belongs to the map, and what the map does not claim goes on to the screen beneath.
class MoveLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<MoveLayer> createSelf(engine::Node* parent, bool add);

    TiledLayer* tiledLayer() const { return mTiledLayer; }

protected:
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    /// The figure reached a townsman or a building: open what it stands for.
    void onNpcEvent(const mapNpcInfo& info);

    engine::Ref<TiledLayer> mTiledLayer;
};

/// The world map: reaching a chapter's block opens that chapter.
class WorldLayer : public Screen<engine::Layer> {
public:
    static constexpr float kFigureScale = 0.7f;

    static engine::Ref<WorldLayer> createSelf(engine::Node* parent, bool add);
    void onMenu(engine::Node* sender);

    TiledLayer* tiledLayer() const { return mTiledLayer; }

protected:
    void parts(LayoutParts& parts) override { parts.handler("onMenu", &WorldLayer::onMenu); }
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onNpcEvent(const mapNpcInfo& info);

    engine::Ref<TiledLayer> mTiledLayer;
};

/// Scene 69: the world map alone.
class WorldMapScene : public BaseScene {
public:
    static constexpr int kSceneId = 69;
    static engine::Ref<WorldMapScene> create();
    bool init() override;
};
