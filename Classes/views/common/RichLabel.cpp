/*
 * Builds text out of label nodes, from markup or from JSON. The append methods parse their text
 * into pieces and hand them to one layout step, which asks the flow where each part goes and then
 * makes the labels; the flow keeps the pen and the line between calls, so appends must come in
 * reading order. Links go into a menu of their own and, when tapped, post an event looked up by
 * their tag. The JSON form places its characters itself, apart from the flow, and the colour-keyed
 * one-line label at the end shares nothing with either.
 */
#include "views/common/RichLabel.h"

#include <algorithm>
#include <memory>

#include <json/reader.h>
#include <json/value.h>

#include "engine/base/Notifications.h"
#include "engine/nodes/TextWidth.h"
#include "services/text/Catalogue.h"

namespace {

constexpr char kPlainFont[] = "Helvetica-Bold";
/// Its translation is two wide characters: half its width is what one is reckoned at when a piece is split.
constexpr char kWideSampleKey[] = "world";
constexpr char kElementFont[] = "Helvetica";
constexpr float kDrawScale = 2;
constexpr int kJsonDefaultSize = 12;
constexpr int kJsonRed = 1;
constexpr float kJsonLineHeight = 14;
constexpr char kKeyedFont[] = "Arial Rounded MT Bold";
constexpr float kKeyedSize = 18;

// The flow breaks lines by this width, so the face and size chosen here must match the label that
// `layOut` makes, or parts would overlap or leave gaps.
float measure(std::string_view text, bool bold, int size) {
    return engine::textWidth(text, bold ? kPlainFont : kElementFont, static_cast<float>(size));
}

}  // namespace

// A width of 200 is kept as 400 and shown at half scale, which is 200 again. `mFlow` is built from
// `mMaxWidth`, so that member has to stay declared before it. The sample text is passed as a
// function because the flow asks for it only at its first split.
RichLabel::RichLabel(float width, float fontSize, engine::Color color, float lineHeight)
    : mMaxWidth(width * kDrawScale),
      mFontSize(fontSize * kDrawScale),
      mLineHeight(lineHeight * kDrawScale),
      mDefaultColor(color),
      mFlow(mMaxWidth, measure, [] { return _(kWideSampleKey); }) {
    mLinkMenu = engine::Menu::create();
    // With the menu at the origin, link items use the same coordinates as the plain labels beside
    // them.
    mLinkMenu->setPosition(0, 0);
    mLinkMenu->setTouchPriority(kLinkTouchPriority);
    addChild(mLinkMenu);
    setScale(1 / kDrawScale);
}

void RichLabel::appendChild(std::string_view text) {
    const rich::Style style{static_cast<int>(mFontSize), mDefaultColor};
    layOut(rich::parseMarkup(text, style, mPlayerWritten));
}

// Links are made inert here whatever `mPlayerWritten` says. Sizes in markup are already drawing
// units and are not doubled: in a label of font size 12 the ceiling is 24, so size="60" becomes 24
// and size="10" stays 10.
void RichLabel::appendPlayerText(std::string_view text) {
    const rich::Style style{static_cast<int>(mFontSize), mDefaultColor};
    std::vector<rich::Piece> pieces = rich::parseMarkup(text, style, true);
    for (rich::Piece& piece : pieces) piece.size = std::min(piece.size, style.size);
    layOut(pieces);
}

void RichLabel::appendLabel(std::string_view text, engine::Color color, float size) {
    // Marks where this call's labels begin, so that the recolouring leaves earlier text alone.
    const size_t before = children().size();
    layOut({rich::Piece{.text = std::string(text), .bold = true, .size = static_cast<int>(size)}});
    // A plain run is drawn white; this one takes its own colour.
    for (size_t i = before; i < children().size(); ++i)
        if (auto* label = dynamic_cast<engine::Label*>(children()[i].get())) label->setColor(color);
}

void RichLabel::appendChildWithHtmls(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const std::vector<std::string_view> parts = rich::splitBreaks(text);
    // A break ends every part but the last, unless the text itself ends with one.
    const bool endsWithBreak = text.ends_with("<br/>");
    // "a<br/>b" shows a, breaks, then shows b with the pen left after it; "a<br/>" also breaks
    // after a, so the next append starts on a fresh line.
    for (size_t i = 0; i < parts.size(); ++i) {
        appendChild(parts[i]);
        if (i + 1 < parts.size() || endsWithBreak) reline();
    }
}

