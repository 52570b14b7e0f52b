#include "engine/nodes/Label.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/TextWidth.h"
#include "engine/render/PictureSheets.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr char kFontFolder[] = "/usr/share/fonts";
constexpr char kRegularFace[] = "LXGWWenKai-Regular.ttf";
constexpr char kBoldFace[] = "LXGWWenKai-Bold.ttf";
/// Pictures are made at scales in steps of a quarter: fine enough to look sharp, coarse enough that a scaling
/// action does not make one every frame.
constexpr float kScaleStep = 0.25f;
/// A box wider or taller than this, in points, is taken as this big: far more than any screen, and its text's picture
/// must still be one that can be made.
constexpr float kLargestBox = 4096;

Size boundedBox(Size box) {
    const auto side = [](float length) { return std::isnan(length) ? 0.f : std::min(length, kLargestBox); };
    return {side(box.width), side(box.height)};
}

std::atomic<size_t> gRasterCount = 0;

/// A face's file, read once into memory for all of its sizes: loading a glyph then reads from memory, where reading
/// it from the file took a seek and a read each. Mapped, so that only the parts that are used take room.
class FaceFile {
public:
    explicit FaceFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_size > 0) {
            void* data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) mData = data, mSize = static_cast<size_t>(info.st_size);
        }
        close(fd);
    }
    FaceFile(const FaceFile&) = delete;
    FaceFile& operator=(const FaceFile&) = delete;
    ~FaceFile() {
        if (mData) munmap(mData, mSize);
    }

    /// Null when the file could not be mapped.
    SDL_RWops* reader() const { return mData ? SDL_RWFromConstMem(mData, static_cast<int>(mSize)) : nullptr; }

private:
    void* mData = nullptr;
    size_t mSize = 0;
};

/// An open face at one pixel size, with the widths of the texts it has measured: the same texts come back with
/// each opening of a screen, and shaping them again is most of what building its labels costs.
struct Face {
    TTF_Font* font = nullptr;
    std::unordered_map<std::string, int> widths;
};

/// Enough for the texts of several screens; when full, it starts again.
constexpr size_t kKeptWidths = 8192;

/// The open faces, one per file and pixel size. A face's first text costs several times any later one (the font
/// library studies the whole face at each size it is opened at), so the faces that screens use are opened ahead of
/// need on a thread of their own; one still on its way there is waited for rather than opened twice.
class Fonts {
public:
    Face* open(const std::string& file, int pixels) {
        if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
        Face& face = mOpen[{file, pixels}];
        if (!face.font) face.font = take({file, pixels});
        return face.font ? &face : nullptr;
    }

    void warm(const std::vector<std::pair<std::string, int>>& faces) {
        if (!TTF_WasInit() && TTF_Init() != 0) return;
        std::lock_guard hold(mLock);
        for (const auto& key : faces) {
            if (!key.first.empty() && !mOpen.contains(key) && !mWarmed.contains(key) &&
                std::find(mQueue.begin(), mQueue.end(), key) == mQueue.end())
                mQueue.push_back(key);
        }
        if (!mQueue.empty() && !mWarmer.joinable()) mWarmer = std::thread([this] { warmQueued(); });
    }

    void shutDown() {
        {
            std::lock_guard hold(mLock);
            mQueue.clear();
        }
        if (mWarmer.joinable()) mWarmer.join();
        for (auto& [key, font] : mWarmed) TTF_CloseFont(font);
        mWarmed.clear();
        for (auto& [key, face] : mOpen) {
            if (face.font) TTF_CloseFont(face.font);
        }
        mOpen.clear();
        mFiles.clear();  // after the faces that read from them
        if (TTF_WasInit()) TTF_Quit();
    }

    ~Fonts() { shutDown(); }

private:
    using Key = std::pair<std::string, int>;

    /// The face warmed for `key`, or one opened now.
    TTF_Font* take(const Key& key) {
        std::unique_lock hold(mLock);
        mWarmedOne.wait(hold, [&] { return mWarming != key; });
        if (const auto warmed = mWarmed.find(key); warmed != mWarmed.end()) {
            TTF_Font* font = warmed->second;
            mWarmed.erase(warmed);
            return font;
        }
        std::erase(mQueue, key);
        return openLocked(key);
    }

    /// Faces are made one at a time, whichever thread asks: the font library shares its list of them.
    TTF_Font* openLocked(const Key& key) {
        const auto& [file, pixels] = key;
        auto& mapped = mFiles[file];
        if (!mapped) mapped = std::make_unique<FaceFile>(file);
        SDL_RWops* reader = mapped->reader();
        TTF_Font* font =
            reader ? TTF_OpenFontRW(reader, 1, std::max(pixels, 1)) : TTF_OpenFont(file.c_str(), std::max(pixels, 1));
        if (!font) complain("font {}: {}", file, TTF_GetError());
        return font;
    }

