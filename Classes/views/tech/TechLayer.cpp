/*
 * Runs the tech screen and the scene that holds it. The scene loads frames and animations, then
 * adds the layer at once if the player's tech is known, otherwise when 210 arrives. The layer
 * derives its totals from the tech stored in Player, while kClickTechEvent only changes which
 * tech's name and pictures are shown. Answers 211 and 212 start a timed chain: playAnimation locks
 * touches and sends the stars, initTouchSprite lights the node, and then post updates the page or
 * addNewCell announces a new one. Each branch of the chain ends by releasing the lock.
 */
#include "views/tech/TechLayer.h"

#include <algorithm>
#include <array>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/tech/TechPages.h"
#include "views/tech/TechRules.h"

namespace {

constexpr int kHomeScene = 10;
constexpr int kGuideTag = 9999;
constexpr int kStarStart = 1;
constexpr int kStarEnd = 2;
constexpr int kReturnMenu = 100;
constexpr char kParallaxTimer[] = "techParallax";
constexpr char kStarFrame[] = "icon/star_h.png";
// One point per star, used for both control points of its curve: these on the way to the node,
// kSecondFlight on the way back. Different points keep the three stars on separate paths.
constexpr std::array<engine::Vec2, 3> kFirstFlight = {{{80, 390}, {200, 365}, {20, 370}}};
constexpr std::array<engine::Vec2, 3> kSecondFlight = {{{150, 150}, {120, 170}, {160, 155}}};

// Read anew at each stage of the feedback instead of being kept, so every stage works from what
// Player holds at that moment.
tech::Standing now() {
    const playerTech& stored = Player::sharedPlayer()->getPlayerTech();
    return tech::standing(stored.techId, stored.techLevel);
}

void setRed(engine::Node* node) {
    if (node) node->setColor({255, 0, 0});
}

void setGreen(engine::Node* node) {
    if (node) node->setColor({0, 255, 0});
}

}  // namespace

engine::Ref<TechLayer> TechLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TechLayer>("TechLayer.ccbi", parent, add);
}

void TechLayer::parts(LayoutParts& parts) {
    // mTotals[i] belongs to tech::kAttributes[i]; total and initAdditionValue rely on the same
    // index. The array has nine places, so the attribute table must not grow beyond that without
    // it.
    for (size_t i = 0; i < tech::kAttributes.size(); ++i) parts.member(tech::kAttributes[i].key, mTotals[i]);
    parts.member("mConstellation", mConstellation);
    parts.member("mPlayerMapStar", mPlayerMapStar);
    parts.member("mTechName", mTechName);
    parts.member("mLayerHide", mLayerHide);
    parts.member("mBg", mBg);
    parts.member("mTechBg", mTechBg);
    parts.member("mTechBgRight", mTechBgRight);
    parts.handler("onReturnMenu", &TechLayer::onReturnMenu);
    parts.child("mLayerHide", {kStarStart});
    parts.child("mLayerHide", {kStarEnd});
    parts.child<engine::Menu>("mLayerHide", {kReturnMenu});
    for (const tech::Attribute& attribute : tech::kAttributes)
        parts.child<DynamicLabelTTF>("mLayerHide", {attribute.id});
}

void TechLayer::onEnter() {
    stage().observe(kClickTechEvent, [this](int techId) { initTech(techId); });
    stage().observe(&TechLayer::onBack211, this);
    stage().observe(&TechLayer::onBack212, this);
    // The dispatcher holds a pointer to mBlocker, a member of this layer, so the lock has to be
    // released on leaving even if the feedback was cut short.
    stage().onLeave([this] {
        timers().stop(kParallaxTimer);
        setLocked(false);
    });
    // Lifts the labels and the menu above the page list, which is added at order 0.
    if (mLayerHide) mLayerHide->setZOrder(1);
    // The layer can enter more than once; the tag check keeps the existing list instead of
    // stacking a second one.
    if (!childByTag(TechTableViewDelegate::kTag))
        addChild(TechTableViewDelegate::create(), 0, TechTableViewDelegate::kTag);
    timers().everyFrame(kParallaxTimer, [this](float) { parallax(); });
    // Places the backdrop right away, so it does not wait for the first tick of the timer.
    parallax();
    if (mLayerHide) holdPriority(stage(), mLayerHide->childByTag<engine::Menu>(kReturnMenu), kReturnPriority);
}

TechTableViewDelegate* TechLayer::pages() const {
    return childByTag<TechTableViewDelegate>(TechTableViewDelegate::kTag);
}

// Gives null both for an unknown key and for a label that the layout lacks.
DynamicLabelTTF* TechLayer::total(std::string_view key) const {
    for (size_t i = 0; i < tech::kAttributes.size(); ++i)
        if (tech::kAttributes[i].key == key) return mTotals[i];
    return nullptr;
}

