/*
 * Runs one icon of the home ring, whose key decides its picture, countdown, bubble and tap.
 * initNode clears what the previous key left and hands over to a set-up step, which shows the
 * present state at once and starts a named tick while something is still running down.
 * startCountdown lowers a stored count once a second, whereas the daily missions and the team war
 * work out their remaining time from the clock on each call. The shared player and team war models
 * supply the data. A tap goes by the same key to open a screen or post a notification.
 */
#include "views/menu/MenuIconNode.h"

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/War.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/TimeUtils.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/MenuRules.h"

namespace {

constexpr char kLayout[] = "MenuIconNode.ccbi";
// These two must match the timeline names in the layout, odd spelling included, since parts
// registers them and play runs them by name.
constexpr char kNormal[] = "normal";
constexpr char kHighlighted[] = "hight";
constexpr engine::Color kWhite{255, 255, 255};
constexpr engine::Color kGreen{0, 255, 0};

// The ticks, one name per countdown.
constexpr char kOnlinePrizeTick[] = "onlineprize";
constexpr char kMealTick[] = "meal";
constexpr char kTeamWarStartTick[] = "teamwarStart";
constexpr char kTeamWarEndTick[] = "teamwarEnd";
constexpr char kMissionDayTick[] = "missionday";

// These three are keys into the player's counter map. The money tree and share branches of
// initNode take a missing entry as nothing used yet.
constexpr uint8_t kMoneyTreeCounter = 10;
constexpr uint8_t kMissionDayCounter = 29;
constexpr uint8_t kShareCounter = 51;
// Stands in for the model's count when no reset timer is stored, and fills the bubble again when
// the stored timer runs out.
constexpr uint8_t kFreshDailyMissions = 3;
constexpr int kShareChannel = 2;
constexpr int kFundActivity = 102;
constexpr int kStoneToGoldActivity = 106;
constexpr char kActivitySheet[] = "ui_scene/activity.plist";

Player& player() {
    return *Player::sharedPlayer();
}

double now() {
    return model::nowSeconds();
}

/// The picture of each key that has one of its own.
struct KeyPicture {
    std::string_view key;
    std::string_view frame;
};
// A key without a row here keeps whatever picture the icon already has, because initNode then
// never reaches setPicture.
constexpr KeyPicture kPictures[] = {
    {"country", "menu/2/country.png"},
    {"onlineprize", "menu/2/online_prize.png"},
    {"offlineprize", "menu/2/offline_prize.png"},
    {"paoding", "menu/2/paodingkezhan.png"},
    {"fund", "activity/2.png"},
    {"stonetogold", "activity/5.png"},
    {"firstrecharge", "menu/2/first_recharge.png"},
    {"store", "menu/2/shop.png"},
    {"activity", "menu/2/activity.png"},
    {"yaoqianshu", "menu/2/yaoqianshu.png"},
    {"dazuo", "menu/2/offline_exp.png"},
    {"missionday", "menu/2/mission_day.png"},
    {"assistant", "menu/2/assistant.png"},
    {"toggle", "menu/2/assistant.png"},
    {"dayavmishi", "menu/2/dayavmishi.png"},
    {"teamwar", "menu/2/teamwar.png"},
};

}  // namespace

engine::Ref<MenuIconNode> MenuIconNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MenuIconNode>(kLayout, parent, add);
}

void MenuIconNode::parts(LayoutParts& parts) {
    parts.member("mCdLabelTTF", mCdLabelTTF);
    parts.member("mBubbleNum", mBubbleNum);
    parts.member("mOnlinePrizeMenu", mOnlinePrizeMenu);
    parts.member("mMenuImageItem", mMenuImageItem);
    parts.member("mCdBgSprite", mCdBgSprite);
    parts.member("mBubble", mBubble);
    parts.handler("onOnlinePrizeMenu", &MenuIconNode::onOnlinePrizeMenu);
    parts.timeline(kNormal);
    parts.timeline(kHighlighted);
}

