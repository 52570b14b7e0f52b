#include "views/chat/Chat.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/text/Catalogue.h"
#include "views/chat/ChatLayer.h"
#include "views/chat/ChatMessageBuffer.h"
#include "views/components/ScreenRegistry.h"

namespace {

/// A few lines of the world channel, as a player meets them on opening the window.
void sampleLines(ChatLayer& layer) {
    const struct {
        uint8_t channel;
        uint32_t playerId;
        const char* name;
        const char* text;
    } lines[] = {
        {kChatSystem, 0, "", R"(<font color="yellow">秦风</font>在演武场连胜十场,威震天下!)"},
        {kChatWorld, 9101, "秦风", "今晚戌时攻城,各位可有兴致?"},
        {kChatWorld, 9102, "柳如烟", "算我一个,记得带上疗伤药。"},
        {kChatWorld, 9103, "铁木", "新开的副本掉落不错,组队的来。"},
    };
    for (const auto& line : lines) {
        const chatMessage record{
            _(chatChannelKey(line.channel)), line.name, line.text, kChatLineTime, line.playerId, 0, line.channel};
        engine::post(kChatLineName, record);
    }
    layer.initButtonState(kChatWorld);
}

}  // namespace

void registerChat(ScreenRegistry& registry) {
    ChatMessageBuffer::sharedChatMessageBuffer();
    registry.layout<ChatLayer>("ChatLayer", {.sample = sampleLines});
    // id: the private partner, value: the channel (1 by default), text: the partner's name.
    registry.opener("chat", [](const OpenArgs& args) {
        const auto kind = static_cast<uint8_t>(args.value == 0 ? int64_t{kChatWorld} : args.value);
        if (kind == kChatPrivate) ChatLayer::chatWithSb(static_cast<uint32_t>(args.id), args.text);
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        auto layer = ChatLayer::open(parent, kind);
        // A private chat's id is the partner; any other opening may name the window's tag, by which the opener finds
        // it open.
        if (layer && kind != kChatPrivate && args.id != 0) layer->setTag(static_cast<int>(args.id));
        // An opener may ask for the window's height among the parent's children.
        if (layer && args.zOrder != 0) layer->setZOrder(args.zOrder);
    });
}
