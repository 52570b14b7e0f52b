// Sprites that play the frame animations of the static data: a set of named animations, and the fighters.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data/tables/Records.h"
#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

/// The named frame animations of one sprite name, one of which it plays on request.
class AnimationSprite : public engine::Sprite {
public:
    using Rows = std::map<std::string, tables::baseAnimationCfg>;

    static engine::Ref<AnimationSprite> create() { return engine::make<AnimationSprite>(); }
    static engine::Ref<AnimationSprite> create(const std::string& spriteName);

    /// Loads the sheet of the first row (all rows of a sprite share one) and builds every row's animation.
    void loadAnimations(const std::string& spriteName);
    void loadAnimations(const Rows& rows);
    /// A fresh copy of the named animation, repeating for ever when `loop`; null for a name it lacks.
    engine::Ref<engine::Action> getAnimation(std::string_view name, bool loop) const;
    /// Stops whatever runs and plays the named animation, if there is one.
    void run(std::string_view name, bool loop);
    bool hasAnimation(std::string_view name) const { return mAnimations.contains(std::string(name)); }

private:
    // Built when loaded, so that they keep their frames when the sheet leaves the cache.
    std::map<std::string, engine::Ref<engine::FrameAnimation>> mAnimations;
};

/// A box in two forms: placed in the parent's space, and relative to the sprite.
struct BoundingBox {
    engine::Rect actual;
    engine::Rect original;
};

/// What state a fighter is in. 4 is not used.
enum class ActionState : int32_t { None = 0, Idle = 1, Attack = 2, Walk = 3, Hurt = 5, KnockedOut = 6, Dead = 7 };

/// A fighter: one action per state, hit points, movement and two collision boxes. Any state goes to any other; the
/// state changes when the operation is called, not when its action ends. An overlay child with tag
/// `kOverlayTag` plays the matching animation of each state.
class ActionSprite : public engine::Sprite {
public:
    static constexpr int kOverlayTag = 1000;

    void idle();
    void attack();
    void walkWithDirection(engine::Vec2 direction);
    virtual void hurtWithDamage(float damage);
    virtual void knockout();
    virtual void dead();

    // The action that each state runs. A setter keeps the new action and lets the old one go; the same action again
    // changes nothing. The activated, on-click, current and unopened actions are kept for the fight screens; no
    // state runs them.
    virtual engine::Action* getIdleAction() const { return mIdleAction; }
    virtual void setIdleAction(engine::Ref<engine::Action> action) { mIdleAction = std::move(action); }
    virtual engine::Action* getAttackAction() const { return mAttackAction; }
    virtual void setAttackAction(engine::Ref<engine::Action> action) { mAttackAction = std::move(action); }
    virtual engine::Action* getWalkAction() const { return mWalkAction; }
    virtual void setWalkAction(engine::Ref<engine::Action> action) { mWalkAction = std::move(action); }
    virtual engine::Action* getHurtAction() const { return mHurtAction; }
    virtual void setHurtAction(engine::Ref<engine::Action> action) { mHurtAction = std::move(action); }
    virtual engine::Action* getKnockedOutAction() const { return mKnockedOutAction; }
    virtual void setKnockedOutAction(engine::Ref<engine::Action> action) { mKnockedOutAction = std::move(action); }
    virtual engine::Action* getDeadAction() const { return mDeadAction; }
    virtual void setDeadAction(engine::Ref<engine::Action> action) { mDeadAction = std::move(action); }
    virtual engine::Action* getActivatedAction() const { return mActivatedAction; }
    virtual void setActivatedAction(engine::Ref<engine::Action> action) { mActivatedAction = std::move(action); }
    virtual engine::Action* getOnClickAction() const { return mOnClickAction; }
    virtual void setOnClickAction(engine::Ref<engine::Action> action) { mOnClickAction = std::move(action); }
    virtual engine::Action* getCurrentAction() const { return mCurrentAction; }
    virtual void setCurrentAction(engine::Ref<engine::Action> action) { mCurrentAction = std::move(action); }
    virtual engine::Action* getUnopenAction() const { return mUnopenAction; }
    virtual void setUnopenAction(engine::Ref<engine::Action> action) { mUnopenAction = std::move(action); }

