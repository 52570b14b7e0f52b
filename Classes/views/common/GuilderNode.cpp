/*
 * Builds the guide's bubble, its holder and the veil. A scene gets a holder through showOnScene,
 * which attaches it and then has setpos look up the step's row; place turns that row into a
 * position and a text, and a failure there takes the holder off the scene again. The veil works
 * apart from this: its create functions choose what is drawn and which rectangle is see-through,
 * and onTouchBegan tests touches against that rectangle alone.
 */
#include "views/common/GuilderNode.h"

#include <json/json.h>

#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/base/Log.h"
#include "engine/nodes/Clipping.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "services/config/GameConfig.h"
#include "views/components/BaseScene.h"

namespace {
// Opacities run to 255, so the spotlight veil is about half dark and the veil behind a node about
// four fifths.
constexpr uint8_t kSpotlightOpacity = 127;
constexpr uint8_t kNodeVeilOpacity = 200;
constexpr float kPulseScale = 1.3f;
constexpr float kPulseTime = 0.5f;

engine::Rect wholeWindow() {
    return {{0, 0}, engine::winSize()};
}
}  // namespace

engine::Ref<TipsNode> TipsNode::create(engine::Node* parent, bool add) {
    return loadScreen<TipsNode>("TipsNode.ccbi", parent, add);
}

void TipsNode::parts(LayoutParts& parts) {
    parts.member("mGuilderLabelTTF", mGuilderLabelTTF);
    parts.timeline("right");
    parts.timeline("left");
    parts.timeline("bottom_left");
}

void TipsNode::setCSize(engine::Size size) {
    setContentSize(size);
    // Found by tag, not through mGuilderLabelTTF; a child that is missing, or a text child that is
    // no label, is left out.
    if (auto* text = dynamic_cast<engine::Label*>(childByTag(kTextTag))) {
        text->setDimensions(size);
        text->setAnchor({0.5, 0.4});
    }
    if (engine::Node* background = childByTag(kBackgroundTag)) {
        background->setContentSize(size);
        background->setAnchor({0.5, 0.5});
    }
}

engine::Ref<GuilderNode> GuilderNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GuilderNode>("GuilderNode.ccbi", parent, add);
}

void GuilderNode::parts(LayoutParts& parts) {
    parts.member("mTipsNode", mTipsNode);
}

void GuilderNode::setpos(std::string_view key) {
    // A copy, since removing the holder below may end whatever owns the configuration's caller.
    const Json::Value rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
    // The number 0 stands for "no row", both when the configuration is no object and when the key
    // is absent; the test below compares with the same value.
    const Json::Value row = rows.isObject() ? rows.get(std::string(key), Json::Value(0)) : Json::Value(0);
    engine::logDebug("guide step {}: {}", key, row.toStyledString());
    if (row != Json::Value(0) && mTipsNode && place(row)) return;
    removeFromParent(true);
}

bool GuilderNode::place(const Json::Value& row) {
    // A row without member "1" (or with members missing) reads as the window's origin and no text. A row that can't
    // be read as a place and a text shows nothing.
    try {
        // Everything is read before the bubble is touched, so a row that throws halfway leaves it
        // unchanged.
        const Json::Value& tip = row["1"];
        const auto size = engine::winSize();
        const double x = tip["x"].asDouble();
        const double y = tip["y"].asDouble();
        const std::string text = tip["content"].asString();
        // x and y are fractions of the window: 0.5 and 0.25 on a window of 640 by 960 give 320 and
        // 240.
        mTipsNode->setPosition(x * size.width, y * size.height);
        if (auto* label = mTipsNode->getGuilderLabelTTF()) label->setString(text);
        return true;
    } catch (const Json::Exception& error) {
        engine::logWarning("guide row unreadable: {}", error.what());
        return false;
    }
}

GuilderNode* GuilderNode::showOnScene(BaseScene& scene, uint16_t step) {
    // The scene manager tags each scene with the id it runs it under, which one class of several ids may not hold.
    if (scene.getGuilderNode() || !guideBelongsToScene(step, scene.tag())) return nullptr;
    engine::Ref<GuilderNode> guide = createSelf(nullptr, false);
    if (!guide) return nullptr;
    guide->setPosition(0, 0);
    // Must come before setpos, which reports a failure by removing the holder from its parent; the
    // local reference keeps the holder alive for the parent test at the end.
    scene.addChild(guide, kSceneZOrder, kSceneTag);
    scene.setGuilderNode(guide);
    guide->setpos(std::to_string(step));
    // A step without a row has already taken the tip away again.
    return guide->parent() ? guide.get() : nullptr;
}

engine::Ref<GuilderLayer> GuilderLayer::create() {
    auto layer = engine::make<GuilderLayer>();
    layer->setContentSize(engine::winSize());
    // The default for every kind of veil: until a create function narrows it, a touch anywhere in
    // the window removes the layer.
    layer->mSeeThrough = wholeWindow();
    return layer;
}

engine::Ref<GuilderLayer> GuilderLayer::create(engine::Ref<engine::Node> node) {
    auto layer = create();
    layer->addChild(engine::make<engine::LayerColor>(engine::Color{0, 0, 0, kNodeVeilOpacity}, engine::winSize()));
    if (!node) return layer;
    // Taken before the pulse starts, so the spot keeps the node's resting size and doesn't grow
    // with it.
    layer->mSeeThrough = node->boundingBox();
    layer->addChild(node);
    // Half a second up to 1.3 times the size and half a second back to 1, so one beat lasts a
    // second.
    node->runAction(engine::forever(engine::sequence({
        engine::eased(engine::scaleTo(kPulseTime, kPulseScale), engine::easing::sineIn),
        engine::eased(engine::scaleTo(kPulseTime, 1), engine::easing::sineOut),
    })));
    return layer;
}

engine::Ref<GuilderLayer> GuilderLayer::create(engine::Rect area, int mode) {
    auto layer = create();
    if (mode != kRectangle && mode != kCircle) return layer;
    // The disc is centred in the area and its radius is half the width: an area at (100, 200) of
    // 80 by 60 gives centre (140, 230) and radius 40.
    engine::Ref<engine::ClippingNode> clip =
        mode == kCircle ? engine::ClippingNode::disc(
                              {area.origin.x + area.size.width * 0.5f, area.origin.y + area.size.height * 0.5f},
                              area.size.width * 0.5f)
                        : engine::ClippingNode::rectangle(area);
    // Inverted, the veil is drawn outside the shape and the shape itself stays clear.
    clip->setInverted(true);
    clip->setContentSize(engine::winSize());
    clip->addChild(engine::make<engine::LayerColor>(engine::Color{0, 0, 0, kSpotlightOpacity}, engine::winSize()));
    layer->addChild(clip);
    // The touch test uses the whole rectangle for a disc as well.
    layer->mSeeThrough = area;
    return layer;
}

void GuilderLayer::onEnter() {
    Staged::onEnter();
    stage().touches(this, kTouchPriority, true);
}

bool GuilderLayer::onTouchBegan(const engine::Touch& touch) {
    if (mSeeThrough.contains(touch.location)) {
        removeFromParent(true);
        return false;  // the touch goes on to the button below
    }
    return true;
}
