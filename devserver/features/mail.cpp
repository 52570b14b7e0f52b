// Mail: the list, reading, deleting and taking an attachment.
#include <charconv>

#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "net/protocol/requests/Alliance.h"

namespace devserver {
namespace {

// Looks a mail up by id in the role's own rows, so writes through the iterator change the stored
// mail. An unknown id gives end(), which callers must test before dereferencing; erasing a row
// makes the iterator unusable.
std::vector<playerMsg>::iterator findMail(Role& role, uint32_t playerMsgId) {
    return std::ranges::find(role.mails.playerMsgRow, playerMsgId, &playerMsg::playerMsgId);
}

/// The whole list with one mail moved to the front, where home looks for the mail it opens.
SCmd610 listWithFirst(const Role& role, uint32_t playerMsgId) {
    // Reordering works on a copy, so the role's stored order stays as it is.
    SCmd610 list = role.mails;
    auto& rows = list.playerMsgRow;
    const auto first = std::ranges::find(rows, playerMsgId, &playerMsg::playerMsgId);
    // Rotating by one keeps the other mails in order: ids 7, 8, 9 with 9 wanted become 9, 7, 8. An
    // unknown id leaves the list unchanged.
    if (first != rows.end()) std::rotate(rows.begin(), first, first + 1);
    return list;
}

/// Ids written in decimal and joined by commas; none when any of them is not such a number.
std::optional<std::vector<uint32_t>> parseIds(std::string_view text) {
    std::vector<uint32_t> ids;
    // "12,7" yields 12, then 7. One trailing comma passes, since "12," leaves nothing to parse
    // after it, but ",5" fails on its empty first part. Empty text gives an empty list, not
    // nullopt.
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        uint32_t id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // Comparing end with the part's end rejects "12x", where from_chars stops early without an
        // error; a number too big for uint32_t sets error.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        ids.push_back(id);
        // Without this break, npos + 1 would wrap to 0, remove nothing and parse the last part
        // forever.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return ids;
}

void mails(Exchange& exchange, const CCmd610&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->mails);
}

void readMail(Exchange& exchange, const CCmd611& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const auto mail = findMail(role, request.playerMsgId);
    if (mail == role.mails.playerMsgRow.end())
        return exchange.refuse(kRefusedRequest, "邮件不存在", request.playerMsgId);
    mail->readFlag = 1;
    succeed<SCmd611>(exchange);
    exchange.send(listWithFirst(role, request.playerMsgId));
}

/// Request 613: the mails named that exist are deleted; the reply lists them.
void deleteMails(Exchange& exchange, const CCmd613& request) {
    Account* account = playing(exchange);
    if (!account) return;
    const auto ids = parseIds(request.playerMsgId);
    if (!ids || ids->empty()) return exchange.refuse(kRefusedRequest, "邮件编号不对");
    Role& role = *account->role;
    SCmd613 deleted;
    for (const uint32_t id : *ids) {
        const auto mail = findMail(role, id);
        // An id named twice is found only the first time, so the reply holds it once.
        if (mail == role.mails.playerMsgRow.end()) continue;
        role.mails.playerMsgRow.erase(mail);
        // The prize is keyed by mail id and goes with its mail, even if it was not taken.
        role.mailPrizes.erase(id);
        deleted.playerMsgIdRow.push_back(id);
    }
    exchange.send(deleted);
}

void takeAttachment(Exchange& exchange, const CCmd614& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const auto mail = findMail(role, request.playerMsgId);
    const auto prize = role.mailPrizes.find(request.playerMsgId);
    if (mail == role.mails.playerMsgRow.end() || prize == role.mailPrizes.end())
        return exchange.refuse(kRefusedRequest, "没有附件", request.playerMsgId);
    // The entry in mailPrizes remains after a claim, so this flag alone prevents a second payout.
    if (mail->attachTaken != 0) return exchange.refuse(kRefusedRequest, "附件已经领取", request.playerMsgId);
    mail->attachTaken = 1;
    mail->readFlag = 1;
    succeed<SCmd614>(exchange);
    givePrize(exchange, *account, prize->second);
    // Copied after both flags are set, so the list shows the mail as read and taken.
    exchange.send(listWithFirst(role, request.playerMsgId));
}

}  // namespace

// Only builds the notice from the mail's id, title and type; sending it is left to the caller.
SCmd998 mailNotice(const playerMsg& mail) {
    SCmd998 notice;
    notice.noticeType = 1;
    notice.id = mail.playerMsgId;
    notice.msg = mail.msgTitle;
    notice.idType = mail.msgType;
    return notice;
}

void addMail(Handlers& handlers) {
    handlers.on<CCmd610>(mails);
    handlers.on<CCmd611>(readMail);
    handlers.on<CCmd613>(deleteMails);
    handlers.on<CCmd614>(takeAttachment);
}

}  // namespace devserver
