#pragma once

#include "engine/scene/Scene.h"

/// The base of every scene of the game: the id it reports to the scene manager, and whether it was pushed.
class BaseScene : public engine::Scene {
public:
    static constexpr int kNoSceneId = -9999;

    int getSceneID() const { return mSceneId; }
    void setSceneID(int id) { mSceneId = id; }
    bool getPushed() const { return mPushed; }
    void setPushed(bool pushed) { mPushed = pushed; }
    engine::Node* getGuilderNode() const { return mGuilderNode; }
    void setGuilderNode(engine::Node* node) { mGuilderNode = node; }

private:
    int mSceneId = kNoSceneId;
    bool mPushed = false;
    engine::Weak<engine::Node> mGuilderNode;
};
