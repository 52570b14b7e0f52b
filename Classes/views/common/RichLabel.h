// The text widget for colours, sizes, links and line breaks, and the one-line text with colour keys.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "views/common/RichMarkup.h"

/// Lays a short mark-up text out as text labels inside a width, line after line downward from its top left corner.
/// It draws at twice the size asked for and shows at half scale, so every length it is given is kept doubled.
///
/// Text that another player wrote goes in through `escapeMarkup`, or with `setPlayerWritten`, which leaves its links
/// inert.
class RichLabel : public engine::Node {
public:
    /// What a tapped link posts when it names no event of its own.
    static constexpr char kDefaultLinkEvent[] = "MenuItemEvent";
    static constexpr int kLinkTouchPriority = -3333;

    /// `width`, `fontSize` and `lineHeight` in shown units.
    RichLabel(float width, float fontSize, engine::Color color, float lineHeight);
    static engine::Ref<RichLabel> createWithSize(float width, float fontSize, engine::Color color, float lineHeight) {
        return engine::make<RichLabel>(width, fontSize, color, lineHeight);
    }
    /// From a JSON array of {"text", "size" (12), "color" (1 red, else white)}, one label per character.
    static engine::Ref<RichLabel> createWithJsonAndSize(std::string_view json, float width, float fontSize);

    /// Lays out a text of font and link elements on the current line, wrapping as needed.
    void appendChild(std::string_view text);
    /// A text written by another player: its links show but post nothing, and no size in it is larger than the
    /// label's own, so one line cannot cover the others. Colours stay.
    void appendPlayerText(std::string_view text);
    /// One plain piece in the bold face, in `color` and `size` (drawing units), continuing the current line.
    void appendLabel(std::string_view text, engine::Color color, float size);
    /// As `appendChild`, each "<br/>" starting a new line; empty parts make no blank lines.
    void appendChildWithHtmls(std::string_view text);
    /// Each text on its own line.
    void appendChild(const std::vector<std::string>& texts);
    /// The compact form (see `rich::parseCompact`).
    void appendChildWithJustWord(std::string_view text);
    /// Fills the label from JSON again, dropping everything it showed.
    void setJson(std::string_view json);

    void reline() { mFlow.newLine(); }
    /// The height of the lines used, in shown units.
    float getRealHeight() const { return mFlow.linesUsed() * mLineHeight / 2; }
    /// Whether any piece had to be split.
    bool isReline() const { return mFlow.isWrapped(); }
    bool isFull() const { return mFlow.isFull(); }
    int linesUsed() const { return mFlow.linesUsed(); }
    /// Where the next piece goes on the current line, in drawing units: after a single line, its width.
    float penX() const { return mFlow.x(); }

    /// 0 for none. Set before appending.
    void setLineLimit(int limit) { mFlow.setLineLimit(limit); }
    /// The texts appended from now on come from another player: their links show, but post nothing.
    void setPlayerWritten(bool playerWritten) { mPlayerWritten = playerWritten; }

    engine::Menu* linkMenu() const { return mLinkMenu; }
    /// The labels laid out so far, links included, in order: for tests and for placing things after the text.
    std::vector<engine::Label*> pieces() const;
    /// The JSON form's block, in drawing units.
    engine::Size jsonBlock() const { return {mRowWidth, mBlockHeight}; }

private:
    void layOut(const std::vector<rich::Piece>& pieces);
    void onLink(engine::Node* sender);

    float mMaxWidth;
    float mFontSize;
    float mLineHeight;
    engine::Color mDefaultColor;
    rich::Flow mFlow;
    engine::Ref<engine::Menu> mLinkMenu;
    std::map<std::string, std::string, std::less<>> mLinkEvents;
    bool mPlayerWritten = false;
    // The JSON form.
    std::vector<std::vector<engine::Ref<engine::Node>>> mRows;
    float mRowWidth = 0;
    float mBlockHeight = 0;
    float mTallest = 0;
};

/// A one-line text in pieces at "(" and ")"; a piece whose first character is a colour key ("G", "B", "P", "Y",
/// "R") takes that colour and loses the key.
class MutilLabel : public engine::Sprite {
public:
    explicit MutilLabel(std::string_view text = {}) { setString(text); }
    static engine::Ref<MutilLabel> create(std::string_view text) { return engine::make<MutilLabel>(text); }

    void setString(std::string_view text);
    float getWidth() const { return mWidth; }
    float getHeight() const { return mHeight; }

private:
    float mWidth = 0;
    float mHeight = 0;
};

/// The pieces of a `MutilLabel` text and their colours, apart from nodes.
std::vector<std::pair<std::string, engine::Color>> colourKeyedPieces(std::string_view text);