void MenuIconNode::onEnter() {
    // The icon is reused for other keys while this observer stays registered, so both the
    // visibility and the key are tested on each notification. Passing true makes a full practice
    // read "fetch" instead of "expfull".
    stage().observe(playerevent::kRefreshDaZuo, [this] {
        if (isVisible() && mKey == "dazuo") initDaZuo(true);
    });
    stage().observe(SCmd593::kNotification, &MenuIconNode::onBack593, this);
    // The daily missions' answer is heard from the first time the icon is set up for them until it leaves the stage.
    stage().onLeave([this] { mHearsMissionDay = false; });
}

void MenuIconNode::play(std::string_view timeline) {
    mLook = timeline;
    run(timeline);
}

void MenuIconNode::showCountdown(bool shown) {
    if (mCdLabelTTF) mCdLabelTTF->setVisible(shown);
    if (mCdBgSprite) mCdBgSprite->setVisible(shown);
}

void MenuIconNode::setCountdown(std::string_view text, engine::Color color) {
    if (!mCdLabelTTF) return;
    mCdLabelTTF->setString(text);
    mCdLabelTTF->setColor(color);
}

void MenuIconNode::stopTicks() {
    // The names of all five are stopped without asking which one runs, since initNode has already
    // overwritten the previous key by the time it calls this.
    for (const char* tick : {kOnlinePrizeTick, kMealTick, kTeamWarStartTick, kTeamWarEndTick, kMissionDayTick}) {
        timers().stop(tick);
    }
}

void MenuIconNode::setPicture(std::string_view frame) {
    if (mMenuImageItem) mMenuImageItem->setNormalSpriteFrame(frame);
}

void MenuIconNode::showBubble(uint8_t count) {
    if (mBubble) mBubble->setVisible(true);
    if (mBubbleNum) mBubbleNum->setString(fmt::format("{}", count));
}

void MenuIconNode::initAssistantBubble(engine::Object*) {
    const int claimable = menus::claimableCounters(player());
    if (claimable > 0) {
        // showBubble takes eight bits, so the count is capped first: 300 shows as 255, where a
        // bare cast would wrap it to 44.
        showBubble(static_cast<uint8_t>(std::min(claimable, 255)));
    } else if (mBubble) {
        mBubble->setVisible(false);
    }
}

bool MenuIconNode::countryCanFetch() const {
    return menus::claimableCounters(player()) > 0 || menus::goalsToCollect(player()) > 0;
}

