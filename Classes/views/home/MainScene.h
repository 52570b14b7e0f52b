// The home scene, scene 10: where every login and every role creation ends and most screens return.
#pragma once

#include "engine/base/Ref.h"
#include "views/components/BaseScene.h"

class MainLayer;
struct SCmd230;

class MainScene : public BaseScene {
public:
    static constexpr int kSceneId = 10;

    /// Whether the announcements were asked for and shown in this run of the program.
    static inline bool alertedAnnouncement = false;

    MainScene();
    static engine::Ref<MainScene> create();

    /// Takes the loading overlay away and builds the home layer once.
    void initMain();
    MainLayer* mainLayer() const { return mMainLayer; }
    /// A guide asked for on the home scene: the scene has none of its own to make.
    void createGuide() {}

    /// The guide layer that a guide may leave with the scene; the scene itself does nothing with it.
    virtual engine::Node* getGuilderlayer() const { return mGuilderlayer; }
    virtual void setGuilderlayer(engine::Node* layer) { mGuilderlayer = layer; }

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack230(const SCmd230&);

    engine::Ref<MainLayer> mMainLayer;
    engine::Ref<engine::Node> mGuilderlayer;
};
