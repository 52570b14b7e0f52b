/*
 * Registers the mail screens, each with sample data, and the openers by which other screens reach
 * them. Samples write their mails into the shared Player model first and then have the screen read
 * it, as in play. The openers fall back to the running scene where no parent is given or taken.
 * The two that show a single mail look it up by id but differ when it is unknown: one opens
 * nothing, the other builds a mail from its arguments.
 */
#include "views/mail/Mail.h"

#include "data/model/Player.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/mail/MailContentLayer.h"
#include "views/mail/MailListLayer.h"
#include "views/mail/MessageQuickListNode.h"

namespace {

// A fixed moment from which the samples count back, so their send times don't depend on the clock.
constexpr uint32_t kSampleTime = 1'800'000'000;

/// Two announced mails, as the home screen's notice bar opens them.
void sampleMails(MessageQuickListNode& panel) {
    Player& player = *Player::sharedPlayer();
    // The same sample fills each phone size in turn, after other screens' samples: these are the only mail notices.
    player.removePlayerNotifyMessage(1);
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
        record.sendTime = kSampleTime;
        player.getPlayerMsgMap()[mail.id] = record;
        // The notice names the mail by id and carries no text, so the record is stored in the map
        // first.
        player.addPlayerNotifyMessage({1, mail.id, {}, 0});
    }
    // Left until both mails are in the model, so the list isn't built before them.
    if (engine::Node* holder = panel.boundMember("mNode")) panel.list()->initTableView(holder->contentSize());
}

playerMsg sampleMail(uint32_t id, uint8_t kind, const char* title, const char* body, const char* attachment, bool read,
                     uint32_t hoursAgo) {
    playerMsg mail;
    mail.playerMsgId = id;
    mail.msgType = kind;
    mail.msgTitle = title;
    mail.msgContent = body;
    mail.msgAttach = attachment;
    mail.readFlag = read ? 1 : 0;
    // Counts as taken only for a read mail that has an attachment: 8201 has one but is unread, so
    // it stays 0. The text is tested by its first character and must not be null.
    mail.attachTaken = read && *attachment ? 1 : 0;
    // 30 hours ago is 108000 seconds before the sample time.
    mail.sendTime = kSampleTime - hoursAgo * 3600;
    return mail;
}

/// A mailbox as a player of some weeks meets it: prizes unread, a report, old notices read.
void sampleMailList(MailListLayer& layer) {
    Player& player = *Player::sharedPlayer();
    const playerMsg mails[] = {
        sampleMail(8201, 9, "系统奖励", "感谢你一路相伴,这是给你的礼物。", R"({"m":5000,"p":{"1300":2}})", false, 1),
        sampleMail(8202, 11, "竞技场排名奖励", "你在竞技场中排名第 12 位,获得元宝二十。", R"({"g":20})", false, 2),
        sampleMail(8203, 5, "战报", "吕布抢夺了你的 <font color=\"#FF0000\">300</font> 银两。", "", false, 3),
        sampleMail(8204, 8, "公告", "服务器将于今晚维护一小时,<br/>维护期间无法登录,请各位主公提前下线。", "", true,
                   30),
    };
    // These mails alone, whatever other screens left in the model.
    player.getPlayerMsgMap().clear();
    for (const playerMsg& mail : mails) player.getPlayerMsgMap()[mail.playerMsgId] = mail;
    // The list was made before the model was refilled, so it has to be read again.
    if (MailListDelegate* list = layer.list()) list->refreshList();
    if (engine::Label* tip = layer.getTip()) tip->setVisible(false);
}

void sampleMailContent(MailContentLayer& layer) {
    layer.initWithPlayerMsg(sampleMail(8201, 9, "系统奖励",
                                       "感谢你一路相伴,这是给你的礼物。<br/>愿你在乱世之中早日成就霸业。",
                                       R"({"e":300,"m":5000,"p":{"1300":2}})", false, 1));
}

// Finds a mail by id, or gives null. The pointer leads into the model's own map, so it holds only
// until that entry is removed; use it at once or copy the mail.
const playerMsg* modelMail(int64_t id) {
    const auto& mails = Player::sharedPlayer()->getPlayerMsgMap();
    const auto found = mails.find(static_cast<uint32_t>(id));
    return found == mails.end() ? nullptr : &found->second;
}

}  // namespace

void registerMail(ScreenRegistry& registry) {
    registry.layout<MessageQuickListNode>("MessageQuickListNode", {.sample = sampleMails});
    registry.layout<MailListLayer>("MailListLayer", {.sample = sampleMailList});
    // A read notice keeps its delete button; an unread one shows its mark.
    registry.layout<MailListCell>("MailListCell", {.sample = [](MailListCell& row) {
                                      const playerMsg mail = sampleMail(
                                          8205, 8, "公告", "本周末开启双倍经验活动,各位主公莫要错过。", "", true, 5);
                                      // The row is given just the id, so the mail must be in the
                                      // model before `set`.
                                      Player::sharedPlayer()->getPlayerMsgMap()[mail.playerMsgId] = mail;
                                      row.setPosition(10, engine::winSize().height / 2);
                                      row.set(mail.playerMsgId);
                                  }});
    registry.layout<MailContentLayer>("MailContentLayer", {.sample = sampleMailContent});
    registry.opener("quickMessages", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        MessageQuickListNode::createSelf(parent, true);
    });
    // Home keeps one list, under the tag it asks with.
    registry.opener("mailList", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (!parent) return;
        // Created without being attached, so that it can be added here with the caller's depth and
        // with `id` as its tag.
        if (auto list = MailListLayer::createSelf(parent, false)) parent->addChild(list, args.zOrder, int(args.id));
    });
    // The mail as the model holds it, its texts filled.
    registry.opener("mailContent", [](const OpenArgs& args) {
        engine::Node* scene = engine::director().runningScene();
        const playerMsg* mail = modelMail(args.id);
        // Without the mail there is no text to show, so nothing opens and the id is logged.
        if (!scene || !mail) return engine::logInfo("mail {} to read is not known", args.id);
        if (auto screen = MailContentLayer::createSelf(scene, true)) screen->initWithPlayerMsg(*mail);
    });
    registry.opener("mailBox", [](const OpenArgs& args) {
        engine::Node* scene = engine::director().runningScene();
        if (!scene) return;
        // Works on a copy: the caller's text may replace the content without changing the mail in
        // the model.
        playerMsg mail;
        if (const playerMsg* known = modelMail(args.id)) mail = *known;
        // Set even when the mail isn't known, so the box still carries the id it was asked for.
        mail.playerMsgId = static_cast<uint32_t>(args.id);
        if (!args.text.empty()) mail.msgContent = args.text;
        if (auto box = MessageBoxLayer::createSelf(scene, mail)) scene->addChild(box);
    });
}
