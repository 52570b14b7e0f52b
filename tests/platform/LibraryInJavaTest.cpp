// libyav.so as the phone loads it: a real Java virtual machine, started by the JDK's launcher, loads the library and
// calls its entry points through native methods of Java classes of our own. The library's own copy of the layers is
// hidden inside it, so the program in Java reports what it saw, and the test reads that.
#include <fstream>

#include <unistd.h>

#include "tests/platform/Fixture.h"
#include "tests/platform/Java.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRenderer = R"(package com.dravon.game;
public class YavRenderer {
    public static native void nativeInit(int width, int height);
}
)";

constexpr std::string_view kShareKit = R"(package com.dravon.game;
public class ShareKit {
    public static native void nativeAuthResult(int state, int platform, String error);
}
)";

// Loads the library named first, starts the game as the renderer does and reports the database that the start copied
// into the folder named second; then makes the context again, and answers an authorisation from another thread.
constexpr std::string_view kPhone = R"(package com.dravon.game;
import java.io.File;
public class Phone {
    static boolean copied(File folder) {
        File[] files = folder.listFiles((dir, name) -> name.endsWith(".data"));
        return files != null && files.length == 1;
    }
    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        File folder = new File(args[1]);
        YavRenderer.nativeInit(320, 480);
        System.out.println("started: " + copied(folder));
        for (File file : folder.listFiles((dir, name) -> name.endsWith(".data"))) file.delete();
        YavRenderer.nativeInit(320, 480);
        System.out.println("started again: " + copied(folder));
        Thread kit = new Thread(() -> {
            ShareKit.nativeAuthResult(3, 6, "cancelled");
            ShareKit.nativeAuthResult(2, 6, null);
        });
        kit.start();
        kit.join();
        System.out.println("answered");
        // A phone's process is killed, never ended: the game's threads are left as they are.
        System.out.flush();
        Runtime.getRuntime().halt(0);
    }
}
)";

std::string fileText(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

class LibraryInJavaTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "a launcher built without the sanitizers cannot load a library built with them";
#endif
        if (!test::compileJava(test::scratchDir() / "java",
                               {{"YavRenderer.java", kRenderer}, {"ShareKit.java", kShareKit}, {"Phone.java", kPhone}}))
            GTEST_SKIP() << "no JDK";
    }
};

TEST_F(LibraryInJavaTest, TheMachineLoadsTheLibraryAndTheRendererStartsTheGameOnce) {
    const fs::path library = fs::read_symlink("/proc/self/exe").parent_path() / "libyav.so";
    ASSERT_TRUE(fs::exists(library));
    const fs::path data = test::scratchDir() / "data", output = test::scratchDir() / "output.txt";
    const bool ran = test::runProgram(
        {(test::kJdk / "bin/java").string(), "-Xrs", "-cp", (test::scratchDir() / "java/classes").string(),
         "com.dravon.game.Phone", library.string(), data.string()},
        {{"SDL_VIDEODRIVER", "offscreen"},
         {"SDL_AUDIODRIVER", "dummy"},
         {"YAV_PACK_DIR", test::packDir().string()},
         {"YAV_DATA_DIR", data.string()}},
        output);
    const std::string printed = fileText(output);
    // The load entry's version is one the machine takes; with a machine the renderer's entry returns to its caller
    // once the game has started, and a second call only makes the drawing context again.
    ASSERT_TRUE(ran) << printed;
    EXPECT_NE(printed.find("started: true\nstarted again: false\nanswered\n"), std::string::npos) << printed;
}

}  // namespace
