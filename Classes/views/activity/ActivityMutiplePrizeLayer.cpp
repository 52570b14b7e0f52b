/*
 * Fills two activity panels from the activity table. The first is given an id, and on entering it
 * sets its texts from the table row, its times from the player's entry, and up to three numbered
 * slots of its layout from the row's params. The second places an edit box in its layout and sends
 * the typed text when the exchange button is pressed.
 */
#include "views/activity/ActivityMutiplePrizeLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "net/protocol/requests/Activities.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"
#include "views/common/RichLabel.h"

namespace {

constexpr int kHalfActivity = 116;
constexpr int kReturnActivity = 117;
constexpr char kDigits[] = "number.plist";
constexpr char kHalf[] = "number/half.png";
constexpr char kReturn[] = "number/return.png";

void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void placeAt(engine::Node* node, const engine::Node* where) {
    if (node && where) node->setPosition(where->position());
}

}  // namespace

// ---- resource multiples ----

engine::Ref<ActivityMutiplePrizeLayer> ActivityMutiplePrizeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityMutiplePrizeLayer>("ActivityMutiplePrizeLayer.ccbi", parent, add);
}

void ActivityMutiplePrizeLayer::parts(LayoutParts& parts) {
    parts.member("mDesc", mDesc);
    parts.member("mTimeBegin", mTimeBegin);
    parts.member("mTimeEnd", mTimeEnd);
    parts.member("mTitle", mTitle);
    parts.member("mSprite", mSprite);
}

void ActivityMutiplePrizeLayer::onEnter() {
    // The hall names the activity before the panel enters; one without is none.
    if (mActivityId != 0) initLayer();
}

void ActivityMutiplePrizeLayer::initLayer() {
    engine::spriteFrameCache().addSpriteFramesWithFile(kDigits);
    const tables::baseActivity& row =
        tables::BaseActivity::sharedBaseActivity().getBaseActivityById(static_cast<uint32_t>(mActivityId));
    const Json::Value& content = row.params;
    // Gives an empty string when params is no object, or the key is missing or not a string. The
    // object test comes first because a const lookup by key is not allowed on other JSON kinds
    // such as arrays.
    auto text = [&content](const char* key) {
        return content.isObject() && content[key].isString() ? content[key].asString() : std::string();
    };
    if (mTitle) mTitle->setString(row.activityTitle);
    if (mDesc) mDesc->setString(row.activityDesc);
    if (mSprite) props::showPicture(mSprite, text("icon"));
    for (const playerActivity& entry : Player::sharedPlayer()->getPlayerActivity()) {
        if (entry.activityId != mActivityId) continue;
        if (mTimeBegin) mTimeBegin->setString(entry.timeBegin);
        if (mTimeEnd) mTimeEnd->setString(entry.timeEnd);
    }
    // The tip gets tag 1011, leaving tag 11 to the layout node whose position it copies. Removing
    // an earlier tip lets initLayer() run again without stacking two.
    removeChildByTag(kTipTag + 1000);
    auto tip = RichLabel::createWithSize(kTipWidth, kTipFont, engine::kWhite, kTipLine);
    tip->appendChildWithHtmls(text("tip"));
    placeAt(tip, childByTag(kTipTag));
    addChild(tip, 1, kTipTag + 1000);

    // Both branches refer to values that outlive this statement, so the reference does not hang on
    // a temporary.
    const Json::Value& keys = content.isObject() ? content["resource_key"] : Json::Value::nullSingleton();
    const double multiple =
        content.isObject() && content["resource_multiple"].isNumeric() ? content["resource_multiple"].asDouble() : 0;
    int shown = 0;
    for (Json::ArrayIndex i = 0; keys.isArray() && i < keys.size() && shown < kEntries; ++i) {
        // Slots count from 1, and a slot's nodes have related tags: k for the icon, k + 3 for the
        // mark, k + 6 for the number, and k + 20. The second resource therefore uses 2, 5, 8 and
        // 22.
        const int k = ++shown;
        const int place = k + 6;
        if (auto* icon = childByTag<engine::Sprite>(k))
            props::showPicture(
                icon, BaseDataUtils::getResourceIconByLetter(keys[i].isString() ? keys[i].asString() : std::string()));
        if (mActivityId == kHalfActivity) {
            // This activity shows a fixed picture instead of a computed multiple, so the mark
            // beside it is hidden.
            if (auto* number = childByTag<engine::Sprite>(place)) props::showPicture(number, kHalf);
            showNode(childByTag(k + 3), false);
            continue;
        }
        engine::Ref<engine::Sprite> number;
        if (mActivityId == kReturnActivity) {
            // The mark's tag again, counted from the number's: for slot 1, 7 - 3 = 4.
            if (auto* mark = childByTag<engine::Sprite>(place - 3)) props::showPicture(mark, kReturn);
            number = BaseDataUtils::getNumPencentageSpriteByNum(multiple);
        } else {
            number = BaseDataUtils::getNumSpriteByNum(multiple, 1);
        }
        // Without a new sprite, the layout's own number node stays where it is.
        if (!number) continue;
        number->setAnchor({0.5, 0.5});
        // The position is copied before the node holding it is removed. The new sprite then takes
        // over its tag, so the hiding and moving below still find it.
        placeAt(number, childByTag(place));
        removeChildByTag(place);
        addChild(number, 1, place);
    }
    // Hides the unused slots. With one resource shown, tags 2, 5, 8, 22 and 3, 6, 9, 23 disappear.
    for (int k = shown + 1; k <= kEntries; ++k)
        for (const int tag : {k, k + 3, k + 6, k + 20}) showNode(childByTag(tag), false);
    // When the second slot is unused, the first slot's nodes move to its positions.
    if (engine::Node* second = childByTag(2); second && !second->isVisible()) {
        for (const auto& [from, to] : {std::pair{1, 2}, {4, 5}, {7, 8}, {21, 22}})
            placeAt(childByTag(from), childByTag(to));
    }
    // Here the mark takes the icon's place. This follows the move above, so with a single resource
    // the mark lands where the icon was moved to, at slot 2.
    if (mActivityId == kReturnActivity) {
        showNode(childByTag(1), false);
        showNode(childByTag(21), false);
        placeAt(childByTag(4), childByTag(1));
    }
}

