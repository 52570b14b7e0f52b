// The quick-message panel: the mails announced as notices, each to look at or to ignore; the handled ones are
// deleted on the server when the panel goes.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/input/Touch.h"
#include "engine/lists/TableView.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

class MessageQuickTableViewDelegate : public engine::Layer,
                                      public engine::TableViewDataSource,
                                      public engine::TableViewDelegate {
public:
    static constexpr float kRowHeight = 60;
    static constexpr int kStampTag = 0;
    static constexpr int kLookTag = 1;
    static constexpr int kIgnoreTag = 2;
    static constexpr int kButtonPriority = -201;

    static engine::Ref<MessageQuickTableViewDelegate> create() { return engine::make<MessageQuickTableViewDelegate>(); }
    /// The handled mails are deleted when the list goes for good, not each time it leaves the stage.
    ~MessageQuickTableViewDelegate() override { sendDeletion(); }

    /// Takes the announced mails as they are now: the list does not follow the model while it is open.
    void initTableView(engine::Size size);

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mMailIds.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return {mSize.width, kRowHeight}; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

    void look(uint32_t mailId, engine::Node& row);
    void nothing(uint32_t mailId, engine::Node& row);

    TableViewExt* getTableView() const { return mTable; }
    void setTableView(TableViewExt* table) { mTable = table; }
    const std::set<uint32_t>& handled() const { return mHandled; }

private:
    /// Deletes every handled mail on the server with one request; nothing when none was handled.
    void sendDeletion();

    engine::Ref<TableViewExt> mTable;
    engine::Size mSize;
    std::vector<uint32_t> mMailIds;
    std::set<uint32_t> mHandled;
};

class MessageQuickTableViewCell : public engine::TableViewCell {};

class MessageQuickListNode : public Screen<engine::Node>, public engine::TouchHandler {
public:
    static constexpr int kFrameTag = 1;
    static constexpr int kTouchPriority = -200;

    static engine::Ref<MessageQuickListNode> createSelf(engine::Node* parent, bool add);
    void close(engine::Node* sender);

    MessageQuickTableViewDelegate* list() const { return mList; }

    /// Claims the touches that begin on the frame; the others reach the screen below.
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    engine::Ref<engine::ControlButton> mCloseButton;
    engine::Ref<engine::Node> mNode;
    engine::Ref<MessageQuickTableViewDelegate> mList;
};
