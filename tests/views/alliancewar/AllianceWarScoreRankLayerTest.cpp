// The war score ranking: the rows with their prizes, first rank on top, the text of an empty ranking, a redraw in
// place on each "-694", and the close that gives the war screen its panels back.
#include <gtest/gtest.h>

#include "data/model/AllianceWarData.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/AllianceWar.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/alliancewar/AllianceWarScoreRankLayer.h"
#include "views/components/BaseScene.h"

namespace {

// Members are built before the constructor body runs, so driver and scene exist when the sample
// war is loaded. The war data is a shared instance that outlives the fixture; the destructor
// resets both the war and its score ranking, or rows filled by one test would greet the next.
class AllianceWarScoreRankTest : public testing::Test {
protected:
    AllianceWarScoreRankTest() { alliancewar::sampleWar(3, true); }
    ~AllianceWarScoreRankTest() override {
        AllianceWarData::getIntance()->resetAllianceWarData();
        AllianceWarData::getIntance()->resetAllianceWarScoreData();
    }
    // Creates the popup straight on the scene, without the war screen, and runs one step so that
    // the list is ready to be read. Data that must be there from the start, such as a sampled
    // ranking, has to be set before this call.
    void open() {
        popup = AllianceWarScoreRankLayer::createSelf(&scene, true);
        ASSERT_NE(popup, nullptr);
        driver.step();
    }
    engine::Node* emptyText() const {
        return popup->list()->childByTag(AllianceWarScoreRankTableViewDelegate::kEmptyTag);
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    // Holds the popup beyond its removal from the scene, which lets the close test still read its
    // parent and the menu's priority.
    engine::Ref<AllianceWarScoreRankLayer> popup;
};

TEST_F(AllianceWarScoreRankTest, AnEmptyRankingShowsOnlyItsTextCentredAndAPushFillsItInPlace) {
    open();
    ASSERT_TRUE(emptyText()->isVisible());
    EXPECT_EQ(emptyText()->zOrder(), 0);
    const engine::Size size = popup->list()->contentSize();
    EXPECT_EQ(emptyText()->position(), (engine::Vec2{size.width * 0.5, size.height * 0.5}));
    EXPECT_TRUE(driver.shows("暂无积分排名"));
    EXPECT_TRUE(driver.sentNumbers().empty()) << "the ranking asks for nothing";

    SCmd694 ranking;
    ranking.allianceScoreRankRow = {
        {20001, 2, "诸葛亮", 500, 1, ""}, {10001, 1, "青云客", 320, 2, ""}, {20005, 3, "无名", 5, 31, ""}};
    engine::post(SCmd694::kNotification, ranking);
    // The popup that opened empty takes the pushed rows itself. Its text node stays a child and
    // only turns invisible, so emptyText() must still find it by tag afterwards.
    driver.step();
    EXPECT_FALSE(emptyText()->isVisible());
    for (const char* text : {"诸葛亮", "[第1名]", "二级红宝石 * 2", "青云客", "[第2名]", "一级红宝石 * 3", "无名"})
        EXPECT_TRUE(driver.shows(text)) << text;
    // The outer list() also carries the empty text, the inner one is the scrolling table; a height
    // above zero shows that the table has counted the pushed rows.
    EXPECT_TRUE(popup->list()->list()->contentSize().height > 0);
}

TEST_F(AllianceWarScoreRankTest, TheFirstRankStandsOnTopAndTheOwnNameIsYellowAndARankWithoutPrizeShowsNone) {
    alliancewar::sampleRanking(12);
    // Changed before open(), so the rows are built with it. The third row must then show an empty
    // prize text.
    AllianceWarData::getIntance()->getAllianceScoreRankRow()[2].rank = 99;
    open();
    std::vector<std::pair<double, AllianceWarScoreRankNode*>> rows;
    // A std::function, because the lambda calls itself for the children. It gathers the row nodes
    // at whatever depth they sit, each with its world y.
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* row = dynamic_cast<AllianceWarScoreRankNode*>(&node)) rows.push_back({row->worldBox().origin.y, row});
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*popup);
    ASSERT_GE(rows.size(), 5u) << "five rows fill the list";
    // Descending by world y, which grows upwards: rows[0] is the row seen on top, rows[1] and
    // rows[2] the next two below. The order of the children need not match the places on screen.
    std::ranges::sort(rows, std::greater{});
    const auto label = [](AllianceWarScoreRankNode& row, const char* member) {
        return dynamic_cast<engine::Label*>(row.boundMember(member));
    };
    EXPECT_EQ(label(*rows[0].second, "mNameLabelTTF")->string(), "诸葛亮") << "the list opens on the first rank";
    EXPECT_EQ(label(*rows[1].second, "mNameLabelTTF")->color(), AllianceWarScoreRankNode::kOwnName);
    EXPECT_NE(label(*rows[0].second, "mNameLabelTTF")->color(), AllianceWarScoreRankNode::kOwnName);
    EXPECT_EQ(label(*rows[2].second, "mNumLabelTTF")->string(), "") << "rank 99 earns nothing";
}

