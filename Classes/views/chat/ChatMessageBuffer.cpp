/*
 * Turns each new chat line into a rich label and files it under its channel or, for private talk,
 * under the partner. `message` picks a handler by kind; the handler copies the newest line of the
 * model's queue, builds the label, trims the labels to the queue's length and then, except for
 * system lines, updates an unread count. The statics `isChatLayerShow`, `chatTyp` and `talkId`
 * decide whether a line counts as read. The model must have filed the line before `message` runs,
 * since only the front of the queue is looked at.
 */
#include "views/chat/ChatMessageBuffer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Shared.h"
#include "services/audio/AudioManager.h"
#include "views/chat/ChatLayer.h"

namespace {

constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kOrange{255, 127, 0};
constexpr engine::Color kPartnerBlue{122, 122, 255};
constexpr engine::Color kOwnGreen{0, 122, 50};

// Notice types for the player's notify list, not chat channels: the chat window numbers private 2
// and alliance 3, the other way round.
constexpr uint16_t kAllianceNotice = 2;
constexpr uint16_t kPrivateNotice = 3;

uint32_t ownPlayerId() {
    return Player::sharedPlayer()->getPlayerRole().playerId;
}

std::string bracketed(const std::string& channel) {
    return "[" + channel + "]";
}

std::string named(const std::string& roleName) {
    return roleName + ":";
}

}  // namespace

ChatMessageBuffer& ChatMessageBuffer::sharedChatMessageBuffer() {
    return engine::shared<ChatMessageBuffer>();
}

// Listening starts here, so lines that arrive before the first use of the shared buffer get no
// label.
ChatMessageBuffer::ChatMessageBuffer() {
    mObservers.add(playerevent::kChatMessage, this, &ChatMessageBuffer::message);
}

ChatMessageBuffer::~ChatMessageBuffer() {
    reset();
}

void ChatMessageBuffer::reset() {
    // Each label is taken from its parent before the deque lets go of it, because a cell of the
    // open window may still be holding it.
    const auto drop = [](Labels& labels) {
        for (const auto& label : labels) label->removeFromParent();
        labels.clear();
    };
    drop(mWorld);
    drop(mAlliance);
    for (auto& [partner, labels] : mPrivate) drop(labels);
    // This also ends every reference that `privateLabels` has handed out; the world and alliance
    // deques are only emptied and stay in place.
    mPrivate.clear();
    mPrivateCounts.clear();
    mAllianceCount = 0;
    mWorldCount = 0;
}

void ChatMessageBuffer::message(int kind) {
    switch (kind) {
        case kChatAlliance:
            allianceMessage();
            break;
        case kChatWorld:
            worldMessage();
            break;
        case kChatPrivate:
            privateMessage();
            break;
        case kChatSystem:
            systemMessage();
            break;
        default:
            break;
    }
    // Posted after the handler, so that an observer reading the counts sees them with this line
    // included.
    engine::post(chatevent::kMsgCountChange, kind);
}

void ChatMessageBuffer::postClearChatEdit(const chatMessage& line) const {
    if (line.playerId == ownPlayerId()) engine::post(chatevent::kClearChatEditText);
}

ChatMessageBuffer::Labels& ChatMessageBuffer::privateLabels(uint32_t partner) {
    return mPrivate[partner];
}

uint16_t ChatMessageBuffer::getAllNewPrivateMsgCount() const {
    uint32_t sum = 0;
    for (const auto& [partner, count] : mPrivateCounts) sum += count;
    return static_cast<uint16_t>(sum);
}

engine::Ref<RichLabel> ChatMessageBuffer::buildLine(int kind, const chatMessage& line) const {
    auto label = RichLabel::createWithSize(kLineWidth, kFontSize, engine::kWhite, kLineHeight);
    const bool own = line.playerId == ownPlayerId();
    switch (kind) {
        case kChatSystem:
            label->appendLabel(bracketed(line.channelName), kOrange, kNameSize);
            // The server's own lines keep their mark-up and links.
            label->appendChild(line.msg);
            break;
        case kChatPrivate:
            label->appendLabel(named(line.roleName), own ? kOwnGreen : kPartnerBlue, kNameSize);
            label->appendLabel(line.msg, engine::kWhite, kNameSize);
            break;
        case kChatAlliance: {
            label->appendLabel(bracketed(line.channelName), engine::kWhite, kNameSize);
            const auto& members = Player::sharedPlayer()->getAllianceMemberMap();
            // A writer who is not in the member map, or whose position has no name, gets a line
            // without the position word.
            if (const auto member = members.find(line.playerId); member != members.end()) {
                const auto& position =
                    tables::BaseAlliancePosition::sharedBaseAlliancePosition().getBaseAlliancePositionById(
                        member->second.positionId);
                if (!position.positionName.empty()) label->appendLabel(position.positionName, kOrange, kNameSize);
            }
            label->appendLabel(named(line.roleName), kGreen, kNameSize);
            label->appendPlayerText(line.msg);
            break;
        }
        // World lines take this branch.
        default:
            label->appendLabel(bracketed(line.channelName), engine::kWhite, kNameSize);
            label->appendLabel(named(line.roleName), kGreen, kNameSize);
            label->appendPlayerText(line.msg);
            break;
    }
    // Comes last because the height depends on the pieces appended above.
    label->setPosition(0, label->getRealHeight());
    return label;
}

