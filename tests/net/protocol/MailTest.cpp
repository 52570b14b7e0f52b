#include <gtest/gtest.h>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Mail.h"
#include "tests/net/protocol/HexBytes.h"

namespace {

// One mail written by hand from its field list.
const std::string kMail = hexBytes(R"(
    9e cd 03 e8 00 ce 00 01 00 00 a0    id 1000, extra 0, extra2 65536, extra text ""
       91 a6 e5 bc a0 e4 b8 89           title parameters ["张三"]
       92 a2 31 30 a1 78                 content parameters ["10" "x"]
       09                                kind 9
       a8 7b 22 70 22 3a 5b 5d 7d        attachment {"p":[]}
       00 01                             not taken, read
       ce 65 53 f1 00 0c                 sent 1700000000, template 12
       a1 74 a1 63                       title "t", content "c"
)");

std::shared_ptr<const SCmd610> decode(wire::MessageDecoder<SCmd610>& decoder, const std::string& body) {
    return std::static_pointer_cast<const SCmd610>(decoder.decode(body).value);
}

TEST(Mail, ReadsEveryFieldOfAMailWrittenByHand) {
    wire::MessageDecoder<SCmd610> decoder;
    const auto mails = decode(decoder, hexBytes("92 d1 fd 9e 91") + kMail);

    EXPECT_EQ(mails->commandId, -610);
    ASSERT_EQ(mails->playerMsgRow.size(), 1u);
    const playerMsg& mail = mails->playerMsgRow[0];
    EXPECT_EQ(mail.playerMsgId, 1000u);
    EXPECT_EQ(mail.extraValue, 0u);
    EXPECT_EQ(mail.extraValue2, 65536u);
    EXPECT_EQ(mail.extraText, "");
    EXPECT_EQ(mail.msgTitleParamRow, std::vector<std::string>{"张三"});
    EXPECT_EQ(mail.msgContentParamRow, (std::vector<std::string>{"10", "x"}));
    EXPECT_EQ(mail.msgType, 9);
    EXPECT_EQ(mail.msgAttach, R"({"p":[]})");
    EXPECT_EQ(mail.attachTaken, 0);
    EXPECT_EQ(mail.readFlag, 1);
    EXPECT_EQ(mail.sendTime, 1700000000u);
    EXPECT_EQ(mail.msgTplId, 12);
    EXPECT_EQ(mail.msgTitle, "t");
    EXPECT_EQ(mail.msgContent, "c");
}

TEST(Mail, AShortMailKeepsTheFieldsOfTheMailAtItsPositionInThePreviousList) {
    wire::MessageDecoder<SCmd610> decoder;
    const auto first = decode(decoder, hexBytes("92 d1 fd 9e 91") + kMail);
    // Position 0 carries its id and one more field; position 1 is new and carries its id alone.
    const auto second = decode(decoder, hexBytes("92 d1 fd 9e 92  92 cd 07 d0 05  91 cd 0b b8"));

    ASSERT_EQ(second->playerMsgRow.size(), 2u);
    const playerMsg& kept = second->playerMsgRow[0];
    EXPECT_EQ(kept.playerMsgId, 2000u);
    EXPECT_EQ(kept.extraValue, 5u);
    EXPECT_EQ(kept.extraValue2, 65536u);
    EXPECT_EQ(kept.msgTitleParamRow, std::vector<std::string>{"张三"});
    EXPECT_EQ(kept.sendTime, 1700000000u);
    EXPECT_EQ(kept.msgContent, "c");
    const playerMsg& added = second->playerMsgRow[1];
    EXPECT_EQ(added.playerMsgId, 3000u);
    EXPECT_EQ(added.msgType, 0);
    EXPECT_TRUE(added.msgTitleParamRow.empty());
    EXPECT_EQ(added.msgContent, "");

    // The first message's copy is still its own.
    ASSERT_EQ(first->playerMsgRow.size(), 1u);
    EXPECT_EQ(first->playerMsgRow[0].playerMsgId, 1000u);
    EXPECT_EQ(first->playerMsgRow[0].extraValue, 0u);

    // A shorter list drops the positions beyond it.
    EXPECT_TRUE(decode(decoder, hexBytes("92 d1 fd 9e 90"))->playerMsgRow.empty());
}

TEST(Mail, AMessageForThePlayerCarriesItsNoticeGroupAndKind) {
    // [-998, -32768, 4294967295, "", 11]
    const auto message = wire::unpack<SCmd998>(hexBytes("95 d1 fc 1a d1 80 00 ce ff ff ff ff a0 0b"));
    EXPECT_EQ(message.noticeType, -32768);
    EXPECT_EQ(message.id, 4294967295u);
    EXPECT_EQ(message.msg, "");
    EXPECT_EQ(message.idType, 11);
}

}  // namespace
