#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/files/Value.h"
#include "engine/render/Texture.h"

namespace engine {

/// A part of a texture that a sprite shows. All sizes in pixels. A sheet may store the part turned a quarter
/// clockwise, and may have trimmed clear edges off it: `rect` is where it lies, `offset` how far its middle sits from
/// the middle of the untrimmed picture of `originalSize`.
class SpriteFrame : public Object {
public:
    SpriteFrame(Ref<Texture> texture, Rect rect, bool rotated = false, Vec2 offset = {}, Size originalSize = {});

    Texture* texture() const { return mTexture; }
    const Rect& rect() const { return mRect; }
    bool isRotated() const { return mRotated; }
    Vec2 offset() const { return mOffset; }
    Size originalSize() const { return mOriginalSize; }

    /// Texture places of the corners of `part` (pixels within the unrotated frame, y down from its top left), in
    /// the order bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> uvOf(const Rect& part) const;

private:
    Ref<Texture> mTexture;
    Rect mRect;
    bool mRotated;
    Vec2 mOffset;
    Size mOriginalSize;
};

/// The frames of the loaded sheets, by name. Sheets can be added from any thread; frames are looked up on the main
/// thread.
class SpriteFrameCache {
public:
    /// Lets actions and timelines find frames by name in the loaded sheets.
    void init();

    /// Reads a sheet's property list (formats 0 to 3 of the common sprite-sheet layout). Its picture is the one the
    /// list names, beside it, else the list's name with ".png". A missing or malformed list is a complaint.
    void addSpriteFramesWithFile(std::string_view plist);
    /// The same with the picture given by file name.
    void addSpriteFramesWithFile(std::string_view plist, std::string_view textureFile);
    /// Main thread only.
    void addSpriteFrame(std::string_view name, Ref<SpriteFrame> frame);

    /// Null, and a complaint, if no loaded sheet has `name`.
    SpriteFrame* spriteFrameByName(std::string_view name);
    /// The same without the complaint, for asking whether it exists.
    SpriteFrame* findSpriteFrame(std::string_view name);

    void removeSpriteFramesFromFile(std::string_view plist);
    void removeSpriteFrameByName(std::string_view name);
    void removeUnusedSpriteFrames();
    void removeAll();
    size_t count();

private:
    /// What another thread read: plain values, made into frames on the main thread.
    struct Parsed {
        std::string name;
        std::string texture;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size originalSize;
    };
    struct Sheet {
        std::string plist;
        std::vector<Parsed> frames;
    };

    /// Takes in the sheets another thread read: their frames are known by name, their pictures not yet loaded.
    void absorb();
    /// Loads the picture of `sheet` and makes the frames that are still its own; with no picture, they go.
    void load(const std::shared_ptr<const Sheet>& sheet);
    /// The frame named `name`, its sheet's picture loaded first if it was waiting.
    SpriteFrame* loaded(const std::string& name);

    std::mutex mLock;
    std::vector<Sheet> mPending;
    std::unordered_map<std::string, Ref<SpriteFrame>> mFrames;
    /// Frames of sheets whose picture is loaded only when one of them is first asked for, so that a screen pays for
    /// the pictures it shows and not for every sheet read before it. A name is here or in `mFrames`, never in both.
    std::unordered_map<std::string, std::shared_ptr<const Sheet>> mWaiting;
    std::unordered_map<std::string, std::vector<std::string>> mNamesByFile;
};

SpriteFrameCache& spriteFrameCache();

/// Reads "{x,y}" or "{{x,y},{w,h}}" as the numbers in order; missing ones are 0.
std::array<float, 4> parseBraces(std::string_view text);

}  // namespace engine
