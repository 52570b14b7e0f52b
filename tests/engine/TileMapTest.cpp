/*
 * Builds tile maps as text, loads them through `TileMap::create` and checks the layers, tilesets,
 * objects, drawn pixels and complaints that come out. The helpers form a chain: tile numbers
 * become bytes or comma-separated text, are packed and written in base64 if the test wants that,
 * and are wrapped in a layer and then in a map, which `load` writes to a file and reads back. Many
 * expected complaints name a line of that file, so adding or removing a line break in a helper or
 * in the shared tileset text shifts those numbers.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileMap.h"
#include "tests/engine/Drawing.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

// Four columns, three rows; the tile numbers 1 to 12 row by row, with the first one mirrored.
const std::vector<TileNumber> kTiles = {1 | kFlippedHorizontally, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Four bytes per tile, lowest first: tile 12 becomes 0c 00 00 00. The twelve tiles of `kTiles`
// make 48 bytes, a number that the cut-off cases rely on.
std::string littleEndian(const std::vector<TileNumber>& tiles) {
    std::string bytes;
    for (const TileNumber tile : tiles) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(tile >> shift & 0xff);
    }
    return bytes;
}

// `windowBits` picks the wrapping as zlib defines it: 15 writes a zlib header, and 31, which is 15
// + 16, a gzip one.
std::string packed(const std::string& bytes, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that the single call with `Z_FINISH` can complete. The bound
    // depends on the stream's settings and is therefore asked for after the initialisation.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    // zlib declares its input pointer as non-const but does not write through it, so the cast is
    // only for the type.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from the worst case down to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Three bytes form a group of 24 bits, which gives four digits of 6 bits. Bytes past the end
    // count as 0 in the group.
    for (size_t at = 0; at < bytes.size(); at += 3) {
        uint32_t group = 0;
        for (size_t n = 0; n < 3; ++n) {
            group = group << 8 | (at + n < bytes.size() ? static_cast<uint8_t>(bytes[at + n]) : 0);
        }
        // A digit is real while `at + n` has not passed the size. The single byte "M" gives T and
        // Q, and the other two places become "=", so the text is "TQ==".
        for (size_t n = 0; n < 4; ++n) text += at + n <= bytes.size() ? kDigits[group >> (18 - 6 * n) & 63] : '=';
    }
    return text;
}

std::string csv(const std::vector<TileNumber>& tiles) {
    std::string text = "\n";
    for (size_t n = 0; n < tiles.size(); ++n) text += std::to_string(tiles[n]) + (n % 4 == 3 ? ",\n" : ",");
    // The text ends in a comma and a line break, and the comma is the last character but one. This
    // needs at least one tile and whole rows of four.
    text.erase(text.size() - 2, 1);  // no comma after the last
    return text;
}

// The data starts on the line after the `<layer>` tag, so a complaint about the data and one about
// the layer's attributes name different lines.
std::string layer(std::string_view name, std::string_view attributes, const std::string& data) {
    return fmt::format("<layer id=\"1\" name=\"{}\" width=\"4\" height=\"3\">\n<data {}>{}</data>\n</layer>\n", name,
                       attributes, data);
}

// The two sides multiply to 4000000000000000000 tiles, far beyond 32 bits but still within 64.
std::string vastLayer(std::string_view attributes, const std::string& data) {
    return fmt::format(
        "<layer id=\"1\" name=\"Vast\" width=\"2000000000\" height=\"2000000000\">\n<data {}>{}</data>\n</layer>\n",
        attributes, data);
}

std::string mapWith(const std::string& body, std::string_view orientation = "orthogonal") {
    return fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="{}" renderorder="right-down" width="4" height="3" tilewidth="32" tileheight="16">
{}</map>
)",
                       orientation, body);
}

// Tile ids count from 0 within their tileset, while the numbers in a layer start at `firstgid`: id
// 3 is tile 4 and id 5 is tile 6. The second tileset begins at 13, right after the twelve tiles of
// the first. Image paths are relative to the map's own folder.
const std::string kTileset =
    R"(<tileset firstgid="1" name="town" tilewidth="32" tileheight="16" tilecount="12" columns="4">
  <image source="../scene/town.png" width="128" height="48"/>
  <tile id="3"><properties><property name="Collidable" value="true"/></properties></tile>
  <tile id="5"><properties><property name="Collectable" value="alpha"/></properties></tile>
</tileset>
<tileset firstgid="13" name="meta" tilewidth="32" tileheight="16" tilecount="4" columns="4">
  <image source="meta.png" width="128" height="16"/>
</tileset>
)";

const std::string kObjects = R"(<objectgroup id="9" name="Objects">
  <object id="1" name="SpawnPoint" x="40" y="8"/>
  <object id="2" name="npc" type="figure" x="64" y="16" width="32" height="16">
    <properties><property name="id" value="3009"/><property name="eventtype" value="1"/>
      <property name="note">two
lines</property></properties>
  </object>
  <object id="3" name="build" gid="5" x="0" y="48" width="32" height="16"/>
</objectgroup>
)";

class TileMapTest : public testing::Test {
protected:
    void SetUp() override {
        fileUtils().setResourceRoot(test::scratchDir());
        test::writePicture("scene/town.png", 128, 48, [](int, int) { return test::kRed; });
        test::writePicture("tmx/meta.png", 128, 16, [](int, int) { return test::kGreen; });
    }

    // Each call overwrites the same file, so the complaints can all be looked up under `town.tmx`.
    Ref<TileMap> load(const std::string& text) {
        test::writeFile("tmx/town.tmx", text);
        return TileMap::create("tmx/town.tmx");
    }
};

TEST_F(TileMapTest, ReadsLayersInEveryEncodingWithTheirTilesAndFlags) {
    const std::string bytes = littleEndian(kTiles);
    // Five layers carry the same tiles, each written differently. The gzip one has white space
    // around its data, which must be skipped, and "Old" has no encoding and lists one element per
    // tile.
    const auto map = load(mapWith(
        kTileset + layer("Ground", "encoding=\"csv\"", csv(kTiles)) +
        layer("Meta", "encoding=\"base64\" compression=\"zlib\"", base64(packed(bytes, 15))) +
        layer("Foreground", "encoding=\"base64\" compression=\"gzip\"", "\n   " + base64(packed(bytes, 31)) + "\n") +
        layer("Plain", "encoding=\"base64\"", base64(bytes)) + layer("Old", "", [] {
            std::string tiles;
            for (const TileNumber tile : kTiles) tiles += fmt::format("<tile gid=\"{}\"/>", tile);
            return tiles;
        }())));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->columns(), 4);
    EXPECT_EQ(map->rows(), 3);
    EXPECT_EQ(map->tileSize(), Size(32, 16));
    EXPECT_EQ(map->contentSize(), Size(128, 48));
    ASSERT_EQ(map->layers().size(), 5u);
    for (const auto& layer : map->layers()) {
        EXPECT_EQ(layer->tiles(), kTiles) << layer->name();
        EXPECT_EQ(layer->parent(), map.get());
    }
    EXPECT_EQ(map->layer("Meta")->zOrder(), 1);

    TileLayer& meta = *map->layer("Meta");
    // `tileAt` leaves out the flags that `tileWithFlagsAt` keeps, so the mirrored first tile reads
    // as plain 1.
    EXPECT_EQ(meta.tileAt({0, 0}), 1u);
    EXPECT_EQ(meta.tileWithFlagsAt({0, 0}), 1 | kFlippedHorizontally);
    EXPECT_EQ(meta.tileAt({3, 2}), 12u);
    // Rows count from the top but positions from the bottom: row 0 of three has two rows of 16
    // below it, so y is 32.
    EXPECT_EQ(meta.positionAt({1, 0}), Vec2(32, 32));  // the top row is highest
    EXPECT_EQ(map->layer("Absent"), nullptr);
}

TEST_F(TileMapTest, TileNumbersChangeAtRunTimeAndCarryTheirTilesetsProperties) {
    const auto map = load(mapWith(kTileset + layer("Meta", "encoding=\"csv\"", csv(kTiles))));
    ASSERT_TRUE(map);
    TileLayer& meta = *map->layer("Meta");
    meta.setTileAt(4, {2, 1});
    meta.removeTileAt({0, 0});
    EXPECT_EQ(meta.tileAt({2, 1}), 4u);
    EXPECT_EQ(meta.tileAt({0, 0}), 0u);
    EXPECT_EQ(map->tileProperties(meta.tileAt({2, 1}))->at("Collidable"), "true");
    // The lookup ignores the flip flags, so a flipped tile 6 has the properties of tile 6.
    EXPECT_EQ(map->tileProperties(6 | kFlippedVertically)->at("Collectable"), "alpha");
    EXPECT_EQ(map->tileProperties(5), nullptr);

    ASSERT_EQ(map->tilesets().size(), 2u);
    EXPECT_EQ(map->tilesets()[0].image, "scene/town.png");
    EXPECT_EQ(map->tilesets()[1].image, "tmx/meta.png");
    // 12 and 13 lie on either side of the border between the tilesets; 0 stands for an empty cell
    // and belongs to none.
    EXPECT_EQ(map->tilesetFor(12)->name, "town");
    EXPECT_EQ(map->tilesetFor(13)->name, "meta");
    EXPECT_EQ(map->tilesetFor(0), nullptr);

    // Columns run from 0 to 3 and rows from 0 to 2. Reading outside gives 0 and writing changes
    // nothing that the test can read, and both leave a complaint with the place.
    EXPECT_EQ(meta.tileAt({4, 0}), 0u);
    meta.setTileAt(4, {0, -1});
    EXPECT_TRUE(test::complained("(4, 0) outside the 4 by 3 layer Meta"));
    EXPECT_TRUE(test::complained("(0, -1) outside"));
}

TEST_F(TileMapTest, ObjectsComeInOrderWithYUp) {
    const auto map = load(mapWith(kTileset + kObjects));
    ASSERT_TRUE(map);
    const ObjectGroup* objects = map->objectGroup("Objects");
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->objects.size(), 3u);
    const MapObject& spawn = objects->objects[0];
    EXPECT_EQ(spawn.name, "SpawnPoint");
    // The file counts y downwards from the top of the 48-point map, so 8 becomes 40.
    EXPECT_EQ(Vec2(spawn.x, spawn.y), Vec2(40, 40));
    const MapObject& npc = objects->objects[1];
    EXPECT_EQ(npc.name, "npc");
    EXPECT_EQ(npc.type, "figure");
    // An object with a height is placed by its lower edge: 48 - 16 - 16 = 16.
    EXPECT_EQ((std::array{npc.x, npc.y, npc.width, npc.height}), (std::array{64.0f, 16.0f, 32.0f, 16.0f}));
    EXPECT_EQ(npc.property("id"), "3009");
    EXPECT_EQ(npc.property("note"), "two\nlines");
    EXPECT_EQ(npc.property("absent"), "");
    const MapObject& build = objects->objects[2];
    EXPECT_EQ(build.tile, 5u);
    EXPECT_EQ(build.y, 0);  // a tile object stands on its bottom edge
    EXPECT_EQ(objects->object("npc"), &npc);
    EXPECT_EQ(map->objectGroup("Absent"), nullptr);
}

TEST_F(TileMapTest, AMissingTilesetPictureIsItsComplaintAndTheMapGoesOn) {
    // `SetUp` has just written this picture; it is removed again before the map asks for it.
    std::filesystem::remove(test::scratchDir() / "tmx/meta.png");
    const auto map = load(mapWith(kTileset + layer("Meta", "encoding=\"csv\"", csv(kTiles))));
    EXPECT_TRUE(test::complained("tmx/meta.png"));
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->tilesets()[1].texture);
    EXPECT_TRUE(map->tilesets()[0].texture);
}

// A picture of three tiles of 16 points: red, green, and one whose left half is blue and right half red.
class TileMapDrawing : public test::Drawing {
protected:
    // The inherited scene is ready by the time this body runs, so the map can be added here and
    // each test starts with it on stage.
    TileMapDrawing() {
        // The third tile has two different halves, since mirroring a plain tile could not be seen.
        test::writePicture("tmx/tiles.png", 48, 16, [](int x, int) {
            return x < 16 ? test::kRed : x < 32 ? test::kGreen : x < 40 ? test::kBlue : test::kRed;
        });
        test::writeFile("tmx/small.tmx",
                        R"(<map orientation="orthogonal" width="3" height="2" tilewidth="16" tileheight="16">
<tileset firstgid="1" name="tiles" tilewidth="16" tileheight="16" tilecount="3" columns="3">
  <image source="tiles.png" width="48" height="16"/>
</tileset>
<layer name="Ground" width="3" height="2"><data encoding="csv">1,2,0,2147483651,3,0</data></layer>
<layer name="Meta" width="3" height="2" visible="0"><data encoding="csv">2,2,2,2,2,2</data></layer>
<layer name="Foreground" width="3" height="2"><data encoding="csv">0,0,0,0,0,2</data></layer>
</map>)");
        map = TileMap::create("tmx/small.tmx");
        map->setPosition(100, 100);
        mScene->addChild(map);
    }

    Ref<TileMap> map;
};

TEST_F(TileMapDrawing, DrawsEachShownLayerFromTheTopRowDownInOneBatch) {
    Picture shot = picture();
    // The map's bottom left is at (100, 100), so the top row spans y 116 to 132 and the lower one
    // 100 to 116. 2147483651 is tile 3 with the top bit set, the horizontal flip, and shows red
    // before blue. The empty cell at (140, 124) would be green if the hidden layer were drawn.
    const std::pair<Vec2, Color> expected[] = {
        {{108, 124}, test::kRed},     {{124, 124}, test::kGreen}, {{140, 124}, test::kBackdrop},  // the top row
        {{104, 108}, test::kRed},     {{112, 108}, test::kBlue},                                  // mirrored
        {{120, 108}, test::kBlue},    {{128, 108}, test::kRed},   {{140, 108}, test::kGreen},
        {{90, 108}, test::kBackdrop},
    };
    for (const auto& [where, color] : expected)
        EXPECT_TRUE(test::near(shot.atWorld(where), color)) << where.x << ", " << where.y;
    // Ground and Foreground take their tiles from one picture, so the step from one layer to the
    // next does not start a new call.
    EXPECT_EQ(mApp->view().renderer().drawCalls(), 2);  // the backdrop, then every tile of the map

    // The map has been drawn once already, so the change has to reach whatever was prepared for
    // that frame.
    map->layer("Ground")->setTileAt(1, {2, 0});
    EXPECT_TRUE(test::near(picture().atWorld({140, 124}), test::kRed));
}

TEST_F(TileMapTest, AMalformedMapIsOneComplaintWithItsFileAndLine) {
    EXPECT_FALSE(TileMap::create("tmx/absent.tmx"));
    EXPECT_TRUE(test::complained("missing tile map tmx/absent.tmx"));

    const std::string bytes = littleEndian(kTiles);
    const std::pair<std::string, std::string> cases[] = {
        {mapWith("<layer>\n</map>"), "town.tmx:4:"},
        {mapWith("", "isometric"), "town.tmx:2: the map is isometric"},
        {mapWith(kTileset + layer("Meta", "encoding=\"csv\"", "1,2,3")), "town.tmx:12: 3 tiles where the layer has 12"},
        {mapWith(kTileset + layer("Meta", "encoding=\"csv\"", "1,x,3")), "town.tmx:12: tile data has \"x,3\""},
        {mapWith(layer("Meta", "encoding=\"base64\"", "AAA*")), "town.tmx:4: tile data is not base64"},
        {mapWith(layer("Meta", "encoding=\"base64\"", base64(bytes.substr(0, 44)))), "town.tmx:4: 11 tiles"},
        {mapWith(layer("Meta", "encoding=\"base64\"", base64(bytes.substr(0, 46)))), "ends within a tile"},
        {mapWith(layer("Meta", "encoding=\"base64\" compression=\"zlib\"", base64("not packed"))),
         "town.tmx:4: tile data does not unpack to 12 tiles"},
        {mapWith(layer("Meta", "encoding=\"base64\" compression=\"zlib\"", base64(packed(bytes + bytes, 15)))),
         "does not unpack"},
        {mapWith(layer("Meta", "encoding=\"base64\" compression=\"zstd\"", "")), "packed with zstd"},
        {mapWith("<tileset firstgid=\"1\" source=\"town.tsx\"/>\n"), "town.tmx:3: the tileset is kept in another file"},
        {mapWith("<tileset firstgid=\"1\" name=\"x\" tilewidth=\"32\" tileheight=\"16\"/>\n"), "has no image"},
        {mapWith("<layer name=\"Meta\" width=\"four\" height=\"3\"/>\n"),
         "town.tmx:3: <layer> has a width that is no number"},
        {mapWith("<layer name=\"Meta\" width=\"0\" height=\"3\"/>\n"), "<layer> has a width of 0"},
        {"<?xml version=\"1.0\"?>\n<notamap/>\n", "town.tmx:2: no <map>"},
        // Numbers that no place, shade or cut of a picture can be made of.
        {mapWith(layer("Meta", "encoding=\"csv\" ", csv(kTiles)).replace(6, 0, " opacity=\"nan\"")),
         "town.tmx:3: <layer> has a opacity that is no number: \"nan\""},
        {mapWith(layer("Meta", "encoding=\"csv\" ", csv(kTiles)).replace(6, 0, " offsetx=\"-inf\"")),
         "<layer> has a offsetx that is no number"},
        {mapWith("<objectgroup name=\"o\"><object x=\"inf\"/></objectgroup>\n"), "<object> has a x that is no number"},
        {mapWith("<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\" spacing=\"-8\"><image source=\"t.png\"/>"
                 "</tileset>\n"),
         "town.tmx:3: <tileset> has a spacing of -8"},
        // A layer that claims more tiles than its data could hold is refused before room is made for them: room for
        // this many could not even be asked for.
        {mapWith(vastLayer("encoding=\"csv\"", "1,2,3")),
         "town.tmx:4: 3 tiles where the layer has 4000000000000000000"},
        {mapWith(vastLayer("encoding=\"base64\" compression=\"zlib\"", base64(packed(bytes, 15)))),
         "town.tmx:4: tile data does not unpack to 4000000000000000000 tiles"},
    };
    for (const auto& [text, complaint] : cases) {
        // A broken map gives no object at all, unlike a missing tileset picture, which leaves the
        // map usable.
        EXPECT_FALSE(load(text)) << complaint;
        EXPECT_TRUE(test::complained(complaint)) << complaint;
    }
}

}  // namespace
}  // namespace engine
