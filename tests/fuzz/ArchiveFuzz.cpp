// Any bytes, unpacked as a content update, write only inside the folder they are unpacked into, and only plain files
// and folders; a refused update leaves that folder empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/network/Updater.h"
#include "tests/fuzz/Content.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Complaints complaints;
    // The folder beside the unpacked one holds only the archive and that folder, before and after.
    const fs::path around = fuzz::scratch() / "around";
    const fs::path folder = around / "unpack";
    std::error_code error;
    fs::remove_all(around, error);
    fs::create_directories(folder);
    const fs::path archive = fuzz::writeInput("around/update.zip", data, size);

    const bool unpacked = engine::unpackZip(archive, folder);

    for (const auto& entry : fs::directory_iterator(fuzz::scratch())) {
        if (entry.path() != around) __builtin_trap();
    }
    for (const auto& entry : fs::directory_iterator(around)) {
        if (entry.path() != archive && entry.path() != folder) __builtin_trap();
    }
    size_t files = 0;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::end(entry); ++entry) {
        if (entry->is_symlink() || !(entry->is_regular_file() || entry->is_directory())) __builtin_trap();
        ++files;
    }
    if (!unpacked && files != 0) __builtin_trap();
    complaints.take();
    return 0;
}
