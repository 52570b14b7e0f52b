// The rich label's mark-up and its line breaking, as plain data: what the label shows follows from these alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace rich {

/// Sizes written in mark-up, in drawing units (twice the shown size), are held to this: a text from the server or a
/// player cannot cover the screen with one character.
inline constexpr int kMaxMarkupSize = 96;

enum class PieceKind { Plain, Link };

/// One run of text in one look.
struct Piece {
    std::string text;
    PieceKind kind = PieceKind::Plain;
    /// Plain runs outside elements are bold and keep the engine label's white; elements use the regular face.
    bool bold = false;
    int size = 0;
    engine::Color color;
    /// A link's data, -1 without one.
    int tag = -1;
    /// A link's `href` and its `data` as written, both kept only when the link has both.
    std::string event;
    std::string data;

    bool operator==(const Piece&) const = default;
};

/// What an element starts from: the label's size and default colour.
struct Style {
    int size = 20;
    engine::Color color = engine::kWhite;
};

/// The colour of a name in the label's table; black for any other.
engine::Color colourNamed(std::string_view name);

/// Splits `text` into pieces. Text starts at its first zero byte, if any. A run outside elements goes to the next
/// "<a" or "<font"; an element goes to the first ">" after its closing "</", and one of another kind is dropped. An
/// element that is never closed ends the text: what follows it is dropped, as is a "<" with no ">" after it. An element
/// with no text still gives a piece, an empty one.
/// `playerWritten` makes every link plain text that keeps its look, so that nobody else's text can post anything.
std::vector<Piece> parseMarkup(std::string_view text, const Style& style, bool playerWritten = false);

/// The compact form: "<>" and a kind digit (1 plain, 2 link), a colour between two "C", a size between two "S", the
/// text between the first and the last "T", then "</>". Outside pieces, plain text. Everything is drawn regular at
/// size 12 unless the piece gives a size. A piece never closed ends the text.
std::vector<Piece> parseCompact(std::string_view text, bool playerWritten = false);

/// The parts of `text` between "<br/>", empty ones left out.
std::vector<std::string_view> splitBreaks(std::string_view text);

/// The length in bytes of the UTF-8 character that begins with `first`; a stray byte counts as a character of one.
size_t characterLength(std::string_view text, size_t at);

/// Measures a text as it will be drawn: `bold` face, `size` in drawing units.
using Measure = std::function<float(std::string_view text, bool bold, int size)>;

/// Where a piece, or a part of it, went.
struct Placed {
    size_t piece;  // index into the pieces given to `Flow::place`
    std::string text;
    bool bold;
    float x;
    int line;  // from 0
    float width;
};

/// Lays pieces out in lines of `maxWidth`, continuing where the last piece ended. A piece that does not fit what is
/// left of its line is split between characters. How many fit is reckoned, not measured: each UTF-16 unit above 255
/// as half the wide sample, any other as the digit "0", both in the regular face, while the sum stays short of the
/// line's end. A piece of which no more than one unit would fit after others on the line starts the next line whole.
/// Each line takes at least one character, and a part's drawn width decides, so the layout always ends. Split parts
/// are drawn in the regular face.
class Flow {
public:
    /// Gives the text whose half width a wide unit is reckoned at; asked for only once a piece must be split.
    using Sample = std::function<std::string()>;

    Flow(float maxWidth, Measure measure, Sample wideSample)
        : mMaxWidth(maxWidth), mMeasure(std::move(measure)), mWideSample(std::move(wideSample)) {}

    /// Appends what `piece` (number `index`) shows to `out`.
    void place(const Piece& piece, size_t index, std::vector<Placed>& out);
    /// Starts a new line, or fills the label when the line limit is reached.
    void newLine();

    void setLineLimit(int limit) { mLineLimit = limit; }
    int linesUsed() const { return mLinesUsed; }
    bool isFull() const { return mFull; }
    bool isWrapped() const { return mWrapped; }
    /// Where the next piece goes on the current line.
    float x() const { return mX; }

private:
    struct Reckoning {
        float wide;
        float narrow;
    };

    float width(std::string_view text, bool bold, int size) const { return mMeasure(text, bold, size); }
    const Reckoning& reckoning(int size);
    /// Whether `text` fits what is left of the line, with its measured width in `whole` when it does.
    bool fits(std::string_view text, bool bold, int size, float& whole) const;

    /// Bytes of a long text first measured to see whether it can fit; twice as many each time it does.
    static constexpr size_t kFirstMeasured = 64;

    float mMaxWidth;
    Measure mMeasure;
    Sample mWideSample;
    std::string mWide;
    bool mWideKnown = false;
    float mX = 0;
    int mLinesUsed = 1;
    int mLineLimit = 0;
    bool mFull = false;
    bool mWrapped = false;
    std::unordered_map<int, Reckoning> mReckonings;  // by size
};

}  // namespace rich
