// The popup with the server's current announcements, one card each: a yellow title over a rich-text body.
#pragma once

#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Missions.h"
#include "views/components/Screen.h"

/// The list of the popup. Its cards are built once and handed to whichever cell shows them.
class AnnouncementTableViewDelegate : public engine::Layer,
                                      public engine::TableViewDataSource,
                                      public engine::TableViewDelegate {
public:
    static constexpr int kCardTag = 1;
    static constexpr float kCardWidth = 320;

    /// Builds the cards of the player's announcements and a list at `frame`'s position and of its size.
    void initTableView(engine::Node& frame);
    /// Builds the cards again from the player's announcements, or from `announcements`.
    void initTableViewData();
    void initTableViewData(const std::vector<announcement>& announcements);

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mCards.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView& table, int index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

    /// Opens the menu whose id is the sender's tag.
    void gotoFun(engine::Node* sender);
    /// Opens the activity whose id is the sender's tag.
    void gotoActivity(engine::Node* sender);

    engine::TableView* tableView() const { return mTable; }
    const std::vector<engine::Ref<engine::Node>>& cards() const { return mCards; }

private:
    engine::Ref<engine::TableView> mTable;
    std::vector<engine::Ref<engine::Node>> mCards;
};

/// The cell of the popup's list, with nothing of its own.
class AnnouncementTableViewCell : public engine::TableViewCell {};

class AnnouncementLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 2000;
    static constexpr int kTouchPriority = -3332;
    static constexpr int kButtonPriority = -3333;
    /// Where the list and the buttons rest once the popup has left the stage.
    static constexpr int kRestingPriority = 10;

    /// Shows the player's announcements as they are when it is built.
    static engine::Ref<AnnouncementLayer> createSelf(engine::Node* parent, bool add) {
        return loadScreen<AnnouncementLayer>("AnnouncementLayer.ccbi", parent, add, kZOrder);
    }

    void enter(engine::Node* sender);
    /// Builds the cards again from `announcements`.
    void showAnnouncements(const std::vector<announcement>& announcements);
    AnnouncementTableViewDelegate* list() const { return mList; }
    engine::Menu* enterButton() const { return mEnterButton; }
    engine::Node* infoNode() const { return mInfoNode; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    engine::Ref<engine::ControlButton> mBlankButton;
    engine::Ref<engine::Menu> mEnterButton;
    engine::Ref<engine::Label> mTitleLabelTTF;
    engine::Ref<engine::Node> mInfoNode;
    engine::Ref<AnnouncementTableViewDelegate> mList;
};
