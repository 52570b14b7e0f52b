// Mail, chat, announcements and the notices that light the home screen's badges.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

class PlayerMailState {
    friend class Player;

public:
    /// Each chat queue keeps this many lines, newest first.
    static constexpr size_t kChatQueueSize = 50;

    using AnnouncementRow = std::vector<announcement>;
    using MsgMap = std::map<uint32_t, playerMsg>;

    /// Mails that ask the player to act (kinds 2, 3, 5, 8, 9, 11): they light no mail notice, and the home screen
    /// counts the unread ones on its mail button.
    static bool asksForAction(uint8_t msgType);

    YAV_MODEL_FIELD(model::ChatQueue, PlayerPrivateChatMessageQue)
    YAV_MODEL_FIELD(model::ChatQueue, PlayerWorldChatMessageQue)
    YAV_MODEL_FIELD(model::ChatQueue, PlayerAllianceChatMessageQue)
    YAV_MODEL_FIELD(model::TextQueue, PlayerScrollMessageQue)
    YAV_MODEL_FIELD(int, NewMessageCount)
    YAV_MODEL_FIELD(model::NoticeRow, PlayerMsg)
    YAV_MODEL_FIELD(model::NoticeMap, PlayerNotifyMap)
    YAV_MODEL_FIELD(AnnouncementRow, AnnouncementRow)
    YAV_MODEL_FIELD(MsgMap, PlayerMsgMap)
};
