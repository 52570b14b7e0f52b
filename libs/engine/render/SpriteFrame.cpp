/*
 * Turns sprite-sheet property lists into named frames in two stages. Adding a sheet parses it into
 * plain values and, under the lock, queues it in `mPending`. Lookups, removals and counts first
 * call `absorb`, which moves queued sheets into the name maps without touching their pictures. The
 * first request for a waiting name then loads that sheet's texture and makes its frames. The name
 * maps are not locked, so everything but adding a sheet belongs on the main thread.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/actions/Frames.h"
#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Braces and commas are merely skipped, so nesting does not matter: "{{2,4},{30,16}}" gives 2, 4,
// 30, 16, and "{5,-3}" gives 5, -3, 0, 0.
std::array<float, 4> parseBraces(std::string_view text) {
    std::array<float, 4> numbers{};
    size_t count = 0;
    // `strtof` needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    const char* at = copy.c_str();
    while (*at && count < numbers.size()) {
        if (std::isdigit(static_cast<unsigned char>(*at)) || *at == '-' || *at == '.') {
            char* end = nullptr;
            numbers[count++] = std::strtof(at, &end);
            at = end;
        } else {
            ++at;
        }
    }
    return numbers;
}

// Without an original width the frame counts as untrimmed and takes the size of `rect`. That size
// is the upright one, even for a rotated frame.
SpriteFrame::SpriteFrame(Ref<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : mTexture(std::move(texture)),
      mRect(rect),
      mRotated(rotated),
      mOffset(offset),
      mOriginalSize(originalSize.width > 0 ? originalSize : rect.size) {}

// For a rotated 30 x 16 frame at (10, 20), the sheet holds a part 16 wide and 30 high. The frame's
// top left (0, 0) maps to x = 10 + 16 - 0 = 26, y = 20, the stored part's top right; its bottom
// left (0, 16) maps to (10, 20). Dividing by the texture's sides then gives 0 to 1.
std::array<Vec2, 4> SpriteFrame::uvOf(const Rect& part) const {
    // With no texture the divisor is 1, so the results stay in pixels.
    const float width = mTexture ? static_cast<float>(mTexture->width()) : 1;
    const float height = mTexture ? static_cast<float>(mTexture->height()) : 1;
    const auto uv = [&](float x, float y) {
        // A turned frame lies a quarter clockwise: its left edge is the top of the stored part.
        if (mRotated) return Vec2{(mRect.minX() + mRect.size.height - y) / width, (mRect.minY() + x) / height};
        return Vec2{(mRect.minX() + x) / width, (mRect.minY() + y) / height};
    };
    return {uv(part.minX(), part.maxY()), uv(part.maxX(), part.maxY()), uv(part.maxX(), part.minY()),
            uv(part.minX(), part.minY())};
}

void SpriteFrameCache::init() {
    // Uses the lookup that does not complain, so an unknown name just yields null.
    setFrameFinder([](std::string_view name) { return Ref<Object>(spriteFrameCache().findSpriteFrame(name)); });
}

SpriteFrameCache& spriteFrameCache() {
    return shared<SpriteFrameCache>();
}

void SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist) {
    addSpriteFramesWithFile(plist, "");
}

// Works on local values until the final push, which is what lets another thread run it while the
// main thread uses the maps.
void SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, std::string_view textureFile) {
    const Value top = fileUtils().valueFromFile(plist);
    if (top.isNull()) return;  // complained of already
    const Value& frames = top["frames"];
    if (!frames.isDictionary()) return complain("sheet {}: it has no frames", plist);

    const Value& declared = top["metadata"]["format"];
    std::string texture(textureFile);
    if (texture.empty()) {
        // For "ui/a.plist", a named "b.png" becomes "ui/b.png"; with no name it becomes
        // "ui/a.png".
        const std::string named = top["metadata"]["textureFileName"].asString();
        const std::filesystem::path folder = std::filesystem::path(plist).parent_path();
        texture =
            named.empty() ? std::filesystem::path(plist).replace_extension(".png").string() : (folder / named).string();
    }

    Sheet sheet{std::string(plist), {}};
    for (const auto& [name, frame] : frames.asDictionary()) {
        Parsed parsed{name, texture, {}, false, {}, {}};
        // A list without metadata says by its keys which format it has.
        const int format = !declared.isNull()                ? static_cast<int>(declared.asInt())
                           : frame["textureRect"].isString() ? 3
                           : frame["frame"].isString()       ? 2
                                                             : 0;
        // Format 0 stores plain numbers under separate keys; the others store brace strings, with
        // format 3 using key names of its own.
        if (format == 0) {
            parsed.rect = {{frame["x"].asReal(), frame["y"].asReal()},
                           {frame["width"].asReal(), frame["height"].asReal()}};
            parsed.offset = {frame["offsetX"].asReal(), frame["offsetY"].asReal()};
            // The original size may be written with a minus sign; just its magnitude counts.
            parsed.originalSize = {std::abs(frame["originalWidth"].asReal()),
                                   std::abs(frame["originalHeight"].asReal())};
        } else {
            const bool modern = format == 3;
            const auto rect = parseBraces((modern ? frame["textureRect"] : frame["frame"]).asString());
            const auto offset = parseBraces((modern ? frame["spriteOffset"] : frame["offset"]).asString());
            const auto source = parseBraces((modern ? frame["spriteSourceSize"] : frame["sourceSize"]).asString());
            parsed.rect = {{rect[0], rect[1]}, {rect[2], rect[3]}};
            parsed.offset = {offset[0], offset[1]};
            parsed.originalSize = {source[0], source[1]};
            parsed.rotated = (modern ? frame["textureRotated"] : frame["rotated"]).asBool();
        }
        // An empty frame is dropped alone; the rest of the sheet is still added.
        if (parsed.rect.size.width <= 0 || parsed.rect.size.height <= 0) {
            complain("sheet {}: the frame {} has no size", plist, name);
            continue;
        }
        sheet.frames.push_back(std::move(parsed));
    }
    // Taken after the parsing, so the main thread waits for no more than a push.
    std::lock_guard hold(mLock);
    mPending.push_back(std::move(sheet));
}

void SpriteFrameCache::absorb() {
    std::vector<Sheet> pending;
    {
        std::lock_guard hold(mLock);
        if (mPending.empty()) return;
        // Swapping empties the queue in one short step, and the maps are then filled with the lock
        // released.
        pending.swap(mPending);
    }
    for (auto& read : pending) {
        // One shared object stands for this reading of the sheet; `load` compares its pointer to
        // tell whose a name is.
        auto sheet = std::make_shared<const Sheet>(std::move(read));
        auto& names = mNamesByFile[sheet->plist];
        for (const Parsed& parsed : sheet->frames) {
            // A sheet read later takes the name over, from a frame made already too.
            mFrames.erase(parsed.name);
            mWaiting[parsed.name] = sheet;
            names.push_back(parsed.name);
        }
    }
}

// If sheets A and B both have "hero" and B was absorbed later, "hero" waits for B, so loading A
// passes over it. Each name handled leaves `mWaiting`, whether or not the picture could be read,
// so a failed sheet is not tried again on the next lookup.
void SpriteFrameCache::load(const std::shared_ptr<const Sheet>& sheet) {
    Texture* texture = nullptr;
    bool read = false;
    for (const Parsed& parsed : sheet->frames) {
        const auto waiting = mWaiting.find(parsed.name);
        if (waiting == mWaiting.end() || waiting->second != sheet) continue;  // taken over, or removed
        // The frames of a sheet share one picture, so the first that is still its own fetches it
        // for all. If none is left, no picture is read.
        if (!read) texture = textureCache().addImage(parsed.texture);  // a missing one complains once for the sheet
        read = true;
        if (texture)
            mFrames[parsed.name] =
                make<SpriteFrame>(texture, parsed.rect, parsed.rotated, parsed.offset, parsed.originalSize);
        mWaiting.erase(waiting);
    }
}

SpriteFrame* SpriteFrameCache::loaded(const std::string& name) {
    // The copied pointer keeps the sheet alive while `load` erases the map entries that own it,
    // this one included.
    if (const auto waiting = mWaiting.find(name); waiting != mWaiting.end()) load(std::shared_ptr(waiting->second));
    const auto found = mFrames.find(name);
    return found == mFrames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::addSpriteFrame(std::string_view name, Ref<SpriteFrame> frame) {
    // Queued sheets go in first; absorbed later, they would take the name from this frame.
    absorb();
    if (!frame) return;
    // Keeps the name out of `mWaiting`, or the next lookup would load the sheet and replace the
    // frame given here.
    mWaiting.erase(std::string(name));
    mFrames[std::string(name)] = std::move(frame);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(std::string_view name) {
    absorb();
    return loaded(std::string(name));
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) complain("sprite frame {}: not in any loaded sheet", name);
    return frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist) {
    // A sheet still queued must be absorbed to be found here. `plist` has to be spelled as it was
    // when added.
    absorb();
    const auto sheet = mNamesByFile.find(std::string(plist));
    if (sheet == mNamesByFile.end()) return;
    for (const auto& name : sheet->second) {
        mFrames.erase(name);
        mWaiting.erase(name);
    }
    mNamesByFile.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    // Without this, a queued sheet would bring the name back at the next call.
    absorb();
    mFrames.erase(std::string(name));
    mWaiting.erase(std::string(name));
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    absorb();
    // A frame whose picture waits is used by nothing.
    mWaiting.clear();
    // A count of 1 means that the cache holds the sole reference.
    std::erase_if(mFrames, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void SpriteFrameCache::removeAll() {
    absorb();
    mFrames.clear();
    mWaiting.clear();
    mNamesByFile.clear();
}

// Costly while sheets wait, since it loads their pictures. The loop ends because each `load`
// erases at least the entry it was started from.
size_t SpriteFrameCache::count() {
    absorb();
    // Only the frames whose picture can be read are counted.
    while (!mWaiting.empty()) load(std::shared_ptr(mWaiting.begin()->second));
    return mFrames.size();
}

}  // namespace engine