// The break follows the last text too, and an empty text still takes a line, unlike an empty part
// in `appendChildWithHtmls`.
void RichLabel::appendChild(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        appendChild(text);
        reline();
    }
}

void RichLabel::appendChildWithJustWord(std::string_view text) {
    layOut(rich::parseCompact(text, mPlayerWritten));
}

// Works in two passes: the flow first places every piece, then nodes are made from the result. A
// split piece gives several parts, and each finds its piece again through the index handed to
// `place`. A link broken over two lines thus becomes two items with the same tag.
void RichLabel::layOut(const std::vector<rich::Piece>& pieces) {
    std::vector<rich::Placed> placed;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A link with both an event and data names the event for its data, whether it shows or not.
        if (pieces[i].kind == rich::PieceKind::Link && !pieces[i].data.empty())
            mLinkEvents.insert_or_assign(pieces[i].data, pieces[i].event);
        mFlow.place(pieces[i], i, placed);
    }
    for (const rich::Placed& part : placed) {
        const rich::Piece& piece = pieces[part.piece];
        const float y = -mLineHeight / 2 - static_cast<float>(part.line) * mLineHeight;
        auto label =
            engine::Label::create(part.text, part.bold ? kPlainFont : kElementFont, static_cast<float>(piece.size), {},
                                  engine::HAlign::Left, engine::VAlign::Center);
        label->setAnchor({0, 0.5});
        // A plain run keeps the label's own white; elements take their colour.
        label->setColor(piece.bold ? engine::kWhite : piece.color);
        if (piece.kind == rich::PieceKind::Plain) {
            label->setPosition(part.x, y);
            addChild(label);
            continue;
        }
        auto item = engine::make<engine::MenuItemLabel>(label, [this](engine::Node* sender) { onLink(sender); });
        item->setAnchor({0, 0.5});
        item->setPosition(part.x, y);
        item->setTag(piece.tag);
        mLinkMenu->addChild(item);
    }
}

void RichLabel::onLink(engine::Node* sender) {
    const int tag = sender ? sender->tag() : -1;
    // The map is keyed by the data text and the tap brings only the tag, so the two meet as
    // decimal text: href="Open" data="7" stores "7" with "Open", and a tap posts "Open" with 7. If
    // several links carry the same data, the last one laid out names the event for all.
    const auto known = mLinkEvents.find(std::to_string(tag));
    // A copy, so that the name outlives the map entry should a listener fill the label anew.
    const std::string event = known == mLinkEvents.end() || known->second.empty() ? kDefaultLinkEvent : known->second;
    engine::post(event, tag);
}

// Plain labels come first and link labels after them, each group in its own order, so the result
// is not in reading order when the text mixes both.
std::vector<engine::Label*> RichLabel::pieces() const {
    std::vector<engine::Label*> labels;
    const auto collect = [&labels](const engine::Node& parent) {
        for (const auto& child : parent.children()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) labels.push_back(label);
            if (auto* item = dynamic_cast<engine::MenuItemLabel*>(child.get())) labels.push_back(item->label());
        }
    };
    collect(*this);
    collect(*mLinkMenu);
    return labels;
}

engine::Ref<RichLabel> RichLabel::createWithJsonAndSize(std::string_view json, float width, float fontSize) {
    auto label = createWithSize(width, fontSize, engine::kWhite, kJsonLineHeight);
    label->setJson(json);
    return label;
}