// Safe to call again with the same key, which is how an icon is refreshed: bubble and ticks are
// reset first, then the branch for the key rebuilds them. The branches only ever show the bubble,
// so it has to be hidden here or a count from the earlier state would remain.
void MenuIconNode::initNode(std::string_view key) {
    if (mBubble) mBubble->setVisible(false);
    mKey = key;
    // A slot that the ring gives another key must not go on counting down for the one before.
    stopTicks();
    for (const auto& [known, frame] : kPictures) {
        if (known != key) continue;
        // The frames of these two keys live in a sheet of their own, which must be in the cache
        // before setPicture looks the frame up by name.
        if (key == "fund" || key == "stonetogold") engine::spriteFrameCache().addSpriteFramesWithFile(kActivitySheet);
        setPicture(frame);
    }
    if (key == "country" || key == "store") {
        showCountdown(false);
        play(kNormal);
    } else if (key == "onlineprize") {
        initOnlinePrize();
    } else if (key == "offlineprize") {
        showCountdown(true);
        setCountdown(_("fetch"));
        play(kHighlighted);
    } else if (key == "paoding") {
        initMeal();
    } else if (key == "fund" || key == "stonetogold" || key == "firstrecharge") {
        showCountdown(false);
        play(kHighlighted);
    } else if (key == "activity") {
        showCountdown(false);
        play(kNormal);
        uint32_t sum = 0;
        for (const playerActivity& entry : player().getPlayerActivity()) sum += entry.badgeCount;
        if (sum > 0) showBubble(static_cast<uint8_t>(sum));
    } else if (key == "yaoqianshu") {
        showCountdown(false);
        play(kNormal);
        const auto& counters = player().getPlayerCdNumMap();
        const auto found = counters.find(kMoneyTreeCounter);
        const uint32_t used = found == counters.end() ? 0 : found->second.usedNum;
        // The price asked for is that of the next use, hence used + 1. With nothing used yet it is
        // the price of use 1, and a price below 1 means that use is free, which the bubble marks
        // with a 1.
        if (FormulaUtils::piaoNeedGold(used + 1) < 1) showBubble(1);
    } else if (key == "dazuo") {
        initDaZuo(false);
    } else if (key == "missionday") {
        // Set before the set-up and kept when the key changes later, so that onBack593 goes on
        // clearing the selected mission for this icon until it leaves the stage.
        mHearsMissionDay = true;
        play(kNormal);
        initMissionDay();
    } else if (key == "assistant") {
        showCountdown(false);
        play(kNormal);
        initAssistantBubble();
    } else if (key == "toggle") {
        showCountdown(false);
        play(kNormal);
    } else if (key == "dayavmishi") {
        showCountdown(false);
        play(kNormal);
        const auto& row = tables::BaseCdNum::sharedBaseCdNum().getBaseCdNumById(kShareCounter);
        const auto& counters = player().getPlayerCdNumMap();
        const auto found = counters.find(kShareCounter);
        const uint16_t used = found == counters.end() ? 0 : found->second.usedNum;
        // The bubble shows the table's maximum less the uses so far: with a maximum of 5 and 2
        // used it shows 3. At 0 it stays hidden, as the top of this method left it.
        const auto left = static_cast<uint8_t>(row.maxNum - used);
        if (left != 0) showBubble(left);
    } else if (key == "teamwar") {
        initTeamWar();
    }
}

// The countdowns.

void MenuIconNode::initOnlinePrize() {
    showCountdown(true);
    const auto& prize = player().getOnlinePrize();
    // Entry 1 is the length of the wait in seconds and entry 2 the moment it began, so fewer than
    // three entries leave nothing to count from.
    if (prize.size() < 3) return;
    const double waited = now() - prize[2];
    if (waited < prize[1]) {
        // The rest is the end of the wait less the present: with a wait of 300 begun at 1000 and
        // the clock at 1120, 180 seconds are left. At 1300 exactly the wait is over and the branch
        // below lights the icon.
        startCountdown(mOnlinePrize, static_cast<double>(prize[1]) + prize[2] - now(), kOnlinePrizeTick, "fetch");
    } else {
        setCountdown(_("fetch"));
        play(kHighlighted);
    }
}

void MenuIconNode::initMeal() {
    showCountdown(true);
    const uint32_t left = player().getDrinkAndEatTime();
    if (left == 0) {
        setCountdown(_("manhanquanxi"));
        play(kHighlighted);
        return;
    }
    startCountdown(mMeal, left, kMealTick, "manhanquanxi");
}

void MenuIconNode::startCountdown(Countdown& countdown, double from, const char* tick, const char* ready) {
    // A tick left from an earlier call under this name would lower the same countdown as the new
    // one, so it is stopped before the countdown is replaced.
    timers().stop(tick);
    countdown = Countdown(from);
    if (countdown.ready()) {
        setCountdown(_(ready));
        play(kHighlighted);
        return;
    }
    setCountdown(countdown.text());
    // The callback holds a reference to the countdown, which must therefore be a member of the
    // icon and not a local of the caller. The count drops by calls to tick and does not look at
    // the clock again.
    timers().every(tick, 1, [this, &countdown, tick, ready] {
        if (countdown.tick()) {
            setCountdown(_(ready));
            timers().stop(tick);
            play(kHighlighted);
        } else {
            setCountdown(countdown.text());
        }
    });
    play(kNormal);
}

