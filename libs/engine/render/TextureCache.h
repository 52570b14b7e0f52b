#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/base/MainThread.h"
#include "engine/render/Texture.h"

namespace engine {

/// The pictures of the game by file name, each read once. Main thread only, except where said.
class TextureCache {
public:
    /// The picture `name` (PNG or JPEG, found through the search paths), read now if it isn't cached. A missing or
    /// broken file is a complaint that names it, and gives null.
    Texture* addImage(std::string_view name);
    /// Reads `name` on a loading thread. `done` runs on the main thread in a later frame, always: with the picture, or
    /// with null after a complaint. A picture that is cached already is handed over in the next frame.
    void addImageAsync(std::string_view name, std::function<void(Texture*)> done);
    /// Caches a picture made in code under `name`.
    void addTexture(std::string_view name, Ref<Texture> texture);

    /// Null if it isn't cached.
    Texture* textureForKey(std::string_view name) const;
    void removeTexture(const Texture* texture);
    void removeTextureForKey(std::string_view name);
    /// Lets go of every picture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return mTextures.size(); }

    void shutDown();

private:
    struct Job {
        std::string name;
        std::string path;
        std::function<void(Texture*)> done;
        std::unique_ptr<BackgroundWork> busy;  // from the request until the answer is on its way
    };

    void work();
    /// The cache's key for a name: its full path, so that two names of one file share it.
    std::string keyFor(std::string_view name) const;

    std::unordered_map<std::string, Ref<Texture>> mTextures;
    std::mutex mLock;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    std::thread mWorker;
    bool mStopping = false;
};

TextureCache& textureCache();

}  // namespace engine
