/*
 * Shows the chat window: channel tabs, the list of lines, a box to write in and a sliding list of
 * private partners. The lines live in ChatMessageBuffer as ready labels; the list points at the
 * buffer's own collection and reloads when a chat event comes. Every change of channel goes
 * through initButtonState, which sets the tabs, the title, the list's source and the unread
 * counts, then posts a count change that msgCountChange draws. The channel and the private partner
 * are static and outlive a window, so chatWithSb has to run before open for a private chat to
 * start with the right partner.
 */
#include "views/chat/ChatLayer.h"

#include <algorithm>
#include <cstdio>

#include "data/model/Player.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/requests/War.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"

namespace {

constexpr char kLayout[] = "ChatLayer.ccbi";
constexpr char kEditPicture[] = "chat/liaotiankuang.png";
constexpr char kPartnerPicture[] = "bg9/chat_bg.png";
constexpr engine::Scale9Sprite::Insets kEditInsets{10, 10, 10, 10};
constexpr char kPlaceholder[] = " 想说些啥 ";
constexpr engine::Color kPlaceholderColor{190, 170, 130};
constexpr char kNameFont[] = "Helvetica-Bold";
constexpr float kNameSize = 14;
constexpr float kCountSize = 9;
constexpr engine::Color kCountColor{255, 0, 0};
constexpr int kCountTag = 1;
// The partner list slides between these two places; the hidden one lies 360 lower than the shown
// one.
constexpr engine::Vec2 kPartnerMenuShown{0, 30};
constexpr engine::Vec2 kPartnerMenuHidden{0, -330};

// No unread lines give an empty text, so the badge shows nothing instead of a 0.
std::string countText(uint32_t count) {
    return count == 0 ? std::string() : std::to_string(count);
}

}  // namespace

engine::Ref<ChatMessageTableViewDelegate> ChatMessageTableViewDelegate::create(engine::Size size) {
    auto list = engine::make<ChatMessageTableViewDelegate>();
    list->initTableView(size);
    return list;
}

// Can run again with another size: the former table is taken off first, so two tables never lie
// over each other.
void ChatMessageTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    if (mTable) removeChild(mTable);
    mTable = TableViewExt::create(this, size);
    mTable->setDirection(engine::ScrollView::Direction::Vertical);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->reloadData();
    mTable->setContentOffset({0, 0});
    mTable->setTableViewName("ChatMessage");
}

// Empty while no source is picked, which lets initTableView reload before setType has run.
int ChatMessageTableViewDelegate::numberOfCellsInTableView(engine::TableView&) {
    return mLabels ? static_cast<int>(mLabels->size()) : 0;
}

// Rows differ in height: each takes its label's real height plus the gap, at the width the list
// was made with. An index outside the source gives an empty size.
engine::Size ChatMessageTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int index) {
    if (!mLabels || index < 0 || index >= static_cast<int>(mLabels->size())) return {};
    return {mSize.width, (*mLabels)[index]->getRealHeight() + kCellGap};
}

engine::Ref<engine::TableViewCell> ChatMessageTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::make<ChatMessageTableViewCell>();
    // A reused cell still holds the label of its former row, which has to go before another is put
    // in.
    cell->removeAllChildren();
    if (!mLabels || index < 0 || index >= static_cast<int>(mLabels->size())) return cell;
    // The same label moves from cell to cell as the list scrolls.
    const engine::Ref<RichLabel>& label = (*mLabels)[index];
    // Taken from its former cell first, so that the label has no other parent when it is added
    // here.
    label->removeFromParent();
    cell->addChild(label);
    label->setTag(kLabelTag);
    return cell;
}

// Picks the source by channel without copying it, so lines the buffer adds later appear at the
// next reload. The partner matters for the private channel alone, but is noted as talkId for the
// others too. An unknown kind keeps the former source, yet is still noted as chatTyp.
void ChatMessageTableViewDelegate::setType(int kind, uint32_t partnerId) {
    ChatMessageBuffer& buffer = ChatMessageBuffer::sharedChatMessageBuffer();
    switch (kind) {
        case kChatPrivate:
            mLabels = &buffer.privateLabels(partnerId);
            break;
        case kChatAlliance:
            mLabels = const_cast<ChatMessageBuffer::Labels*>(&buffer.allianceLabels());
            // The buffer gives this collection as const while mLabels points to a non-const one,
            // shared with the private case. The list reads the collection and moves the labels
            // between cells, but adds and removes no entries.
            break;
        case kChatWorld:
            mLabels = const_cast<ChatMessageBuffer::Labels*>(&buffer.worldLabels());
            break;
        default:
            break;
    }
    if (mTable) {
        mTable->reloadData();
        keepAtBottom();
    }
    ChatMessageBuffer::talkId = partnerId;
    ChatMessageBuffer::chatTyp = kind;
}