void TechLayer::showStars() {
    if (mPlayerMapStar)
        mPlayerMapStar->setString(formatText("%d", Player::sharedPlayer()->getPlayerResource().mapStar));
}

// Takes the tech of the page on show, which need not be the one being learned. Name, totem and
// background follow this argument, but totals and stars still come from the stored progress.
void TechLayer::initTech(int techId) {
    const auto id = static_cast<uint8_t>(techId);
    const tables::baseTech& row = tables::BaseTech::sharedBaseTech().getBaseTechById(id);
    if (mBg) showPicture(*mBg, BaseDataUtils::getTechBgNameByNo(static_cast<uint16_t>(row.iconNo)));
    if (const std::string_view totem = tech::totemFrame(static_cast<uint16_t>(techId)); !totem.empty() && mTechName)
        showPicture(*mTechName, totem);
    if (mConstellation) mConstellation->setString(row.name);
    initAdditionValue();
    showStars();
}

void TechLayer::initAdditionMap() {
    const playerTech& stored = Player::sharedPlayer()->getPlayerTech();
    mAdditionMap = tech::totals(stored.techId, stored.techLevel);
}

// Sets the totals directly, without the rolling that bump does. The map is rebuilt first, and an
// attribute missing from it shows 0, so no label keeps an old number.
void TechLayer::initAdditionValue() {
    initAdditionMap();
    for (size_t i = 0; i < tech::kAttributes.size(); ++i) {
        if (!mTotals[i]) continue;
        const auto found = mAdditionMap.find(std::string(tech::kAttributes[i].key));
        mTotals[i]->setString(formatText("%d", found == mAdditionMap.end() ? 0u : found->second));
    }
}

// Runs every frame and does nothing until the list is there. The right sprite is set exactly one
// width of the left one further on, so the halves stay joined: x -100 with a width of 640 puts it
// at 540. Both keep their own y.
void TechLayer::parallax() {
    TechTableViewDelegate* list = pages();
    if (!mTechBg || !list || !list->list()) return;
    const float half = mTechBg->contentSize().width;
    const float content = list->list()->container()->contentSize().width;
    const float x = tech::parallaxX(half, content, list->list()->contentOffset().x);
    mTechBg->setPosition(x, mTechBg->position().y);
    if (mTechBgRight) mTechBgRight->setPosition(x + half, mTechBgRight->position().y);
}

// Turns a point inside a container that is centred in this layer into the layer's coordinates. A
// 600 by 800 container in a 640 by 960 layer adds 20 and 80, so (100, 100) becomes (120, 180). A
// scaled or shifted container would not fit this sum.
engine::Vec2 TechLayer::transformPosition(engine::Vec2 point, engine::Size container) const {
    return point +
           engine::Vec2{(contentSize().width - container.width) / 2, (contentSize().height - container.height) / 2};
}

void TechLayer::setLocked(bool locked) {
    // Several paths release the lock, some of them without having taken it. This check makes
    // repeats harmless and keeps the blocker from being added twice.
    if (locked == mLocked) return;
    mLocked = locked;
    if (locked) {
        engine::touchDispatcher().add(&mBlocker, kLockPriority, true);
    } else {
        engine::touchDispatcher().remove(&mBlocker);
    }
}

void TechLayer::onBack211(const SCmd211&) {
    // A refused step brought nothing to celebrate: the screen shows what the model holds.
    if (refusedSinceRequest()) return initAdditionValue(), showStars();
    playAnimation();
    showStars();
}

// Handled like 211. The message is not read: playAnimation tells a level from a breakthrough by
// the stored tech, so the model has to be up to date before this is called.
void TechLayer::onBack212(const SCmd212&) {
    if (refusedSinceRequest()) return initAdditionValue(), showStars();
    playAnimation();
    showStars();
}