// `keep` is the length of the model's queue with the new line already in it. With a queue held at
// 50, the 51st label pushes the oldest one out at the back.
void ChatMessageBuffer::file(Labels& labels, engine::Ref<RichLabel> label, size_t keep) {
    labels.push_front(std::move(label));
    while (labels.size() > keep) {
        labels.back()->removeFromParent();
        labels.pop_back();
    }
}

// The message is stored before the event is posted, so that an observer finds it in the player's
// list.
void ChatMessageBuffer::notify(uint16_t noticeType, uint32_t id) {
    Player::sharedPlayer()->addPlayerNotifyMessage({noticeType, id, {}, 0});
    engine::post(playerevent::kUpdateNotifyMsg);
}

// Besides fetching the line, this posts the event that empties the edit box when the line is the
// player's own. An empty queue gives no value, and the handlers then change nothing.
std::optional<chatMessage> ChatMessageBuffer::takeNewest(const model::ChatQueue& queue) const {
    if (queue.empty()) return std::nullopt;
    chatMessage line = queue.front();
    postClearChatEdit(line);
    return line;
}

void ChatMessageBuffer::worldMessage() {
    const model::ChatQueue& queue = Player::sharedPlayer()->getPlayerWorldChatMessageQue();
    const auto line = takeNewest(queue);
    if (!line) return;
    file(mWorld, buildLine(kChatWorld, *line), queue.size());
    // Only a window that is on stage and on this channel marks the line as read. Otherwise the
    // count rises by one and stops at 50: 49 becomes 50, and 50 stays.
    if (isChatLayerShow && chatTyp == kChatWorld)
        mWorldCount = 0;
    else
        mWorldCount = static_cast<uint16_t>(raised(mWorldCount));
}

// System lines share the world queue and the world labels, so both handlers trim against the same
// length. The unread count is left as it is.
void ChatMessageBuffer::systemMessage() {
    const model::ChatQueue& queue = Player::sharedPlayer()->getPlayerWorldChatMessageQue();
    const auto line = takeNewest(queue);
    if (!line) return;
    file(mWorld, buildLine(kChatSystem, *line), queue.size());
}

void ChatMessageBuffer::allianceMessage() {
    const model::ChatQueue& queue = Player::sharedPlayer()->getPlayerAllianceChatMessageQue();
    const auto line = takeNewest(queue);
    if (!line) return;
    file(mAlliance, buildLine(kChatAlliance, *line), queue.size());
    if (isChatLayerShow && chatTyp == kChatAlliance) {
        mAllianceCount = 0;
        return;
    }
    mAllianceCount = static_cast<uint16_t>(raised(mAllianceCount));
    // The count also rises when the window shows another channel, but the notice needs the window
    // closed and a writer other than the player.
    if (!isChatLayerShow && line->playerId != ownPlayerId()) notify(kAllianceNotice, line->playerId);
}

void ChatMessageBuffer::privateMessage() {
    const model::ChatQueue& queue = Player::sharedPlayer()->getPlayerPrivateChatMessageQue();
    const auto newest = takeNewest(queue);
    if (!newest) return;
    const chatMessage& line = *newest;
    const uint32_t own = ownPlayerId();
    // The player's own line comes back with his own id: it belongs to the partner he wrote to.
    const uint32_t partner = line.playerId == own ? ChatLayer::chatPlayerId : line.playerId;
    // One queue holds the private lines of all partners, so its length is only an upper limit for
    // the labels of a single partner.
    file(privateLabels(partner), buildLine(kChatPrivate, line), queue.size());
    uint32_t& count = mPrivateCounts[partner];
    // Being on the private channel is not enough: a line from a partner other than the one shown
    // still counts as unread.
    if (isChatLayerShow && chatTyp == kChatPrivate && talkId == partner) {
        count = 0;
        return;
    }
    count = raised(count);
    // With the window open on something else the count rises silently; the notice and the sound
    // are for a closed window.
    if (!isChatLayerShow && partner != own) {
        notify(kPrivateNotice, partner);
        AudioManager::sharedAudioManager().message();
    }
}
