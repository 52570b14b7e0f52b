#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

/// Replaces `path` with `contents` so that a crash at any moment leaves either the old file or the new one: the new
/// text goes to a temporary file beside it, reaches the disk, and only then takes the old one's name. False, with a
/// log line, when the disk refuses; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

/// The name of the temporary file that `writeFileAtomically` writes for `path`.
std::filesystem::path temporaryFileFor(const std::filesystem::path& path);

/// Called with the temporary file once it is complete and before it replaces the old one. Tests throw from it to stop
/// there, as a crash would.
void setBeforeReplaceHook(std::function<void(const std::filesystem::path& temporary)> hook);

}  // namespace engine
