// What every test can rely on. Each test starts with no shared object and a seeded random source, and fails on any
// complaint that it does not expect.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Consumes the complaints so far that contain `text`, and says whether there was one:
/// `EXPECT_TRUE(complained("missing.png"))`.
[[nodiscard]] bool complained(std::string_view text);

/// Consumes every complaint so far, for a test that reports them instead of failing on them.
std::vector<std::string> takeComplaints();

/// An empty folder for the running test, removed after it.
const std::filesystem::path& scratchDir();

/// Writes a file under `scratchDir()`, making its folders, and returns its path.
std::filesystem::path writeFile(const std::filesystem::path& name, std::string_view contents);

/// The built sample pack.
std::filesystem::path packDir();

/// Waits for another thread: asks `done` again and again, and gives up after some seconds.
[[nodiscard]] bool eventually(const std::function<bool()>& done);

/// A quarter second of silence as a WAV file, for a sound that a test needs to exist.
std::string silentWav();

}  // namespace test