void ChatMessageTableViewDelegate::keepAtBottom() {
    // Acts on a negative offset alone: -120 goes back to 0, while 0 or more stays as it is.
    if (mTable->contentOffset().y < 0) mTable->setContentOffset({0, 0});
}

void ChatMessageTableViewDelegate::onEnter() {
    // The buffer heard the line first, at start-up, so the new label is there when the list reloads.
    stage().observe(playerevent::kChatMessage, &ChatMessageTableViewDelegate::receiveMsg, this);
}

// The number sent with the event is not used: any new line reloads the whole list, whichever
// channel it belongs to.
void ChatMessageTableViewDelegate::receiveMsg(int) {
    if (mTable) {
        mTable->reloadData();
        mTable->setPosition(0, 0);
        keepAtBottom();
    }
    // The window shows the line: it is not news for the home screen. The home screen may have cleared the count
    // for this line already, while the window was open; it never goes below none.
    Player& player = *Player::sharedPlayer();
    // With 3 waiting this leaves 2; with 0 the maximum holds it at 0 instead of -1.
    player.setNewMessageCount(std::max(0, player.getNewMessageCount() - 1));
}

engine::Ref<ChatLayer> ChatLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ChatLayer>(kLayout, parent, add, kZOrder);
}

// The channel is set before the window is made because onLayoutLoaded reads chatTyp to choose the
// first tab. Returns an empty reference when the layout gives no window.
engine::Ref<ChatLayer> ChatLayer::open(engine::Node* parent, uint8_t kind) {
    chatTyp = kind;
    auto layer = createSelf(parent, true);
    if (layer) layer->initButtonState(kind);
    return layer;
}

// Notes the partner for private lines and opens or redraws nothing itself. The name reaches the
// screen at the next initButtonState for the private channel, and the id is where send addresses a
// private line.
void ChatLayer::chatWithSb(uint32_t playerId, std::string roleName) {
    chatPlayerId = playerId;
    chatRoleName = std::move(roleName);
}

// The names tie the layout's parts and button callbacks to this class, so they have to match those
// in the layout. The methods below test most parts for null before using them.
void ChatLayer::parts(LayoutParts& parts) {
    parts.member("mAllButton", mAllButton);
    parts.member("mPersonButton", mPersonButton);
    parts.member("mSendButton", mSendButton);
    parts.member("mWorldButton", mWorldButton);
    parts.member("mZongPaiButton", mZongPaiButton);
    parts.member("mMenu", mMenu);
    parts.member("mSelectRoleMenu", mSelectRoleMenu);
    parts.member("mCloseMenuItem", mCloseMenuItem);
    parts.member("mCurButtonSprite", mCurButtonSprite);
    parts.member("mChatStateLabelTTF", mChatStateLabelTTF);
    parts.member("mPrivateName", mPrivateName);
    parts.member("mPrivateRoleNode", mPrivateRoleNode);
    parts.handler("all", &ChatLayer::all);
    parts.handler("person", &ChatLayer::person);
    parts.handler("send", &ChatLayer::send);
    parts.handler("world", &ChatLayer::world);
    parts.handler("zongpai", &ChatLayer::zongpai);
    parts.handler("close", &ChatLayer::close);
}

