// The animated figure of a hero, NPC or monster: in the fight (JustNode, inside a fight side) and as a sprite on the
// tile maps and in the second playback (JustSprite). One implementation; what differs between the two is data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/Records.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Fight.h"
#include "views/components/Screen.h"

namespace fight {

/// A sprite of a picture of the fight's sheet while it is loaded, else of the loose picture of the same name.
engine::Ref<engine::Sprite> picture(std::string_view name);
/// Shows that picture on `sprite`, in place.
void showPicture(engine::Sprite& sprite, std::string_view name);

/// Names a fight side in the notifications of a step ("HURT_OTHER", "ACTION_OVER"): only compared, never followed.
struct SideRef {
    const engine::Node* side = nullptr;
};

/// The tag of the pictures a step leaves in flight (blows, shots, bursts, glows): a playback cut short takes them away.
inline constexpr int kTransientTag = 7001;

inline constexpr char kHurtOther[] = "HURT_OTHER";
inline constexpr char kActionOver[] = "ACTION_OVER";
inline constexpr char kDuOver[] = "DU_ACTION_OVER_TO_FIGHT_ACTION";

/// The step bookkeeping that both bodies of a step share (the player's fight step state).
namespace step {
inline constexpr int kStarted = 1000;
inline constexpr int kAttackerDone = 1;
inline constexpr int kTargetDone = -1;
inline constexpr int kBothDone = 0;
/// The state after a body reports: `who` is 1 for the attacker, -1 for the target. The step is over at 0.
int afterReport(int state, int who);
}  // namespace step

/// The scale of every effect picture a body shows: its strikes, shots and the blows it lands.
inline constexpr float effectScale = 1.2f;

/// What a body is doing.
enum class BodyState : int { Idle = 1, Acting = 2, Running = 4, Dead = 7 };

/// Where the figures of the two kinds differ.
struct BodyTraits {
    bool bodyIsSelf;        ///< the animations run on the figure itself, not on its child 0
    bool critVariant;       ///< crits and skills use the "crit" animation, played in place
    bool scaleMeleeEffect;  ///< the melee strike is drawn at the effect scale
    bool hideAfterDeath;    ///< the figure hides a moment after the death sequence
    bool hitAtParentMark;   ///< the hit lands at the parent's child 1002, else at a fixed point
    bool showOnInit;        ///< `initRole` shows the figure and centres the body sprite
};

/// What a fight side asks of its hero's figure, whichever kind it is.
class Figure {
public:
    virtual ~Figure() = default;
    virtual void initRole(const fighter& who) = 0;
    virtual void attack(engine::Vec2 vector, int targetHpChange) = 0;
    virtual void underfire() = 0;
    virtual void du() = 0;
    virtual void actionOver(int who) = 0;
    virtual void hurtOther() = 0;
    virtual int maxHp() const = 0;
    /// Floats an HP change up from the figure's number label, which always starts from its own place.
    virtual void showChange(const std::string& text, engine::Color color) = 0;
    /// Puts the figure back at rest after its side stopped it: its bar and name shown, its number hidden.
    virtual void halt() = 0;
    /// The figure as a node of the side.
    virtual engine::Node& node() = 0;
};

/// The body of a fighter. `Base` is the engine class the figure is built as.
template <class Base>
class FighterBody : public Base, public Figure {
public:
    static constexpr float kHitFrame = 0.044f;
    static constexpr int kWeaponTag = 100;
    static constexpr int kBodyTag = 0;
    static constexpr int kHpBarTag = 3;
    static constexpr int kHpLabelTag = 4;
    static constexpr int kEffectTag = 5;
    static constexpr int kNameTag = 6;

    /// Sets the figure up for a fighter of the report.
    void initRole(const fighter& who) override;
    /// Sets the figure up from its NPC row alone (the walking figures of the tile maps).
    void initWithNpcId(uint16_t npcId);
    void load();
    void unloadResource();

    void idle(engine::Node* sender = nullptr);
    void run(engine::Node* sender = nullptr);
    /// Strikes the target that lies `vector` away; `targetHpChange` goes with the hit.
    void attack(engine::Vec2 vector, int targetHpChange) override;
    void underfire() override;
    /// The attacker's turn-start change of HP, shown before it acts.
    void du() override;
    void dead();
    /// `who`: 1 the attacker is done, -1 the target is done, 2 the turn-start change is over.
    void actionOver(int who) override;
    void hurtOther() override;
    void showHpBarAndName(bool shown);
    void showChange(const std::string& text, engine::Color color) override;
    void halt() override;

    int getPlayerActionState() const { return static_cast<int>(mState); }
    void setPlayerActionState(int state) { mState = static_cast<BodyState>(state); }
    int maxHp() const override { return mMaxHp; }
    engine::Node& node() override { return *this; }
    const std::string& bodyName() const { return mBodyName; }
    const tables::baseNpc& npc() const { return mNpc; }
    /// The sprite the body animations run on.
    engine::Sprite* body();

protected:
    explicit FighterBody(const BodyTraits& traits);
    ~FighterBody() override;

private:
    void setUp(uint16_t npcId);
    void loop(const char* pose, BodyState state);
    std::string attackName() const;
    bool inPlace() const;
    void playAttack();
    void hurtOtherNotify();
    void hit(int change, int hp, engine::Action* after);
    engine::Node* parentSide() const { return this->parent(); }

    const BodyTraits& mTraits;
    tables::baseNpc mNpc;
    std::string mBodyName;
    std::string mWeaponName;
    bool mNoWeapon = false;
    bool mLoaded = false;
    bool mCrit = false;
    int mMaxHp = 0;
    engine::Vec2 mStart;
    engine::Vec2 mLabelHome;
    BodyState mState{};
};

/// The figure inside a fight side, built by its layout: child 0 is its body sprite.
class JustNode : public FighterBody<Screen<engine::Node>> {
public:
    static const BodyTraits kTraits;
    JustNode() : FighterBody(kTraits) {}
};

/// The figure as a sprite of its own: the walking figures of the tile maps and the second playback.
class JustSprite : public FighterBody<engine::Sprite> {
public:
    static const BodyTraits kTraits;
    JustSprite() : FighterBody(kTraits) {}
    static engine::Ref<JustSprite> create() { return engine::make<JustSprite>(); }
};

extern template class FighterBody<Screen<engine::Node>>;
extern template class FighterBody<engine::Sprite>;

}  // namespace fight

using fight::JustNode;
using fight::JustSprite;
