// Mail, chat, announcements, the scrolling notices and the notice list behind the badges.
#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "net/Notices.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"

namespace {

// The type under which mail notices are kept in mPlayerNotifyMap; the other mail methods find them
// by it.
constexpr uint16_t kMailNotice = 1;
/// The template id of a mail written in full by the server.
constexpr uint16_t kNoMailTemplate = 0;
/// Scrolling notices about one team dungeon, and about one country and one team dungeon.
constexpr uint16_t kDungeonScroll = 65;
constexpr uint16_t kCountryDungeonScroll = 66;

/// No text leaves the template as it stands.
std::string fill(std::string_view pattern, const std::vector<std::string>& params) {
    // Returns before any formatting, so placeholders in the pattern stay visible.
    if (params.empty()) return std::string(pattern);
    std::vector<FormatArg> args(params.begin(), params.end());
    return formatTextArgs(pattern, args);
}

}  // namespace

// Splits the mail kinds for two handlers: offlineMsg uses it to skip the notice, playerMessage to
// store a placeholder mail in place of a notice. A new kind that needs an answer has to be added
// here to be treated alike in both.
bool PlayerMailState::asksForAction(uint8_t msgType) {
    switch (msgType) {
        case 2:
        case 3:
        case 5:
        case 8:
        case 9:
        case 11:
            return true;
        default:
            return false;
    }
}

void Player::observeMail() {
    mObservers.add(this, &Player::announcementInfo);
    mObservers.add(this, &Player::offlineMsg);
    mObservers.add(this, &Player::removeMsg);
    mObservers.add(this, &Player::scrollMessage);
    mObservers.add(this, &Player::playerMessage);
    // Chat lines are subscribed under a name, unlike the numbered messages above.
    mObservers.add(kChatLineName, this, &Player::proChatMessage);
}

// Carries nothing over: mails, chat queues, notices and the new-message count all start again.
void Player::resetMail() {
    static_cast<PlayerMailState&>(*this) = PlayerMailState{};
}

// Creates the row for a type seen for the first time and does not look for duplicates; a caller
// that may repeat an id has to check first, as offlineMsg does.
void Player::addPlayerNotifyMessage(const noticeInfo& notice) {
    mPlayerNotifyMap[notice.noticeType].push_back(notice);
}

// Drops the type's key along with all its notices.
void Player::removePlayerNotifyMessage(uint16_t noticeType) {
    mPlayerNotifyMap.erase(noticeType);
}

// Removes the key once its row is empty, so that a mail key in the map means at least one notice.
void Player::dropEmptyMailNotices() {
    const auto mails = mPlayerNotifyMap.find(kMailNotice);
    if (mails != mPlayerNotifyMap.end() && mails->second.empty()) mPlayerNotifyMap.erase(mails);
}

std::string Player::getNoticeMsg(uint16_t noticeTplId, const std::vector<std::string>& params) {
    return net::noticeText(noticeTplId, params);
}

// Writes the text into the mail itself, so it has to run before the mail is stored or its content
// copied into a notice.
void Player::buildMsgTplWithMsgId(playerMsg& mail) {
    // A mail that names no template brings its own title and content: filling them from nothing would lose both.
    if (mail.msgTplId == kNoMailTemplate) return;
    bool found = false;
    const tables::baseMsgTpl& tpl = tables::BaseMsgTpl::sharedBaseMsgTpl().getBaseMsgTplById(mail.msgTplId, found);
    mail.msgContent = fill(tpl.contentTpl, mail.msgContentParamRow);
    mail.msgTitle = fill(tpl.titleTpl, mail.msgTitleParamRow);
}

void Player::announcementInfo(const SCmd230* message) {
    if (message) mAnnouncementRow = message->announcementRow;
}

