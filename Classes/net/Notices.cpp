// Messages that do more than announce themselves: the web address of 40, and the chat lines of 920 to 923.
#include "net/Notices.h"

#include "data/tables/Tables.h"
#include "engine/base/MainThread.h"
#include "engine/base/Notifications.h"
#include "net/Dispatch.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Chat.h"
#include "net/protocol/messages/Share.h"
#include "services/queue/MTNotificationQueue.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"

namespace net {
namespace {

constexpr size_t kMaxNoticeParams = 6;
constexpr std::string_view kTooManyParams = "公告参数过多";

void queue(std::string_view name, engine::Payload payload) {
    MTNotificationQueue::sharedNotificationQueue().postNotification(name, std::move(payload));
}

template <class T>
void registerChatLine() {
    registerAfterDecode(-T::kNumber, [](const engine::Payload& message, const Announce& announce) {
        announce(T::kNotification);
        queue(kChatLineName, message.get<T>()->chatLine(_(T::kNameKey)));
    });
}

}  // namespace

std::string noticeText(uint16_t noticeTplId, const std::vector<std::string>& params) {
    if (params.size() > kMaxNoticeParams) return std::string(kTooManyParams);
    bool found = false;
    const std::string& pattern =
        tables::BaseNoticeTpl::sharedBaseNoticeTpl().getBaseNoticeTplById(noticeTplId, found).noticeText;
    if (params.empty()) return pattern;
    std::vector<FormatArg> args(params.begin(), params.end());
    return formatTextArgs(pattern, args);
}

void registerNoticeMessages() {
    registerAfterDecode(-SCmd40::kNumber, [](const engine::Payload& message, const Announce&) {
        queue(SCmd40::kOpenUrl, message.get<SCmd40>()->url);
    });
    // The notice is built on the main thread, where a missing template may open its box, and the line and the
    // message are posted there directly, so that they keep their place among the messages that follow.
    registerAfterDecode(-SCmd920::kNumber, [](const engine::Payload& message, const Announce&) {
        engine::runOnMainThread([message] {
            const auto& notice = *message.get<SCmd920>();
            const std::string text = noticeText(notice.noticeTplId, notice.noticeParamRow);
            engine::post(kChatLineName, notice.chatLine(_(SCmd920::kNameKey), text));
            engine::post(SCmd920::kNotification, message);
        });
    });
    registerChatLine<SCmd921>();
    registerChatLine<SCmd922>();
    registerChatLine<SCmd923>();
}

}  // namespace net
