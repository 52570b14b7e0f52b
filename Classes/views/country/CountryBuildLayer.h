// The country's buildings: one page per country, paged across; the own country's page donates country money, the
// others only show.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/DVControlStepper.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

struct SCmd120;
struct SCmd381;
struct SCmd650;
struct SCmd651;

/// A page of the list: no content of its own.
class CountryBuilderTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<CountryBuilderTableViewCell> create() { return engine::make<CountryBuilderTableViewCell>(); }
};

class CountryBuilderTableViewDelegate : public Staged<engine::Layer>,
                                        public engine::TableViewDataSource,
                                        public engine::TableViewDelegate {
public:
    static constexpr char kMoveToOwnCountry[] = "MOVE_PAGE_TO_SELFCOUNTRY_INDEX";
    static constexpr char kDonateRankShow[] = "COUNTRY_DONATE_RANK_SHOW";
    static constexpr char kTableName[] = "TABLEVIEWEXT_COUNTRY_BUILD";
    static constexpr int kPageTag = 1;
    static constexpr float kMoveSeconds = 0.1f;
    static constexpr int kMaxAsks = 3;

    CountryBuilderTableViewDelegate();
    static engine::Ref<CountryBuilderTableViewDelegate> create();

    void initTableView();
    void initTableViewData();
    void movePageToSelfCountry();
    void onBack650(const SCmd650* reply);
    /// Nothing posts it, and it does nothing.
    void onCountryDonateRankShow() {}
    /// Asks for the buildings, at most `kMaxAsks` times for each time the list comes on the stage.
    void askBuildings();
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(engine::Ref<TableViewExt> table) { mTable = std::move(table); }
    const std::vector<uint8_t>& countries() const { return mCountries; }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mCountries.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    std::vector<uint8_t> mCountries;
    engine::Ref<TableViewExt> mTable;
    int mAsks = 0;
    bool mEntered = false;
};

/// What both kinds of page show of a building: its name, level, progress and the two bonus rows.
class CountryBuildPage : public Screen<engine::Layer> {
public:
    /// The bonus rows of the building at `level`, from the page's country's bonus table.
    void processBuildAddInfo(int level);

protected:
    /// The country whose bonus table the rows show.
    virtual uint8_t bonusCountry() const { return mCountryId; }
    void partsShared(LayoutParts& parts);
    /// Shows the country's name, flag and description and its building's name and description.
    void showCountry(uint8_t countryId);
    void showLevel(int level, uint32_t progress);

    uint8_t mCountryId = 0;
    engine::Ref<engine::ControlButton> mDonateButton;
    engine::Ref<engine::ControlButton> mRankButton;
    engine::Ref<engine::Label> mBuildInfoLabelTTF;
    engine::Ref<engine::Label> mBuildLevelLabelTTF;
    engine::Ref<engine::Label> mBuildLevelLabelTTF2;
    engine::Ref<engine::Label> mBuildNameLabelTTF;
    engine::Ref<engine::Label> mCountryInfoLabelTTF;
    engine::Ref<engine::Label> mCountryNameLabelTTF;
    engine::Ref<engine::Label> mGongXianAllLabelTTF;
    engine::Ref<engine::Label> mGongXianSelfLabelTTF;
    /// The banner of the name: a large label, as the pack has no bitmap font of these characters.
    engine::Ref<engine::Label> mCountryNameLabelBmfont;
    engine::Ref<engine::Node> mBuildAddValueNode;
    engine::Ref<engine::Node> mCountryInfoNode;
    engine::Ref<engine::Node> mDonateNode;
    engine::Ref<engine::Sprite> mCountryIconSprite;
};

/// The own country's page.
class CountryBuildLayer : public CountryBuildPage {
public:
    static engine::Ref<CountryBuildLayer> createSelf(engine::Node* parent, bool add);

    void donate(engine::Node* sender);
    void rank(engine::Node* sender);
    void valueChanged(engine::Node* sender);
    void onBack650();
    void onBack120(const SCmd120& reply);
    void onBack381(const SCmd381& reply);
    void onBack651(const SCmd651& reply);

    DVControlStepper* stepper() const { return mStepper; }

protected:
    /// The role's country, as it stands when the rows are shown.
    uint8_t bonusCountry() const override;
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void showDonated();
    void showRank();
    void placeRankLook();

    engine::Ref<engine::Label> mGongXianHistoryLabelTTF;
    engine::Ref<engine::Label> mRankLookLabelTTF;
    engine::Ref<engine::Label> mRankLabelTTF;
    engine::Ref<engine::Node> mStepperNode;
    engine::Ref<DVControlStepper> mStepper;
};

/// Another country's page: it shows, and sends the player to the own country's page to donate.
class CountryBuildOtherLayer : public CountryBuildPage {
public:
    static engine::Ref<CountryBuildOtherLayer> createSelf(engine::Node* parent, bool add);

    void initData(uint8_t countryId);
    void donate(engine::Node* sender);
    void rank(engine::Node* sender);
    uint8_t countryId() const { return mCountryId; }

protected:
    void parts(LayoutParts& parts) override;
};