void TechLayer::playAnimation() {
    setLocked(true);
    const tech::Standing current = now();
    TechTableViewDelegate* list = pages();
    // Pages count from 0 and techs from 1. Tech 4 at level 2 means page 3 and the child tagged 2.
    // Tech 4 at level 0 has just been reached, so the node to light is the one tagged 0 on the
    // page before, page 2.
    const int index = current.level >= 1 ? current.tech - 1 : current.tech - 2;
    TechTableViewCell* page = list ? list->page(index) : nullptr;
    engine::Node* container = page ? page->nodes() : nullptr;
    engine::Node* target = container ? container->childByTag(current.level >= 1 ? current.level : 0) : nullptr;
    if (!target) {
        // The page is not on show (or the tech was refused its first level): nothing to light, nothing held.
        initAdditionValue();
        setLocked(false);
        return;
    }
    // The node's position is relative to its container, but the stars are children of this layer,
    // so it has to be converted.
    const engine::Vec2 point = transformPosition(target->position(), container->contentSize());
    const engine::Vec2 start = mLayerHide && mLayerHide->childByTag(kStarStart)
                                   ? mLayerHide->childByTag(kStarStart)->position()
                                   : engine::Vec2{};
    // Without an end marker the stars return to where they started.
    const engine::Vec2 end =
        mLayerHide && mLayerHide->childByTag(kStarEnd) ? mLayerHide->childByTag(kStarEnd)->position() : start;
    for (int i = 0; i < 3; ++i) {
        auto star = engine::Sprite::create();
        showPicture(*star, kStarFrame);
        star->setPosition(start);
        addChild(star, 0, kFirstStarTag + i);
        // The stars leave a quarter of a second apart and reach the node at 0.5, 0.75 and 1
        // second. The hidden pause of 1.5 minus the wait evens this out: all reappear at 2 seconds
        // and are gone at 2.5.
        const float wait = 0.25f * static_cast<float>(i);
        const engine::Vec2 there = kFirstFlight[static_cast<size_t>(i)];
        const engine::Vec2 back = kSecondFlight[static_cast<size_t>(i)];
        star->runAction(engine::sequence({engine::delay(wait), engine::bezierTo(0.5f, {there, there, point}),
                                          engine::hide(), engine::delay(1.5f - wait), engine::show(),
                                          engine::bezierTo(0.5f, {back, back, end}), engine::removeSelf()}));
    }
    // Decided once here, so that the last step takes the branch this animation began with.
    const bool levelled = current.level >= 1;
    // The page may drop its nodes during the three seconds, so the node is held weakly. The steps
    // that receive it check for null.
    engine::Weak<engine::Node> lit(target);
    // The light starts at 1 second, as the last star arrives, and the page is updated at 3
    // seconds, when the stars have gone.
    runAction(engine::sequence({engine::delay(1), engine::call([this, lit] { initTouchSprite(lit.get()); }),
                                engine::delay(2), engine::call([this, lit, levelled] {
                                    if (levelled) {
                                        post(lit.get());
                                    } else {
                                        addNewCell(lit.get());
                                    }
                                })}));
}

// The sound plays even if the node has disappeared meanwhile; only the light needs it.
void TechLayer::initTouchSprite(engine::Node* node) {
    AudioManager::sharedAudioManager().techUp();
    if (!node) return;
    auto light = engine::Sprite::create();
    light->setAnchor({0.5, 0.5});
    light->setPosition(node->contentSize().width / 2, node->contentSize().height / 2);
    // Uses the raw stored level because kAllComplete is compared with that value. At 0 or
    // kAllComplete the light is drawn at twice its size, otherwise at its own.
    const int32_t stored = Player::sharedPlayer()->getPlayerTech().techLevel;
    light->setScale(stored == 0 || stored == tech::kAllComplete ? 2 : 1);
    node->addChild(light, 0, 1);
    light->runAction(engine::sequence(
        {AnimationManager::sharedAnimationManager().getAni("techonclick1", false), engine::removeSelf()}));
}

// The bonus object names the attributes that rose, but the number rolled to is the whole total
// from mAdditionMap, so initAdditionMap must run first. Anything without an object under "1" is
// ignored.
void TechLayer::bump(const Json::Value& bonus) {
    if (!bonus.isObject() || !bonus["1"].isObject() || !mLayerHide) return;
    for (const std::string& key : bonus["1"].getMemberNames()) {
        auto* label = mLayerHide->childByTag<DynamicLabelTTF>(tech::attributeId(key));
        if (!label) continue;
        const auto found = mAdditionMap.find(key);
        const int total = found == mAdditionMap.end() ? 0 : static_cast<int>(found->second);
        // A bump still running from an earlier step would pull at the same scale and colour, so it
        // is stopped first. The new one grows and turns red for half a second, shrinks and turns
        // green in the next half, then rolls the number.
        label->stopAllActions();
        label->runAction(engine::sequence({engine::scaleTo(0.5f, 1.5f), engine::call([label] { setRed(label); }),
                                           engine::scaleTo(0.5f, 1), engine::call([label] { setGreen(label); }),
                                           engine::call([label, total] { label->setDynamicValue(total); })}));
    }
}