// Builds what the layout leaves as tagged holders: the edit box and the list, each sized to its
// holder. A missing holder is complained about and its part stays empty; the window still opens,
// and the code that uses these parts checks for that.
void ChatLayer::onLayoutLoaded() {
    if (engine::Node* holder = childByTag(kEditHolderTag)) {
        mEditBox =
            engine::EditBox::create(holder->contentSize(), engine::Scale9Sprite::create(kEditPicture, kEditInsets));
        mEditBox->setPlaceholder(kPlaceholder);
        mEditBox->setFontColor(engine::kWhite);
        mEditBox->setPlaceholderFontColor(kPlaceholderColor);
        mEditBox->setReturnKey(engine::ReturnKey::Send);
        mEditBox->setMaxLength(kMaxLength);
        mEditBox->setAnchor({0, 0});
        mEditBox->setPosition(0, 0);
        // The keyboard's return key takes the same path as the send button; send ignores its
        // sender, so null will do.
        mEditBox->setReturnHandler([this](engine::EditBox&) { send(nullptr); });
        holder->addChild(mEditBox, 0, kEditBoxTag);
    } else {
        engine::complain("{}: no edit box holder (tag {})", kLayout, kEditHolderTag);
    }
    if (engine::Node* holder = childByTag(kListHolderTag)) {
        mList = ChatMessageTableViewDelegate::create(holder->contentSize());
        holder->addChild(mList);
    } else {
        engine::complain("{}: no list holder (tag {})", kLayout, kListHolderTag);
    }
    // Comes last because initButtonState hands the channel to mList, which has to exist by then.
    initButtonState(chatTyp);
}

// Makes `kind` the current channel. The chosen tab is disabled, which marks it and keeps it from
// being tapped again, and the others are enabled. An unknown kind leaves all three enabled and the
// title as it was.
void ChatLayer::initButtonState(int kind) {
    for (engine::ControlButton* tab : {mWorldButton.get(), mZongPaiButton.get(), mPersonButton.get()})
        if (tab) tab->setEnabled(true);
    chatTyp = static_cast<uint8_t>(kind);
    ChatMessageBuffer& buffer = ChatMessageBuffer::sharedChatMessageBuffer();
    const auto title = [this](std::string_view key) {
        if (mChatStateLabelTTF) mChatStateLabelTTF->setString(_(key));
    };
    switch (kind) {
        case kChatWorld:
            if (mWorldButton) mWorldButton->setEnabled(false);
            title("world");
            if (mPrivateRoleNode) mPrivateRoleNode->setVisible(false);
            // Opening the channel counts as reading it. The private channel has no such step here:
            // its counts are kept for each partner and cleared in selectRole.
            buffer.setWorldMsgCount(0);
            break;
        case kChatAlliance:
            if (mZongPaiButton) mZongPaiButton->setEnabled(false);
            title("alliance chat");
            if (mPrivateRoleNode) mPrivateRoleNode->setVisible(false);
            buffer.setAllianceMsgCount(0);
            break;
        case kChatPrivate:
            if (mPersonButton) mPersonButton->setEnabled(false);
            title("private chat");
            if (mPrivateRoleNode) mPrivateRoleNode->setVisible(true);
            // The name comes from the last chatWithSb, which may date from before this window was
            // made.
            if (mPrivateName) mPrivateName->setString(chatRoleName);
            break;
        default:
            break;
    }
    if (mList) mList->setType(chatTyp, chatPlayerId);
    // setType has noted the same two values when there is a list; set here as well, they are right
    // without one.
    ChatMessageBuffer::talkId = chatPlayerId;
    ChatMessageBuffer::chatTyp = chatTyp;
    // Posted after the counts are cleared, so that the badges are drawn from the new numbers.
    engine::post(chatevent::kMsgCountChange);
}

// The shared path of the three tab buttons. The partner is left alone, so going back to the
// private tab resumes the same conversation.
void ChatLayer::switchTo(uint8_t kind) {
    AudioManager::sharedAudioManager().buttonEffect();
    chatTyp = kind;
    initButtonState(kind);
    if (mList) mList->setType(chatTyp, chatPlayerId);
}

void ChatLayer::world(engine::Node*) {
    switchTo(kChatWorld);
}

void ChatLayer::zongpai(engine::Node*) {
    switchTo(kChatAlliance);
}

void ChatLayer::person(engine::Node*) {
    switchTo(kChatPrivate);
}

// Sends the box's text as the request that fits the current channel. An empty box plays the button
// sound and sends nothing, and so does a channel outside the three cases.
void ChatLayer::send(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (!mEditBox || mEditBox->text().empty()) return;
    const std::string& text = mEditBox->text();
    switch (chatTyp) {
        case kChatWorld: {
            CCmd921 request;
            request.msg = text;
            request.execute();
            break;
        }
        case kChatAlliance: {
            CCmd923 request;
            // The alliance id is read at sending time, so a change of alliance while the window is
            // open is followed.
            request.allianceId = Player::sharedPlayer()->getPlayerRole().allianceId;
            request.msg = text;
            request.execute();
            break;
        }
        case kChatPrivate: {
            CCmd922 request;
            // The partner is the one last set by chatWithSb, through selectRole or by whoever
            // opened the window.
            request.playerId = chatPlayerId;
            request.msg = text;
            request.execute();
            // Points the list at this partner's lines again and reloads it, which also notes the
            // partner as talkId.
            if (mList) mList->setType(kChatPrivate, chatPlayerId);
            break;
        }
        default:
            break;
    }
    // The box keeps the text until the server echoes the line back.
}

