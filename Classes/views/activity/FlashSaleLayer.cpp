/*
 * Shows an activity's exchanges as a table and sends the player's choice to the server. The static
 * FlashSaleLayer::ActivityId is shared by the panel, its list and its rows, so it must be set
 * before any of them is built. Entering the panel builds the list, whose constructor reads the
 * exchange ids from the activity table; row 0 becomes the header and later rows become exchanges.
 * A row's button sends CCmd420, and the notification "-420" makes the rows on stage fill
 * themselves again from the player's data.
 */
#include "views/activity/FlashSaleLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/utils/BaseDataUtils.h"
#include "views/activity/ActivityRules.h"
#include "views/activity/LoginPrizeLayer.h"
#include "views/common/PropNode.h"
#include "views/common/RubyNode.h"

namespace {

constexpr char kPlus[] = "icon/plus.png";
constexpr char kMinus[] = "icon/minus.png";

// Falls back to JsonCpp's shared null value, so callers can test the result with isObject instead
// of handling a missing activity separately.
const Json::Value& exchangeOf(uint32_t activityId) {
    const Json::Value& content = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(activityId).params;
    return content.isObject() ? content["exchange"] : Json::Value::nullSingleton();
}

// A missing node or one that isn't a sprite is ignored, since dynamic_cast then gives null.
void showSign(engine::Node* node, const char* frame) {
    auto* sign = dynamic_cast<engine::Sprite*>(node);
    if (!sign) return;
    props::showPicture(sign, frame);
    sign->setOpacity(FlashSaleCell::kSignOpacity);
}

}  // namespace

// ---- the header ----

engine::Ref<FlashSaleTopCell> FlashSaleTopCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FlashSaleTopCell>("FlashSaleTopCell.ccbi", parent, add);
}

void FlashSaleTopCell::parts(LayoutParts& parts) {
    parts.member("mTimeLabelTTF", mTimeLabelTTF);
}

// Id 0 means that no activity was chosen, and the header then stays as the layout made it.
void FlashSaleTopCell::fill() {
    if (FlashSaleLayer::ActivityId == 0) return;
    activity::fillHeader(FlashSaleLayer::ActivityId, childByTag(1), childByTag(2), childByTag(kCaptionTag),
                         mTimeLabelTTF);
}

// ---- an exchange ----

engine::Ref<FlashSaleCell> FlashSaleCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FlashSaleCell>("FlashSaleCell.ccbi", parent, add);
}

void FlashSaleCell::parts(LayoutParts& parts) {
    parts.member("mBtn", mBtn);
    parts.member("mOver", mOver);
    parts.member("mDay", mDay);
    parts.handler("onGetBtn", &FlashSaleCell::onGetBtn);
}

// Refills the row with its last id, so the counts, the button and the sold-out mark follow the
// player's data without rebuilding the table.
void FlashSaleCell::onEnter() {
    stage().observe("-420", [this] { set(mId); });
}

