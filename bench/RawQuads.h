// The sample pack for a benchmark, and the quads of a frame collected in drawing order and handed straight to SDL: what
// a frame of the engine is measured against.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SQLiteCpp/Database.h>

#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TileMap.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"

namespace bench {

/// The sample pack beside the program, at the design size, with its sheets loaded and its database installed in a
/// scratch folder named `scratchName`, as at start-up.
inline void usePack(const std::string& scratchName) {
    const std::filesystem::path pack =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
    engine::fileUtils().setResourceRoot(pack.string());
    engine::fileUtils().setSearchPaths({"resources-iphone"});
    const auto scratch = std::filesystem::temp_directory_path() / scratchName;
    std::filesystem::create_directories(scratch);
    engine::fileUtils().setWritablePath(scratch.string() + "/");
    for (const auto& sheet : std::filesystem::directory_iterator(pack / "resources-iphone")) {
        if (sheet.path().extension() == ".plist") {
            engine::spriteFrameCache().addSpriteFramesWithFile(sheet.path().filename().string());
        }
    }
    const std::string name = GameConfig::sharedGameConfig().getDbName();
    tables::installDatabase(pack / name, scratch / name);
    tables::SDb::configure(scratch / name, buildSettings().databaseKey);
    // Opened and read now, as the game does before its login shows: configuring closes the connection, whose key
    // would otherwise be derived again in whichever screen reads the first table.
    tables::SDb::sharedDbHandle().execAndGet("SELECT count(*) FROM sqlite_master");
}

/// Ends a frame as the game does, waiting for the drawing to be done.
inline void finish(SDL_Renderer* renderer) {
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    SDL_RenderPresent(renderer);
}

/// One frame of the game a twentieth of a second on: its actions and timers, then its drawing to the end.
inline void engineFrame(engine::Renderer& renderer) {
    engine::director().step(0.05f);
    renderer.beginFrame(engine::kBlack);
    engine::director().draw(renderer);
    renderer.flush();
    finish(renderer.sdl());
}

/// The quads of one frame, collected in drawing order, grouped by picture as SDL takes them.
struct Batch {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> corners;
    std::vector<int> indices;
};

inline void addQuad(std::vector<Batch>& batches, SDL_Texture* texture, const engine::Affine& view,
                    const std::array<engine::Vertex, 4>& quad) {
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture});
    Batch& batch = batches.back();
    const int first = static_cast<int>(batch.corners.size());
    for (const engine::Vertex& corner : quad) {
        const engine::Vec2 pixel = view.apply(corner.position);
        batch.corners.push_back({{pixel.x, pixel.y}, {255, 255, 255, 255}, {corner.uv.x, corner.uv.y}});
    }
    batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