    void warmQueued() {
        std::unique_lock hold(mLock);
        while (!mQueue.empty()) {
            mWarming = mQueue.front();
            mQueue.pop_front();
            TTF_Font* font = openLocked(mWarming);
            hold.unlock();
            // Measuring a text loads glyphs, which makes the face ready for any other text.
            int width = 0, height = 0;
            if (font) TTF_SizeUTF8(font, "0A\xe7\x9a\x84", &width, &height);
            hold.lock();
            if (font) mWarmed.emplace(mWarming, font);
            mWarming = {};
            mWarmedOne.notify_all();
        }
    }

    std::map<Key, Face> mOpen;  // the game's thread only
    std::mutex mLock;           // guards what follows
    std::condition_variable mWarmedOne;
    std::map<std::string, std::unique_ptr<FaceFile>> mFiles;
    std::deque<Key> mQueue;
    Key mWarming;
    std::map<Key, TTF_Font*> mWarmed;
    std::thread mWarmer;
};

Face* faceFor(const std::string& file, float size) {
    return file.empty() ? nullptr : shared<Fonts>().open(file, static_cast<int>(std::lround(size)));
}

std::string findFace(const char* name) {
    std::error_code fault;
    for (fs::recursive_directory_iterator entry(kFontFolder, fault), end; !fault && entry != end;
         entry.increment(fault)) {
        if (entry->path().filename() == name) return entry->path().string();
    }
    return {};
}

size_t characterLength(unsigned char first) {
    return first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
}

int measuredWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &width, &height);
    return width;
}

int widthOf(Face& face, const std::string& text) {
    if (text.empty()) return 0;
    if (const auto known = face.widths.find(text); known != face.widths.end()) return known->second;
    if (face.widths.size() >= kKeptWidths) face.widths.clear();
    return face.widths[text] = measuredWidth(face.font, text);
}

/// Breaks a paragraph into lines no wider than `limit` pixels: after the last space if the line has one, else
/// between any two characters, which is how Chinese wraps.
void wrap(Face& face, std::string_view paragraph, int limit, std::vector<std::string>& lines) {
    std::string line;
    for (size_t at = 0; at < paragraph.size();) {
        const size_t length = std::min(characterLength(paragraph[at]), paragraph.size() - at);
        std::string longer = line + std::string(paragraph.substr(at, length));
        if (limit > 0 && !line.empty() && measuredWidth(face.font, longer) > limit) {
            const size_t space = line.rfind(' ');
            if (space != std::string::npos && space > 0 && paragraph[at] != ' ') {
                lines.push_back(line.substr(0, space));
                line = line.substr(space + 1);
            } else {
                lines.push_back(line);
                line.clear();
            }
            if (paragraph[at] == ' ') {
                at += 1;
                continue;
            }
            longer = line + std::string(paragraph.substr(at, length));
        }
        line = std::move(longer);
        at += length;
    }
    lines.push_back(line);
}

/// The pictures of texts made lately, for the labels that show one of them again: a page of a list turned back to, a
/// count that goes back to what it was, the same name on many icons. A picture is white and the tint colours it, so
/// one serves every colour. Those that no label shows are let go first once the kept pixels pass the bound. They lie
/// on shared sheets, so that the labels drawn one after another draw from one texture.
class Pictures {
public:
    struct Key {
        std::string file;
        int pixels;
        int boxWidth;
        HAlign align;
        std::string text;  // the lines, each ended by a newline
        bool operator==(const Key&) const = default;
    };

    Ref<PlacedPicture> find(const Key& key) const {
        const auto found = mKept.find(key);
        return found == mKept.end() ? nullptr : found->second;
    }

    void keep(Key key, const Ref<PlacedPicture>& picture) {
        const size_t pixels = pixelsOf(*picture);
        if (pixels > kKeptPixels) return;
        if (mPixels + pixels > kKeptPixels) {
            std::erase_if(mKept, [this](const auto& entry) {
                if (entry.second->referenceCount() > 1) return false;
                mPixels -= pixelsOf(*entry.second);
                return true;
            });
        }
        if (mPixels + pixels > kKeptPixels) return;
        mPixels += pixels;
        mKept.emplace(std::move(key), picture);
    }

    void shutDown() {
        mKept.clear();
        mPixels = 0;
    }

private:
    /// About four megabytes of pictures.
    static constexpr size_t kKeptPixels = 1 << 20;

