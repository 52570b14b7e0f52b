/*
 * Tests file downloads against a small HTTP server that runs on its own thread inside the test
 * process. Requests return at once, and their results reach the observers through tasks that the
 * test has to run itself, which pumpUntil does while it waits. HttpDownloader stores one file and
 * reports 1 or 0 under its event name; DownloadManager runs a batch and reports its progress and
 * its end. The tests compare what the observers heard with the files and nodes left behind.
 */
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/MainThread.h"
#include "engine/base/Notifications.h"
#include "services/download/HttpDownloader.h"
#include "services/utils/YavFileUtils.h"
#include "tests/services/Files.h"

namespace {

namespace fs = std::filesystem;

/// Pictures on a free loopback port: "/pic/<name>" answers "picture <name>" ("/pic/../<name>" arrives as
/// "/<name>", which answers too), "/served/<name>" the file of the scratch directory's "served" folder, anything else
/// 404.
class PictureServer {
public:
    PictureServer() {
        mServer.Get(R"(/pic/(.+)|/(outside\.png))", [](const httplib::Request& request, httplib::Response& response) {
            // Just one of the two groups matches and the other gives an empty string, so joining
            // them yields the name either way.
            response.set_content("picture " + request.matches[1].str() + request.matches[2].str(), "image/png");
        });
        // The pattern admits no slash, so a request stays within the served folder.
        mServer.Get(R"(/served/(\w+\.png))", [](const httplib::Request& request, httplib::Response& response) {
            auto body = readWholeFile(test::scratchDir() / "served" / request.matches[1].str());
            if (body)
                response.set_content(*body, "image/png");
            else
                response.status = 404;
        });
        // Binding comes before the thread starts, so the port is known to base() and the listening
        // thread alike.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        EXPECT_TRUE(test::eventually([this] { return mServer.is_running(); }));
    }
    ~PictureServer() {
        // stop() ends the listening loop; without it join() would wait forever. The join must come
        // before mThread is destroyed, because destroying a running thread object ends the
        // program.
        mServer.stop();
        mThread.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(mPort); }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
};

class Downloads : public testing::Test {
protected:
    void SetUp() override {
        test::usePackage(test::scratchDir());
        mWritable = test::scratchDir() / "game";
        fs::create_directories(mWritable);
        YavFileUtils::sharedYavFileUtils().setWriteablePath(mWritable.string() + "/");
    }
    // Runs the waiting main-thread tasks before each look at the condition. Observers are called
    // from within this loop, so they may refer to locals of the test body.
    bool pumpUntil(const std::function<bool()>& done) {
        return test::eventually([&] {
            engine::runMainThreadTasks();
            return done();
        });
    }
    PictureServer server;
    fs::path mWritable;
    engine::Observers observers;
};

TEST_F(Downloads, StoresTheFileAndTellsOfIt) {
    std::vector<int> heard;
    observers.add("avatar", [&](int result) { heard.push_back(result); });
    // The downloader is a temporary that is gone at the end of this line, so the request has to
    // finish without it.
    HttpDownloader("avatar").request(nullptr, {server.base(), "/pic/", "head/7.png"});
    HttpDownloader("avatar").request(nullptr, {server.base(), "/missing/", "head/8.png"});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    // The two requests may end in either order.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector{0, 1}));
    EXPECT_EQ(readWholeFile(mWritable / "head/7.png"), "picture head/7.png");  // the address ends in the name
    EXPECT_FALSE(fs::exists(mWritable / "head/8.png"));
}

TEST_F(Downloads, AFileNameThatLeavesTheDirectoryOrCannotBeWrittenReportsZero) {
    std::vector<int> heard;
    observers.add("avatar", [&](int result) { heard.push_back(result); });
    // The server answers this address, so the 0 must come from refusing the path, which would lead
    // to the scratch directory itself.
    HttpDownloader("avatar").request(nullptr, {server.base(), "/pic/", "../outside.png"});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    EXPECT_TRUE(test::complained("leaves the writable directory"));
    EXPECT_FALSE(fs::exists(test::scratchDir() / "outside.png"));

    // With a plain file named "taken", no folder of that name can be made: the download succeeds
    // and the storing fails.
    test::writeFile("game/taken", "a file where a folder should be");
    HttpDownloader("avatar").request(nullptr, {server.base(), "/pic/", "taken/2.png"});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector{0, 0}));
}

TEST_F(Downloads, ShowsThePictureInItsNodeWhenItIsStillThere) {
    test::writePng("served/big.png", 10, 20);
    test::writePng("served/other.png", 10, 20);
    auto frame = engine::make<engine::Node>();
    // Three times the picture's 10 by 20 in both directions, hence the scale of 3 below.
    frame->setContentSize({30, 60});
    auto gone = engine::make<engine::Node>();
    int heard = 0;
    observers.add("face", [&](int result) { heard += result; });
    HttpDownloader("face").request(frame.get(), {server.base(), "/served/", "big.png"});
    HttpDownloader("face").request(gone.get(), {server.base(), "/served/", "other.png"});
    // The node goes before any main-thread task has run, so the picture arrives with nowhere to be
    // shown. The request still has to store the file and report 1, or the sum below never reaches
    // 2.
    gone = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return heard == 2; }));
    ASSERT_EQ(frame->children().size(), 1u);
    EXPECT_FLOAT_EQ(frame->children().front()->scaleY(), 3.0f);
}

TEST_F(Downloads, ABatchReportsProgressAndItsEnd) {
    DownloadManager manager("face_");
    std::vector<float> progress;
    std::vector<bool> all;
    observers.add(manager.getEventProgress(), [&](float share) { progress.push_back(share); });
    observers.add(manager.getEventAllName(), [&](bool whole) { all.push_back(whole); });
    manager.run(
        {{server.base(), "/pic/", "1.png"}, {server.base(), "/nothing/", "2.png"}, {server.base(), "/pic/", "3.png"}});
    ASSERT_TRUE(pumpUntil([&] { return !all.empty(); }));
    // The missing file sends no progress: two of three succeed, so the share stops at 2/3 and the
    // end reports false.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3}));
    EXPECT_EQ(all, (std::vector{false}));

    // A second run on the same manager counts from the start, and the earlier failure must not
    // spoil its result.
    manager.run({{server.base(), "/pic/", "4.png"}});
    ASSERT_TRUE(pumpUntil([&] { return all.size() == 2; }));
    EXPECT_EQ(all.back(), true);
}

TEST_F(Downloads, ABatchUnderRenamedEventsStillCountsAndTellsUnderTheNewNames) {
    DownloadManager manager("face_");
    // The names are changed before run(). The per-file event is renamed as well, and the batch
    // must still notice each file that ends.
    manager.setEventOneName("shop_one");
    manager.setEventAllName("shop_all");
    manager.setEventProgress("shop_progress");
    std::vector<float> progress;
    std::vector<bool> all;
    int heardOld = 0;
    observers.add("shop_progress", [&](float share) { progress.push_back(share); });
    observers.add("shop_all", [&](bool whole) { all.push_back(whole); });
    // The names the manager would have used, made from its "face_" prefix; nothing may arrive
    // under them.
    for (const char* old : {"face_download_one", "face_download_all", "face_download_progress"})
        observers.add(old, [&] { ++heardOld; });
    manager.run({{server.base(), "/pic/", "1.png"}, {server.base(), "/pic/", "2.png"}});
    ASSERT_TRUE(pumpUntil([&] { return !all.empty(); }));
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(all, (std::vector{true}));
    EXPECT_EQ(heardOld, 0);
}

}  // namespace
