/*
 * Loads orthogonal tile maps from XML and draws their layers. TileMap::create parses the text and
 * lets Reader walk the nodes in file order, filling the map with tilesets, layers and object
 * groups; bad content throws a Fault, which create turns into one complaint with a line number and
 * no map. A tile number carries mirror flags in its high bits and a number counted across all
 * tilesets below them, so lookups strip the flags first. Files measure y downwards while the map's
 * coordinates go upwards, and the conversion happens while reading and in positionAt.
 */
#include "engine/tilemap/TileMap.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <type_traits>

#include <pugixml.hpp>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Carries a message and its place in the text as a byte offset. Only create() knows the text, so
// the offset becomes a line number there.
struct Fault {
    ptrdiff_t offset;
    std::string what;
};

[[noreturn]] void fail(const pugi::xml_node& node, std::string what) {
    throw Fault{node.offset_debug(), std::move(what)};
}

int lineAt(std::string_view text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Reads a numeric attribute. One that is missing gives the fallback, or a fault when there is
// none; one that is present must be entirely a number, so "12px" fails even where a fallback
// exists.
template <class Number>
Number number(const pugi::xml_node& node, const char* name, std::optional<Number> fallback = std::nullopt) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        if (fallback) return *fallback;
        fail(node, fmt::format("<{}> has no {}", node.name(), name));
    }
    const std::string_view text = attribute.value();
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool finite = true;
    // from_chars accepts "inf" and "nan" for floating types, and either would spoil every position
    // computed from it.
    if constexpr (std::is_floating_point_v<Number>) finite = std::isfinite(value);
    if (error != std::errc() || end != text.data() + text.size() || !finite) {
        fail(node, fmt::format("<{}> has a {} that is no number: \"{}\"", node.name(), name, text));
    }
    return value;
}

int notNegative(const pugi::xml_node& node, const char* name) {
    const int value = number<int>(node, name, 0);
    if (value < 0) fail(node, fmt::format("<{}> has a {} of {}", node.name(), name, value));
    return value;
}

int positive(const pugi::xml_node& node, const char* name) {
    const int value = number<int>(node, name);
    if (value <= 0) fail(node, fmt::format("<{}> has a {} of {}", node.name(), name, value));
    return value;
}

MapProperties propertiesOf(const pugi::xml_node& node) {
    MapProperties properties;
    for (const auto& property : node.child("properties").children("property")) {
        // Texts of several lines are written as the element's content.
        const pugi::xml_attribute value = property.attribute("value");
        // When a name occurs twice, the later property wins.
        properties.insert_or_assign(property.attribute("name").value(), value ? value.value() : property.child_value());
    }
    return properties;
}

// Collects six bits per character and emits a byte whenever eight are waiting. For "AQAAAA==" the
// values 0 and 16 make 12 bits, whose top eight are 1; four remain for the next byte, and the full
// result is the bytes 1, 0, 0, 0. White space is skipped, and any other foreign character gives
// nothing.
std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    bool ended = false;
    for (const char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+') {
            value = 62;
        } else if (c == '/') {
            value = 63;
        } else if (c == '=') {
            ended = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        } else {
            return std::nullopt;
        }
        // Padding may only be followed by more padding or white space.
        if (ended) return std::nullopt;
        // Bits already emitted drift upwards and fall off the 32-bit value; the mask below ignores
        // those still there.
        bits = bits << 6 | static_cast<uint32_t>(value);
        if ((count += 6) >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count & 0xff);
        }
    }
    return bytes;
}

/// No deflate stream grows by more than this, so a layer that claims more tiles than its packed data could hold is
/// refused before any room is made for them.
constexpr size_t kMostInflation = 1032;

