// The scene that every scene of the game derives from.
#pragma once

#include <deque>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "views/components/Stage.h"

/// Hears every touch of its scene before anything else, without taking it from anyone: it tells "HADTOUCHEDBEGAN",
/// draws the tap mark, and passes the Back key on.
class LayerTouchHelperNode : public Staged<engine::Node>, public engine::TouchHandler {
public:
    static engine::Ref<LayerTouchHelperNode> create() { return engine::make<LayerTouchHelperNode>(); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void onEnter() override;
};

/// The base of every scene: the scene id and pushed flag that the scene manager keeps, the touch helper, the guide
/// slot and the announcement ticker at the top.
class BaseScene : public Staged<engine::Scene> {
public:
    static constexpr int kNoSceneId = -9999;

    BaseScene();

    /// Does what every scene's own initialisation does first: its touch helper and its ticker.
    virtual bool init();

    virtual void MainMenuCallback(engine::Node* /*sender*/) {}
    virtual void onFriend(engine::Node* /*sender*/) {}

    /// The scene's one guide tip, a child of the scene; empty when none shows or it was removed.
    virtual engine::Node* getGuilderNode() const { return mGuilderNode; }
    virtual void setGuilderNode(engine::Node* node) { mGuilderNode = node; }
    virtual int getSceneID() const { return mSceneId; }
    virtual void setSceneID(int id) { mSceneId = id; }
    virtual bool getPushed() const { return mPushed; }
    virtual void setPushed(bool pushed) { mPushed = pushed; }

    // Several scenes call these while they build; they do nothing.
    void initReturn(int /*menuId*/) {}
    void initMenu(int) {}

    /// Queues an announcement (none for a resumption) and shows the front one unless one is showing.
    void onScrollMessage(const std::string* text);
    void runTopMsg();
    /// Ends the announcement showing and shows the next; after the scene has left, only clears its ticker.
    void scrollMsgOver(engine::Node* sender = nullptr);

    engine::Node* ticker() const { return mTicker; }

    /// The announcements waiting, oldest first, shared by all scenes: one cut short by a change of scene stays at the
    /// front and shows again in the next.
    static std::deque<std::string>& scrollMessages();
    static bool& scrollMsgPlaying();

protected:
    void onEnter() override;
    void onEnterFinishing() override;
    void onEnterFinished() override;
    void onExit() override;

private:
    engine::Weak<engine::Node> mGuilderNode;
    int mSceneId = kNoSceneId;
    bool mPushed = false;
    engine::Ref<engine::Node> mTicker;
};

/// A new scene of type `T` known to the scene manager as `sceneId`, after its `init()`; null when that fails. Every
/// scene's `create()` is this.
template <class T>
engine::Ref<T> createScene(int sceneId = BaseScene::kNoSceneId) {
    auto scene = engine::make<T>();
    scene->setSceneID(sceneId);
    if (!scene->init()) return nullptr;
    return scene;
}

/// Whether the player's current guide step shows its tip on the scene whose tag is `sceneTag`.
bool guideBelongsToScene(uint16_t step, int sceneTag);

/// Names that scenes tell and hear.
inline constexpr char kTouchedBegan[] = "HADTOUCHEDBEGAN";
inline constexpr char kScrollMessage[] = "SCROLL_MSG";
