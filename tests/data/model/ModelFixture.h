// Drives the models as the game does: frames of server messages go through the dispatcher and the cross-thread
// queue, on a stepped clock, over the sample pack's database, configuration and scripts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Timers.h"
#include "engine/script/LuaHost.h"
#include "net/ClientSocket.h"
#include "net/protocol/Frame.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "services/core/Clock.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/support/Support.h"

namespace test {

/// What the model announced, in order: "name", "name:text" for a text, "name:number" for a number.
class Posted {
public:
    explicit Posted(std::initializer_list<std::string_view> names) {
        for (const auto name : names) {
            mObservers.add(name, [this, name = std::string(name)](const engine::Payload& payload) {
                if (const auto* text = payload.get<std::string>()) return mLines.push_back(name + ":" + *text);
                if (const auto* number = payload.get<int>())
                    return mLines.push_back(name + ":" + std::to_string(*number));
                if (const auto* id = payload.get<uint64_t>()) return mLines.push_back(name + ":" + std::to_string(*id));
                mLines.push_back(name);
            });
        }
    }
    const std::vector<std::string>& lines() const { return mLines; }
    size_t count(const std::string& line) const { return std::ranges::count(mLines, line); }
    void clear() { mLines.clear(); }

private:
    engine::Observers mObservers;
    std::vector<std::string> mLines;
};

class ModelTest : public testing::Test {
protected:
    void SetUp() override {
        gameclock::setClockSource(mClock);
        engine::fileUtils().setResourceRoot(packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        const auto database = scratchDir() / GameConfig::sharedGameConfig().getDbName();
        ASSERT_TRUE(tables::installDatabase(packDir() / GameConfig::sharedGameConfig().getDbName(), database));
        tables::SDb::configure(database, buildSettings().databaseKey);
        ASSERT_TRUE(engine::luaHost().runFile("script/src/main.lua"));
        GameConfig::sharedGameConfig().setStaticRows(
            {[](const std::string&) { return Json::Value(Json::objectValue); }, [] {}});
        GameConfig::sharedGameConfig().load();
        // The dispatcher's socket sets the send hook; the test's own hook then hears every request.
        net::ClientSocket::sharedClientSocket();
        sRequests().clear();
        wire::setSendHook([](int16_t number, std::string_view) { sRequests().push_back(number); });
        player = Player::sharedPlayer();
        war = AllianceWarData::getIntance();
        team = TeamWarData::getIntance();
        AllianceWarData::recordDetails().clear();
    }

    void TearDown() override { wire::setSendHook(nullptr); }

    /// Adds rows to a table of the installed database, before anything reads it: each row gives the values of some
    /// columns by position (counted from 0), and the others are empty.
    /// Rows the pack already has under the same key (the first column, as in every table here) are replaced.
    void addRows(const std::string& table, const std::vector<std::map<int, std::string>>& rows) {
        SQLite::Database& db = tables::SDb::sharedDbHandle();
        SQLite::Statement columns(db, "PRAGMA table_info(" + table + ")");
        int count = 0;
        std::string key;
        while (columns.executeStep()) {
            if (count++ == 0) key = columns.getColumn(1).getString();
        }
        ASSERT_GT(count, 0) << table;
        for (const auto& row : rows) {
            if (const auto first = row.find(0); first != row.end()) {
                SQLite::Statement drop(db, "DELETE FROM " + table + " WHERE " + key + " = ?");
                drop.bind(1, first->second);
                drop.exec();
            }
            std::string sql = "INSERT INTO " + table + " VALUES (";
            for (int i = 0; i < count; ++i) sql += i ? ",?" : "?";
            SQLite::Statement insert(db, sql + ")");
            for (const auto& [position, value] : row) insert.bind(position + 1, value);
            insert.exec();
        }
    }

    /// One frame of the message through the dispatcher, then the drain that delivers it on the main thread.
    template <class Message>
    void deliver(const Message& message) {
        const std::string body = wire::pack(message);
        net::ClientSocket::sharedClientSocket().notifyMsg(
            {static_cast<int16_t>(-Message::kNumber), static_cast<uint16_t>(body.size())}, body);
        drain();
    }

    static void drain() { MTNotificationQueue::sharedNotificationQueue().postNotifications(); }
    /// One frame: the timers, then the queue.
    void frame(float seconds = 1.0f) {
        mClock->advance(seconds);
        engine::Timers::advanceAll(seconds);
        drain();
    }

    /// The numbers of the requests sent so far.
    static std::vector<int16_t>& sRequests() {
        static std::vector<int16_t> requests;
        return requests;
    }

    /// Signs the player in under an id and a role level.
    void signIn(uint32_t playerId, uint16_t roleLevel = 30, uint32_t allianceId = 0, uint8_t vip = 0) {
        SCmd110 role;
        role.playerId = playerId;
        role.roleName = "沈清远";
        role.roleLevel = roleLevel;
        role.allianceId = allianceId;
        role.vipLevel = vip;
        role.countryId = 1;
        deliver(role);
    }

    std::shared_ptr<ManualClock> mClock = std::make_shared<ManualClock>();
    Player* player = nullptr;
    AllianceWarData* war = nullptr;
    TeamWarData* team = nullptr;
};

}  // namespace test
