#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/PictureSheets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// A label's whole look at once: face, size, box, alignments and colour.
struct FontDefinition {
    std::string fontName;
    float fontSize = 12;
    Size dimensions;
    HAlign alignment = HAlign::Center;
    VAlign verticalAlignment = VAlign::Top;
    Color fillColor = kWhite;
};

/// Text in the game's face, Chinese included. Its size is known as soon as the text is set. It is drawn from a
/// picture made at the scale it is shown at, so it stays sharp when scaled, and made again only when the text, its
/// look or that scale changes. The tint colours it without making it again.
class Label : public Node {
public:
    /// `font` is a face name ("Helvetica-Bold": any name with "bold" is the bold face, others the regular one) or a
    /// font file of the pack. `size` is in points. A `box` of width 0 never wraps; of height 0 grows with the text.
    Label(std::string_view text, std::string_view font, float size, Size box = {}, HAlign h = HAlign::Left,
          VAlign v = VAlign::Top);
    static Ref<Label> create(std::string_view text, std::string_view font, float size, Size box = {},
                             HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
        return make<Label>(text, font, size, box, h, v);
    }

    const std::string& string() const { return mText; }
    void setString(std::string_view text);
    const std::string& fontName() const { return mFontName; }
    void setFontName(std::string_view font);
    float fontSize() const { return mFontSize; }
    void setFontSize(float size);
    Size dimensions() const { return mBox; }
    void setDimensions(Size box);
    HAlign horizontalAlignment() const { return mHAlign; }
    void setHorizontalAlignment(HAlign align);
    VAlign verticalAlignment() const { return mVAlign; }
    void setVerticalAlignment(VAlign align);

    /// The lines as laid out, for tests and for placing things after the text.
    const std::vector<std::string>& lines() const {
        if (mPendingLayout) const_cast<Label*>(this)->layOut();
        return mLines;
    }

    /// How many times any label has made its picture, for checking that unchanged text is not made again.
    static size_t rasterCount();

    /// Between these, changes of text, face, size and box are laid out once, at `releaseLayout`, rather than each in
    /// turn: a layout sets all four. A size set meanwhile, or asked for through `lines`, lays out what came before.
    void holdLayout() { mHeld = true; }
    void releaseLayout();

    void setContentSize(Size size) override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void relayout();
    void layOut();
    void rasterise(float scale);

    std::string mText;
    std::string mFontName;
    std::string mFontFile;
    float mFontSize;
    Size mBox;
    HAlign mHAlign;
    VAlign mVAlign;
    std::vector<std::string> mLines;
    Size mBlock;  // the lines' own size, in points
    Ref<PlacedPicture> mPicture;
    float mRasterScale = 0;  // 0 when the picture must be made again
    bool mHeld = false;
    bool mPendingLayout = false;
};

/// Text drawn from a glyph sheet: a picture and a text file in the common bitmap-font layout ("common lineHeight=",
/// "page id= file=", "char id= x= y= width= height= xoffset= yoffset= xadvance="). A character the font lacks is a
/// complaint.
class BitmapLabel : public Node {
public:
    BitmapLabel(std::string_view text, std::string_view fontFile);
    static Ref<BitmapLabel> create(std::string_view text, std::string_view fontFile) {
        return make<BitmapLabel>(text, fontFile);
    }

    const std::string& string() const { return mText; }
    void setString(std::string_view text);
    const std::string& fontFile() const { return mFontFile; }
    /// Draws the same text from another font; with none, the label shows nothing.
    void setFontFile(std::string_view fontFile);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Glyph {
        Rect place;  // in the label, y up
        std::array<Vec2, 4> uv;
    };

    std::string mText;
    std::string mFontFile;
    Ref<Texture> mTexture;
    std::vector<Glyph> mGlyphs;
};

/// Opens the faces of `fonts` at each of `sizes` (in pixels, most needed first) on a thread of their own, so that the
/// first label of each is not kept waiting while its face is studied. A face asked for before it is ready is waited
/// for, or opened at once if its turn has not come.
void warmTextFaces(std::initializer_list<std::string_view> fonts, std::span<const float> sizes);

/// The full path of the installed face for a font name: the bold one for a name with "bold" in it.
std::string fontFileFor(std::string_view font);

}  // namespace engine
