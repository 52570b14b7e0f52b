// The war screen: a drifting background, the way back and to the score ranking, and one war panel at a time, which
// it keeps fresh after every change of the battle list.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/AllianceWar.h"
#include "views/components/Screen.h"

class AllianceWarLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -230;
    static constexpr int kBackMenuPriority = -245;
    static constexpr int kMenuPriority = -345;
    /// The war panels' tags, 1001 to 1010; the hold panel's is 1006.
    static constexpr int kFirstPanelTag = 1001;
    static constexpr int kLastPanelTag = 1010;
    static constexpr int kHoldTag = 1006;
    static constexpr float kRefreshDelay = 0.1f;

    static engine::Ref<AllianceWarLayer> createSelf(engine::Node* parent, bool add);

    void returnfun(engine::Node* sender);
    void scoreRank(engine::Node* sender);
    void onBack680(const SCmd680& message);
    void onBackAllianceWarClear();
    void scoreRankBack();
    /// The refresh after a change of the battle list: the gates, the own camp's records, the members.
    void sendCmd(float);

    engine::Scale9Sprite* background() const { return mBgSprite; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void addHoldPanel();
    void showPanels(bool visible);

    engine::Ref<engine::Menu> mBackMenu;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Scale9Sprite> mBgSprite;
};
