// Any text, as rich-label mark-up in either form, gives pieces that lay out in lines that end: never a crash, a hang
// or a character cut in two. The first byte chooses the width and the line limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "views/common/RichMarkup.h"

namespace {

float measure(std::string_view text, bool bold, int size) {
    float width = 0;
    for (size_t at = 0; at < text.size(); at += rich::characterLength(text, at))
        width += static_cast<float>(size) * (static_cast<unsigned char>(text[at]) < 0x80 ? 0.5f : 1.0f);
    // Runs are drawn a little wider than their characters, as kerning may make them.
    return width + (bold ? 3.0f : 1.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const float width = static_cast<float>(data[0] & 0x7f) * 4;
    const bool compact = data[0] & 0x80;
    const auto pieces = compact ? rich::parseCompact(text, false) : rich::parseMarkup(text, {20, {255, 255, 255}});
    rich::Flow flow(width, measure, [] { return std::string("天下"); });
    flow.setLineLimit(data[0] % 5);
    std::vector<rich::Placed> placed;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].size < 1 || pieces[i].size > rich::kMaxMarkupSize) __builtin_trap();
        for (const auto& part : rich::splitBreaks(pieces[i].text)) {
            if (part.empty()) __builtin_trap();
        }
        flow.place(pieces[i], i, placed);
    }
    for (const rich::Placed& part : placed) {
        // Only a piece that has no text is laid out as an empty part.
        if (part.text.empty() && !pieces[part.piece].text.empty()) __builtin_trap();
        // A part begins and ends on whole characters.
        size_t at = 0;
        while (at < part.text.size()) at += rich::characterLength(part.text, at);
        if (at != part.text.size()) __builtin_trap();
    }
    return 0;
}