// Builds the list of private partners and slides it in; on the other channels the button just
// sounds. The rows are made anew each time, so names, presence and unread counts are those of this
// moment.
void ChatLayer::all(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (chatTyp != kChatPrivate || !mSelectRoleMenu) return;
    mSelectRoleMenu->removeAllChildren();
    const auto& online = Player::sharedPlayer()->getOnlinePlayerMap();
    const auto& counts = ChatMessageBuffer::sharedChatMessageBuffer().getPrivateMsgCountMap();
    // Counts the rows made, not the partners looked at, so that a skipped partner leaves no gap:
    // the third row made stands at twice the row height.
    uint8_t made = 0;
    for (const auto& [partner, labels] : ChatMessageBuffer::sharedChatMessageBuffer().allPrivateLabels()) {
        // Only those in the town can be spoken to.
        const auto player = online.find(partner);
        if (partner == 0 || player == online.end()) continue;
        auto item =
            engine::make<engine::MenuItemLabel>(engine::Label::create(player->second.roleName, kNameFont, kNameSize),
                                                [this](engine::Node* sender) { selectRole(sender); });
        item->setAnchor({0, 0});
        item->setPosition(0, kPartnerRowHeight * made++);
        // The tag carries the partner's id: selectRole reads it to know who was tapped, and
        // msgCountChange to find the row's count.
        item->setTag(static_cast<int>(partner));
        const auto count = counts.find(partner);
        const uint32_t unread = count == counts.end() ? 0 : count->second;
        // A partner with nothing unread gets a label too, holding a space, because msgCountChange
        // looks for this label by its tag and writes into it when lines arrive.
        auto countLabel = engine::Label::create(unread == 0 ? " " : std::to_string(unread), kNameFont, kCountSize);
        countLabel->setColor(kCountColor);
        countLabel->setAnchor({0, 0.5});
        const engine::Size size = item->contentSize();
        // Placed at the right edge of the name, halfway up.
        countLabel->setPosition(size.width, size.height / 2);
        item->addChild(countLabel, 0, kCountTag);
        auto background = engine::Sprite::create(kPartnerPicture);
        background->setScaleX(1.875f);
        background->setScaleY(0.625f);
        background->setAnchor({0, 0});
        // The negative order draws the picture behind the name.
        item->addChild(background, -1);
        mSelectRoleMenu->addChild(item);
    }
    // Ends a slide still under way, so that two moves don't pull the list to different places.
    mSelectRoleMenu->stopAllActions();
    mSelectRoleMenu->runAction(engine::moveTo(kMenuSlide, kPartnerMenuShown));
}

// Makes the tapped partner the current one: address, list, name and unread count change together,
// then the partner list slides away. The id comes back from the tag set in all.
void ChatLayer::selectRole(engine::Node* sender) {
    if (!sender) return;
    const auto partner = static_cast<uint32_t>(sender->tag());
    // The partner chosen here is the one the next private line goes to.
    const auto& names = Player::sharedPlayer()->getPlayerRoleNameMap();
    const auto name = names.find(partner);
    std::string roleName;
    if (name != names.end()) {
        roleName = name->second.roleName;
    } else if (const auto* item = dynamic_cast<engine::MenuItemLabel*>(sender); item && item->label()) {
        // Not in the name map: the partner list knew him by the online map's name.
        roleName = item->label()->string();
    }
    // Has to come before anything that reads the static partner, such as the next send or
    // initButtonState.
    chatWithSb(partner, roleName);
    if (mList) mList->setType(kChatPrivate, partner);
    if (mPrivateName) mPrivateName->setString(roleName);
    // A copy is changed and handed back as a whole; writing to the copy alone would leave the
    // buffer's counts as they were.
    auto counts = ChatMessageBuffer::sharedChatMessageBuffer().getPrivateMsgCountMap();
    // Also adds an entry for a partner who had none, which reads the same as no unread lines.
    counts[partner] = 0;
    ChatMessageBuffer::sharedChatMessageBuffer().setPrivateMsgCountMap(std::move(counts));
    engine::post(chatevent::kMsgCountChange);
    if (mSelectRoleMenu) {
        mSelectRoleMenu->stopAllActions();
        mSelectRoleMenu->runAction(engine::moveTo(kMenuSlide, kPartnerMenuHidden));
    }
}