// Both zlib and gzip streams, told apart by their header.
std::optional<std::string> inflated(const std::string& packed, size_t size) {
    // A layer of 1,000,000 tiles needs 4,000,000 bytes, so fewer than 3875 packed bytes cannot
    // fill it. The second test is needed because zlib counts output in uInt, and a larger size
    // would be cut off by the casts below.
    if (size / kMostInflation > packed.size() || size > std::numeric_limits<uInt>::max()) return std::nullopt;
    std::string out(size, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // One call suffices, since the output already has its final size. A stream that is too long
    // never reaches its end and one that is too short misses the total, so both are refused.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

// Reads the tiles in whichever form the file uses: one element each, comma-separated numbers, or
// base64 bytes with optional zlib or gzip packing. All forms meet at the final count check, which
// guarantees that the layer's row and column arithmetic stays within the vector.
std::vector<TileNumber> readData(const pugi::xml_node& data, size_t count) {
    std::vector<TileNumber> tiles;
    // No more room than the text of the data could fill: the count that the layer claims may be vast.
    tiles.reserve(std::min(count, std::strlen(data.child_value()) + 1));
    const std::string_view encoding = data.attribute("encoding").value();
    const std::string_view compression = data.attribute("compression").value();
    if (encoding.empty()) {
        for (const auto& tile : data.children("tile")) tiles.push_back(number<TileNumber>(tile, "gid", 0u));
    } else if (encoding == "csv") {
        const std::string_view text = data.child_value();
        for (size_t at = 0; at < text.size();) {
            at = text.find_first_not_of(" \t\r\n", at);
            if (at == text.npos) break;
            TileNumber tile = 0;
            const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), tile);
            if (error != std::errc()) fail(data, fmt::format("tile data has \"{}\"", text.substr(at, 10)));
            tiles.push_back(tile);
            // Skips to the separator and steps past it. In "5, 7" the comma follows 5 and reading
            // resumes at the space. A comma after the last number is accepted, since the loop then
            // finds nothing more.
            at = text.find_first_not_of(" \t\r\n", static_cast<size_t>(end - text.data()));
            if (at != text.npos && text[at++] != ',') fail(data, "tile data has no comma between two numbers");
        }
    } else if (encoding == "base64") {
        auto bytes = fromBase64(data.child_value());
        if (!bytes) fail(data, "tile data is not base64");
        if (compression == "zlib" || compression == "gzip") {
            bytes = inflated(*bytes, count * 4);
            if (!bytes) fail(data, fmt::format("tile data does not unpack to {} tiles", count));
        } else if (!compression.empty()) {
            fail(data, fmt::format("tile data is packed with {}, which is not read", compression));
        }
        // Needed before the loop, which reads four bytes at a time without checking again.
        if (bytes->size() % 4 != 0) fail(data, "tile data ends within a tile");
        for (size_t at = 0; at < bytes->size(); at += 4) {
            // The cast through uint8_t stops a char of 0x80 from widening to 0xffffff80 and
            // setting the bits of the other bytes.
            const auto byte = [&](size_t n) { return static_cast<TileNumber>(static_cast<uint8_t>((*bytes)[at + n])); };
            tiles.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        }
    } else {
        fail(data, fmt::format("tile data in {}, which is not read", encoding));
    }
    if (tiles.size() != count) fail(data, fmt::format("{} tiles where the layer has {}", tiles.size(), count));
    return tiles;
}

// The set with the highest first number that is not above the tile's.
const Tileset* tilesetOf(const std::vector<Tileset>& tilesets, uint32_t tile) {
    const Tileset* owner = nullptr;
    for (const Tileset& tileset : tilesets) {
        // The order of the tilesets does not matter. With first numbers 1 and 101, tile 150
        // belongs to the second set, where its index is 49.
        if (tileset.firstNumber <= tile && (!owner || tileset.firstNumber > owner->firstNumber)) owner = &tileset;
    }
    return tile == 0 ? nullptr : owner;
}

}  // namespace

// Finds a tile's rectangle in the tileset picture, measured from the top left corner with y down.
Rect Tileset::tileRect(uint32_t index) const {
    // Without a column count it is worked out from the width. Four tiles of 32 with spacing 2 and
    // margin 1 make 136, and (136 - 2 + 2) / 34 gives 4 again. At least 1 is kept, because the
    // index is divided by it.
    const uint32_t perRow = columns > 0
                                ? static_cast<uint32_t>(columns)
                                : static_cast<uint32_t>(std::max<float>(
                                      1, (imageSize.width - 2.0f * margin + spacing) / (tileSize.width + spacing)));
    const float column = static_cast<float>(index % perRow), row = static_cast<float>(index / perRow);
    // In that picture index 5 is column 1, row 1, so its corner is at 1 + 34 = 35 both ways.
    return {{margin + column * (tileSize.width + spacing), margin + row * (tileSize.height + spacing)}, tileSize};
}