void MenuIconNode::initDaZuo(bool fullFetches) {
    showCountdown(true);
    const uint32_t practised = player().getDaZuoTime();
    // The label counts up here: it shows the time practised so far, not the time left. Widening to
    // 64 bits keeps large unsigned values from turning negative in the comparison. Reaching the
    // maximum exactly already counts as full.
    if (static_cast<int64_t>(practised) < FormulaUtils::getExpTimeMax()) {
        setCountdown(Countdown::clockText(practised), kWhite);
        play(kNormal);
    } else {
        setCountdown(_(fullFetches ? "fetch" : "expfull"), kGreen);
        play(kHighlighted);
    }
}

void MenuIconNode::initMissionDay() {
    const auto& counters = player().getPlayerCdNumMap();
    const auto found = counters.find(kMissionDayCounter);
    const playerCdNum record = found == counters.end() ? playerCdNum{} : found->second;
    const bool timerStored = player().getMissiionDayTimeRest().size() >= 2;
    int left = 0;
    // Missions remain only while fewer are used than the record allows. The model's count is used
    // when a timer is stored, and the fresh count of 3 when none is.
    if (record.usedNum < record.maxNum) left = timerStored ? menus::dailyMissionsLeft(player()) : kFreshDailyMissions;
    if (showMissionsLeft(left)) return;
    if (timerStored) {
        tickMissionDay();
        // The call just made may have found the timer expired and emptied it. Testing the size
        // again keeps a tick from being started for a timer that is gone.
        if (player().getMissiionDayTimeRest().size() >= 2) {
            timers().everyFrame(kMissionDayTick, [this](float) { tickMissionDay(); });
        }
    }
}

bool MenuIconNode::showMissionsLeft(int left) {
    if (left > 0) {
        showCountdown(false);
        showBubble(static_cast<uint8_t>(left));
        return true;
    }
    showCountdown(true);
    if (mBubble) mBubble->setVisible(false);
    return false;
}

void MenuIconNode::tickMissionDay() {
    const auto& timer = player().getMissiionDayTimeRest();
    if (timer.size() < 2) return missionDayExpired();
    // Entry 0 is the length and entry 1 the starting moment. With 600 and 1000 and the clock at
    // 1100, 100 seconds have passed and 500 are left; expiry comes only once more than 600 have
    // passed. As the rest is worked out anew each time, the result does not depend on how often
    // this is called.
    const double passed = now() - timer[1];
    if (timer[0] < passed) return missionDayExpired();
    mMissionDay = Countdown(static_cast<double>(timer[0]) + timer[1] - now());
    setCountdown(mMissionDay.text(), kWhite);
    showCountdown(true);
    if (mBubble) mBubble->setVisible(false);
}

void MenuIconNode::missionDayExpired() {
    showCountdown(false);
    showBubble(kFreshDailyMissions);
    mMissionDay = Countdown();
    timers().stop(kMissionDayTick);
    // Emptying the stored timer makes the next set-up take the path without a timer, so the
    // expired one is not found again.
    player().setMissiionDayTimeRest({});
}

void MenuIconNode::onBack593(const SCmd593*) {
    if (!mHearsMissionDay) return;
    player().setMissionIdMapIdSelected(0);
    // The selected mission is cleared above even for an icon that is hidden or now has another
    // key; only the drawing below is limited to the visible daily missions icon.
    if (!isVisible() || mKey != "missionday") return;
    if (showMissionsLeft(menus::dailyMissionsLeft(player()))) return;
    const auto& timer = player().getMissiionDayTimeRest();
    if (timer.size() < 2) return;
    if (timer[0] < now() - timer[1]) {
        // The timer ran out while nobody looked: forget it, and ask again as if the answer had just come.
        player().setMissiionDayTimeRest({});
        // The timer is emptied before this goes out. An icon that hears the repeated notification
        // then finds fewer than two entries and returns, so it cannot post again without end.
        engine::post(SCmd593::kNotification);
        missionDayExpired();
        return;
    }
    tickMissionDay();
    // initMissionDay may have left a tick for every frame under this name; it is replaced by one
    // that runs once a second.
    timers().stop(kMissionDayTick);
    timers().every(kMissionDayTick, 1, [this] { tickMissionDay(); });
}