    virtual ActionState getActionState() const { return mState; }
    virtual void setActionState(ActionState state) { mState = state; }
    // Plain values that the fight screens keep on the fighter.
    virtual float getWalkSpeed() const { return mWalkSpeed; }
    virtual void setWalkSpeed(float speed) { mWalkSpeed = speed; }
    virtual float getHitPoints() const { return mHitPoints; }
    virtual void setHitPoints(float points) { mHitPoints = points; }
    virtual float getDamage() const { return mDamage; }
    virtual void setDamage(float damage) { mDamage = damage; }
    /// Points a second.
    virtual engine::Vec2 getVelocity() const { return mVelocity; }
    virtual void setVelocity(engine::Vec2 velocity) { mVelocity = velocity; }
    virtual engine::Vec2 getDesiredPosition() const { return mDesiredPosition; }
    virtual void setDesiredPosition(engine::Vec2 position) { mDesiredPosition = position; }
    /// Half the body's width and height.
    virtual float getCenterToSides() const { return mCenterToSides; }
    virtual void setCenterToSides(float length) { mCenterToSides = length; }
    virtual float getCenterToBottom() const { return mCenterToBottom; }
    virtual void setCenterToBottom(float length) { mCenterToBottom = length; }
    virtual const BoundingBox& getHitbox() const { return mHitBox; }
    virtual void setHitbox(const BoundingBox& box) { mHitBox = box; }
    virtual const BoundingBox& getAttackBox() const { return mAttackBox; }
    virtual void setAttackBox(const BoundingBox& box) { mAttackBox = box; }

    BoundingBox createBoundingBoxWithOrigin(engine::Vec2 origin, engine::Size size) const;
    /// Places both boxes at the sprite's position; facing left (horizontal scale -1), the attack box lies to the left.
    void transformBoxes();
    using engine::Sprite::setPosition;
    void setPosition(engine::Vec2 position);
    /// While walking: where the velocity takes the fighter in `seconds`.
    void update(float seconds);
    void releaseAllSelfRetain();

protected:
    void onExit() override { releaseAllSelfRetain(); }
    /// Runs an action of this sprite, if there is one, and plays an animation of the overlay, if there is one.
    void enter(ActionState state, engine::Action* action, bool stopFirst, std::string_view overlay, bool loop);

private:
    engine::Ref<engine::Action> mIdleAction, mAttackAction, mWalkAction, mHurtAction, mKnockedOutAction, mDeadAction;
    engine::Ref<engine::Action> mActivatedAction, mOnClickAction, mCurrentAction, mUnopenAction;
    ActionState mState = ActionState::None;
    float mWalkSpeed = 0;
    float mHitPoints = 0;
    float mDamage = 0;
    engine::Vec2 mVelocity;
    engine::Vec2 mDesiredPosition;
    float mCenterToSides = 0;
    float mCenterToBottom = 0;
    BoundingBox mHitBox;
    BoundingBox mAttackBox;
};

/// The fighter of the fight screens: its actions come from the animation table, with the overlay of "w1".
class Role : public ActionSprite {
public:
    static constexpr char kOverlaySprite[] = "w1";
    static constexpr int kBarTag = 2;
    static constexpr int kDamageTag = 1;
    /// The damage at which the bar is full.
    static constexpr float kFullBar = 5000;

    /// Sets the fighter up from the rows of `spriteName`, and its overlay from those of "w1".
    void initState(const std::string& spriteName);
    void initState(const AnimationSprite::Rows& rows, const AnimationSprite::Rows& overlay);
    void hurtWithDamage(float damage) override;
    void knockout() override;
    /// Plays the named animation of the role's own set for ever; nothing when it has none of that name.
    void runActionWithName(const std::string& name);

    /// An older set-up: the idle animation from the rows, the other actions from the hero's fixed frames, and fixed
    /// body measures. `create` loads the sheets of the rows only while it builds the actions.
    static engine::Ref<Role> create(const std::string& spriteName);
    void fillState(const std::string& spriteName);
    void fillState(const AnimationSprite::Rows& rows);
    using Animations = std::map<std::string, engine::Ref<engine::FrameAnimation>>;
    void initState(const Animations& animations);

private:
    /// Everything but the idle action of the older set-up.
    void fillFixedState();

    float mDamageTaken = 0;
    Animations mAnimations;
};
