// One icon of the home ring: a button named by a key ("onlineprize", "dazuo", "teamwar" ...), with a countdown over
// a small plate and a count bubble. The key decides the picture, what the countdown shows and what a tap does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "services/utils/Countdown.h"
#include "views/components/Screen.h"

struct SCmd593;
struct SCmd720;

class MenuIconNode : public Screen<engine::Node> {
public:
    static engine::Ref<MenuIconNode> createSelf(engine::Node* parent, bool add);

    /// Sets the icon up for a key. Whatever the icon counted down for its previous key stops first.
    void initNode(std::string_view key);
    const std::string& key() const { return mKey; }

    /// Shows the bubble with a count.
    void showBubble(uint8_t count);
    /// The bubble of the counters the assistant can fetch now; hidden when there are none. The object is not read.
    void initAssistantBubble(engine::Object* object = nullptr);
    /// Whether the country has something to fetch: a counter or a goal.
    bool countryCanFetch() const;

    void onOnlinePrizeMenu(engine::Node* sender);
    /// The team war's state needs nothing of the icon: the ring sets its icons up again when it comes.
    void onBack720(const SCmd720*) {}

    virtual engine::Label* getCdLabelTTF() const { return mCdLabelTTF; }
    virtual void setCdLabelTTF(engine::Ref<engine::Label> label) { mCdLabelTTF = std::move(label); }
    virtual engine::Label* getBubbleNum() const { return mBubbleNum; }
    virtual void setBubbleNum(engine::Ref<engine::Label> label) { mBubbleNum = std::move(label); }
    virtual engine::Sprite* getCdBgSprite() const { return mCdBgSprite; }
    virtual void setCdBgSprite(engine::Ref<engine::Sprite> sprite) { mCdBgSprite = std::move(sprite); }
    virtual engine::Sprite* getBubble() const { return mBubble; }
    virtual void setBubble(engine::Ref<engine::Sprite> sprite) { mBubble = std::move(sprite); }
    virtual engine::MenuItemImage* getMenuImageItem() const { return mMenuImageItem; }
    virtual void setMenuImageItem(engine::Ref<engine::MenuItemImage> item) { mMenuImageItem = std::move(item); }

    /// The timeline last played: "normal" or "hight".
    const std::string& look() const { return mLook; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void play(std::string_view timeline);
    void showCountdown(bool shown);
    void setCountdown(std::string_view text, engine::Color color = {255, 255, 255});
    void stopTicks();
    void setPicture(std::string_view frame);

    void initOnlinePrize();
    void initMeal();
    void initDaZuo(bool fullFetches);
    void initMissionDay();
    /// The daily missions' icon: the count left on its bubble, or, with none left, the countdown alone. True when some
    /// are left.
    bool showMissionsLeft(int left);
    void initTeamWar();
    /// Counts `countdown` down from `from` seconds, once a second, under the tick's name; at 0 the icon shows the
    /// text `ready` and lights up. A countdown that starts at 0 or below is ready at once, with no tick.
    void startCountdown(Countdown& countdown, double from, const char* tick, const char* ready);
    void tickTeamWarStart();
    void tickTeamWarEnd();
    void tickMissionDay();
    void missionDayExpired();
    void onBack593(const SCmd593* message);
    /// Seconds to the team war's start and end, counted from when the model heard them.
    double teamWarStartsIn() const;
    double teamWarEndsIn() const;

    engine::Ref<engine::Label> mCdLabelTTF;
    engine::Ref<engine::Label> mBubbleNum;
    engine::Ref<engine::Menu> mOnlinePrizeMenu;
    engine::Ref<engine::MenuItemImage> mMenuImageItem;
    engine::Ref<engine::Sprite> mCdBgSprite;
    engine::Ref<engine::Sprite> mBubble;
    std::string mKey;
    std::string mLook;
    Countdown mOnlinePrize;
    Countdown mMissionDay;
    Countdown mMeal;
    /// Set up for the daily missions at some time since it came on the stage: it hears their answers, whatever its
    /// key is now.
    bool mHearsMissionDay = false;
};