// A property that is missing and one that is empty both give an empty text.
std::string MapObject::property(std::string_view key) const {
    const auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

const MapObject* ObjectGroup::object(std::string_view name) const {
    const auto found = std::ranges::find(objects, name, &MapObject::name);
    // Points into the group's own vector, so it holds only while that vector stays unchanged. The
    // first of several equal names is returned.
    return found == objects.end() ? nullptr : &*found;
}

TileLayer::TileLayer(std::string name, int columns, int rows, Size tileSize)
    : mName(std::move(name)),
      mColumns(columns),
      mRows(rows),
      mTileSize(tileSize),
      mTiles(static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
    setContentSize({columns * tileSize.width, rows * tileSize.height});
}

bool TileLayer::contains(Vec2 tile, const char* what) const {
    // Tested before the conversion to an index: -0.5 would otherwise be cut to 0 and pass as a
    // valid tile. NaN fails the comparisons and is refused too.
    if (tile.x >= 0 && tile.y >= 0 && tile.x < static_cast<float>(mColumns) && tile.y < static_cast<float>(mRows)) {
        return true;
    }
    complain("{} tile ({}, {}) outside the {} by {} layer {}", what, tile.x, tile.y, mColumns, mRows, mName);
    return false;
}

TileNumber TileLayer::tileWithFlagsAt(Vec2 tile) const {
    if (!contains(tile, "asked for the")) return 0;
    // Tiles are stored row by row from the top. In a layer 10 wide, tile (3, 2) is entry 23;
    // fractions are cut off.
    return mTiles[static_cast<size_t>(tile.y) * static_cast<size_t>(mColumns) + static_cast<size_t>(tile.x)];
}

uint32_t TileLayer::tileAt(Vec2 tile) const {
    return tileWithFlagsAt(tile) & ~kTileFlags;
}

void TileLayer::setTileAt(TileNumber number, Vec2 tile) {
    if (!contains(tile, "set the")) return;
    mTiles[static_cast<size_t>(tile.y) * static_cast<size_t>(mColumns) + static_cast<size_t>(tile.x)] = number;
}

Vec2 TileLayer::positionAt(Vec2 tile) const {
    return {std::floor(tile.x) * mTileSize.width,
            (static_cast<float>(mRows) - std::floor(tile.y) - 1) * mTileSize.height};
}

void TileLayer::draw(Renderer& renderer, const DrawState& state) {
    // The tilesets are set by the reader, so a layer built on its own draws nothing.
    if (!mTilesets || mTilesets->empty()) return;
    const Color tint{color().r, color().g, color().b, static_cast<uint8_t>(std::lround(color().a * state.opacity))};
    for (size_t at = 0; at < mTiles.size(); ++at) {
        const TileNumber number = mTiles[at];
        const uint32_t tile = number & ~kTileFlags;
        if (tile == 0) continue;
        const Tileset* tileset = tilesetOf(*mTilesets, tile);
        // A tile without a tileset, or whose picture did not load, is skipped and the rest of the
        // layer still draws.
        if (!tileset || !tileset->texture) continue;
        Texture* texture = tileset->texture;
        const Rect source = tileset->tileRect(tile - tileset->firstNumber);
        // The tileset's own size for its picture, in map points, so that a picture drawn at twice that size for a
        // sharper screen still cuts into the same tiles.
        const Size picture =
            tileset->imageSize.width > 0 && tileset->imageSize.height > 0 ? tileset->imageSize : texture->pixelSize();
        const float width = picture.width, height = picture.height;
        const float u0 = source.minX() / width, u1 = source.maxX() / width;
        const float v0 = source.minY() / height, v1 = source.maxY() / height;
        // Bottom left, bottom right, top right, top left, as the renderer takes them.
        std::array<Vec2, 4> uv{Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0), Vec2(u0, v0)};
        // The editor turns a tile about its diagonal first, then mirrors it.
        if (number & kFlippedDiagonally) std::swap(uv[0], uv[2]);
        // These swaps must come after the diagonal one. Diagonal plus horizontal makes a quarter
        // turn clockwise: the picture's top left ends up at the quad's top right. With the order
        // reversed it would turn the other way.
        if (number & kFlippedHorizontally) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
        if (number & kFlippedVertically) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);

        const Vec2 origin = positionAt({static_cast<double>(at % static_cast<size_t>(mColumns)),
                                        static_cast<double>(at / static_cast<size_t>(mColumns))});
        // The quad has the tileset's tile size, not the cell's, so a taller tile starts at its
        // cell's bottom left and reaches into the rows above.
        const Size size = tileset->tileSize;
        const std::array<Vec2, 4> corners{origin, origin + Vec2(size.width, 0), origin + Vec2(size.width, size.height),
                                          origin + Vec2(0, size.height)};
        std::array<Vertex, 4> quad;
        for (size_t corner = 0; corner < 4; ++corner) {
            quad[corner] = {state.toWorld.apply(corners[corner]), tint, uv[corner]};
        }
        renderer.drawQuad(texture, quad);
    }
}

