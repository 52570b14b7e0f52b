// The alliance's members: a row each with name, level, post, contribution and online state, and the operations that
// the player's post allows on each; an invitation by role name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

struct SCmd534;
struct SCmd550;
struct SCmd552;
struct SCmd555;
struct SCmd581;
class MessageBoxLayer;

namespace alliance {
/// Told by the member table when its add-member row is tapped.
inline constexpr const char* kAddMemberEvent = "ADD_ALLIANCE_MEMBER_EVENT";
/// The row id of the add-member row.
inline constexpr uint32_t kAddMemberRow = 0xFFFFFFFF;
/// The rows of the member table: the add-member row first for a leader, then every member in ascending id.
std::vector<uint32_t> memberRows();
/// Whether the player's post holds the grant.
bool ownGrant(uint32_t grant);
}  // namespace alliance

/// One member's row.
class AllianceMemberListCell : public Screen<engine::Node> {
public:
    static constexpr int kMenuPriority = -210;
    enum Operation { kPromote = 1, kDemote = 2, kHandOver = 3, kExpel = 4 };
    /// The operate button itself, which opens the four operations.
    static constexpr int kOperateButton = 5;
    /// The message box's actions that send the hand-over and the expulsion of the box's member.
    static constexpr uint16_t kExpelCode = 1002;
    static constexpr uint16_t kHandOverCode = 1003;

    static engine::Ref<AllianceMemberListCell> createSelf(engine::Node* parent, bool add);
    void set(uint32_t memberId);

    void onOperateMenu(engine::Node* sender);
    void onUpMenu(engine::Node* sender);
    void onDownMenu(engine::Node* sender);
    void onTransMenu(engine::Node* sender);
    void onKickOutMenu(engine::Node* sender);
    void onBackIn(engine::Node* sender);

    uint32_t memberId() const { return mMemberId; }
    engine::Menu* operateMenu() const { return mOperateMenu; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    /// The closed state: the operate button by the rules, the operations hidden.
    void closeOperations();
    void showItem(int tag, bool visible);
    /// A two-button box on the running scene that asks `text` and, confirmed, carries out `code` for this member.
    engine::Ref<MessageBoxLayer> askAbout(std::string_view text, uint16_t code);

    engine::Ref<engine::Menu> mOperateMenu;
    engine::Ref<engine::Sprite> mMemberImage;
    engine::Ref<engine::Sprite> mJob;
    engine::Ref<engine::Label> mMemberName;
    engine::Ref<engine::Label> mMemberLevel;
    engine::Ref<engine::Label> mMemberContribution;
    engine::Ref<engine::Label> mTodayContribution;
    engine::Ref<engine::Label> mMemberTime;
    uint32_t mMemberId = 0;
    uint8_t mPositionId = 0;
    bool mOpen = false;
    std::string mRoleName;
    int mRoleLevel = 0;
};

/// A row of the member table: an empty cell that the row's content goes into.
class AllianceMemberTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<AllianceMemberTableViewCell> create() { return engine::make<AllianceMemberTableViewCell>(); }
};

/// The member table, also placed by the alliance centre.
class AllianceMemberTableViewDelegate : public Staged<engine::Layer>,
                                        public engine::TableViewDataSource,
                                        public engine::TableViewDelegate {
public:
    static constexpr const char* kListName = "CCTABLEVIEWEXT_ALLIANCEMEMBER_EVENT";
    static constexpr int kTablePriority = -201;

    static engine::Ref<AllianceMemberTableViewDelegate> create();
    bool init();
    void initTableView();
    void initTableViewData();
    void onRefreshMemberList();
    TableViewExt* getTableView() const { return mTable; }
    const std::vector<uint32_t>& getTableViewData() const { return mRows; }
    void setTableViewData(std::vector<uint32_t> rows) { mRows = std::move(rows); }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mRows.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell& cell) override;

protected:
    void onEnter() override;

private:
    bool isAddRow(int index) const;

    std::vector<uint32_t> mRows;
    engine::Size mAddRowSize;
    engine::Ref<TableViewExt> mTable;
};

class AllianceMemberList : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kListTag = 2000;
    static constexpr int kAddButtonTag = 1;
    static constexpr int kNameTag = 1000;

    static engine::Ref<AllianceMemberList> createSelf(engine::Node* parent, bool add);

    void onCloseMenu(engine::Node* sender);
    void onAddMemberMenu(engine::Node* sender);
    void onCancelMenu(engine::Node* sender);
    void onConfirmMenu(engine::Node* sender);
    void onBackIn(engine::Node* sender);
    void onBack550();
    void onBack552(const SCmd552& reply);
    void onBack534(const SCmd534& reply);
    void onBack581(const SCmd581& reply);

    AllianceMemberTableViewDelegate* list() const;
    engine::EditBox* nameBox() const;
    engine::Node* addMemberLayer() const { return mAddMemberLayer; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void reloadList();

    engine::Ref<engine::Menu> mCloseMenu;
    engine::Ref<engine::Scale9Sprite> mTableView;
    engine::Ref<engine::Layer> mAddMemberLayer;
    engine::Ref<engine::Node> mInputNode;
};