    struct Hash {
        size_t operator()(const Key& key) const {
            size_t hash = std::hash<std::string>{}(key.text);
            for (const size_t part : {std::hash<std::string>{}(key.file), static_cast<size_t>(key.pixels),
                                      static_cast<size_t>(key.boxWidth), static_cast<size_t>(key.align)})
                hash = hash * 1'000'003 ^ part;
            return hash;
        }
    };

    static size_t pixelsOf(const PlacedPicture& picture) {
        return static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
    }

    std::unordered_map<Key, Ref<PlacedPicture>, Hash> mKept;
    size_t mPixels = 0;
};

}  // namespace

std::string fontFileFor(std::string_view font) {
    if (font.ends_with(".ttf") || font.ends_with(".otf")) {
        std::string path = fileUtils().fullPathForFilename(font);
        if (!path.empty()) return path;
    }
    std::string lower(font);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool bold = lower.find("bold") != std::string::npos;
    static const std::string regular = findFace(kRegularFace), heavy = findFace(kBoldFace);
    const std::string& face = bold && !heavy.empty() ? heavy : regular;
    if (face.empty()) complain("font {}: the face {} is not installed under {}", font, kRegularFace, kFontFolder);
    return face;
}

void warmTextFaces(std::initializer_list<std::string_view> fonts, std::span<const float> sizes) {
    std::vector<std::pair<std::string, int>> faces;
    for (const float size : sizes) {
        for (const std::string_view font : fonts)
            faces.emplace_back(fontFileFor(font), static_cast<int>(std::lround(size)));
    }
    shared<Fonts>().warm(faces);
}

float textWidth(std::string_view text, std::string_view font, float size) {
    Face* face = faceFor(fontFileFor(font), size);
    if (!face) return 0;
    int widest = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, widthOf(*face, std::string(text.substr(start, end - start))));
        start = end + 1;
    }
    return static_cast<float>(widest);
}

size_t Label::rasterCount() {
    return gRasterCount;
}

Label::Label(std::string_view text, std::string_view font, float size, Size box, HAlign h, VAlign v)
    : mText(text),
      mFontName(font),
      mFontFile(fontFileFor(font)),
      mFontSize(size),
      mBox(boundedBox(box)),
      mHAlign(h),
      mVAlign(v) {
    setAnchor({0.5, 0.5});
    relayout();
}

void Label::setString(std::string_view text) {
    if (text == mText) return;
    mText = text;
    relayout();
}

void Label::setFontName(std::string_view font) {
    if (font == mFontName) return;
    mFontName = font;
    mFontFile = fontFileFor(font);
    relayout();
}

void Label::setFontSize(float size) {
    if (size == mFontSize) return;
    mFontSize = size;
    relayout();
}

void Label::setDimensions(Size box) {
    box = boundedBox(box);
    if (box == mBox) return;
    mBox = box;
    relayout();
}

void Label::setHorizontalAlignment(HAlign align) {
    mHAlign = align;
    mRasterScale = 0;
}

void Label::setVerticalAlignment(VAlign align) {
    mVAlign = align;
}

void Label::releaseLayout() {
    mHeld = false;
    if (mPendingLayout) layOut();
}

void Label::setContentSize(Size size) {
    if (mPendingLayout) layOut();
    Node::setContentSize(size);
}

void Label::relayout() {
    mRasterScale = 0;
    if (mHeld) {
        mPendingLayout = true;
        return;
    }
    layOut();
}

void Label::layOut() {
    mPendingLayout = false;
    mRasterScale = 0;
    mLines.clear();
    Face* face = faceFor(mFontFile, mFontSize);
    if (!face || mText.empty()) {
        mBlock = {};
        setContentSize(mBox.width > 0 && mBox.height > 0 ? mBox : Size{mBox.width, 0});
        return;
    }
    std::istringstream paragraphs(mText);
    for (std::string paragraph; std::getline(paragraphs, paragraph);)
        wrap(*face, paragraph, static_cast<int>(std::floor(mBox.width)), mLines);
    if (mText.back() == '\n') mLines.emplace_back();
    int widest = 0;
    for (const auto& line : mLines) widest = std::max(widest, widthOf(*face, line));
    mBlock = Size(widest, static_cast<int>(mLines.size()) * TTF_FontLineSkip(face->font));
    setContentSize({mBox.width > 0 ? mBox.width : mBlock.width, mBox.height > 0 ? mBox.height : mBlock.height});
}

