#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/Database.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "net/ClientSocket.h"
#include "net/ThreadManager.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "services/core/BuildSettings.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/support/Support.h"

using namespace std::chrono_literals;

namespace {

/// The thread manager over the sample pack, with the data groups it reads written down instead of read.
class ThreadManagerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::fileUtils().setResourceRoot(test::packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        threads().setDataGroupLoader([this](const std::string& name) { mGroups.push_back(name); });
        mObservers.add(kLocalResourceLoaded, [this] { mHeard.push_back(kLocalResourceLoaded); });
        mObservers.add(kThreadAddPlistOver,
                       [this](unsigned run) { mHeard.push_back(kThreadAddPlistOver + (":" + std::to_string(run))); });
    }

    static ThreadManager& threads() { return ThreadManager::sharedThreadManager(); }
    static bool cached(const std::string& picture) {
        return engine::textureCache().textureForKey(engine::fileUtils().fullPathForFilename(picture)) != nullptr;
    }
    /// Delivers what the loading thread queues, until both of its notices are in.
    [[nodiscard]] bool loaded() {
        return test::eventually([this] {
            MTNotificationQueue::sharedNotificationQueue().postNotifications();
            return mHeard.size() >= 2;
        });
    }
    std::vector<std::string> ends(unsigned run) const {
        return {kLocalResourceLoaded, kThreadAddPlistOver + (":" + std::to_string(run))};
    }

    std::vector<std::string> mGroups;
    std::vector<std::string> mHeard;
    engine::Observers mObservers;
};

// Sheets and data groups are loaded by name, whatever order they were listed in; pictures and other kinds are not the
// thread's; the sheet's picture is in the cache before the thread starts.
TEST_F(ThreadManagerTest, TheLoadingThreadWalksItsListInNameOrderSheetsAndGroupsOnly) {
    bool sheetPictureFirst = false;
    threads().setThreadStarter([&](std::thread& thread, std::function<void()> work) {
        sheetPictureFirst = cached("btn.png");
        thread = std::thread(std::move(work));
        return 0;
    });
    threads().setPreloadList({{"db_youli", "db"},
                              {"btn", "plist"},
                              {"db_map", "db"},
                              {"scene/map", "jpg"},
                              {"beauty/big/10", "png"},
                              {"db_prop", "font"}});
    ASSERT_EQ(threads().loadingThreadStart(), 0);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(mHeard, ends(threads().getLoadingRun()));
    EXPECT_EQ(mGroups, (std::vector<std::string>{"db_map", "db_youli"}));
    EXPECT_TRUE(sheetPictureFirst);
    EXPECT_NE(engine::spriteFrameCache().findSpriteFrame("btn/blank.png"), nullptr);
    EXPECT_FALSE(cached("scene/map.jpg"));
    EXPECT_FALSE(cached("beauty/big/10.png"));
}

// A sheet whose files are missing adds nothing, and the load still ends: the screen that waits is not left waiting.
TEST_F(ThreadManagerTest, ASheetWithoutItsFilesStillEndsTheLoad) {
    threads().setPreloadList({{"nosuch", "plist"}, {"db_prop", "db"}});
    ASSERT_EQ(threads().loadingThreadStart(), 0);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(mHeard, ends(threads().getLoadingRun()));
    EXPECT_EQ(mGroups, (std::vector<std::string>{"db_prop"}));
    EXPECT_TRUE(test::complained("nosuch"));
    test::takeComplaints();
}

// Each start loads the list as it was last set, whole, and numbers its end afresh.
TEST_F(ThreadManagerTest, EachLoadTakesTheListAsLastReplaced) {
    threads().setPreloadList({{"db_map", "db"}, {"db_cfg", "db"}});
    threads().setPreloadList({{"db_prop", "db"}});
    ASSERT_EQ(threads().loadingThreadStart(), 0);
    ASSERT_TRUE(loaded());
    const unsigned first = threads().getLoadingRun();
    threads().setPreloadList({{"db_youli", "db"}});
    mHeard.clear();
    ASSERT_EQ(threads().loadingThreadStart(), 0);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(mGroups, (std::vector<std::string>{"db_prop", "db_youli"}));
    EXPECT_NE(threads().getLoadingRun(), first);
    EXPECT_EQ(mHeard, ends(threads().getLoadingRun()));
}

// A thread that can't be made is the caller's to know of; a list is then loaded at once, and its end still comes.
TEST_F(ThreadManagerTest, AThreadThatCannotBeMadeReturnsTheErrorCode) {
    threads().setThreadStarter([](std::thread&, const std::function<void()>&) { return EAGAIN; });
    threads().setPreloadList({{"db_prop", "db"}});
    EXPECT_EQ(threads().loadingThreadStart(), EAGAIN);
    EXPECT_EQ(mGroups, (std::vector<std::string>{"db_prop"}));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(mHeard, ends(threads().getLoadingRun()));

    EXPECT_EQ(threads().socketThreadStart(), EAGAIN);
    EXPECT_FALSE(net::ClientSocket::sharedClientSocket().running());
}

TEST_F(ThreadManagerTest, TheSocketThreadStartsOnceUntilItIsStopped) {
    net::ClientSocket& socket = net::ClientSocket::sharedClientSocket();
    socket.setRetryPause(10ms);
    ServerConfig::sharedServerConfig().setGameServer(0, "", "http://127.0.0.1:1/", "127.0.0.1", 1);
    ASSERT_EQ(threads().socketThreadStart(), 0);
    EXPECT_TRUE(socket.running());
    EXPECT_EQ(threads().socketThreadStart(), EBUSY);
    socket.stop();
    EXPECT_FALSE(socket.running());
    ASSERT_EQ(threads().socketThreadStart(), 0);
    socket.stop();
}

// A group reads each of its tables only while nothing of it is cached: over a database without tables, a table
// that is cached reads nothing (and complains of nothing), one that isn't complains of its missing table.
TEST(DataGroups, ATableAlreadyCachedIsNotReadAgain) {
    const auto database = test::scratchDir() / "yav.data";
    ASSERT_TRUE(tables::installDatabase(test::packDir() / GameConfig::sharedGameConfig().getDbName(), database));
    tables::SDb::configure(database, buildSettings().databaseKey);
    const size_t props = tables::BaseProp::sharedBaseProp().getBaseProp().size();
    ASSERT_GT(props, 0u);
    tables::SDb::configure(test::scratchDir() / "empty.data", buildSettings().databaseKey);

    loadingDBFunc("db_prop");
    EXPECT_TRUE(test::takeComplaints().empty());
    EXPECT_EQ(tables::BaseProp::sharedBaseProp().getBasePropMap().size(), props);
    loadingDBFunc("db_youli");
    EXPECT_TRUE(test::complained("base_youli_event"));
    loadingDBFunc("db_unknown");
    EXPECT_TRUE(test::takeComplaints().empty());
}

}  // namespace
