// The beauty hall (scene 74): the player's beauties one page each, the detail panel of the beauty on show, and the
// locked panel of the beauties still to unlock.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "views/beauty/BeautyRules.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

namespace beauty {
inline constexpr char kHallListName[] = "CCTABLEVIEWEXT_BEAUTY_EVENT";
inline constexpr char kClickBeauty[] = "CLICK_BEAUTY_EVENT";
inline constexpr char kClickUnopened[] = "CLICK_BEAUTY_UNOPENED_EVENT";
inline constexpr char kMoveToNewBeauty[] = "move_to_the_new_beauty";
inline constexpr char kMoveToFightable[] = "move_to_fightable";
}  // namespace beauty

/// One portrait of the hall's list; its child 2 is the label of her spoken line.
class BeautyTableViewCell : public Screen<engine::Node> {
public:
    static constexpr int kTalkTag = 2;
    static engine::Ref<BeautyTableViewCell> createSelf(engine::Node* parent, bool add);
    engine::Sprite* getBeautySprite() const { return mBeautySprite; }
    /// Shows the portrait of the beauty.
    void showBeauty(uint64_t beautyId);
    /// Says the line and plays "show".
    void say(std::string_view line);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Sprite> mBeautySprite;
};

/// The hall's portrait list: the owned beauties in order of arrival, then the ones still to unlock. It is the list's
/// data source and delegate; its page dots stand on the running scene.
class BeautyTableViewDelegate : public Staged<engine::Layer>,
                                public engine::TableViewDataSource,
                                public engine::TableViewDelegate {
public:
    static constexpr int kBarTag = 666;
    static constexpr int kBarZ = 2;

    static engine::Ref<BeautyTableViewDelegate> create();

    /// Builds the list from the model.
    void initTableViewData();
    /// Builds the view over the list and its dots; none for an empty list.
    void initTableView();

    TableViewExt* getTableView() const { return mTable; }
    void setTableView(TableViewExt* table) { mTable = table; }
    const std::vector<uint64_t>& getTableViewData() const { return mList; }
    void setTableViewData(std::vector<uint64_t> list) { mList = std::move(list); }
    size_t ownedCount() const { return mOwned; }
    /// The portrait on page `page` (from 1), or null.
    BeautyTableViewCell* cellOfPage(int page) const;
    /// Moves the list to `page`, kept within the list.
    void moveTo(int page, float seconds);

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mList.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell& cell) override;

protected:
    void onEnter() override;

private:
    void onPageIndexChanged(int page);
    void onBackClick(int page);
    void moveToFight();
    void moveToTheNewBeauty();
    void moveToTheBeautyFightable();
    /// Replaces the running scene's page dots, lit at `page`; none for a list of fewer than two.
    void placeBar(int page);
    void tapped(int row);

    std::vector<uint64_t> mList;
    size_t mOwned = 0;
    engine::Ref<TableViewExt> mTable;
};

class BeautyLayer : public Screen<engine::Layer> {
public:
    static constexpr int kCurtainTag = 1;
    static constexpr int kBackdropTag = 3;
    static constexpr int kListTag = 2000;
    static constexpr int kFlowerShowerTag = 2001;
    static constexpr int kGuideTag = 9999;
    static constexpr int kCharmPopupZ = 3;

    static engine::Ref<BeautyLayer> createSelf(engine::Node* parent, bool add);

    void onBackYavDian(engine::Node* sender);
    void onChanMianMenu(engine::Node* sender);
    void onChooseMenu(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onSaveBeatyMenu(engine::Node* sender);
    void onSkillMenu(engine::Node* sender);
    void onCancelFighting(engine::Node* sender);
    void showLayer(engine::Node* sender);
    /// The leave dialog's buttons: the new beauty into battle, home without her, home with none fighting.
    void confirmFight(engine::Node* sender);
    void cancalFight(engine::Node* sender);
    void out(engine::Node* sender);

    /// Shows an owned beauty in the detail panel.
    void onRefreshBeauty(uint64_t playerBeautyId);
    /// Shows the locked panel of a beauty still to unlock.
    void onRefreshBeautyUnopened(uint64_t beautyId);

    uint64_t selectedId() const { return mSelectedId; }
    uint64_t unopenedId() const { return mUnopenedId; }
    BeautyTableViewDelegate* list() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onBack140(const SCmd140&);
    void onBack141(const SCmd141&);
    void onBack142(const SCmd142&);
    void onBack143(const SCmd143&);
    void onBack144(const SCmd144&);
    void onBack264(const SCmd264&);
    void show(float delay);
    void hide();
    void blink();
    void showFlowers();
    void explosion();
    void removeflower();
    void newopened();
    void placeInBattle(bool toggle);
    void showMood(int64_t charm);
    void leave();
    engine::Node* guideNode() const;

    engine::Ref<engine::Sprite> mFightingIcon;
    engine::Ref<engine::Sprite> mCatchedIcon;
    engine::Ref<engine::Layer> mCurtainLayer;
    engine::Ref<engine::Layer> mChanMianLayer;
    engine::Ref<engine::MenuItem> mChanmianBtn;
    engine::Ref<engine::Sprite> mSkillImage;
    engine::Ref<engine::Label> mFightLabel;
    engine::Ref<engine::Label> mChanMianNum;
    engine::Ref<engine::Label> mHeartNum;
    engine::Ref<engine::Label> mNameBMFont;
    engine::Ref<engine::Label> mSkillName;
    engine::Ref<engine::Label> mBeautyMoodLabel;
    engine::Ref<engine::Label> mBeautyMoonLabelTTFNow;
    engine::Ref<engine::MenuItem> mCancelFightingMenu;
    engine::Ref<engine::Layer> mHideLayer;
    engine::Ref<engine::Label> mFightNum;
    engine::Ref<engine::Sprite> mIconLightSprite;
    engine::Ref<engine::Sprite> mName;
    engine::Ref<engine::MenuItem> mChooseBtn;

    uint64_t mSelectedId = 0;
    uint64_t mUnopenedId = 0;
    size_t mListIndex = 0;
    bool mJustUnlocked = false;
};

/// Scene 74: the hall alone, built the first time the scene comes on stage.
class BeautyScene : public BaseScene {
public:
    static constexpr int kSceneId = 74;
    static engine::Ref<BeautyScene> create();
    bool init() override;

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    bool mBuilt = false;
};