void Label::rasterise(float scale) {
    mRasterScale = scale;
    mPicture = nullptr;
    if (mLines.empty()) return;
    Face* face = faceFor(mFontFile, mFontSize * scale);
    if (!face) return;
    const int boxWidth = static_cast<int>(std::ceil(mBox.width * scale));
    Pictures::Key key{mFontFile, static_cast<int>(std::lround(mFontSize * scale)), boxWidth, mHAlign, {}};
    for (const auto& line : mLines) key.text.append(line).push_back('\n');
    Pictures& pictures = shared<Pictures>();
    if (Ref<PlacedPicture> made = pictures.find(key)) {
        mPicture = std::move(made);
        return;
    }
    TTF_Font* font = face->font;
    ++gRasterCount;
    const int skip = TTF_FontLineSkip(font);
    int widest = 0;
    for (const auto& line : mLines) widest = std::max(widest, widthOf(*face, line));
    const int width = std::max({widest, boxWidth, 1});
    const int height = std::max(skip * static_cast<int>(mLines.size()), 1);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < mLines.size(); ++i) {
        if (mLines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, mLines[i].c_str(), {255, 255, 255, 255});
        if (!line) continue;
        const int room = width - line->w;
        SDL_Rect at{mHAlign == HAlign::Left     ? 0
                    : mHAlign == HAlign::Center ? room / 2
                                                : room,
                    static_cast<int>(i) * skip, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);  // lines never overlap: copy them as they are
        SDL_BlitSurface(line, nullptr, block, &at);
        SDL_FreeSurface(line);
    }
    mPicture = pictureSheets().place(block);
    if (mPicture) pictures.keep(std::move(key), mPicture);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (mPendingLayout) layOut();
    if (mLines.empty()) return;
    const Affine& world = state.toWorld;
    const Affine& view = renderer.viewTransform();
    const float shown = std::max(std::hypot(world.a, world.b), std::hypot(world.c, world.d)) *
                        std::max(std::hypot(view.a, view.b), std::hypot(view.c, view.d));
    const float scale = std::clamp(std::ceil(shown / kScaleStep) * kScaleStep, kScaleStep, 16.f);
    if (scale != mRasterScale) {
        // What is waiting to be drawn goes first: a new picture may be put where an old one lay on its sheet.
        renderer.flush();
        rasterise(scale);
    }
    if (!mPicture) return;

    const Size content = contentSize();
    const Size picture = Size(mPicture->width(), mPicture->height()) * (1 / scale);
    const float x = mBox.width > 0 ? 0 : (content.width - picture.width) / 2;
    const float room = content.height - picture.height;
    const float y = mVAlign == VAlign::Top ? room : mVAlign == VAlign::Center ? room / 2 : 0;
    const Color tint{color().r, color().g, color().b, static_cast<uint8_t>(std::lround(255 * state.opacity))};
    const std::array<Vec2, 4> uv = mPicture->uv();
    const std::array<Vertex, 4> quad{Vertex{world.apply({x, y}), tint, uv[0]},
                                     Vertex{world.apply({x + picture.width, y}), tint, uv[1]},
                                     Vertex{world.apply({x + picture.width, y + picture.height}), tint, uv[2]},
                                     Vertex{world.apply({x, y + picture.height}), tint, uv[3]}};
    renderer.drawQuad(mPicture->texture(), quad);
}

// BitmapLabel

