/*
 * Shows the announced mails in a small panel where each row can be opened or ignored. Both buttons
 * put the mail's id in one set, which also decides which rows carry the stamp. No deletion is sent
 * while the panel is open: the destructor of the list sends the whole set in one request, so it
 * goes out when the last reference to the list is dropped.
 */
#include "views/mail/MessageQuickListNode.h"

#include "data/model/Player.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/requests/Alliance.h"
#include "services/text/Catalogue.h"
#include "services/utils/TimeUtils.h"
#include "views/common/RichLabel.h"
#include "views/components/MessageBoxLayer.h"

namespace {

constexpr uint16_t kMailNoticeType = 1;
constexpr char kFont[] = "Helvetica-Bold";
constexpr engine::Color kGold{215, 175, 0};
constexpr char kStamp[] = "icon/readover.png";
constexpr char kSeparator[] = "bg/mission_line.png";

const playerMsg* mailOf(uint32_t mailId) {
    const auto& mails = Player::sharedPlayer()->getPlayerMsgMap();
    const auto found = mails.find(mailId);
    return found == mails.end() ? nullptr : &found->second;
}

engine::Ref<engine::Label> goldLabel(const std::string& text, float size, float x) {
    auto label = engine::Label::create(text, kFont, size);
    // The text is made at twice the size it shows at: 14 appears as 7.
    label->setScale(0.5);
    label->setColor(kGold);
    label->setAnchor({0, 1});
    // Anchored at its top left, the label hangs from 5 units below the top of the 60-high row.
    label->setPosition(x, 55);
    return label;
}

}  // namespace

void MessageQuickTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    // Starting over also forgets which mails were handled, so those are not part of the later
    // deletion.
    mHandled.clear();
    // The ids as they are now: a notice that comes or goes while the panel is open changes no row.
    mMailIds.clear();
    const auto& notices = Player::sharedPlayer()->getPlayerNotifyMap();
    if (const auto mails = notices.find(kMailNoticeType); mails != notices.end())
        for (const noticeInfo& notice : mails->second) mMailIds.push_back(notice.id);
    if (mTable) removeChild(mTable);
    // Filled from the bottom, as lists are: the first notice is the lowest row.
    mTable = TableViewExt::create(this, size);
    mTable->setDirection(engine::ScrollView::Direction::Vertical);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->setTouchPriority(kButtonPriority);
    mTable->reloadData();
}

engine::Ref<engine::TableViewCell> MessageQuickTableViewDelegate::tableCellAtIndex(engine::TableView& table,
                                                                                   int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::make<MessageQuickTableViewCell>();
    // A reused cell still holds another mail's labels and buttons, whose handlers carry that
    // mail's id, so it is emptied first, even when the index turns out to be out of range.
    cell->removeAllChildren();
    if (index < 0 || index >= static_cast<int>(mMailIds.size())) return cell;
    const uint32_t mailId = mMailIds[index];
    const float width = mSize.width;
    // A mail that the model no longer holds shows an empty row that can still be ignored.
    static const playerMsg kNone{};
    const playerMsg* found = mailOf(mailId);
    const playerMsg& mail = found ? *found : kNone;

    auto title = goldLabel(mail.msgTitle, 14, 5);
    cell->addChild(title);
    cell->addChild(goldLabel(found ? TimeUtils::makeLocalTimeStringByServerTime(mail.sendTime) : "", 16,
                             title->contentSize().width + 5));

    auto stamp = engine::Sprite::create(kStamp);
    stamp->setPosition(width - 20, 45);
    stamp->setRotation(45);
    // The stamp is read from the set because the row may be rebuilt after it scrolled out of view.
    stamp->setVisible(mHandled.contains(mailId));
    cell->addChild(stamp, 0, kStampTag);

    auto body = RichLabel::createWithSize(width - 5, 6, engine::kWhite, 8);
    body->appendChild("    ");
    body->appendChild(mail.msgContent);
    body->setPosition(5, 40);
    cell->addChild(body);

    auto line = engine::Sprite::create(kSeparator);
    // The line is stretched to the row: a picture 100 wide in a row of 250 is scaled by 2.5. The
    // check avoids dividing by zero when the picture has no width.
    if (line->contentSize().width > 0) line->setScaleX(width / line->contentSize().width);
    line->setPosition(width / 2, 0);
    cell->addChild(line);

    const auto button = [&](const char* key, float x, int tag,
                            void (MessageQuickTableViewDelegate::*act)(uint32_t, engine::Node&)) {
        auto made = engine::ControlButton::create(_(key), "Helvetica", 9);
        made->setAnchor({1, 0});
        made->setPosition(x, 5);
        made->setTouchPriority(kButtonPriority);
        // The handler keeps the mail's id by value and the row only weakly: the row owns the
        // button, so a strong reference back would keep both alive for good.
        made->addHandler(engine::ControlEvent::UpInside,
                         [this, act, mailId, row = engine::Weak<engine::Node>(cell.get())](engine::Node*) {
                             if (row) (this->*act)(mailId, *row);
                         });
        cell->addChild(made, 0, tag);
    };
    button("[chakan]", width - 5, kLookTag, &MessageQuickTableViewDelegate::look);
    button("[hulue]", width - 50, kIgnoreTag, &MessageQuickTableViewDelegate::nothing);
    return cell;
}