// Fills a map under construction from its XML. It may throw a Fault halfway through; create() then
// drops the partly filled map, so nothing here has to be undone.
struct TileMap::Reader {
    TileMap& map;
    std::filesystem::path folder;

    void readMap(const pugi::xml_node& node) {
        if (std::string_view orientation = node.attribute("orientation").value(); orientation != "orthogonal") {
            fail(node, fmt::format("the map is {}, not orthogonal", orientation));
        }
        // Only maps of a fixed size are read, because layers and objects are placed from the row
        // counts.
        if (number<int>(node, "infinite", 0) != 0) fail(node, "the map is infinite");
        map.mColumns = positive(node, "width");
        map.mRows = positive(node, "height");
        map.mTileSize = Size(positive(node, "tilewidth"), positive(node, "tileheight"));
        map.mProperties = propertiesOf(node);
        map.setContentSize({map.mColumns * map.mTileSize.width, map.mRows * map.mTileSize.height});
        // The map's sizes are set before this loop, since layers take the tile size and object
        // groups need the full height to turn y around. Elements of other kinds are passed over.
        for (const auto& child : node.children()) {
            const std::string_view kind = child.name();
            if (kind == "tileset") readTileset(child);
            if (kind == "layer") readLayer(child);
            if (kind == "objectgroup") readGroup(child);
        }
    }

    void readTileset(const pugi::xml_node& node) {
        if (node.attribute("source")) fail(node, "the tileset is kept in another file");
        Tileset tileset{
            .name = node.attribute("name").value(),
            .firstNumber = number<uint32_t>(node, "firstgid"),
            .tileSize = Size(positive(node, "tilewidth"), positive(node, "tileheight")),
            .spacing = notNegative(node, "spacing"),
            .margin = notNegative(node, "margin"),
            .columns = notNegative(node, "columns"),
            .tileCount = notNegative(node, "tilecount"),
        };
        // Number 0 marks an empty cell, so no tileset may claim it.
        if (tileset.firstNumber == 0) fail(node, "the tileset starts at tile 0");
        const pugi::xml_node image = node.child("image");
        if (!image || !*image.attribute("source").value()) fail(node, "the tileset has no image");
        // The image path is relative to the map's folder: "maps" with "../images/a.png" gives
        // "images/a.png".
        tileset.image = (folder / image.attribute("source").value()).lexically_normal().string();
        tileset.imageSize = Size(number<int>(image, "width", 0), number<int>(image, "height", 0));
        tileset.texture = textureCache().addImage(tileset.image);
        // The picture's pixel size stands in only when the file states no size, and only if the
        // picture loaded. A missing picture alone does not refuse the map.
        if (tileset.texture && tileset.imageSize == Size()) tileset.imageSize = tileset.texture->pixelSize();
        for (const auto& tile : node.children("tile")) {
            MapProperties properties = propertiesOf(tile);
            if (!properties.empty()) {
                // Stored under the map-wide number: id 4 in a set that starts at 101 becomes 105.
                // That lets tileProperties look up a tile without finding its set first.
                map.mTileProperties[tileset.firstNumber + number<uint32_t>(tile, "id")] = std::move(properties);
            }
        }
        map.mTilesets->push_back(std::move(tileset));
    }

