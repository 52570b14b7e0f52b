// Where the services tests find packaged files and write their own.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/files/FileUtils.h"
#include "tests/support/Support.h"

namespace test {

/// Packaged files come from `root` (under the resource directory `directory` when given), as the engine's search
/// paths find them; the engine's writable path is a fresh folder of the scratch directory.
inline void usePackage(const std::filesystem::path& root, const std::string& directory = "") {
    engine::fileUtils().setResourceRoot(root.string());
    if (!directory.empty()) engine::fileUtils().setSearchPaths({directory});
    const auto writable = scratchDir() / "engine-writable";
    std::filesystem::create_directories(writable);
    engine::fileUtils().setWritablePath(writable.string() + "/");
}

/// The built sample pack, as a device with a tall screen picks it.
inline void useSamplePack() {
    usePackage(packDir(), "resources-iphonehd");
}

/// A PNG of one colour under the scratch directory.
inline std::filesystem::path writePng(const std::filesystem::path& name, int width, int height) {
    const auto path = scratchDir() / name;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 160, 40, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

/// A sheet `plist` of `frames` (name, width) laid side by side on one picture, all `height` high but those that
/// `heights` names, which are as high as it says (no higher than `height`).
inline void writeSheet(const std::string& plist, const std::vector<std::pair<std::string, int>>& frames, int height,
                       const std::map<std::string, int>& heights = {}) {
    const std::string picture = plist.substr(0, plist.rfind('.')) + ".png";
    int width = 0;
    std::string entries;
    for (const auto& [name, frameWidth] : frames) {
        const auto own = heights.find(name);
        const std::string size =
            std::to_string(frameWidth) + "," + std::to_string(own == heights.end() ? height : own->second);
        entries += "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(width) + ",0},{" + size +
                   "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>" +
                   "<key>sourceSize</key><string>{" + size + "}</string></dict>";
        width += frameWidth;
    }
    writePng(picture, width, height);
    writeFile(plist, R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
                         entries + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>" +
                         "<key>textureFileName</key><string>" + std::filesystem::path(picture).filename().string() +
                         "</string></dict></dict></plist>");
}

}  // namespace test
