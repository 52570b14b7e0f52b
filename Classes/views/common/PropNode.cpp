/*
 * Fills a prop icon from a resource letter, a prop id with a count, or a stack that the player
 * holds. PropIcon does the shared work on picture, name and count; PropNode adds its background
 * and picks the timeline, "normal" once filled and "default" for an empty cell. A click posts a
 * notification that carries the icon, leaving the response to whoever listens.
 */
#include "views/common/PropNode.h"

#include <fmt/format.h>

#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "services/config/Layout.h"
#include "services/utils/BaseDataUtils.h"

namespace props {

void showPicture(engine::Sprite* sprite, std::string_view picture) {
    if (!sprite) return;
    // A frame already in the cache wins; otherwise the same name is opened as a file.
    if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(picture)) {
        sprite->setSpriteFrame(frame);
    } else {
        sprite->initWithFile(picture);
    }
}

std::string countText(uint32_t count, bool blankForNone) {
    // For a count of 0 the result is a single space when blankForNone is set and "0" when it is
    // not.
    return blankForNone && count == 0 ? std::string(" ") : fmt::format("{}", count);
}

}  // namespace props

namespace {
void setText(engine::Label* label, std::string_view text) {
    if (label) label->setString(text);
}
}  // namespace

void PropIcon::iconParts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mRubySprite", mRubySprite);
    parts.member("mRubyFrameSprite", mRubyFrameSprite);
    parts.member("mRubyNameLabelTTF", mRubyNameLabelTTF);
    parts.member("mRubyNumLabelTTF", mRubyNumLabelTTF);
    parts.handler("onClick", &PropIcon::onClick);
    parts.timeline("default");
    parts.timeline("normal");
}

void PropIcon::fitPictures(std::initializer_list<engine::Sprite*> pictures) {
    for (engine::Sprite* picture : pictures) {
        if (picture) fixContentScale(*picture, 1.0f);
    }
}

void PropIcon::showIconFile(const std::string& file) {
    if (mRubySprite) mRubySprite->initWithFile(file);
}

void PropIcon::showResource(std::string_view letter, uint32_t count) {
    showIconFile(BaseDataUtils::getResourceIconByLetter(letter));
    setText(mRubyNumLabelTTF, props::countText(count, false));
    // The space overwrites a prop name left by an earlier fill.
    setText(mRubyNameLabelTTF, " ");
}

void PropIcon::showKind(uint32_t propId, uint32_t count) {
    const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    showIconFile(BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(row.iconNo)));
    setText(mRubyNameLabelTTF, row.name);
    setText(mRubyNumLabelTTF, props::countText(count, true));
}

void PropIcon::showStack(const playerProp& prop) {
    showKind(prop.propId, prop.propNum);
    // showKind blanks a count of 0, so the count is written again here to make an empty stack read
    // "0".
    setText(mRubyNumLabelTTF, props::countText(prop.propNum, false));
    // Only this path stores a stack; filling by letter or by id leaves mPlayerProp as it was.
    mPlayerProp = prop;
}

void PropIcon::onClick(engine::Node*) {
    engine::post(kPropOnClick, PropClick{this});
}

engine::Ref<PropNode> PropNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PropNode>("PropNode.ccbi", parent, add);
}

void PropNode::parts(LayoutParts& parts) {
    iconParts(parts);
    parts.member("mRubySpriteBg", mRubySpriteBg);
}

void PropNode::onLayoutLoaded() {
    fitPictures({mRubySpriteBg, mRubySprite, mRubyFrameSprite});
}

void PropNode::initEmpty() {
    run("default");
}

void PropNode::initData(std::string_view letter, uint32_t count) {
    showResource(letter, count);
    run("normal");
}

void PropNode::initData(const playerProp& prop) {
    showStack(prop);
    run("normal");
}

void PropNode::initData(uint32_t propId, uint32_t count) {
    showKind(propId, count);
    run("normal");
}

void PropNode::initPicture(uint32_t propId) {
    // The normal fill comes first because it writes both labels; clearing them before it would let
    // the name come back.
    initData(propId, 0);
    for (engine::Label* label : {mRubyNameLabelTTF.get(), mRubyNumLabelTTF.get()}) {
        if (!label) continue;
        label->setVisible(false);
        label->setString("");
    }
}
