/*
 * Parses the two markup forms into styled pieces and breaks those pieces into lines. Both parsers
 * read from front to back, drop elements they do not know, and stop at an element that is never
 * closed, losing the rest of the text. The flow then takes pieces in reading order and keeps the
 * pen, the line count and the full mark between calls. Where a piece passes the line's end, it
 * estimates the cut from two character widths and corrects it by the measured width, so that not
 * every character has to be measured.
 */
#include "views/common/RichMarkup.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace rich {
namespace {

constexpr int kCompactSize = 12;
constexpr std::string_view kBreak = "<br/>";

struct NamedColour {
    std::string_view name;
    engine::Color color;
};

constexpr NamedColour kColours[] = {
    {"red", {255, 0, 0}},      {"white", {255, 255, 255}}, {"blue", {0, 0, 255}},     {"green", {0, 255, 0}},
    {"orange", {255, 127, 0}}, {"purple", {128, 0, 128}},  {"yellow", {255, 255, 0}}, {"#FF0000", {255, 0, 0}},
    {"#00FF00", {0, 255, 0}},  {"#FFFF00", {255, 255, 0}},
};

std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

/// The quoted value of `name="..."` in an opening tag, if the tag has it.
bool attribute(std::string_view tag, std::string_view name, std::string_view& value) {
    // Looks past hits that are only part of a longer name: in `<font fontsize="9" size="12">` the
    // first "size" follows a "t" and is skipped, and the second gives 12. `value` is left alone
    // when nothing is found.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t');
        size_t after = at + name.size();
        while (after < tag.size() && tag[after] == ' ') ++after;
        if (!starts || after >= tag.size() || tag[after] != '=') continue;
        ++after;
        while (after < tag.size() && tag[after] == ' ') ++after;
        if (after >= tag.size() || tag[after] != '"') continue;
        const size_t close = tag.find('"', after + 1);
        if (close == std::string_view::npos) return false;
        value = tag.substr(after + 1, close - after - 1);
        return true;
    }
    return false;
}

// Takes the whole text or nothing: " 12 " gives 12, while "12px" and "" fail and leave `value` as
// it was.
bool parseInteger(std::string_view text, int& value) {
    text = trim(text);
    int parsed = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    value = parsed;
    return true;
}

int cappedSize(int size) {
    return std::clamp(size, 1, kMaxMarkupSize);
}

/// Turns a link into plain text that shows the same.
void makeInert(Piece& piece) {
    // Colour and size stay. With the event and data gone, the label neither records an event for
    // the piece nor makes a menu item of it.
    piece.kind = PieceKind::Plain;
    piece.tag = -1;
    piece.event.clear();
    piece.data.clear();
}

}  // namespace

// The match is exact, case included, and any other name gives black.
engine::Color colourNamed(std::string_view name) {
    for (const auto& [known, color] : kColours) {
        if (known == name) return color;
    }
    return engine::kBlack;
}

// `at` must lie inside the text. The result is at least 1 and does not pass the text's end. A
// sequence cut short ends before the first byte that does not continue it: 0xE4 followed by "a"
// counts 1, so the "a" is kept as a character of its own.
size_t characterLength(std::string_view text, size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    size_t length = first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    length = std::min(length, text.size() - at);
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return i;
    }
    return length;
}