double MenuIconNode::teamWarStartsIn() const {
    const teamBattle& battle = TeamWarData::getIntance()->getTeamBattle();
    // The model keeps the seconds that were left on arrival, so the time since then is taken off.
    // With 600 left on arrival and 250 seconds gone, 350 remain; a negative result means the start
    // has passed.
    return static_cast<double>(battle.startTimeRest) - (now() - battle.receiveTime);
}

double MenuIconNode::teamWarEndsIn() const {
    const teamBattle& battle = TeamWarData::getIntance()->getTeamBattle();
    return static_cast<double>(battle.endTimeRest) - (now() - battle.receiveTime);
}

void MenuIconNode::initTeamWar() {
    timers().stop(kTeamWarStartTick);
    timers().stop(kTeamWarEndTick);
    if (teamWarStartsIn() >= 0) {
        play(kNormal);
        // Called once directly so that the label is right from the start and does not show its
        // former text until the first tick.
        tickTeamWarStart();
        timers().everyFrame(kTeamWarStartTick, [this](float) { tickTeamWarStart(); });
        return;
    }
    // The battle is on, or over: its end asks for the next.
    showCountdown(false);
    // If the end has passed already, the first call of this tick finds that out and asks for the
    // next battle, so a finished battle needs no branch of its own.
    timers().everyFrame(kTeamWarEndTick, [this](float) { tickTeamWarEnd(); });
    play(kHighlighted);
}

void MenuIconNode::tickTeamWarStart() {
    const double left = teamWarStartsIn();
    if (left >= 0) {
        showCountdown(true);
        setCountdown(TimeUtils::getRestCountTimeString(left));
        return;
    }
    // Lit while the battle is on; the next set-up counts down to its end.
    showCountdown(false);
    play(kHighlighted);
    timers().stop(kTeamWarStartTick);
}

void MenuIconNode::tickTeamWarEnd() {
    if (teamWarEndsIn() >= 0) return;
    showCountdown(false);
    play(kNormal);
    // The tick runs every frame, so it must end here, or the notification and the request below
    // would be repeated on each one.
    timers().stop(kTeamWarEndTick);
    engine::post(playerevent::kUpdateNotifyMsg);
    CCmd720().execute();
}

// The tap.

void MenuIconNode::onOnlinePrizeMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    auto& manager = SceneManager::sharedSceneManager();
    // The key is read at the time of the tap, so a reused icon acts for its present key. One that
    // matches no branch only makes the click sound.
    const std::string& key = mKey;
    if (key == "onlineprize") {
        engine::post("ONLINEPRIZE");
    } else if (key == "country") {
        engine::post("COUNTRY");
    } else if (key == "offlineprize") {
        engine::post("OFFLINEPRIZE");
    } else if (key == "fund") {
        manager.openActivityHall(kFundActivity);
    } else if (key == "stonetogold") {
        manager.openActivityHall(kStoneToGoldActivity);
    } else if (key == "firstrecharge") {
        manager.runMenu(scene_id::kFirstRecharge);
    } else if (key == "store") {
        screens().runScene(scene_id::kStore, true);
    } else if (key == "paoding") {
        manager.runMenu(scene_id::kPaoding);
    } else if (key == "activity") {
        manager.runMenu(scene_id::kActivity);
    } else if (key == "yaoqianshu") {
        screens().runScene(scene_id::kYaoQianShu, true);
    } else if (key == "dazuo") {
        engine::post("DAZUO");
    } else if (key == "missionday") {
        manager.runMenu(172);
    } else if (key == "assistant" || key == "toggle") {
        engine::post("ASSISTANT");
    } else if (key == "dayavmishi") {
        engine::post("SHOWSHAREBYCHANNEL", kShareChannel);
    } else if (key == "teamwar") {
        engine::post("TEAM_WAR_CHOOSE_LAYER");
    }
}
