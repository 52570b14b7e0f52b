#include "tests/support/Support.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Shared.h"

namespace fs = std::filesystem;

namespace test {
namespace {

std::mutex gComplaintsLock;
std::vector<std::string> gComplaints;
fs::path gScratchDir;

class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { engine::seedRandom(1); }

    void OnTestEnd(const testing::TestInfo&) override {
        engine::destroyShared();
        if (!gScratchDir.empty()) fs::remove_all(std::exchange(gScratchDir, {}));
        std::lock_guard hold(gComplaintsLock);
        for (const auto& complaint : std::exchange(gComplaints, {})) ADD_FAILURE() << "complaint: " << complaint;
    }
};

}  // namespace

bool complained(std::string_view text) {
    std::lock_guard hold(gComplaintsLock);
    return std::erase_if(gComplaints, [&](const std::string& line) { return line.find(text) != line.npos; }) > 0;
}

std::vector<std::string> takeComplaints() {
    std::lock_guard hold(gComplaintsLock);
    return std::exchange(gComplaints, {});
}

const fs::path& scratchDir() {
    if (gScratchDir.empty()) {
        std::string pattern = fs::temp_directory_path() / "yav-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        gScratchDir = pattern;
    }
    return gScratchDir;
}

fs::path writeFile(const fs::path& name, std::string_view contents) {
    const fs::path path = scratchDir() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

fs::path packDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
}

bool eventually(const std::function<bool()>& done) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 20s;
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(200us);
    }
    return true;
}

std::string silentWav() {
    std::string wav = "RIFF----WAVEfmt ";
    auto word = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const uint32_t samples = 11025 / 4;
    word(16, 4), word(1, 2), word(1, 2), word(11025, 4), word(11025 * 2, 4), word(2, 2), word(16, 2);
    wav += "data";
    word(samples * 2, 4);
    wav += std::string(samples * 2, '\0');
    const uint32_t size = static_cast<uint32_t>(wav.size() - 8);
    for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return wav;
}

}  // namespace test

// The sanitizers' runtimes find these hooks only when the program exports them.
//
// The GL driver keeps a few allocations for the life of the process, and is unloaded before the leak check runs,
// which would then blame an unknown module. Keeping the driver loaded lets the check name it and pass it by.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:libEGL.so\n"
           "leak:libLLVM\nleak:libdrm\nleak:libgallium\n";
}

// The sanitizer follows the thread-local block of each library loaded at run time through the calls that find it,
// and guesses the block's extent from its allocator. For one such block it guessed a range from a small address
// (0x21d6 to 0x18000032d8, told by LSAN_OPTIONS=verbosity=1), so the leak checker's thread tracer crashed at exit
// reading it ("Tracer caught signal 11"), in whichever tests the memory layout of the moment made it so. Those blocks
// are not followed: the libraries loaded at run time are the graphics driver and what it loads, whose leaks are
// passed by above.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Two libraries that are not built with the thread sanitizer order their own threads in ways it cannot see. SDL's
// audio thread and the caller share data that only SDL copies and compares: its calls into the C library are not
// watched. The HTTP library hands each request to a worker with atomic counts compiled into it: a race reported with
// one of its frames is passed by, which leaves out the stand-in server's and the tests' own handlers too (they keep
// shared state behind mutexes of ours).
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "called_from_lib:libSDL2-2.0.so.0\nrace:libcpp-httplib.so\n";
}

namespace {

void keepGlDriverLoaded() {
    for (const char* name : {"libEGL_mesa.so.0", "libGLX_mesa.so.0"}) dlopen(name, RTLD_LAZY | RTLD_NODELETE);
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/",
                               "/usr/lib/arm-linux-gnueabihf/dri/", "/usr/lib/dri/"}) {
        if (dlopen((std::string(folder) + "swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE)) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    keepGlDriverLoaded();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // No shader cache on disk: tests have no business in the user's cache.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    engine::setLogLevel(std::getenv("YAV_TEST_LOG") ? engine::LogLevel::Debug : engine::LogLevel::Error);
    engine::setComplaintListener([](const std::string& complaint) {
        std::lock_guard hold(test::gComplaintsLock);
        test::gComplaints.push_back(complaint);
    });

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new test::Isolation);
    return RUN_ALL_TESTS();
}
