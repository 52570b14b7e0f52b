#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

/// Named texts of a map, a layer, a tile or an object, as the map's editor wrote them.
using MapProperties = std::map<std::string, std::string, std::less<>>;

/// A tile number with the flags that mirror or turn its tile: what the layer data holds.
using TileNumber = uint32_t;
inline constexpr TileNumber kFlippedHorizontally = 0x80000000u;
inline constexpr TileNumber kFlippedVertically = 0x40000000u;
inline constexpr TileNumber kFlippedDiagonally = 0x20000000u;
inline constexpr TileNumber kTileFlags = kFlippedHorizontally | kFlippedVertically | kFlippedDiagonally;

struct Tileset {
    std::string name;
    /// The number of its first tile; 0 means no tile.
    uint32_t firstNumber = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    int columns = 0;
    int tileCount = 0;
    /// The picture's name, from the folder that the map is found in.
    std::string image;
    Size imageSize;
    /// Null when the picture is missing; its tiles are then not drawn.
    Ref<Texture> texture;

    /// Where tile `index` of the set lies in the picture, in pixels from the top left.
    Rect tileRect(uint32_t index) const;
};

/// A shape placed on the map, in map points with y up: `x`, `y` is its bottom left corner.
struct MapObject {
    int id = 0;
    std::string name;
    std::string type;
    float x = 0, y = 0, width = 0, height = 0;
    /// The tile that an object drawn as a tile shows, else 0.
    TileNumber tile = 0;
    MapProperties properties;

    /// The property `key`, or "".
    std::string property(std::string_view key) const;
};

struct ObjectGroup {
    std::string name;
    MapProperties properties;
    /// In the order of the file.
    std::vector<MapObject> objects;

    /// The first object called `name`, or null.
    const MapObject* object(std::string_view name) const;
};

/// One grid of tile numbers, drawn in one batch per picture. Tile coordinates count columns from the left and rows from
/// the top, as the map's editor does; the layer's own points have y up.
class TileLayer : public Node {
public:
    TileLayer(std::string name, int columns, int rows, Size tileSize);

    const std::string& name() const { return mName; }
    int columns() const { return mColumns; }
    int rows() const { return mRows; }
    Size tileSize() const { return mTileSize; }
    const MapProperties& properties() const { return mProperties; }

    /// The tile number at (column, row) without its flags; 0 for an empty tile. Outside the layer: a complaint and 0.
    uint32_t tileAt(Vec2 tile) const;
    /// With its flags.
    TileNumber tileWithFlagsAt(Vec2 tile) const;
    /// Outside the layer: a complaint, and nothing changes.
    void setTileAt(TileNumber number, Vec2 tile);
    void removeTileAt(Vec2 tile) { setTileAt(0, tile); }

    /// The bottom left corner of a tile in the layer's points.
    Vec2 positionAt(Vec2 tile) const;

    /// Every tile number, row by row from the top.
    const std::vector<TileNumber>& tiles() const { return mTiles; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    friend class TileMap;

    bool contains(Vec2 tile, const char* what) const;

    std::string mName;
    int mColumns;
    int mRows;
    Size mTileSize;
    MapProperties mProperties;
    std::vector<TileNumber> mTiles;
    std::shared_ptr<const std::vector<Tileset>> mTilesets;
};

/// An orthogonal map from a TMX file: its tilesets, its tile layers as children in the file's order, and its object
/// groups. A missing or malformed file is one complaint with its name and line, and no map; a missing tileset picture
/// is the picture's complaint, and the map goes on without those tiles.
class TileMap : public Node {
public:
    static Ref<TileMap> create(std::string_view file);

    const std::string& file() const { return mFile; }
    /// In tiles.
    int columns() const { return mColumns; }
    int rows() const { return mRows; }
    Size tileSize() const { return mTileSize; }
    const MapProperties& properties() const { return mProperties; }
    const std::vector<Tileset>& tilesets() const { return *mTilesets; }

    /// Null when the map has no such layer.
    TileLayer* layer(std::string_view name) const;
    const std::vector<Ref<TileLayer>>& layers() const { return mLayers; }
    /// Null when the map has no such group.
    const ObjectGroup* objectGroup(std::string_view name) const;
    const std::vector<ObjectGroup>& objectGroups() const { return mGroups; }

    /// The properties of a tile number, flags or not; null when it has none.
    const MapProperties* tileProperties(TileNumber number) const;
    /// The tileset that draws a tile number, or null.
    const Tileset* tilesetFor(TileNumber number) const;

private:
    struct Reader;

    std::string mFile;
    int mColumns = 0;
    int mRows = 0;
    Size mTileSize;
    MapProperties mProperties;
    std::shared_ptr<std::vector<Tileset>> mTilesets = std::make_shared<std::vector<Tileset>>();
    std::vector<Ref<TileLayer>> mLayers;
    std::vector<ObjectGroup> mGroups;
    std::map<uint32_t, MapProperties> mTileProperties;
};

}  // namespace engine