// Can run repeatedly on one row, so visibility is set both ways for the parts that depend on the
// entry. An unknown exchange yields null values and therefore no items.
void FlashSaleCell::set(uint32_t exchangeId) {
    // Stored before the rest because materialIsEnough, called further down, looks the entry up by
    // mId.
    mId = exchangeId;
    const Json::Value& exchanges = exchangeOf(FlashSaleLayer::ActivityId);
    const std::string key = std::to_string(exchangeId);
    const Json::Value& entry = exchanges.isObject() ? exchanges[key] : Json::Value::nullSingleton();
    const Json::Value& need = entry.isObject() ? entry["need"] : Json::Value::nullSingleton();
    const Json::Value& obtain = entry.isObject() ? entry["obtain"] : Json::Value::nullSingleton();
    auto* desc = childByTag<engine::Label>(kDescTag);
    if (desc) desc->setString(entry["need_desc"].isString() ? entry["need_desc"].asString() : "");

    // What it takes, props first, then what it gives; a row of more than three shows the first three.
    std::vector<activity::Slot> items = activity::prizeSlots(need, true);
    // Taken before the gains are appended; afterwards the list no longer tells what is paid from
    // what is received.
    const size_t needCount = items.size();
    for (const activity::Slot& item : activity::prizeSlots(obtain)) items.push_back(item);
    // Runs over the whole row before filling, so slots that get no item this time go through it
    // too.
    for (int slot = kFirstSlotTag; slot <= kLastSlotTag; ++slot)
        if (auto* ruby = childByTag<RubyNode>(slot)) ruby->run("normal_add_bg");
    int tag = kFirstSlotTag;
    for (const activity::Slot& item : items) {
        if (tag > kLastSlotTag) break;
        // The tag advances even when the slot is missing from the layout, so later items keep
        // their own places and the count of shown items stays right.
        auto* slot = childByTag<RubyNode>(tag++);
        if (!slot) continue;
        // Clamped before narrowing: 5000000000 becomes 4294967295, where a bare cast would wrap to
        // 705032704.
        const auto amount = static_cast<uint32_t>(std::min<int64_t>(item.amount, UINT32_MAX));
        if (item.letter.empty()) {
            slot->initData(item.propId, amount);
            const tables::baseProp& row = tables::BaseProp::sharedBaseProp().getBasePropById(item.propId);
            if (auto* name = slot->getRubyNameLabelTTF()) {
                name->setString(formatText("%s", row.name));
                name->setVisible(true);
            }
            props::showPicture(slot->getRubySprite(),
                               BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(row.iconNo)));
        } else {
            slot->initData(item.letter, amount);
            if (auto* name = slot->getRubyNameLabelTTF()) name->setVisible(false);
            props::showPicture(slot->getRubySprite(), BaseDataUtils::getResourceIconByLetter(item.letter));
        }
        if (auto* count = slot->getRubyNumLabelTTF()) count->setString(formatText("%d", amount));
    }
    // The signs swap with the number of needs: one need gives the first sign the plus and the
    // second the minus, two or more the reverse.
    const bool oneNeed = needCount == 1;
    showSign(childByTag(kFirstSignTag), oneNeed ? kPlus : kMinus);
    showSign(childByTag(kSecondSignTag), oneNeed ? kMinus : kPlus);
    // Three items move the tag from 4 to 7, past the last slot. Two stop at 6, and then the third
    // slot and the first sign are hidden while the second sign stays.
    const bool three = tag > kLastSlotTag;
    for (const int hidden : {kLastSlotTag, kFirstSignTag})
        if (engine::Node* node = childByTag(hidden)) node->setVisible(three);

    // An exchange without a record was never made and counts as 0.
    uint32_t done = 0;
    const auto& lists = Player::sharedPlayer()->getPlayerActivityExchangeMap();
    if (const auto found = lists.find(FlashSaleLayer::ActivityId); found != lists.end())
        for (const activityExchange& made : found->second)
            if (made.exchangeId == exchangeId) done = made.exchangeNum;
    // A missing, non-numeric or negative limit becomes 0, which the test below treats as used up.
    // Larger values are capped before the cast, as a double outside the uint32_t range can't be
    // converted.
    const uint32_t max = entry["max_num"].isNumeric() && entry["max_num"].asDouble() >= 0
                             ? static_cast<uint32_t>(std::min(entry["max_num"].asDouble(), 4294967295.0))
                             : 0;
    engine::Node* soldOut = childByTag(kSoldOutTag);
    if (max < activity::kUnlimitedExchanges) {
        if (mOver) {
            mOver->setVisible(true);
            mOver->setString(formatText("(%d/%d)", done, max));
            // Puts the counter right behind the description, so it has to come after the
            // description's text is set, which decides the width.
            if (desc) mOver->setPositionX(desc->position().x + desc->contentSize().width);
        }
        // With a limit of 5, 3 made shows (3/5) and keeps the button; 5 made hides the button and
        // shows the sold-out node.
        const bool over = done >= max;
        if (mBtn) {
            mBtn->setVisible(!over);
            if (!over) mBtn->setEnabled(materialIsEnough());
        }
        if (soldOut) soldOut->setVisible(over);
    } else {
        if (mBtn) {
            mBtn->setVisible(true);
            mBtn->setEnabled(materialIsEnough());
        }
        if (mOver) mOver->setVisible(false);
        if (soldOut) soldOut->setVisible(false);
    }
}