void RichLabel::setJson(std::string_view json) {
    // Whatever the label showed, text and links alike, gives way.
    std::vector<engine::Ref<engine::Node>> shown;
    // The nodes are gathered before any is removed, since removal changes the list being walked.
    // The menu stays, because later links still need it.
    for (const auto& child : children()) {
        if (child.get() != mLinkMenu.get()) shown.push_back(child);
    }
    for (auto& node : shown) removeChild(node);
    mLinkMenu->removeAllChildren();
    mLinkEvents.clear();
    mRows.clear();
    mRowWidth = mBlockHeight = mTallest = 0;

    Json::Value items;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The old content is gone by now, so a text that is no JSON array leaves the label empty.
    if (!reader->parse(json.data(), json.data() + json.size(), &items, nullptr) || !items.isArray()) return;
    std::vector<float> rowHeights;
    float x = 0;
    for (const Json::Value& item : items) {
        if (!item.isObject()) continue;
        const std::string text = item.get("text", "").isString() ? item["text"].asString() : std::string();
        const int size = item.get("size", kJsonDefaultSize).isInt() ? item["size"].asInt() : kJsonDefaultSize;
        const bool red = item.get("color", 0).isInt() && item["color"].asInt() == kJsonRed;
        // `characterLength` gives at least 1, so the loop moves on even over broken UTF-8.
        for (size_t at = 0; at < text.size();) {
            const size_t length = rich::characterLength(text, at);
            auto unit = engine::Label::create(std::string_view(text).substr(at, length), kElementFont,
                                              static_cast<float>(std::clamp(size, 1, rich::kMaxMarkupSize)));
            at += length;
            unit->setAnchor({0, 0});
            unit->setColor(red ? engine::Color{255, 0, 0} : engine::kWhite);
            const engine::Size box = unit->contentSize();
            // A row breaks only once it holds something, so a character wider than the label gets
            // a row to itself and no empty row comes before it. With a width of 400, a pen at 390
            // and a box of 24, 414 is too far and the character opens a new row. The pen runs on
            // from one item to the next.
            if (mRows.empty() || (x > 0 && x + box.width > mMaxWidth)) {
                mRows.emplace_back();
                rowHeights.push_back(0);
                x = 0;
            }
            mTallest = std::max(mTallest, box.height);
            unit->setPosition(x, 0);
            x += box.width;
            mRowWidth = std::max(mRowWidth, x);
            mRows.back().push_back(unit);
            addChild(unit);
        }
    }
    // Every row is as high as the tallest character; rows go down from the top.
    for (size_t row = 0; row < mRows.size(); ++row) {
        // Needs the final `mTallest`, hence a second loop. Characters are anchored at their bottom
        // left, so with a tallest of 28 row 0 stands at -28 and row 1 at -56.
        for (auto& node : mRows[row]) node->setPositionY(-mTallest * static_cast<float>(row + 1));
    }
    mBlockHeight = mTallest * static_cast<float>(mRows.size());
}

// "a(Gb)c" gives a white "a", a green "b" and a white "c". The key is looked for in every part,
// bracketed or not. A ")" without a "(" before it stays in the text, and after an unclosed "(" the
// rest is one part.
std::vector<std::pair<std::string, engine::Color>> colourKeyedPieces(std::string_view text) {
    struct Key {
        char key;
        engine::Color color;
    };
    static constexpr Key kKeys[] = {
        {'G', {55, 234, 0}}, {'B', {5, 233, 220}}, {'P', {212, 30, 210}}, {'Y', {233, 213, 5}}, {'R', {212, 30, 52}},
    };
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const size_t open = text.find('(');
        if (open == std::string_view::npos) {
            parts.push_back(text);
            break;
        }
        if (open > 0) parts.push_back(text.substr(0, open));
        const size_t close = text.find(')', open + 1);
        if (close == std::string_view::npos) {
            parts.push_back(text.substr(open + 1));
            break;
        }
        parts.push_back(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    std::vector<std::pair<std::string, engine::Color>> pieces;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        engine::Color color = engine::kWhite;
        std::string shown(part);
        for (const auto& [key, keyed] : kKeys) {
            // Compares with the untouched part and not with `shown`, so one key at most is taken
            // off: "GBx" shows "Bx" in green.
            if (part.front() == key) {
                color = keyed;
                shown.erase(0, 1);
            }
        }
        pieces.emplace_back(std::move(shown), color);
    }
    return pieces;
}

void MutilLabel::setString(std::string_view text) {
    removeAllChildren();
    mWidth = mHeight = 0;
    for (auto& [shown, color] : colourKeyedPieces(text)) {
        auto label = engine::Label::create(shown, kKeyedFont, kKeyedSize);
        label->setAnchor({0, 0.5});
        label->setColor(color);
        label->setPosition(mWidth, 0);
        mWidth += label->contentSize().width;
        // The last piece's height stands for the whole line, as all pieces share one font and
        // size.
        mHeight = label->contentSize().height;
        addChild(label);
    }
}