TEST_F(AllianceWarScoreRankTest, RowsScrolledAwayAndBackShowTheirOwnRanksAndOnlyTheOwnNameYellow) {
    alliancewar::sampleRanking(12);
    AllianceWarData::getIntance()->getAllianceScoreRankRow()[7].npcId = 999;  // no such npc: told, and no head
    open();
    CallbackList& table = *popup->list()->list();
    const auto& ranking = AllianceWarData::getIntance()->getAllianceScoreRankRow();
    const auto check = [&](const char* where) {
        ASSERT_GE(table.cellsInView().size(), 5u) << where;
        for (const auto& cell : table.cellsInView()) {
            auto* row = cell->childByTag<AllianceWarScoreRankNode>(AllianceWarScoreRankTableViewDelegate::kRowTag);
            ASSERT_NE(row, nullptr) << where;
            // A reused cell must change the row it already has; a second child would mean that an
            // old row still lies under the new one.
            ASSERT_EQ(cell->children().size(), 1u) << where;
            const allianceScoreRank& rank = ranking[static_cast<size_t>(cell->index())];
            const auto label = [&](const char* member) {
                return dynamic_cast<engine::Label*>(row->boundMember(member));
            };
            EXPECT_EQ(label("mNameLabelTTF")->string(), rank.roleName) << where << " row " << cell->index();
            EXPECT_EQ(label("mRankLabelTTF")->string(), "[第" + std::to_string(rank.rank) + "名]") << where;
            // Compares two truth values, so it fails both for a yellow name on a foreign row and
            // for a plain one on row 1, such as a colour left from the row this cell showed
            // before.
            EXPECT_EQ(label("mNameLabelTTF")->color() == AllianceWarScoreRankNode::kOwnName, cell->index() == 1)
                << where << " row " << cell->index();
            auto* head = dynamic_cast<engine::Sprite*>(row->boundMember("mIconSprite"));
            if (cell->index() == 7) {
                EXPECT_EQ(head->texture(), nullptr) << where << ": the default npc's head, which no picture shows";
            } else {
                EXPECT_NE(head->texture(), nullptr) << where << " row " << cell->index();
            }
        }
    };
    check("opened");
    // The largest offset shows the end of the twelve rows and the smallest the top again, so the
    // same comparison runs after cells have been reused in both directions.
    table.setContentOffset(table.maxContainerOffset());
    driver.step();
    check("at the end");
    table.setContentOffset(table.minContainerOffset());
    driver.step();
    check("back on top");
    EXPECT_TRUE(test::complained("base config")) << "the unknown npc";
    EXPECT_TRUE(test::complained("avatar/npc/head/0.png")) << "the default npc's head";
}

TEST_F(AllianceWarScoreRankTest, CloseTellsTheWarScreenAndGoes) {
    open();
    int heard = 0;
    engine::Observers observers;
    // Declared after heard, the observers are destroyed before it, so the callback's reference
    // does not outlive the counter.
    observers.add(kScoreRankBackEvent, [&heard] { ++heard; });
    auto* menu = dynamic_cast<engine::TouchNode*>(popup->boundMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), AllianceWarScoreRankLayer::kTouchPriority);
    ASSERT_TRUE(driver.tap("返回"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(menu->touchPriority(), 0) << "the menu's priority once the ranking closed";
}

}  // namespace
