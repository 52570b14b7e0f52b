/*
 * Keeps textures by full path, or by given name where no file matches. `addImage` decodes at once,
 * while `addImageAsync` queues a job for a single worker thread. The worker just decodes; the
 * texture is made and stored by a task on the main thread, so `mTextures` needs no lock. `mLock`
 * guards the job queue and the stop flag.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

/// Reads and decodes a picture; the complaint names the file either way.
SDL_Surface* load(std::string_view name, const std::string& path) {
    if (path.empty()) {
        complain("picture {}: not found", name);
        return nullptr;
    }
    const auto bytes = fileUtils().readFile(path);
    // Stands for a failed read; `decodePicture` puts its own reason in its place.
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

Texture* TextureCache::addImage(std::string_view name) {
    const std::string path = fileUtils().fullPathForFilename(name);
    const std::string key = path.empty() ? std::string(name) : path;
    if (const auto found = mTextures.find(key); found != mTextures.end()) return found->second;
    SDL_Surface* surface = load(name, path);
    // A failure is not remembered, so asking again tries the file again.
    if (!surface) return nullptr;
    return mTextures[key] = make<Texture>(surface, path);
}

void TextureCache::addImageAsync(std::string_view name, std::function<void(Texture*)> done) {
    const std::string path = fileUtils().fullPathForFilename(name);
    if (mTextures.contains(path)) {
        // Looks the texture up again when the task runs, as it may have been removed by then.
        runOnMainThread([path, done = std::move(done)] { done(textureCache().textureForKey(path)); });
        return;
    }
    std::lock_guard hold(mLock);
    mJobs.push_back({std::string(name), path, std::move(done), std::make_unique<BackgroundWork>()});
    // The thread starts with the first job and then serves later ones.
    if (!mWorker.joinable()) mWorker = std::thread([this] { work(); });
    mWake.notify_one();
}

void TextureCache::work() {
    std::unique_lock hold(mLock);
    while (true) {
        mWake.wait(hold, [this] { return mStopping || !mJobs.empty(); });
        // Stopping comes before queued jobs; `shutDown` answers those left over.
        if (mStopping) return;
        Job job = std::move(mJobs.front());
        mJobs.pop_front();
        // Decoding runs unlocked, so new requests can be queued meanwhile.
        hold.unlock();
        const auto decoded = std::make_shared<Decoded>(load(job.name, job.path));
        runOnMainThread([decoded, path = job.path, done = std::move(job.done)] {
            Texture* texture = nullptr;
            if (decoded->pixels) {
                auto& slot = textureCache().mTextures[path];
                // If the same path was cached while this job decoded, that texture is kept and
                // `Decoded` frees the spare pixels. Otherwise the exchange leaves null behind, so
                // they are not freed twice.
                if (!slot) slot = make<Texture>(std::exchange(decoded->pixels, nullptr), path);
                texture = slot;
            }
            done(texture);
        });
        job.busy.reset();
        hold.lock();
    }
}

void TextureCache::addTexture(std::string_view name, Ref<Texture> texture) {
    if (texture) mTextures[std::string(name)] = std::move(texture);
}

Texture* TextureCache::textureForKey(std::string_view name) const {
    auto found = mTextures.find(std::string(name));
    // The name as given comes first, for textures added under a name; then the path it resolves
    // to.
    if (found == mTextures.end()) found = mTextures.find(keyFor(name));
    return found == mTextures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(mTextures, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(std::string_view name) {
    if (!mTextures.erase(std::string(name))) mTextures.erase(keyFor(name));
}

void TextureCache::removeUnusedTextures() {
    // A sprite frame holds a reference to its texture, so textures of cached frames stay until
    // those frames go.
    std::erase_if(mTextures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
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
    // Joined with the lock released, because the worker must take it again to see the flag and
    // leave.
    if (mWorker.joinable()) mWorker.join();
    // Requests never begun still get their callback, with null.
    for (auto& job : mJobs) runOnMainThread([done = std::move(job.done)] { done(nullptr); });
    mJobs.clear();
    mTextures.clear();
}

}  // namespace engine
