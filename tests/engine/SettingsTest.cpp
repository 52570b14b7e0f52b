
/*
 * Saves settings to a real file in the scratch folder and reads them back through a second store
 * on the same path, since the store that wrote a value could answer from memory. A hook called
 * between writing the temporary file and renaming it over the old one lets a test fail at that
 * exact moment. The other tests feed in files and keys that must be refused, and a folder that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/Settings.h"
#include "tests/engine/FileText.h"
#include "tests/support/Support.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Thrown from the hook to end a write halfway, as if the program had died there. Having its own
// type keeps EXPECT_THROW from accepting some other exception.
struct Crash : std::exception {};

class SettingsTest : public testing::Test {
protected:
    // The hook is shared by the whole program, so it is cleared even when a test stops early at a
    // failed ASSERT. Left in place, it would throw in the next test that saves.
    void TearDown() override { setBeforeReplaceHook(nullptr); }

    const fs::path file = test::scratchDir() / "settings.txt";
};

TEST_F(SettingsTest, KeepsEachTypeAcrossRuns) {
    {
        // This store is gone at the end of the block, so what follows can only come from the file.
        Settings settings(file);
        EXPECT_TRUE(settings.setString("account", "李四\nline two \\ back"));
        EXPECT_TRUE(settings.setInt("server", -3));
        EXPECT_TRUE(settings.setFloat("musicVolume", 0.3f));
        EXPECT_TRUE(settings.setBool("soundOn", true));
        EXPECT_TRUE(settings.setString("gone", "soon"));
        EXPECT_TRUE(settings.remove("gone"));
    }
    Settings settings(file);
    EXPECT_EQ(settings.getString("account"), "李四\nline two \\ back");
    EXPECT_EQ(settings.getInt("server"), -3);
    // Compared exactly: the text in the file must hold enough digits to give back the same float.
    EXPECT_EQ(settings.getFloat("musicVolume"), 0.3f);
    EXPECT_TRUE(settings.getBool("soundOn"));
    EXPECT_FALSE(settings.has("gone"));
    // Missing, or of another type: the fallback.
    EXPECT_EQ(settings.getInt("missing", 7), 7);
    EXPECT_EQ(settings.getInt("account", 7), 7);
    EXPECT_EQ(settings.getString("server", "none"), "none");
}

TEST_F(SettingsTest, ACrashBeforeTheRenameLeavesTheOldFile) {
    Settings settings(file);
    ASSERT_TRUE(settings.setInt("server", 1));
    const std::string old = test::fileText(file);

    setBeforeReplaceHook([](const fs::path&) { throw Crash(); });
    EXPECT_THROW(settings.setInt("server", 2), Crash);
    EXPECT_EQ(test::fileText(file), old);
    EXPECT_NE(test::fileText(temporaryFileFor(file)).find("i server=2"),
              std::string::npos);  // the new one was complete

    setBeforeReplaceHook(nullptr);
    // Opening the store again is enough to drop the leftover temporary file, which the check above
    // showed was there.
    EXPECT_EQ(Settings(file).getInt("server"), 1);
    EXPECT_FALSE(fs::exists(temporaryFileFor(file)));
}

TEST_F(SettingsTest, ACutTemporaryFileIsDroppedAndTheNextWriteSucceeds) {
    ASSERT_TRUE(Settings(file).setString("account", "wang"));
    setBeforeReplaceHook([](const fs::path& temporary) {
        // Five bytes leave a file that ends in the middle of its content, which must never be
        // taken for the settings.
        fs::resize_file(temporary, 5);
        throw Crash();
    });
    EXPECT_THROW(Settings(file).setString("account", "zhao"), Crash);
    setBeforeReplaceHook(nullptr);

    Settings settings(file);
    EXPECT_EQ(settings.getString("account"), "wang");
    EXPECT_TRUE(settings.setString("account", "zhao"));
    EXPECT_EQ(Settings(file).getString("account"), "zhao");
}

TEST_F(SettingsTest, AnUnreadableFileIsOneComplaintWithItsLineAndTheStoreStartsEmpty) {
    // The bad line is always the third, after a comment and a good entry. One bad line empties the
    // whole store, so even "first" from the line before is missing.
    for (const char* line : {"x server=1", "i server=one", "i server=", "f volume=0.5x", "b soundOn=yes",
                             "s account=back\\", "s account=bad\\q", "i =4", "nothing"}) {
        test::writeFile("settings.txt", std::string("# settings\ni first=1\n") + line + "\n");
        Settings settings(file);
        EXPECT_FALSE(settings.has("first")) << line;
        EXPECT_TRUE(test::complained("settings.txt:3:")) << line;
    }
}

TEST_F(SettingsTest, AKeyThatWouldBreakTheFileIsRefused) {
    Settings settings(file);
    // Written out, "a=b" would read back as the key "a", a line break would split the entry in
    // two, and an empty key gives a line the reader rejects. The refusal comes before any write,
    // so no file appears.
    for (const char* key : {"", "a=b", "two\nlines"}) {
        EXPECT_FALSE(settings.setInt(key, 1));
        EXPECT_TRUE(test::complained("a setting cannot be called"));
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsTest, TheGameSettingsLiveInTheWritableFolder) {
    fileUtils().setWritablePath(test::scratchDir());
    EXPECT_TRUE(settings().setBool("soundOn", true));
    // The shared store wrote the value, and a separate one on the scratch path finds it, which
    // proves where the file lies.
    EXPECT_TRUE(Settings(file).getBool("soundOn"));
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenKeepsTheValueForThisRun) {
    Settings settings(test::scratchDir() / "absent/settings.txt");
    // False reports that nothing was saved, yet the value is kept in memory and answers the next
    // get.
    EXPECT_FALSE(settings.setInt("server", 4));
    EXPECT_EQ(settings.getInt("server"), 4);
}

}  // namespace
}  // namespace engine
