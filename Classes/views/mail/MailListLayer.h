// The mail list: the player's mails, unread ones first, each to read and, once read, to delete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/Mail.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// Posted with a row's index when a row is touched, and with a mail id when the list turns to a page.
inline constexpr char kTouchFriendCell[] = "TOUCHFRIENDCELL";
inline constexpr char kClickChapterEvent[] = "CLICK_CHAPTER_EVENT";
/// Rebuilds an open mail list from the model.
inline constexpr char kRefreshMailList[] = "refresh_mail_list";

/// One row: the kind's icon, the title, the first two lines of the body, the unread mark or the delete button.
class MailListCell : public Screen<engine::Node> {
public:
    static constexpr int kBodyTag = 1000;
    static constexpr int kButtonPriority = -129;

    static engine::Ref<MailListCell> createSelf(engine::Node* parent, bool add);

    /// Shows the mail of that id as the model holds it.
    void set(uint32_t mailId);
    /// Deletes the mail on the server; the row stays until the server says it is gone.
    void onBtn(engine::Node* sender);

    uint32_t mailId() const { return mMailId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::ControlButton> mBtn;
    engine::Ref<engine::Sprite> mReadIcon;
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Label> mMailDetail;
    engine::Ref<engine::Label> mMailTitle;
    uint32_t mMailId = 0;
    std::string mBodyText;  // what the body shows
};

class MailListDelegate : public Staged<engine::Layer>,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
public:
    static constexpr engine::Size kViewSize{266, 288};
    static constexpr engine::Size kRowSize{266, 72};
    static constexpr int kTouchPriority = -128;
    /// The name its table's events go by, shared with the other lists that post a chosen row.
    static constexpr char kTableName[] = "TABLEVIEWEXT_CHAPTER_EVENT";

    static engine::Ref<MailListDelegate> create();
    MailListDelegate();

    /// The ids from the model again.
    void initTableViewData();
    void initTableView();
    /// Fills the list again from the model where it was scrolled to.
    void refreshList();

    void onBack610(const SCmd610* reply);
    void onBack613(const SCmd613* reply);
    void onPageIndexChanged(int page);

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mIds.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return kRowSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    TableViewExt* getTableView() const { return mTable; }
    std::vector<uint32_t> getTableViewData() const { return mIds; }
    void setTableViewData(std::vector<uint32_t> ids) { mIds = std::move(ids); }

protected:
    void onEnter() override;

private:
    engine::Ref<TableViewExt> mTable;
    std::vector<uint32_t> mIds;
};

class MailListLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -129;
    static constexpr int kListTag = 100;

    static engine::Ref<MailListLayer> createSelf(engine::Node* parent, bool add);

    void onCloseMenu(engine::Node* sender);

    engine::Label* getTip() const { return mTip; }
    void setTip(engine::Label* tip) { mTip = tip; }
    MailListDelegate* list() const;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mNode;
    engine::Ref<engine::Node> mTableBg;
    engine::Ref<engine::Label> mTip;
};