inline void collect(engine::Node& node, SDL_Renderer* sdl, const engine::Affine& view, std::vector<Batch>& batches,
                    std::vector<SDL_Texture*>& made) {
    if (!node.isVisible()) return;
    std::vector<engine::Node*> children;
    for (const auto& child : node.children()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](engine::Node* a, engine::Node* b) { return a->zOrder() < b->zOrder(); });
    for (engine::Node* child : children) {
        if (child->zOrder() < 0) collect(*child, sdl, view, batches, made);
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && sprite->drawnTexture()) {
        const engine::Affine world = sprite->toWorld();
        std::array<engine::Vertex, 4> quad;
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            quad[i] = sprite->pointAt(uv[i][0], uv[i][1]);
            quad[i].position = world.apply(quad[i].position);
        }
        addQuad(batches, sprite->drawnTexture()->handle(sdl), view, quad);
    } else if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(&node); nine && nine->spriteFrame()) {
        // A picture cut in nine: the same pieces as the engine draws.
        engine::Scale9Sprite::Pieces pieces;
        const int count = nine->pieces(nine->toWorld(), nine->color(), pieces);
        SDL_Texture* texture = nine->spriteFrame()->texture()->handle(sdl);
        for (int at = 0; at < count; ++at) addQuad(batches, texture, view, pieces[static_cast<size_t>(at)]);
    } else if (auto* label = dynamic_cast<engine::Label*>(&node)) {
        // A picture of the label's size, as its own text would be.
        const engine::Rect box = label->worldBox();
        SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 std::max(1, static_cast<int>(box.size.width * 2)),
                                                 std::max(1, static_cast<int>(box.size.height * 2)));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        made.push_back(texture);
        addQuad(
            batches, texture, view,
            {engine::Vertex{{box.minX(), box.minY()}, {}, {0, 1}}, engine::Vertex{{box.maxX(), box.minY()}, {}, {1, 1}},
             engine::Vertex{{box.maxX(), box.maxY()}, {}, {1, 0}},
             engine::Vertex{{box.minX(), box.maxY()}, {}, {0, 0}}});
    } else if (auto* layer = dynamic_cast<engine::TileLayer*>(&node)) {
        const engine::Affine world = layer->toWorld();
        auto* map = dynamic_cast<engine::TileMap*>(layer->parent());
        for (size_t at = 0; at < layer->tiles().size(); ++at) {
            const uint32_t tile = layer->tiles()[at] & ~engine::kTileFlags;
            const engine::Tileset* set = tile && map ? map->tilesetFor(tile) : nullptr;
            if (!set || !set->texture) continue;
            const engine::Rect source = set->tileRect(tile - set->firstNumber);
            const engine::Vec2 origin = layer->positionAt(
                {static_cast<double>(at % layer->columns()), static_cast<double>(at / layer->columns())});
            const float u0 = source.minX() / set->imageSize.width, u1 = source.maxX() / set->imageSize.width;
            const float v0 = source.minY() / set->imageSize.height, v1 = source.maxY() / set->imageSize.height;
            const engine::Size size = set->tileSize;
            addQuad(batches, set->texture->handle(sdl), view,
                    {engine::Vertex{world.apply(origin), {}, {u0, v1}},
                     engine::Vertex{world.apply(origin + engine::Vec2(size.width, 0)), {}, {u1, v1}},
                     engine::Vertex{world.apply(origin + engine::Vec2(size.width, size.height)), {}, {u1, v0}},
                     engine::Vertex{world.apply(origin + engine::Vec2(0, size.height)), {}, {u0, v0}}});
        }
    }
    for (engine::Node* child : children) {
        if (child->zOrder() >= 0) collect(*child, sdl, view, batches, made);
    }
}

/// The quads of the scene, moved by a few points a frame, drawn straight with SDL.
class RawQuads {
public:
    RawQuads(engine::Node& scene, engine::Renderer& renderer) : mSdl(renderer.sdl()) {
        collect(scene, mSdl, renderer.viewTransform(), mBatches, mMade);
        mMoved = mBatches;
    }
    ~RawQuads() {
        for (SDL_Texture* texture : mMade) SDL_DestroyTexture(texture);
    }
    RawQuads(const RawQuads&) = delete;
    RawQuads& operator=(const RawQuads&) = delete;

    void frame() {
        mShift = mShift > 10 ? 0 : mShift + 1;
        for (size_t b = 0; b < mBatches.size(); ++b) {
            for (size_t i = 0; i < mBatches[b].corners.size(); ++i) {
                mMoved[b].corners[i] = mBatches[b].corners[i];
                mMoved[b].corners[i].position.x += mShift;
            }
        }
        SDL_SetRenderDrawColor(mSdl, 0, 0, 0, 255);
        SDL_RenderClear(mSdl);
        for (const Batch& batch : mMoved) {
            SDL_RenderGeometry(mSdl, batch.texture, batch.corners.data(), static_cast<int>(batch.corners.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
        finish(mSdl);
    }
    size_t calls() const { return mBatches.size(); }

private:
    SDL_Renderer* mSdl;
    std::vector<Batch> mBatches, mMoved;
    std::vector<SDL_Texture*> mMade;
    float mShift = 0;
};

}  // namespace bench
