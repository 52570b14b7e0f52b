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

/// Pictures on a free loopback port: "/pic/<n>.png" answers "picture <n>", anything else 404.
class PictureServer {
public:
    PictureServer() {
        mServer.Get(R"(/pic/(\d+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("picture " + request.matches[1].str(), "image/png");
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        EXPECT_TRUE(test::eventually([this] { return mServer.is_running(); }));
    }
    ~PictureServer() {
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
    HttpDownloader::request("avatar", {server.base(), "/pic/7.png", "head/7.png"});
    HttpDownloader::request("avatar", {server.base(), "/missing", "head/8.png"});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector{0, 1}));
    EXPECT_EQ(readWholeFile(mWritable / "head/7.png"), "picture 7");
    EXPECT_FALSE(fs::exists(mWritable / "head/8.png"));
}

TEST_F(Downloads, AFileNameThatLeavesTheDirectoryOrCannotBeWrittenReportsZero) {
    std::vector<int> heard;
    observers.add("avatar", [&](int result) { heard.push_back(result); });
    HttpDownloader::request("avatar", {server.base(), "/pic/1.png", "../outside.png"});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    EXPECT_TRUE(test::complained("leaves the writable directory"));
    EXPECT_FALSE(fs::exists(test::scratchDir() / "outside.png"));

    test::writeFile("game/taken", "a file where a folder should be");
    HttpDownloader::request("avatar", {server.base(), "/pic/2.png", "taken/2.png"});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector{0, 0}));
}

TEST_F(Downloads, ABatchReportsProgressAndItsEnd) {
    DownloadManager manager("face_");
    std::vector<float> progress;
    std::vector<bool> all;
    observers.add(manager.getEventProgress(), [&](float share) { progress.push_back(share); });
    observers.add(manager.getEventAllName(), [&](bool whole) { all.push_back(whole); });
    manager.run({{server.base(), "/pic/1.png", "1.png"},
                 {server.base(), "/nothing", "2.png"},
                 {server.base(), "/pic/3.png", "3.png"}});
    ASSERT_TRUE(pumpUntil([&] { return !all.empty(); }));
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3}));
    EXPECT_EQ(all, (std::vector{false}));

    manager.run({{server.base(), "/pic/4.png", "4.png"}});
    ASSERT_TRUE(pumpUntil([&] { return all.size() == 2; }));
    EXPECT_EQ(all.back(), true);
}

}  // namespace