void MessageQuickTableViewDelegate::look(uint32_t mailId, engine::Node& row) {
    // Opening counts as handling, so the id is sent for deletion later even when the mail was
    // already gone and no box appeared.
    mHandled.insert(mailId);
    // The mail as the model holds it at the press; one that is gone opens nothing.
    if (const playerMsg* mail = mailOf(mailId)) {
        if (engine::Scene* scene = engine::director().runningScene()) {
            // The box is made from a copy, so it does not work on the pointer into the model's
            // map.
            const playerMsg copy = *mail;
            if (auto box = MessageBoxLayer::createSelf(scene, copy)) scene->addChild(box);
        }
    }
    if (engine::Node* stamp = row.childByTag(kStampTag)) stamp->setVisible(true);
}

void MessageQuickTableViewDelegate::nothing(uint32_t mailId, engine::Node& row) {
    mHandled.insert(mailId);
    if (engine::Node* stamp = row.childByTag(kStampTag)) stamp->setVisible(true);
    for (int tag : {kLookTag, kIgnoreTag})
        if (engine::Node* button = row.childByTag(tag)) button->setVisible(false);
}

void MessageQuickTableViewDelegate::sendDeletion() {
    if (mHandled.empty()) return;
    std::string ids;
    // The set is in ascending order without duplicates: handling 12, then 7, then 12 again sends
    // 7,12.
    for (uint32_t id : mHandled) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    CCmd613 request;
    request.playerMsgId = ids;
    request.execute();
}

engine::Ref<MessageQuickListNode> MessageQuickListNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MessageQuickListNode>("MessageQuickListNode.ccbi", parent, add);
}

void MessageQuickListNode::parts(LayoutParts& parts) {
    parts.member("mCloseButton", mCloseButton);
    parts.member("mNode", mNode);
    parts.handler("close", &MessageQuickListNode::close);
}

void MessageQuickListNode::onLayoutLoaded() {
    // The list is made even without a holder in the layout, so list() is not null once loading is
    // done; it is filled and shown only with a holder.
    mList = MessageQuickTableViewDelegate::create();
    if (mNode) {
        mList->initTableView(mNode->contentSize());
        mNode->addChild(mList);
    }
    if (mCloseButton) mCloseButton->setTouchPriority(kTouchPriority);
}

void MessageQuickListNode::onEnter() {
    stage().touches(this, kTouchPriority, true);
}

bool MessageQuickListNode::onTouchBegan(const engine::Touch& touch) {
    engine::Node* frame = childByTag(kFrameTag);
    // Without a frame in the layout no touch is claimed.
    return frame && frame->worldBox().contains(touch.location);
}

void MessageQuickListNode::close(engine::Node*) {
    // No deletion is asked for here; it follows when the panel, and with it the list it holds, is
    // destroyed.
    removeFromParent();
}
