// Every chat line as a ready-made rich label, kept per channel from the start of the game, and the unread counts.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "data/model/PlayerRecords.h"
#include "engine/base/Notifications.h"
#include "engine/base/Ref.h"
#include "net/protocol/records/Chat.h"
#include "views/common/RichLabel.h"

namespace chatevent {
/// Posted after every line with the line's channel kind, also for a kind that builds nothing.
inline constexpr const char* kMsgCountChange = "MSG_COUNT_CHANGE";
/// The server has echoed the player's own line: the chat window may empty its edit box.
inline constexpr const char* kClearChatEditText = "CLEAR_CHAT_EDIT_TEXT";
}  // namespace chatevent

/// Turns each line that the player model files into a rich label and keeps the labels newest first, as many as the
/// model keeps lines. The labels belong to the buffer: the chat window only parents them for a while, so a label that
/// is trimmed is first taken from whatever holds it. Main thread only.
class ChatMessageBuffer {
public:
    using Labels = std::deque<engine::Ref<RichLabel>>;

    static constexpr uint32_t kMaxCount = 50;
    static constexpr float kLineWidth = 320;
    static constexpr float kFontSize = 10;
    static constexpr float kLineHeight = 14;
    /// The channel word and the writer's name, in drawing units.
    static constexpr float kNameSize = 24;

    /// True while the chat window is on stage.
    static inline bool isChatLayerShow = false;
    /// The channel the chat window shows.
    static inline int32_t chatTyp = 1;
    /// The private partner the chat window shows, 0 for none.
    static inline uint32_t talkId = 0;

    /// The one buffer, made on first use.
    static ChatMessageBuffer& sharedChatMessageBuffer();

    ChatMessageBuffer();
    ChatMessageBuffer(const ChatMessageBuffer&) = delete;
    ChatMessageBuffer& operator=(const ChatMessageBuffer&) = delete;
    ~ChatMessageBuffer();

    /// Relogin: drops every label and count, so that the next account sees none of the previous one's lines.
    void reset();

    /// The observer of the model's "CHATMESSAGE": `kind` is the line's channel.
    void message(int kind);
    void worldMessage();
    void systemMessage();
    void allianceMessage();
    void privateMessage();

    /// Posts `kClearChatEditText` when `line` is the player's own.
    void postClearChatEdit(const chatMessage& line) const;

    const Labels& worldLabels() const { return mWorld; }
    const Labels& allianceLabels() const { return mAlliance; }
    /// A partner's labels, created empty the first time they are asked for and kept while the buffer lives.
    Labels& privateLabels(uint32_t partner);
    const std::map<uint32_t, Labels>& allPrivateLabels() const { return mPrivate; }

    /// The sum of the private counts, held to 16 bits.
    uint16_t getAllNewPrivateMsgCount() const;
    const std::map<uint32_t, uint32_t>& getPrivateMsgCountMap() const { return mPrivateCounts; }
    void setPrivateMsgCountMap(std::map<uint32_t, uint32_t> counts) { mPrivateCounts = std::move(counts); }
    uint16_t getAllianceMsgCount() const { return mAllianceCount; }
    void setAllianceMsgCount(uint16_t count) { mAllianceCount = count; }
    uint16_t getWorldMsgCount() const { return mWorldCount; }
    void setWorldMsgCount(uint16_t count) { mWorldCount = count; }

private:
    /// A copy of the newest line of `queue`, which the model has just filed, if any.
    std::optional<chatMessage> takeNewest(const model::ChatQueue& queue) const;
    /// A label with the pieces of channel `kind` for the line, placed at the top of its height.
    engine::Ref<RichLabel> buildLine(int kind, const chatMessage& line) const;
    static void file(Labels& labels, engine::Ref<RichLabel> label, size_t keep);
    static uint32_t raised(uint32_t count) { return count < kMaxCount ? count + 1 : kMaxCount; }
    static void notify(uint16_t noticeType, uint32_t id);

    Labels mWorld;
    Labels mAlliance;
    std::map<uint32_t, Labels> mPrivate;
    std::map<uint32_t, uint32_t> mPrivateCounts;
    uint16_t mAllianceCount = 0;
    uint16_t mWorldCount = 0;
    engine::Observers mObservers;
};
