#include "views/mail/Mail.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "views/components/ScreenRegistry.h"
#include "views/mail/MessageQuickListNode.h"

namespace {

/// Two announced mails, as the home screen's notice bar opens them.
void sampleMails(MessageQuickListNode& panel) {
    Player& player = *Player::sharedPlayer();
    const struct {
        uint32_t id;
        const char* title;
        const char* body;
    } mails[] = {
        {8101, "盟主来信", "今晚戌时联盟集结,速回城中。"},
        {8102, "系统通知", "你的商队已平安抵达洛阳,获得银两五百。"},
    };
    for (const auto& mail : mails) {
        playerMsg record;
        record.playerMsgId = mail.id;
        record.msgTitle = mail.title;
        record.msgContent = mail.body;
        record.sendTime = 1'800'000'000;
        player.getPlayerMsgMap()[mail.id] = record;
        player.addPlayerNotifyMessage({1, mail.id, {}, 0});
    }
    if (engine::Node* holder = panel.boundMember("mNode")) panel.list()->initTableView(holder->contentSize());
}

}  // namespace

void registerMail(ScreenRegistry& registry) {
    registry.layout<MessageQuickListNode>("MessageQuickListNode", {.sample = sampleMails});
    registry.opener("quickMessages", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        MessageQuickListNode::createSelf(parent, true);
    });
}
