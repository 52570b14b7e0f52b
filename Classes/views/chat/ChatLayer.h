// The chat window: one channel at a time, the lines the buffer built, and the box to write in.
#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/chat/ChatMessageBuffer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// The list of the window: it shows one of the buffer's label queues, the newest line at the bottom. The labels stay
/// the buffer's; a cell only holds one while it shows it.
class ChatMessageTableViewDelegate : public Staged<engine::Layer>,
                                     public engine::TableViewDataSource,
                                     public engine::TableViewDelegate {
public:
    static constexpr int kLabelTag = 1000;
    static constexpr float kCellGap = 5;

    static engine::Ref<ChatMessageTableViewDelegate> create(engine::Size size);
    void initTableView(engine::Size size);

    int numberOfCellsInTableView(engine::TableView&) override;
    engine::Size tableCellSizeForIndex(engine::TableView& table, int index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

    /// Shows channel `kind` (2 with `partnerId`); another kind keeps the current queue.
    void setType(int kind, uint32_t partnerId);
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(TableViewExt* table) { mTable = table; }
    /// A node the window may hang on the list; the list itself never reads it.
    engine::Node* getMessageNode() const { return mMessageNode; }
    void setMessageNode(engine::Node* node) { mMessageNode = node; }
    const ChatMessageBuffer::Labels* labels() const { return mLabels; }

protected:
    void onEnter() override;

private:
    void receiveMsg(int kind);
    void keepAtBottom();

    engine::Ref<TableViewExt> mTable;
    engine::Weak<engine::Node> mMessageNode;
    ChatMessageBuffer::Labels* mLabels = nullptr;
    engine::Size mSize;
};

/// A cell of the chat list, with nothing of its own.
class ChatMessageTableViewCell : public engine::TableViewCell {};

class ChatLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 65314;
    static constexpr int kShownZOrder = 10000;
    static constexpr int kTouchPriority = -2922;
    static constexpr int kEditHolderTag = 2;
    static constexpr int kEditBoxTag = 10000;
    static constexpr int kListHolderTag = 100;
    static constexpr int kMaxLength = 200;
    static constexpr float kPartnerRowHeight = 20;
    static constexpr float kMenuSlide = 0.2f;

    /// What openers set before opening: the channel (1 world, 2 private, 3 alliance) and the private partner. They
    /// outlive the window, so opening it again shows the last channel and partner.
    static inline uint8_t chatTyp = 1;
    static inline uint32_t chatPlayerId = 0;
    static inline std::string chatRoleName;

    static engine::Ref<ChatLayer> createSelf(engine::Node* parent, bool add);
    /// Opens the window on `kind` over `parent`, as every opener does.
    static engine::Ref<ChatLayer> open(engine::Node* parent, uint8_t kind);
    static void chatWithSb(uint32_t playerId, std::string roleName);

    /// Switches the window to channel `kind`.
    void initButtonState(int kind);

    void all(engine::Node* sender);
    void person(engine::Node* sender);
    void send(engine::Node* sender);
    void world(engine::Node* sender);
    void zongpai(engine::Node* sender);
    void close(engine::Node* sender);
    void selectRole(engine::Node* sender);

    ChatMessageTableViewDelegate* list() const { return mList; }
    engine::EditBox* editBox() const { return mEditBox; }
    engine::Menu* partnerMenu() const { return mSelectRoleMenu; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;

private:
    void switchTo(uint8_t kind);
    void msgCountChange();

    engine::Ref<engine::ControlButton> mAllButton;
    engine::Ref<engine::ControlButton> mPersonButton;
    engine::Ref<engine::ControlButton> mSendButton;
    engine::Ref<engine::ControlButton> mWorldButton;
    engine::Ref<engine::ControlButton> mZongPaiButton;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Menu> mSelectRoleMenu;
    engine::Ref<engine::MenuItem> mCloseMenuItem;
    engine::Ref<engine::Node> mCurButtonSprite;
    engine::Ref<engine::Label> mChatStateLabelTTF;
    engine::Ref<engine::Label> mPrivateName;
    engine::Ref<engine::Node> mPrivateRoleNode;
    engine::Ref<engine::EditBox> mEditBox;
    engine::Ref<ChatMessageTableViewDelegate> mList;
};
