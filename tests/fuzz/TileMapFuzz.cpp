// Any bytes, read as a tile map, give a map or one complaint naming the file. A map that is read is walked as the town
// and the escort use it: every layer's tiles, their places, their sets and the part of the picture each is cut from,
// the tiles' properties and the objects.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/tilemap/TileMap.h"
#include "tests/fuzz/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Complaints complaints;
    const auto file = fuzz::writeInput("tmx/fuzzed.tmx", data, size).string();
    const engine::Ref<engine::TileMap> map = engine::TileMap::create(file);
    if (!map) {
        complaints.expectNaming("fuzzed.tmx");
        return 0;
    }
    for (const auto& layer : map->layers()) {
        if (layer->tiles().size() != static_cast<size_t>(layer->columns()) * static_cast<size_t>(layer->rows())) {
            __builtin_trap();
        }
        for (size_t at = 0; at < layer->tiles().size(); ++at) {
            const engine::Vec2 tile(static_cast<float>(at % static_cast<size_t>(layer->columns())),
                                    static_cast<float>(at / static_cast<size_t>(layer->columns())));
            const engine::TileNumber number = layer->tileWithFlagsAt(tile);
            (void)layer->positionAt(tile);
            (void)map->tileProperties(number);
            const uint32_t plain = number & ~engine::kTileFlags;
            if (const engine::Tileset* tileset = map->tilesetFor(number)) {
                const engine::Rect cut = tileset->tileRect(plain - tileset->firstNumber);
                if (!std::isfinite(cut.minX()) || !std::isfinite(cut.minY())) __builtin_trap();
            }
            layer->setTileAt(number, tile);
        }
        // Outside the layer: a complaint, never a write.
        layer->setTileAt(1, {static_cast<float>(layer->columns()), 0});
    }
    for (const auto& group : map->objectGroups()) {
        for (const auto& object : group.objects) (void)object.property("id");
        (void)group.object("SpawnPoint");
    }
    complaints.take();
    return 0;
}