// Closes a level step: the learned node becomes active, the next one is highlighted, and the tip
// and the line move on. Missing nodes only skip their part; the totals are still bumped and the
// lock is still released.
void TechLayer::post(engine::Node* node) {
    if (node) {
        node->stopAllActions();
        node->runAction(AnimationManager::sharedAnimationManager().getAni("techactived", true));
        // Undoes the double size that a node gets while it is the next one to learn.
        node->setScale(1);
    }
    showStars();
    const tech::Standing current = now();
    TechTableViewDelegate* list = pages();
    TechTableViewCell* page = list ? list->page(current.tech - 1) : nullptr;
    if (!page && list) page = list->page(current.tech - 2);
    engine::Node* container = page ? page->nodes() : nullptr;
    const auto techId = static_cast<uint8_t>(current.tech);
    if (container) {
        const uint8_t levels = tables::BaseTech::sharedBaseTech().getBaseTechById(techId).maxLevel;
        engine::Node* from = container->childByTag(current.level);
        // With 7 levels, level 3 leads on to node 4, while level 7 leads to the breakthrough node.
        const bool more = current.level < levels;
        engine::Node* next = container->childByTag(more ? current.level + 1 : TechTableViewCell::kBreakthroughTag);
        if (next) {
            if (more) {
                next->setScale(2);
                next->runAction(AnimationManager::sharedAnimationManager().getAni("techcurrent", true));
            } else {
                TechTableViewCell::beckon(*next);
                next->setColor(engine::kWhite);
            }
            // The container has a single tip, found by its tag and moved along; one is made only
            // if the page has none yet.
            auto* tip = container->childByTag<PropertyNode>(TechTableViewCell::kTipTag);
            if (!tip)
                if (auto made = PropertyNode::createSelf(nullptr, false)) {
                    container->addChild(made, TechTableViewCell::kTipTag, TechTableViewCell::kTipTag);
                    tip = made;
                }
            if (tip) {
                tip->setPosition(next->position());
                // Level 0 asks for the breakthrough's tip; after level 3 of 7 the tip is for level
                // 4.
                tip->initData(techId, more ? static_cast<uint32_t>(current.level + 1) : 0);
            }
            if (from) {
                // The old line carries the same tag as the gold one that replaces it, so it has to
                // go first. The new line is added at order -1, behind the nodes it joins.
                container->removeChildByTag(current.level + TechTableViewCell::kSegmentTag);
                container->addChild(
                    TechTableViewCell::segment(from->position(), next->position(), 1, TechTableViewCell::kGold), -1,
                    current.level + TechTableViewCell::kSegmentTag);
            }
        }
    }
    // Must come before bump, which reads the new totals from this map.
    initAdditionMap();
    const auto& levels = tables::BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(techId);
    if (const auto learned = levels.find(static_cast<uint8_t>(current.level)); learned != levels.end())
        bump(learned->second.addition);
    setLocked(false);
}

// Closes a breakthrough. The stored tech is already the new one at level 0, so the bonus belongs
// to the tech before it: tech 5 bumps the addition of row 4. The new page is announced a second
// later and touches return a second after that.
void TechLayer::addNewCell(engine::Node*) {
    initAdditionMap();
    const tech::Standing current = now();
    bump(tables::BaseTech::sharedBaseTech().getBaseTechById(static_cast<uint8_t>(current.tech - 1)).addition);
    runAction(engine::sequence({engine::delay(1), engine::call([this] { postAdd(); }), engine::delay(1),
                                engine::call([this] { removeDelegate(); })}));
}

void TechLayer::postAdd() {
    engine::post(kTechNewCell);
}

// Removes nothing, despite the name: as the last step after a breakthrough it only gives touches
// back.
void TechLayer::removeDelegate() {
    setLocked(false);
}

// A scene pushed over another one is popped, which returns to the scene beneath; otherwise the
// home scene is run. The lock is dropped here too, as the player may leave before the feedback has
// ended.
void TechLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    SceneManager& scenes = SceneManager::sharedSceneManager();
    if (scenes.isRunningScenePushed()) {
        scenes.popTopScene();
    } else {
        screens().runScene(kHomeScene, true);
    }
    setLocked(false);
}

// ---- the scene ----

engine::Ref<TechScene> TechScene::create() {
    return createScene<TechScene>(kSceneId);
}

void TechScene::onEnter() {
    // The sheet and the animations are loaded before a layer can be made, because the layer's
    // pages and feedback draw on them. The animations are unloaded on leaving, the sheet is not.
    engine::spriteFrameCache().addSpriteFramesWithFile(kTechFramesSheet);
    AnimationManager::sharedAnimationManager().loadAnimations("tech");
    BaseScene::onEnter();
    stage().observe(&TechScene::onBack210, this);
    stage().onLeave([] { AnimationManager::sharedAnimationManager().unloadAnimations("tech"); });
    // A tech id of 0 means the progress has not been received yet, so it is requested. Otherwise
    // the handler is called directly with an empty message, whose content it does not read.
    if (Player::sharedPlayer()->getPlayerTech().techId != 0) {
        onBack210(SCmd210{});
    } else {
        CCmd210{}.execute();
    }
}

void TechScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    removeChildByTag(kGuideTag);
}

void TechScene::onBack210(const SCmd210&) {
    // Guards against a second layer when 210 arrives again or the scene is entered again.
    if (mLayer) return;
    mLayer = TechLayer::createSelf(this, true);
}