namespace {

struct BitmapFont {
    struct Glyph {
        Rect rect;  // on the page, pixels from the top left
        Vec2 offset;
        float advance;
    };
    float lineHeight = 0;
    std::string page;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

/// The value of `key=` on a line of the font file; quotes removed.
std::string field(const std::string& line, std::string_view key) {
    const std::string wanted = " " + std::string(key) + "=";
    const size_t at = (" " + line).find(wanted);
    if (at == std::string::npos) return {};
    size_t start = at + wanted.size() - 1;
    if (start < line.size() && line[start] == '"') {
        const size_t end = line.find('"', start + 1);
        return line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    return line.substr(start, line.find(' ', start) - start);
}

uint32_t decode(std::string_view text, size_t& at) {
    const auto first = static_cast<unsigned char>(text[at]);
    const size_t length = std::min(characterLength(first), text.size() - at);
    uint32_t code = length == 1 ? first : first & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    at += length;
    return code;
}

class BitmapFonts {
public:
    const BitmapFont* get(const std::string& file) {
        const auto found = mFonts.find(file);
        if (found != mFonts.end()) return found->second ? &*found->second : nullptr;
        auto& slot = mFonts[file];
        const auto text = fileUtils().readFile(file);
        if (!text) {
            complain("bitmap font {}: not found", file);
            return nullptr;
        }
        BitmapFont font;
        std::istringstream lines(*text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string kind = line.substr(0, line.find(' '));
            if (kind == "common") {
                font.lineHeight = std::strtof(field(line, "lineHeight").c_str(), nullptr);
            } else if (kind == "page") {
                font.page = (fs::path(file).parent_path() / field(line, "file")).string();
            } else if (kind == "char") {
                const std::string id = field(line, "id"), width = field(line, "width"), height = field(line, "height");
                if (id.empty() || width.empty() || height.empty()) {
                    complain("bitmap font {}:{}: a glyph without id, width or height", file, number);
                    return nullptr;
                }
                const auto number_of = [&](std::string_view key) {
                    return std::strtof(field(line, key).c_str(), nullptr);
                };
                font.glyphs[static_cast<uint32_t>(std::strtoul(id.c_str(), nullptr, 10))] = {
                    {{number_of("x"), number_of("y")}, {number_of("width"), number_of("height")}},
                    {number_of("xoffset"), number_of("yoffset")},
                    number_of("xadvance")};
            }
        }
        if (font.page.empty() || font.lineHeight <= 0) {
            complain("bitmap font {}: it names no page or line height", file);
            return nullptr;
        }
        slot = std::move(font);
        return &*slot;
    }

private:
    std::unordered_map<std::string, std::optional<BitmapFont>> mFonts;
};

}  // namespace

BitmapLabel::BitmapLabel(std::string_view text, std::string_view fontFile) : mFontFile(fontFile) {
    setAnchor({0.5, 0.5});
    setString(text);
}

void BitmapLabel::setFontFile(std::string_view fontFile) {
    mFontFile = fontFile;
    setString(std::string(mText));
}

void BitmapLabel::setString(std::string_view text) {
    mText = text;
    mGlyphs.clear();
    const BitmapFont* font = mFontFile.empty() ? nullptr : shared<BitmapFonts>().get(mFontFile);
    mTexture = font ? textureCache().addImage(font->page) : nullptr;
    if (!font || !mTexture) return setContentSize({});

    const float scale = 1 / director().contentScaleFactor();
    const float width = static_cast<float>(mTexture->width()), height = static_cast<float>(mTexture->height());
    float x = 0, widest = 0;
    int lines = 1;
    std::vector<std::pair<Glyph, int>> placed;  // with the line they sit on, counted from the top
    for (size_t at = 0; at < text.size();) {
        const uint32_t code = decode(text, at);
        if (code == '\n') {
            widest = std::max(widest, x);
            x = 0;
            ++lines;
            continue;
        }
        const auto found = font->glyphs.find(code);
        if (found == font->glyphs.end()) {
            complain("bitmap font {}: no glyph for U+{:04X} in \"{}\"", mFontFile, code, text);
            continue;
        }
        const auto& glyph = found->second;
        const Rect& r = glyph.rect;
        Glyph shown{{{x + glyph.offset.x, glyph.offset.y}, r.size},
                    {Vec2{r.minX() / width, r.maxY() / height}, Vec2{r.maxX() / width, r.maxY() / height},
                     Vec2{r.maxX() / width, r.minY() / height}, Vec2{r.minX() / width, r.minY() / height}}};
        placed.emplace_back(shown, lines - 1);
        x += glyph.advance;
    }
    widest = std::max(widest, x);
    const float total = lines * font->lineHeight;
    for (auto& [glyph, line] : placed) {
        // The font measures down from the top of each line; the label's space goes up.
        const float top = total - line * font->lineHeight - glyph.place.origin.y;
        glyph.place = {Vec2{glyph.place.minX(), top - glyph.place.size.height} * scale, glyph.place.size * scale};
        mGlyphs.push_back(glyph);
    }
    setContentSize(Size{widest, total} * scale);
}

void BitmapLabel::draw(Renderer& renderer, const DrawState& state) {
    const Color tint{color().r, color().g, color().b, static_cast<uint8_t>(std::lround(color().a * state.opacity))};
    for (const auto& glyph : mGlyphs) {
        const Rect& r = glyph.place;
        renderer.drawQuad(mTexture, {Vertex{state.toWorld.apply({r.minX(), r.minY()}), tint, glyph.uv[0]},
                                     Vertex{state.toWorld.apply({r.maxX(), r.minY()}), tint, glyph.uv[1]},
                                     Vertex{state.toWorld.apply({r.maxX(), r.maxY()}), tint, glyph.uv[2]},
                                     Vertex{state.toWorld.apply({r.minX(), r.maxY()}), tint, glyph.uv[3]}});
    }
}

}  // namespace engine
