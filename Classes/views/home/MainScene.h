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

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack230(const SCmd230&);
    /// Hands the role's facts to the platform once after each pass through the login screen.
    void uploadRoleFacts();

    engine::Ref<MainLayer> mMainLayer;
};
