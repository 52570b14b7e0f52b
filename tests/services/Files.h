// Where the services tests find packaged files and write their own.
#pragma once

#include <filesystem>
#include <string>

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

}  // namespace test