// ---- gift codes ----

engine::Ref<ActivityExchange> ActivityExchange::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityExchange>("ActivityExchange.ccbi", parent, add);
}

void ActivityExchange::parts(LayoutParts& parts) {
    parts.member("mDesc", mDesc);
    parts.member("mTitle", mTitle);
    parts.member("mNode", mNode);
    parts.handler("onCancelBtn", &ActivityExchange::onCancelBtn);
    parts.handler("onExchangeBtn", &ActivityExchange::onExchangeBtn);
}

void ActivityExchange::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mTitle)
        mTitle->setString(tables::BaseActivity::sharedBaseActivity().getBaseActivityById(kActivityId).activityTitle);
    if (mDesc) mDesc->setString("");
    auto field =
        engine::EditBox::create({280, 33}, engine::Scale9Sprite::create("createrole/name.png", {12, 12, 12, 12}));
    field->setReturnKey(engine::ReturnKey::Go);
    field->setMaxLength(kMaxCharacters);
    field->setPlaceholder(" 请输入礼包卡 ");
    field->setFont("Helvetica", 10);
    // The box becomes a child of the panel, not of mNode, which merely lends its position.
    if (mNode) field->setPosition(mNode->position());
    // Both button handlers find the box again through this tag.
    addChild(field, 1, kFieldTag);
}

void ActivityExchange::onExchangeBtn(engine::Node*) {
    auto* field = childByTag<engine::EditBox>(kFieldTag);
    CCmd432 request;
    // The request goes out even without a box or any text; the code is then empty.
    request.cardCode = field ? field->text() : std::string();
    request.execute();
}

// Empties the box and leaves the panel open.
void ActivityExchange::onCancelBtn(engine::Node*) {
    if (auto* field = childByTag<engine::EditBox>(kFieldTag)) field->setText("");
}