void Player::offlineMsg(const SCmd610* message) {
    if (!message) return;
    // An empty message clears only the notices; the stored mails stay.
    if (message->playerMsgRow.empty()) removePlayerNotifyMessage(kMailNotice);
    // Taken by value, because the template text is written into it and the message is const.
    for (playerMsg mail : message->playerMsgRow) {
        buildMsgTplWithMsgId(mail);
        mPlayerMsgMap.insert_or_assign(mail.playerMsgId, mail);
        // Skips just the notice, as the mail is stored by now.
        if (asksForAction(mail.msgType)) continue;
        model::NoticeRow& notices = mPlayerNotifyMap[kMailNotice];
        // A mail sent again replaces its stored copy but adds no second notice.
        const bool known = std::any_of(notices.begin(), notices.end(),
                                       [&](const noticeInfo& notice) { return notice.id == mail.playerMsgId; });
        if (!known) notices.push_back({kMailNotice, mail.playerMsgId, mail.msgContent, 0});
    }
    dropEmptyMailNotices();
}

void Player::removeMsg(const SCmd613* message) {
    if (!message) return;
    for (const uint32_t id : message->playerMsgIdRow) {
        mPlayerMsgMap.erase(id);
        // Looks the key up with find, since indexing would create an empty row for it.
        if (auto mails = mPlayerNotifyMap.find(kMailNotice); mails != mPlayerNotifyMap.end())
            model::eraseFirst(mails->second, [&](const noticeInfo& notice) { return notice.id == id; });
    }
    dropEmptyMailNotices();
    engine::post(playerevent::kUpdateNotifyMsg);
}

void Player::playerMessage(const SCmd998* message) {
    if (!message) return;
    if (asksForAction(message->idType)) {
        // A placeholder until the mail itself arrives.
        playerMsg mail;
        // With only id and kind set, the entry already counts as a mail that asks for action;
        // offlineMsg overwrites it under the same id.
        mail.playerMsgId = message->id;
        mail.msgType = message->idType;
        mPlayerMsgMap.insert_or_assign(message->id, mail);
    } else {
        addPlayerNotifyMessage(
            {static_cast<uint16_t>(message->noticeType), message->id, message->msg, message->idType});
    }
    AudioManager::sharedAudioManager().message();
    engine::post(playerevent::kNewMessage);
}

// Posts the notice text for the scroller. The two dungeon templates pass only if they concern the
// player's own team dungeon, and the second only if it also names the player's country; other
// templates go straight through.
void Player::scrollMessage(const SCmd924* message) {
    if (!message) return;
    const std::string text = getNoticeMsg(message->noticeTplId, message->noticeParamRow);
    const auto& params = message->noticeParamRow;
    // Each check reads its row only once the checks before it have passed: a missing row shows its box.
    const uint16_t tpl = message->noticeTplId;
    if (tpl == kDungeonScroll || tpl == kCountryDungeonScroll) {
        const uint8_t dungeon = TeamWarData::getIntance()->getTeamFuben().teamFubenId;
        if (dungeon == 0) return;
        // Template 65 has the dungeon's name at index 1; template 66 has the country at 0 and the
        // dungeon at 2. The size check on this index therefore covers params[0] as well.
        const size_t dungeonAt = tpl == kDungeonScroll ? 1 : 2;
        if (params.size() <= dungeonAt) return;
        if (tpl == kCountryDungeonScroll &&
            params[0] != tables::BaseCountry::sharedBaseCountry().getBaseCountryById(mPlayerRole.countryId).countryName)
            return;
        // Compares display names, not ids, so the server's text has to equal the table's exactly.
        if (params[dungeonAt] != tables::BaseTeamFuben::sharedBaseTeamFuben().getBaseTeamFubenById(dungeon).name)
            return;
    }
    engine::post(playerevent::kScrollMsg, text);
}

void Player::proChatMessage(const chatMessage* line) {
    if (!line) return;
    // Counted before the channel is looked at: a line from a channel without a queue is still
    // counted and announced, but not kept.
    ++mNewMessageCount;
    model::ChatQueue* queue = nullptr;
    switch (line->channel) {
        case kChatWorld:
        case kChatSystem:
            queue = &mPlayerWorldChatMessageQue;
            break;
        case kChatPrivate:
            queue = &mPlayerPrivateChatMessageQue;
            break;
        case kChatAlliance:
            queue = &mPlayerAllianceChatMessageQue;
            break;
        default:
            break;
    }
    if (queue) {
        // The oldest line is at the back. At 50 lines it goes before the new one enters at the
        // front, so the size stays 50.
        if (queue->size() >= kChatQueueSize) queue->pop_back();
        queue->push_front(*line);
    }
    engine::post(playerevent::kChatMessage, int(line->channel));
}
