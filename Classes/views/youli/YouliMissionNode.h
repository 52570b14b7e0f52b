// The popup of the travel event on the token's position: what it is, its prize, and the way to it, away from it or
// to its prize.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "net/protocol/records/Travel.h"
#include "views/components/Screen.h"

class YouliMissionNode : public Screen<engine::Node> {
public:
    /// Event types that the popup's "go" button leads to.
    enum EventType : uint8_t {
        kFight = 3,
        kRobList = 4,
        kMeditation = 5,
        kKitchen = 6,
        kDailyMissions = 7,
        kRole = 8,
        kMoneyTree = 9,
        kKitchenFeast = 10,
        kArena = 11,
    };

    /// Set when the popup asked for the meditation, so that the board opens the practice on its answer.
    static bool m_bSend116;

    void checkEvent(const playerYouli& info);
    void gooo(engine::Node* sender);
    void cancel(engine::Node* sender);
    void getPrize(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    playerYouli mYouliInfo{};
    engine::Ref<engine::MenuItem> mBeginMenuItem;
    engine::Ref<engine::MenuItem> mCancelMenuItem;
    engine::Ref<engine::MenuItem> mGetPrizeMenuItem;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Label> mMissionDescLabelTTF;
    engine::Ref<engine::Label> mPrizeLabelTTF;
    engine::Ref<engine::Label> mPrizeNameLabelTTF;
    engine::Ref<engine::Sprite> mIconSprite;
};
