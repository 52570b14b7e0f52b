#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace net {

/// The text of a notice: the notice template's text filled with `params`, in order, through the checked formatter, so
/// that what the server sends can never act as a conversion. No text leaves the template as it stands; more than six
/// give a fixed diagnostic text instead. The chat's system lines and the model's notices are all made here.
/// Main thread: a template that the table lacks opens the table's message box.
std::string noticeText(uint16_t noticeTplId, const std::vector<std::string>& params);

/// Makes messages 40 and 920 to 923 do what they do after decoding.
void registerNoticeMessages();

}  // namespace net
