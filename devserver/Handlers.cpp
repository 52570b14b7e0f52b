/*
 * Builds the refusals a handler sends in place of a reply: `refuseFor` turns a lack into code,
 * text and id, and `refuse` emits them as one more frame, after those already sent.
 */
#include "devserver/Handlers.h"

#include <map>
#include <string_view>
#include <utility>

#include "net/protocol/messages/System.h"

namespace devserver {

// Only sends: the handler runs on, so it must return by itself and change nothing further, as
// `payGold` does by returning false.
void Exchange::refuse(int16_t code, std::string content, uint32_t id) {
    SCmd1 refusal;
    refusal.code = code;
    refusal.content = std::move(content);
    refusal.id = id;
    send(refusal);
}

void Exchange::refuseFor(Lack what, uint32_t propId) {
    // Each `Lack` needs an entry here, since `at` below throws std::out_of_range for one without a
    // text.
    static const std::map<Lack, std::string_view> kTexts = {{Lack::Gold, "黄金不足"},
                                                            {Lack::Prestige, "声望不足"},
                                                            {Lack::Energy, "体力不足"},
                                                            {Lack::Silver, "银两不足"},
                                                            {Lack::Experience, "阅历不足"},
                                                            {Lack::AllianceMoney, "联盟资金不足"},
                                                            {Lack::CountryContribution, "国家贡献不足"},
                                                            {Lack::Times, "今日次数已用完"},
                                                            {Lack::Prop, "道具数量不足"}};
    // The enum's value is the code sent: `Prop` goes out as 20 with `propId`, `Gold` as 1 with id
    // 0, whatever `propId` was passed.
    refuse(static_cast<int16_t>(what), std::string(kTexts.at(what)), what == Lack::Prop ? propId : 0);
}

}  // namespace devserver
