#include "engine/render/TextureCache.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrame.h"

namespace engine {
namespace {

/// Reads and decodes a picture; the complaint names the file either way.
SDL_Surface* load(std::string_view name, const std::string& path) {
    if (path.empty()) {
        complain("picture {}: not found", name);
        return nullptr;
    }
    const auto bytes = fileUtils().readFile(path);
    std::string error = "cannot be read";
    SDL_Surface* surface = bytes ? decodePicture(*bytes, error) : nullptr;
    if (!surface) complain("picture {}: {}", name, error);
    return surface;
}

/// Pixels owned by a task until a texture takes them, so that a task dropped at shut-down frees them.
struct Decoded {
    SDL_Surface* pixels;
    ~Decoded() { SDL_FreeSurface(pixels); }
};

}  // namespace

TextureCache& textureCache() {
    return shared<TextureCache>();
}

std::string TextureCache::keyFor(std::string_view name) const {
    std::string path = fileUtils().fullPathForFilename(name);
    return path.empty() ? std::string(name) : path;
}

Texture* TextureCache::use(Entry& entry) {
    entry.lastUse = ++mUses;
    return entry.texture;
}

Texture* TextureCache::addImage(std::string_view name) {
    const std::string path = fileUtils().fullPathForFilename(name);
    const std::string key = path.empty() ? std::string(name) : path;
    if (const auto found = mTextures.find(key); found != mTextures.end()) return use(found->second);
    SDL_Surface* surface = load(name, path);
    if (!surface) return nullptr;
    mGrown = true;
    return use(mTextures[key] = {make<Texture>(surface, path)});
}

void TextureCache::addImageAsync(std::string_view name, std::function<void(Texture*)> done) {
    const std::string path = fileUtils().fullPathForFilename(name);
    if (mTextures.contains(path)) {
        runOnMainThread([path, done = std::move(done)] { done(textureCache().textureForKey(path)); });
        return;
    }
    std::lock_guard hold(mLock);
    mJobs.push_back({std::string(name), path, std::move(done), std::make_unique<BackgroundWork>()});
    if (!mWorker.joinable()) mWorker = std::thread([this] { work(); });
    mWake.notify_one();
}

void TextureCache::work() {
    std::unique_lock hold(mLock);
    while (true) {
        mWake.wait(hold, [this] { return mStopping || !mJobs.empty(); });
        if (mStopping) return;
        Job job = std::move(mJobs.front());
        mJobs.pop_front();
        hold.unlock();
        const auto decoded = std::make_shared<Decoded>(load(job.name, job.path));
        runOnMainThread([decoded, path = job.path, done = std::move(job.done)] {
            Texture* texture = nullptr;
            if (decoded->pixels) {
                auto& cache = textureCache();
                auto& slot = cache.mTextures[path];
                if (!slot.texture) {
                    slot.texture = make<Texture>(std::exchange(decoded->pixels, nullptr), path);
                    cache.mGrown = true;
                }
                texture = cache.use(slot);
            }
            done(texture);
        });
        job.busy.reset();
        hold.lock();
    }
}

void TextureCache::addTexture(std::string_view name, Ref<Texture> texture) {
    if (texture) use(mTextures[std::string(name)] = {std::move(texture)});
}

Texture* TextureCache::textureForKey(std::string_view name) const {
    auto found = mTextures.find(std::string(name));
    if (found == mTextures.end()) found = mTextures.find(keyFor(name));
    return found == mTextures.end() ? nullptr : found->second.texture.get();
}

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(mTextures, [texture](const auto& entry) { return entry.second.texture == texture; });
}

void TextureCache::removeTextureForKey(std::string_view name) {
    if (!mTextures.erase(std::string(name))) mTextures.erase(keyFor(name));
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(mTextures, [](const auto& entry) { return entry.second.texture->referenceCount() == 1; });
}

namespace {

/// What a picture takes while it is kept: its pixels, or the uploaded copy that takes their place.
size_t bytesOf(const Texture& texture) {
    return static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
}

}  // namespace

void TextureCache::trim(size_t unusedBytes) {
    mGrown = false;
    // A sheet's picture is held by its frames too, while the frame cache alone holds them.
    const auto framesOn = spriteFrameCache().unusedFramesByTexture();
    std::vector<std::pair<uint64_t, const std::string*>> unused;
    size_t held = 0;
    for (const auto& [key, entry] : mTextures) {
        const auto frames = framesOn.find(entry.texture);
        const size_t holders = 1 + (frames == framesOn.end() ? 0 : frames->second);
        if (static_cast<size_t>(entry.texture->referenceCount()) != holders) continue;
        unused.emplace_back(entry.lastUse, &key);
        held += bytesOf(*entry.texture);
    }
    if (held <= unusedBytes) return;
    std::sort(unused.begin(), unused.end());
    std::vector<std::string> dropped;
    std::unordered_set<const Texture*> pictures;
    for (const auto& [lastUse, key] : unused) {
        if (held <= unusedBytes) break;
        const Texture* texture = mTextures.at(*key).texture;
        held -= bytesOf(*texture);
        dropped.push_back(*key);
        pictures.insert(texture);
    }
    spriteFrameCache().removeUnusedSpriteFrames(pictures);
    for (const auto& key : dropped) mTextures.erase(key);
#if defined(__GLIBC__)
    // What was let go of lies among what is kept: the allocator hands back the whole pages that it freed.
    malloc_trim(0);
#endif
}

void TextureCache::removeAllTextures() {
    mTextures.clear();
}

void TextureCache::shutDown() {
    {
        std::lock_guard hold(mLock);
        mStopping = true;
        mWake.notify_all();
    }
    if (mWorker.joinable()) mWorker.join();
    for (auto& job : mJobs) runOnMainThread([done = std::move(job.done)] { done(nullptr); });
    mJobs.clear();
    mTextures.clear();
}

}  // namespace engine
