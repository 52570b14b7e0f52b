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
///
/// What no one draws any longer stays for a while, so that a screen opened again finds its pictures: up to
/// `kUnusedBytes` of them, the least lately asked for going first. `trim` holds the cache to that, after a frame that
/// took nodes off the stage once pictures were read since the last trim.
class TextureCache {
public:
    /// How many bytes of pictures that nothing draws are kept.
    static constexpr size_t kUnusedBytes = 24u << 20;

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

    /// Lets go of the pictures that nothing but the cache (and the frame cache's own frames on them) holds, the least
    /// lately asked for first, until those left take at most `unusedBytes`, with the frames on them; then gives the
    /// allocator's free pages back to the system. A picture or frame let go of is read or made again when next asked
    /// for.
    void trim(size_t unusedBytes = kUnusedBytes);
    /// Whether pictures were read since the last trim, so that a trim may find more to let go of.
    bool grown() const { return mGrown; }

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

    struct Entry {
        Ref<Texture> texture;
        uint64_t lastUse = 0;
    };

    /// Marks `entry` as asked for now.
    Texture* use(Entry& entry);

    std::unordered_map<std::string, Entry> mTextures;
    uint64_t mUses = 0;
    bool mGrown = false;
    std::mutex mLock;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    std::thread mWorker;
    bool mStopping = false;
};

TextureCache& textureCache();

}  // namespace engine
