// The panels that end a fight: the win, the defeat, and the prize of a section cleared for the first time.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Fight.h"
#include "views/components/Screen.h"

namespace fight {
inline constexpr char kEndFightEvent[] = "END_FIGHT_EVENT";
/// The player's own prize of a report: the entry with the player's id, or nothing.
const prizeInfo* ownPrize(const fightReportInfo& report, uint32_t playerId);
/// The resource amounts of a prize by letter.
std::map<std::string, int64_t> amountsOf(const resourceInfo& resources);
/// The icon of a resource letter on the result panels.
const char* resultIcon(const std::string& letter);
}  // namespace fight

/// What the panels that end a fight share: each takes every touch that reaches it, fills itself from the player's
/// report once its layout is read, and leaves once, whichever of its ways out is taken first.
class FightPanel : public Screen<engine::Layer> {
public:
    /// Above the fight and its controls.
    static constexpr int kZOrder = 1000;

    bool onTouchBegan(const engine::Touch&) override { return true; }
    /// Shows what the player's current report says.
    virtual void fill() = 0;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override { fill(); }
    /// Takes the panel away, then runs `then`; `thenFirst` runs it while the panel still stands. Only the first call
    /// does anything.
    void leave(const std::function<void()>& then, bool thenFirst = false);

    engine::Ref<engine::Sprite> mTitleSprite;

private:
    bool mLeft = false;
};

/// Shown after a won fight. Its buttons hear their touches before the panel, which takes every other.
class FightSucceedLayer : public FightPanel {
public:
    static constexpr int kButtonPriority = -129;
    static engine::Ref<FightSucceedLayer> createSelf(engine::Node* parent, bool add);
    void replay(engine::Node* sender);
    void commit(engine::Node* sender);
    void onTouchEnded(const engine::Touch&) override;
    /// What follows the panel: the story after the fight, the prize panel, home, or back where the fight began.
    static void goOn();
    /// Shows what the player's current report says was earned.
    void fill() override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::ControlButton> mCommitButton;
    engine::Ref<engine::ControlButton> mReplayButton;
};

/// Shown after a lost fight, with the roads to a stronger hero.
class FightFailedLayer : public FightPanel {
public:
    static constexpr int kMenuPriority = -1920;
    static engine::Ref<FightFailedLayer> createSelf(engine::Node* parent, bool add);
    void select(engine::Node* sender);
    void tostrong(engine::Node* sender);
    void replay(engine::Node* sender);
    void onTouchEnded(const engine::Touch& touch) override;
    void fill() override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Menu> mMenu;
};

/// The first-clear prize of a campaign section: stars, props and resources.
class FightResultLayer : public FightPanel {
public:
    static engine::Ref<FightResultLayer> createSelf(engine::Node* parent, bool add);
    void onTouchEnded(const engine::Touch&) override;
    void fill() override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Label> mYinLiangLabelTTF;
    engine::Ref<engine::Label> mYueLiLabelTTF;
};
