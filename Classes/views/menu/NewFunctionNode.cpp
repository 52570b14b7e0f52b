/*
 * Announces a newly opened function and hands it over to the menu it belongs to. Confirming plays
 * a timeline; at its end the banner starts waiting and posts a message to the ring or the strip,
 * depending on the function. That menu answers with a place in the window, the icon flies there,
 * and on landing a second message goes out and the banner removes itself.
 */
#include "views/menu/NewFunctionNode.h"

#include <fmt/format.h>

#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "views/components/TouchPriority.h"
#include "views/menu/MenuRules.h"

namespace {

constexpr char kLayout[] = "NewFunctionNode.ccbi";
constexpr char kPlay[] = "play";
constexpr engine::Color kVeil{0, 0, 0, 175};

}  // namespace

engine::Ref<NewFunctionNode> NewFunctionNode::createSelf(engine::Node* parent, bool add) {
    auto banner = loadScreen<NewFunctionNode>(kLayout, parent, add);
    // The banner covers its parent, the running scene, from its middle.
    if (banner && parent) banner->setPosition(parent->contentSize().width / 2, parent->contentSize().height / 2);
    return banner;
}

void NewFunctionNode::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mIconSprite", mIconSprite);
    parts.member("mDescLabelTTF", mDescLabelTTF);
    parts.handler("ok", &NewFunctionNode::ok);
    parts.handler("playOver", &NewFunctionNode::playOver);
    parts.timeline(kPlay);
}

void NewFunctionNode::onEnter() {
    stage().observe("MenuNodeShowOver", &NewFunctionNode::onMenuNodeShowOver, this);
    stage().observe("CircleMenuNodeShowOver", &NewFunctionNode::onCircleMenuNodeShowOver, this);
    holdPriority(stage(), mMenu.get(), kMenuPriority, 0);
}

void NewFunctionNode::initNode(uint16_t function) {
    mFunction = function;
    const auto& menu = tables::BaseMenu::sharedBaseMenu().getBaseMenuById(function);
    const auto& fun = tables::BaseFun::sharedBaseFun().getBaseFunById(function);
    if (mDescLabelTTF) mDescLabelTTF->setString(fmt::format("    {}", fun.funDesc));
    // An empty icon name leaves the layout's own picture. Otherwise the loaded sprite frames are
    // asked first, and the name is taken as a file only when none of them has it.
    if (mIconSprite && !menu.icon.empty()) {
        if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(menu.icon)) {
            mIconSprite->setSpriteFrame(frame);
        } else {
            mIconSprite->initWithFile(menu.icon);
        }
    }
}

void NewFunctionNode::ok(engine::Node*) {
    run(kPlay);
}

void NewFunctionNode::onTimelineFinished(const std::string& name) {
    if (name != kPlay) return;
    // Set before the posts, so that a menu answering while the post is still running already finds
    // the banner waiting.
    mWaiting = true;
    if (menus::isRingFunction(mFunction)) {
        engine::post("OnlyShowMainMenu");
        engine::post("SEVENBALL", int{mFunction});
    } else {
        engine::post("newFunctionOver", int{mFunction});
    }
}

void NewFunctionNode::onMenuNodeShowOver(engine::Vec2 place) {
    // The strip opens whenever the player opens it; only a banner that was confirmed goes on its way.
    if (!mWaiting || menus::isRingFunction(mFunction)) return;
    auto veil = engine::make<engine::LayerColor>(kVeil);
    addChild(veil, 0);
    if (mIconSprite) mIconSprite->setZOrder(1);
    fly(place, &NewFunctionNode::postMenuInfo);
}

void NewFunctionNode::onCircleMenuNodeShowOver(engine::Vec2 place) {
    if (!mWaiting || !menus::isRingFunction(mFunction)) return;
    // fly brings the icon's middle to the place, so half the icon's size is added here: for an 80
    // by 80 icon, (100, 200) becomes (140, 240). The strip's place is used as it comes.
    if (mIconSprite) {
        place.x += mIconSprite->contentSize().width / 2;
        place.y += mIconSprite->contentSize().height / 2;
    }
    fly(place, &NewFunctionNode::postCircleMenuInfo);
}

void NewFunctionNode::postMenuInfo() {
    // The message goes out first, as removal may destroy the banner and mFunction with it.
    engine::post("FINISHMENUNODE", int{mFunction});
    removeFromParent();
}

void NewFunctionNode::postCircleMenuInfo() {
    engine::post("FINISHCIRCLEMENUNODE", int{mFunction});
    removeFromParent();
}

void NewFunctionNode::fly(engine::Vec2 place, void (NewFunctionNode::*landed)()) {
    // Cleared at once, so a second answer during the flight starts nothing.
    mWaiting = false;
    const auto land = [this, landed] { (this->*landed)(); };
    // With no icon to fly, the handover still has to happen, or the banner would stay up.
    if (!mIconSprite || !mIconSprite->parent()) return land();
    mIconSprite->setAnchor({0.5f, 0.5f});
    // The place is given in the window, but moveTo works in the coordinates of the icon's parent.
    const engine::Vec2 to = mIconSprite->parent()->convertToNodeSpace(place);
    mIconSprite->runAction(engine::sequence({engine::moveTo(kFlight, to), engine::call(land)}));
}
