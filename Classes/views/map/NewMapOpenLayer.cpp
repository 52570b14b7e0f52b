/*
 * Fills a popup for one chapter from that chapter's row in the map table. createSelf loads the
 * layout, which binds the labels, sprites and buttons through parts; initData can then write into
 * them, so it has to come after loading. The lines of text are found by child tag, not by bound
 * member.
 */
#include "views/map/NewMapOpenLayer.h"

#include <json/writer.h>

#include "data/tables/Tables.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/text/Format.h"

namespace {

/// A value as one line of text: a string as it is, a number by its digits, anything else written compactly.
std::string text(const Json::Value& value) {
    // These kinds all have an asString form, null giving an empty string. Objects and arrays would
    // make asString throw, so they go through the writer, with empty indentation to keep them on
    // one line.
    if (value.isString() || value.isNumeric() || value.isBool() || value.isNull()) return value.asString();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

}  // namespace

engine::Ref<NewMapOpenLayer> NewMapOpenLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<NewMapOpenLayer>("NewMapOpenLayer.ccbi", parent, add, kZOrder);
}

void NewMapOpenLayer::parts(LayoutParts& parts) {
    parts.member("mDescLabelTTF", mDescLabelTTF);
    parts.member("mSprite", mSprite);
    parts.member("mTitleSprite", mTitleSprite);
    parts.member("mCloseMenu", mCloseMenu);
    parts.member("mShareBtn", mShareBtn);
    parts.handler("onClose", &NewMapOpenLayer::onClose);
    parts.handler("onShareBtn", &NewMapOpenLayer::onShareBtn);
}

void NewMapOpenLayer::onLayoutLoaded() {
    if (engine::Node* backdrop = childByTag(kBackdropTag)) {
        fixContentScale(*backdrop, 1.0f);
    }
}

void NewMapOpenLayer::onEnter() {
    stage().modal(kTouchPriority, {mCloseMenu.get(), mShareBtn.get()}, kRestingPriority);
}

void NewMapOpenLayer::onEnterFinished() {
    if (mShareBtn) mShareBtn->setVisible(false);
}

void NewMapOpenLayer::initData(uint16_t chapterId) {
    const tables::baseMap& row = tables::BaseMap::sharedBaseMap().getBaseMapById(chapterId);
    const Json::Value& lines = row.json13;
    if (!lines.isNull()) {
        int line = 0;
        for (const Json::Value& entry : lines) {
            // Counting before the test matters to the hiding loop below: two entries leave line at
            // 2, so rows 3 and 4 are hidden, while a fifth entry stops here with all four rows in
            // use.
            if (++line > kInfoLines) break;
            engine::Node* node = childByTag(line);
            if (!node) continue;
            std::string key, value;
            if (entry.isObject() && !entry.empty()) {
                // One line holds one pair, so a single member is taken: its name becomes the
                // heading and its value the text.
                key = entry.getMemberNames().front();
                value = text(entry[key]);
            } else if (entry.isString()) {
                // A line written as plain text has no heading.
                value = entry.asString();
            }
            if (auto* heading = node->childByTag<engine::Label>(1)) heading->setString(key);
            if (auto* text = node->childByTag<engine::Label>(2)) text->setString(value);
            node->setVisible(true);
        }
        for (int hidden = line + 1; hidden <= kInfoLines; ++hidden) {
            if (engine::Node* node = childByTag(hidden)) node->setVisible(false);
        }
    }
    // The picture is chosen by id alone: chapter 3 loads ui_scene/zhangjie/3.png.
    if (mTitleSprite) mTitleSprite->initWithFile(fmt::format("ui_scene/zhangjie/{}.png", chapterId));
    if (mDescLabelTTF) mDescLabelTTF->setString(row.text6);
}

void NewMapOpenLayer::onClose(engine::Node*) {
    removeFromParent();
}

void NewMapOpenLayer::onShareBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
}