    void readLayer(const pugi::xml_node& node) {
        const int columns = positive(node, "width");
        const int rows = positive(node, "height");
        const pugi::xml_node data = node.child("data");
        if (!data) fail(node, "the layer has no data");
        // Read first, so that a layer whose data does not fill it is refused before room is made for all its tiles.
        auto tiles = readData(data, static_cast<size_t>(columns) * static_cast<size_t>(rows));
        auto layer = make<TileLayer>(node.attribute("name").value(), columns, rows, map.mTileSize);
        layer->mTiles = std::move(tiles);
        layer->mProperties = propertiesOf(node);
        // Points at the map's own list rather than a copy, so tilesets that come later in the file
        // are seen by this layer too.
        layer->mTilesets = map.mTilesets;
        layer->setVisible(number<int>(node, "visible", 1) != 0);
        // Clamped first, because a value outside 0 to 255 would not fit the byte. An opacity of
        // 0.5 becomes 127.
        layer->setOpacity(static_cast<uint8_t>(std::clamp(number<float>(node, "opacity", 1.0f), 0.0f, 1.0f) * 255));
        // The vertical offset changes sign because the file counts it downwards.
        layer->setPosition(number<float>(node, "offsetx", 0.0f), -number<float>(node, "offsety", 0.0f));
        // The number of layers read so far serves as the drawing order, so later layers lie on
        // top. It must be taken before the layer joins the list.
        map.addChild(layer, static_cast<int>(map.mLayers.size()));
        map.mLayers.push_back(layer);
    }

    void readGroup(const pugi::xml_node& node) {
        ObjectGroup group{.name = node.attribute("name").value(), .properties = propertiesOf(node)};
        const float mapHeight = static_cast<float>(map.mRows) * map.mTileSize.height;
        for (const auto& item : node.children("object")) {
            MapObject object{
                .id = number<int>(item, "id", 0),
                .name = item.attribute("name").value(),
                .type = item.attribute(item.attribute("class") ? "class" : "type").value(),
                .x = number<float>(item, "x", 0.0f),
                .width = number<float>(item, "width", 0.0f),
                .height = number<float>(item, "height", 0.0f),
                .tile = number<TileNumber>(item, "gid", 0u),
                .properties = propertiesOf(item),
            };
            // The editor places a shape by its top left corner with y down, and a tile by its bottom left corner.
            const float top = number<float>(item, "y", 0.0f);
            // In a map 320 high, a shape with y 32 and height 64 gets 320 - 32 - 64 = 224, its
            // bottom edge. A tile object with the same y already names its bottom edge and gets
            // 288.
            object.y = mapHeight - top - (object.tile ? 0 : object.height);
            group.objects.push_back(std::move(object));
        }
        map.mGroups.push_back(std::move(group));
    }
};

Ref<TileMap> TileMap::create(std::string_view file) {
    const std::optional<std::string> text = fileUtils().readFile(file);
    if (!text) {
        complain("missing tile map {}", file);
        return nullptr;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        complain("{}:{}: {}", file, lineAt(*text, parsed.offset), parsed.description());
        return nullptr;
    }
    const pugi::xml_node root = document.child("map");
    if (!root) {
        complain("{}:{}: no <map>", file, lineAt(*text, document.first_child().offset_debug()));
        return nullptr;
    }
    auto map = make<TileMap>();
    map->mFile = file;
    try {
        // The map file's folder goes along so that image paths can be resolved against it.
        Reader{*map, std::filesystem::path(file).parent_path()}.readMap(root);
    } catch (const Fault& fault) {
        complain("{}:{}: {}", file, lineAt(*text, fault.offset), fault.what);
        return nullptr;
    }
    return map;
}

// Returns the first layer of that name, or null. The map keeps its reference, so the pointer is
// for use while the map lives.
TileLayer* TileMap::layer(std::string_view name) const {
    const auto found =
        std::ranges::find_if(mLayers, [&](const Ref<TileLayer>& layer) { return layer->name() == name; });
    return found == mLayers.end() ? nullptr : found->get();
}

const ObjectGroup* TileMap::objectGroup(std::string_view name) const {
    const auto found = std::ranges::find(mGroups, name, &ObjectGroup::name);
    return found == mGroups.end() ? nullptr : &*found;
}

const MapProperties* TileMap::tileProperties(TileNumber number) const {
    // A mirrored tile shares the properties of the plain one, so the flags are removed before the
    // search.
    const auto found = mTileProperties.find(number & ~kTileFlags);
    return found == mTileProperties.end() ? nullptr : &found->second;
}

const Tileset* TileMap::tilesetFor(TileNumber number) const {
    return tilesetOf(*mTilesets, number & ~kTileFlags);
}

}  // namespace engine