// Looks the entry up afresh by mId and asks the player for current holdings, so the answer depends
// on set having run first. A missing entry has a null need, which counts as met.
bool FlashSaleCell::materialIsEnough() const {
    const Json::Value& exchanges = exchangeOf(FlashSaleLayer::ActivityId);
    const std::string key = std::to_string(mId);
    const Json::Value& entry = exchanges.isObject() ? exchanges[key] : Json::Value::nullSingleton();
    Player& player = *Player::sharedPlayer();
    return activity::materialIsEnough(
        entry.isObject() ? entry["need"] : Json::Value::nullSingleton(), player.getPlayerResource(),
        [&player](uint32_t propId) { return player.getPlayerPropNum(static_cast<uint16_t>(propId)); });
}

// Only sends the request; nothing is deducted or counted here. The row changes when "-420"
// arrives. Both ids are narrowed to the 16 bits of the request's fields.
void FlashSaleCell::onGetBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd420 request;
    request.activityId = static_cast<uint16_t>(FlashSaleLayer::ActivityId);
    request.id = static_cast<uint16_t>(mId);
    request.execute();
}

// ---- the list ----

engine::Ref<FlashSaleTableViewDelegate> FlashSaleTableViewDelegate::create() {
    auto list = engine::make<FlashSaleTableViewDelegate>();
    list->buildTable(kTableName);
    return list;
}

FlashSaleTableViewDelegate::FlashSaleTableViewDelegate() {
    initTableViewData();
}

void FlashSaleTableViewDelegate::initTableViewData() {
    // The leading 0 stands for the header, so a table index is also the index into mIds.
    mIds = activity::headedIds(exchangeOf(FlashSaleLayer::ActivityId));
}

// Reuses the cell's shell but not its content, because a dequeued cell may have held the header or
// another exchange. If a layout fails to load, the cell stays empty.
engine::Ref<engine::TableViewCell> FlashSaleTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // The content is made anew each time: the header, or an exchange.
    cell->removeAllChildren();
    if (index == 0) {
        if (auto top = FlashSaleTopCell::createSelf(nullptr, false)) cell->addChild(top, 1, 1);
    } else if (auto row = FlashSaleCell::createSelf(nullptr, false)) {
        // Filled before it joins the cell, so mId is already set when onEnter registers the
        // refresh.
        if (index < static_cast<int>(mIds.size())) row->set(mIds[static_cast<size_t>(index)]);
        cell->addChild(row, 1, 1);
    }
    return cell;
}

// ---- the panel ----

engine::Ref<FlashSaleLayer> FlashSaleLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FlashSaleLayer>("FlashSaleLayer.ccbi", parent, add);
}

// The holder and the list inside it carry the same tag on two levels, hence the two lookups.
FlashSaleTableViewDelegate* FlashSaleLayer::list() const {
    engine::Node* holder = childByTag(kListTag);
    return holder ? holder->childByTag<FlashSaleTableViewDelegate>(kListTag) : nullptr;
}

void FlashSaleLayer::onEnter() {
    // Entering again keeps an existing list; call initList directly to rebuild it for another
    // ActivityId.
    if (!list()) initList();
}

void FlashSaleLayer::initList() {
    engine::Node* holder = childByTag(kListTag);
    if (!holder || ActivityId == 0) return;
    holder->removeChildByTag(kListTag);
    holder->addChild(FlashSaleTableViewDelegate::create(), 0, kListTag);
}
