/*
 * Decides which mails the list shows, in what order, with which icon and with what row text,
 * working on the data passed in and keeping no state here.
 */
#include "views/mail/MailRules.h"

#include "data/model/PlayerMailState.h"

namespace mail {

bool listed(uint8_t kind) {
    return PlayerMailState::asksForAction(kind);
}

bool readOnScreen(uint8_t kind) {
    return kind == 9 || kind == 11;
}

std::vector<uint32_t> listOrder(const std::map<uint32_t, playerMsg>& mails) {
    // By time, and within a time in the map's own ascending id order.
    std::map<uint32_t, std::vector<uint32_t>> unread;
    std::map<uint32_t, std::vector<uint32_t>> read;
    for (const auto& [id, mail] : mails) {
        if (!listed(mail.msgType)) continue;
        (mail.readFlag == 0 ? unread : read)[mail.sendTime].push_back(id);
    }
    std::vector<uint32_t> ids;
    // Walking the times backwards puts the newest first: unread 5 at time 100, unread 8 and 9 at
    // 200 and read 7 at 300 give 8, 9, 5, 7.
    for (const auto* group : {&unread, &read})
        for (auto at = group->rbegin(); at != group->rend(); ++at)
            ids.insert(ids.end(), at->second.begin(), at->second.end());
    return ids;
}

int iconOf(uint8_t kind) {
    // 9 stays 9 and 11 stays 11, while the other kinds share icon 1.
    return readOnScreen(kind) ? kind : 1;
}

std::string rowText(std::string_view body) {
    constexpr std::string_view kBreak = "<br/>";
    std::string text;
    for (size_t at = 0;;) {
        // Only breaks spelled exactly like kBreak are cut, and nothing replaces them, so the words
        // on both sides are joined.
        const size_t next = body.find(kBreak, at);
        text.append(body.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + kBreak.size();
    }
    return text;
}

}  // namespace mail