// Draws the unread counts in two places: the three labels within the list holder, and the rows of
// the partner list if it has any. Changes no counts itself, so it can run on every event.
void ChatLayer::msgCountChange() {
    ChatMessageBuffer& buffer = ChatMessageBuffer::sharedChatMessageBuffer();
    if (engine::Node* holder = childByTag(kListHolderTag)) {
        // The order is that of the label tags 1, 2 and 3. Counts of 2, 0 and 5 show as "2",
        // nothing and "5".
        const uint32_t shown[] = {buffer.getWorldMsgCount(), buffer.getAllianceMsgCount(),
                                  buffer.getAllNewPrivateMsgCount()};
        for (int tag = 1; tag <= 3; ++tag)
            if (auto* label = dynamic_cast<engine::Label*>(holder->childByTag(tag)))
                label->setString(countText(shown[tag - 1]));
    }
    if (!mSelectRoleMenu) return;
    const auto& counts = buffer.getPrivateMsgCountMap();
    for (const auto& child : mSelectRoleMenu->children()) {
        const auto count = counts.find(static_cast<uint32_t>(child->tag()));
        // A partner without unread lines keeps the label text he has; the rows get fresh texts
        // when all builds them again.
        if (count == counts.end() || count->second == 0) continue;
        if (auto* label = dynamic_cast<engine::Label*>(child->childByTag(kCountTag)))
            label->setString(std::to_string(count->second));
    }
}

void ChatLayer::onEnter() {
    Screen::onEnter();
    // The partner list slides in over the lines: held after the list, it hears its touches before them. All rest at
    // 0 once the window has left.
    stage().modal(kTouchPriority,
                  {mSendButton.get(), mZongPaiButton.get(), mPersonButton.get(), mWorldButton.get(), mAllButton.get(),
                   mMenu.get(), mEditBox.get(), mList ? mList->getTableView() : nullptr, mSelectRoleMenu.get()},
                  0);
    // This event is what empties the box after a line was sent, since send leaves the text in
    // place.
    stage().observe(chatevent::kClearChatEditText, [this] {
        if (mEditBox) mEditBox->setText("");
    });
    stage().observe(chatevent::kMsgCountChange, [this] { msgCountChange(); });
}

// Settles the window's height among its siblings once it has arrived, then marks the chat as
// showing.
void ChatLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // Lowered so that the popups opened after it cover it, but never under what lay below it when it opened, such
    // as the foot of the home screen, which would hide the box to write in.
    int shown = kShownZOrder;
    if (engine::Node* holder = parent()) {
        for (const auto& sibling : holder->children()) {
            // Takes the highest sibling that lay below the opening height and goes one above it:
            // one at 7 asks for at least 8. Siblings at kZOrder or higher are passed over, so the
            // window stays beneath them.
            if (sibling.get() != this && sibling->zOrder() < kZOrder) shown = std::max(shown, sibling->zOrder() + 1);
        }
    }
    setZOrder(shown);
    ChatMessageBuffer::isChatLayerShow = true;
    // Counts posted while the layout was loading came before onEnter had begun to listen, so they
    // are asked for again here.
    engine::post(chatevent::kMsgCountChange);
}

// Runs however the window leaves the stage, not just through close. All news is taken as seen, and
// talkId 0 tells the buffer that no partner is being talked to; chatPlayerId keeps its value for
// the next opening.
void ChatLayer::onExit() {
    Player::sharedPlayer()->setNewMessageCount(0);
    ChatMessageBuffer::isChatLayerShow = false;
    ChatMessageBuffer::talkId = 0;
    Screen::onExit();
}

// Clears the showing state before the removal, so that it already holds when onExit runs; onExit
// then sets the same values again.
void ChatLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    ChatMessageBuffer::isChatLayerShow = false;
    ChatMessageBuffer::talkId = 0;
    removeFromParent();
}