std::vector<Piece> parseMarkup(std::string_view text, const Style& style, bool playerWritten) {
    text = text.substr(0, text.find('\0'));
    std::vector<Piece> pieces;
    while (!text.empty()) {
        if (text.front() != '<') {
            // A "<" inside a run that opens neither "<a" nor "<font" stays text, so "1 < 2" is one
            // run. The run is not empty, as its first character is no "<", and so the loop moves
            // on.
            const size_t end = std::min({text.find("<a"), text.find("<font"), text.size()});
            pieces.push_back({.text = std::string(text.substr(0, end)), .bold = true, .size = style.size});
            text.remove_prefix(end);
            continue;
        }
        // An element ends at the first closing tag, whatever its name, so elements do not nest: in
        // `<a><font>x</font></a>` the link's text is "<font>x", and the "</a>" left over is read
        // as an element of its own and dropped.
        const size_t close = text.find("</");
        const size_t end = close == std::string_view::npos ? close : text.find('>', close);
        if (end == std::string_view::npos) break;
        const std::string_view element = text.substr(0, end + 1);
        text.remove_prefix(end + 1);

        const size_t opened = element.find('>');
        // The opening tag may lack its ">", and then `opened` is the closing tag's. Stopping at
        // `close` keeps the closing tag out of the attributes, and the inner text is empty.
        const std::string_view tag = element.substr(0, std::min(opened, close));
        const std::string_view inner = opened < close ? element.substr(opened + 1, close - opened - 1) : "";
        const bool font = tag.starts_with("<font");
        if (!font && !tag.starts_with("<a")) continue;

        Piece piece{.text = std::string(inner), .size = style.size, .color = style.color};
        std::string_view value;
        int number = 0;
        if (attribute(tag, "size", value) && parseInteger(value, number)) piece.size = cappedSize(number);
        if (font) {
            if (attribute(tag, "color", value)) piece.color = colourNamed(trim(value));
        } else {
            piece.kind = PieceKind::Link;
            if (attribute(tag, "style", value)) {
                value = trim(value);
                // Everything after the six characters of "color:" is the name, so "color: red"
                // gives red. A style that begins otherwise leaves the colour as it was.
                if (value.starts_with("color:")) piece.color = colourNamed(trim(value.substr(6)));
            }
            std::string_view event, data;
            const bool hasEvent = attribute(tag, "href", event);
            if (attribute(tag, "data", data) && parseInteger(data, number)) piece.tag = number;
            // The event and data are kept only as a pair. A link with data="7" and no href still
            // has tag 7, but names no event.
            if (hasEvent && attribute(tag, "data", data)) {
                piece.event = std::string(event);
                piece.data = std::string(data);
            }
            // Comes last, because it clears the tag, event and data filled in above.
            if (playerWritten) makeInert(piece);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// `<>1CredCS14SThelloT</>` reads as kind 1 (text; 2 is a link), colour red between the Cs, size 14
// between the Ss and the text "hello" between the Ts. Pieces start from size 12, not from a
// caller's style.
std::vector<Piece> parseCompact(std::string_view text, bool playerWritten) {
    text = text.substr(0, text.find('\0'));
    std::vector<Piece> pieces;
    while (!text.empty()) {
        const size_t start = text.find("<>");
        if (start != 0) {
            const size_t end = std::min(start, text.size());
            pieces.push_back({.text = std::string(text.substr(0, end)), .size = kCompactSize});
            text.remove_prefix(end);
            continue;
        }
        const size_t end = text.find("</>", 2);
        if (end == std::string_view::npos) break;
        std::string_view body = text.substr(2, end - 2);
        text.remove_prefix(end + 3);
        if (body.empty()) continue;
        const char kind = body.front();
        body.remove_prefix(1);
        if (kind != '1' && kind != '2') continue;

        // The text may hold any letter, so the colour and the size are looked for around it.
        const size_t first = body.find('T'), last = body.rfind('T');
        std::string around(body);
        std::string_view inner;
        // Takes the outermost pair of Ts, so the text itself may hold a T. With fewer than two,
        // the piece has no text.
        if (first != std::string_view::npos && last > first) {
            inner = body.substr(first + 1, last - first - 1);
            around.erase(first, last - first + 1);
        }
        Piece piece{.text = std::string(inner), .size = kCompactSize};
        // Hands out views into `around`, which must not change from here on.
        const auto between = [&around](char mark, std::string_view& value) {
            const size_t open = around.find(mark);
            const size_t shut = open == std::string::npos ? open : around.find(mark, open + 1);
            if (shut == std::string::npos) return false;
            value = std::string_view(around).substr(open + 1, shut - open - 1);
            return true;
        };
        std::string_view value;
        int number = 0;
        if (between('C', value)) piece.color = colourNamed(value);
        if (between('S', value) && parseInteger(value, number)) piece.size = cappedSize(number);
        if (kind == '2') {
            piece.kind = PieceKind::Link;
            if (playerWritten) makeInert(piece);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The parts are views into `text`, which must outlive them. Empty ones are left out:
// "a<br/><br/>b" gives "a" and "b".
std::vector<std::string_view> splitBreaks(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t at = text.find(kBreak);
        const std::string_view part = text.substr(0, at);
        if (!part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + kBreak.size());
    }
}

// Worked out once per size and kept. The wide width is half that of the two-character sample, so a
// sample 48 wide gives 24; the narrow one is that of "0".
const Flow::Reckoning& Flow::reckoning(int size) {
    const auto known = mReckonings.find(size);
    if (known != mReckonings.end()) return known->second;
    // The exchange marks the sample as known before it is fetched, so it is asked for at most once
    // in the flow's life.
    if (!std::exchange(mWideKnown, true) && mWideSample) mWide = mWideSample();
    return mReckonings.emplace(size, Reckoning{width(mWide, false, size) / 2, width("0", false, size)}).first->second;
}

// With a limit of 3, a call on the third line marks the flow full and leaves the pen where it is.
// From then on `place` adds nothing.
void Flow::newLine() {
    if (mFull) return;
    if (mLineLimit > 0 && mLinesUsed >= mLineLimit) {
        mFull = true;
        return;
    }
    mX = 0;
    ++mLinesUsed;
}

bool Flow::fits(std::string_view text, bool bold, int size, float& whole) const {
    // A text is no narrower than its beginning: a beginning that already passes the line's end settles it without
    // measuring the whole, which a long unbroken run would otherwise cost again on each line it fills.
    for (size_t length = kFirstMeasured; length < text.size(); length *= 2) {
        // Moves on past continuation bytes so that the measured beginning ends between two
        // characters. `whole` is not set when the beginning already settles the answer, so it
        // counts only when the result is true.
        size_t end = length;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        if (end >= text.size()) break;
        if (mX + width(text.substr(0, end), bold, size) > mMaxWidth) return false;
    }
    whole = width(text, bold, size);
    return mX + whole <= mMaxWidth;
}

// With a line of 400, the pen at 300 and ten wide characters reckoned and drawn at 24 each, 540 is
// too far. Four characters (96) are cut off and placed at 300, and the other six start the next
// line at 0, where they fit whole.
void Flow::place(const Piece& piece, size_t index, std::vector<Placed>& out) {
    std::string_view rest = piece.text;
    bool bold = piece.bold;  // the piece keeps its own face until it is split
    if (rest.empty() && !mFull) {
        // Nothing to show, but it takes its place on the line all the same.
        out.push_back({index, {}, bold, mX, mLinesUsed - 1, 0});
        return;
    }
    while (!rest.empty() && !mFull) {
        float whole = 0;
        if (fits(rest, bold, piece.size, whole)) {
            out.push_back({index, std::string(rest), bold, mX, mLinesUsed - 1, whole});
            mX += whole;
            return;
        }
        mWrapped = true;
        // Characters are taken while the reckoned run stays short of the line's end. A character beyond the basic
        // plane is two units, both wide.
        const Reckoning& reckon = reckoning(piece.size);
        // `fit` counts bytes, for cutting the text; `units` counts characters, with a four-byte
        // one as two.
        size_t fit = 0;
        int units = 0;
        float sum = 0;
        while (fit < rest.size()) {
            const size_t length = characterLength(rest, fit);
            const auto lead = static_cast<unsigned char>(rest[fit]);
            const int count = length == 4 ? 2 : 1;
            // U+0100 and above begin with 0xC4 or a higher lead byte; a stray byte counts narrow.
            const float next = static_cast<float>(count) * (length > 1 && lead >= 0xC4 ? reckon.wide : reckon.narrow);
            if (!(mX + sum + next < mMaxWidth)) break;
            sum += next;
            fit += length;
            units += count;
        }
        // `bold` is not yet dropped here, so a piece moved whole keeps its face. This can happen
        // just once per line, as the pen is then at 0.
        if (units <= 1 && mX > 0) {
            // One unit is not worth a split: the whole piece starts the next line.
            newLine();
            continue;
        }
        // Every part of a split piece, the remainder too, is measured and drawn in the other face.
        bold = false;
        // Reached only at the line's start, where not even one character was reckoned to fit; one
        // is taken and its real width is tested.
        if (fit == 0) fit = characterLength(rest, 0);
        float drawn = width(rest.substr(0, fit), false, piece.size);
        // The drawn width decides: where it is wider than reckoned, characters go back until the part fits.
        while (fit > 0 && mX + drawn > mMaxWidth) {
            // Steps back over continuation bytes to a character's first byte: with three-byte
            // characters, `fit` goes from 9 to 6.
            do --fit;
            while (fit > 0 && (static_cast<unsigned char>(rest[fit]) & 0xC0) == 0x80);
            drawn = fit > 0 ? width(rest.substr(0, fit), false, piece.size) : 0;
        }
        if (fit == 0) {
            // The line has something on it already, so the rest gets another try on an empty line
            // before a character is forced in.
            if (mX > 0) {
                newLine();
                continue;
            }
            fit = characterLength(rest, 0);  // wider than the whole line: shown anyway, so that the layout goes on
            drawn = width(rest.substr(0, fit), false, piece.size);
        }
        out.push_back({index, std::string(rest.substr(0, fit)), false, mX, mLinesUsed - 1, drawn});
        mX += drawn;
        rest.remove_prefix(fit);
        // A split on the last allowed line ends the layout at once, and what is left of the piece
        // is dropped. Otherwise a new line starts only if text remains, so the next piece can go
        // on right after this one.
        if (mLineLimit > 0 && mLinesUsed >= mLineLimit) {
            mFull = true;
        } else if (!rest.empty()) {
            newLine();
        }
    }
}

}  // namespace rich
