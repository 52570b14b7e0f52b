// The one modal box of the game: a toast, a box with one button or with two, and the action a button carries out.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <json/json.h>

#include "data/tables/Records.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "net/protocol/records/Mail.h"
#include "services/text/Format.h"
#include "views/common/RichLabel.h"
#include "views/components/Screen.h"

/// Posted by a box's confirm and cancel buttons, with the `MessageBoxPressed` of that box.
inline constexpr char kConfirmMessage[] = "CONFIRMMESSAGE";
inline constexpr char kCancelMessage[] = "CANCELMESSAGE";
/// Closes every box, or with a `MessageBoxItem` only the box whose confirm or single button it is.
inline constexpr char kRemoveMessageBox[] = "REMOVE_MESSAGE_BOX";

/// Which box a confirm or cancel was pressed on: only that box carries out its action.
struct MessageBoxPressed {
    engine::Weak<engine::Node> box;
};

/// A button of a box, for closing only the box that owns it.
struct MessageBoxItem {
    engine::Weak<engine::Node> item;
};

class MessageBoxLayer : public Screen<engine::Layer> {
public:
    /// The forms, by the tags of their nodes in the layout.
    enum Form { kToast = 1, kTwoButtons = 2, kOneButton = 3 };
    /// Above every screen, whatever it was added with.
    static constexpr int kZOrder = 65500;
    static constexpr int kTouchPriority = -10000;
    /// Where the box's menus rest once it has left the stage.
    static constexpr int kMenuPriorityAfter = 0;

    static engine::Ref<MessageBoxLayer> createSelf(engine::Node* parent, bool add);
    /// Filled from the tip, and not added anywhere.
    static engine::Ref<MessageBoxLayer> createSelf(uint32_t tipId);
    /// Filled from a player's notice, and not added anywhere.
    static engine::Ref<MessageBoxLayer> createSelf(engine::Node* parent, const playerMsg& notice);

    void initWithTipId(uint32_t tipId);
    void initWithBaseTip(const tables::baseTip& tip);
    void setTypeAndString(int type, std::string_view text);
    /// Puts `text` into the body of the two-button box as a rich label `width` wide, centred on the place of the
    /// box's own text: the form of the boxes that offer a paid try once the day's tries are used up.
    void addBodyTip(std::string_view text, float width);
    /// Stores the action and its argument, and shows the buttons that go with it.
    void setCodeAndId(uint16_t code, uint32_t id);
    void initWithPlayerMsg(const playerMsg& notice);

    engine::MenuItem* getConfirmMenuItem() const { return item(kTwoButtons, 2); }
    engine::MenuItem* getCancelMenuItem() const { return item(kTwoButtons, 1); }
    engine::MenuItem* getOnlyOneCancelMenuItem() const { return item(kOneButton, 1); }

    /// A handler for a button: runs the menu whose id is the box's user value.
    void onConfirm(engine::Node* sender);

    // The layout's handlers.
    void onConfirmMenu(engine::Node* sender);
    void onCancelMenu(engine::Node* sender);
    void onCloseMenu(engine::Node* sender);
    void onBackHide(engine::Node* node);

    // What the box hears while it is on the stage.
    void onBackConfirm(const MessageBoxPressed& pressed);
    void onBackCancel(const MessageBoxPressed& pressed);
    void onRemoveMessageBox(const MessageBoxItem* item);

    uint16_t getCode() const { return mCode; }
    uint32_t getId() const { return mId; }
    // What some codes need beside the id, each set before the code's button is pressed.
    virtual int32_t getMsgType() const { return mMsgType; }
    virtual void setMsgType(int32_t type) { mMsgType = type; }
    virtual const std::string& getFightReportId() const { return mFightReportId; }
    virtual void setFightReportId(std::string id) { mFightReportId = std::move(id); }
    virtual uint64_t getPlayerBeautyId() const { return mPlayerBeautyId; }
    virtual void setPlayerBeautyId(uint64_t id) { mPlayerBeautyId = id; }
    virtual engine::Node* getRemoveNode() const { return mRemoveNode; }
    virtual void setRemoveNode(engine::Node* node) { mRemoveNode = node; }
    virtual uint64_t getPlayerMapId() const { return mPlayerMapId; }
    virtual void setPlayerMapId(uint64_t id) { mPlayerMapId = id; }
    virtual uint8_t getPositionId() const { return mPositionId; }
    virtual void setPositionId(uint8_t id) { mPositionId = id; }
    virtual uint32_t getCanbaiQueueId() const { return mCanbaiQueueId; }
    virtual void setCanbaiQueueId(uint32_t id) { mCanbaiQueueId = id; }
    virtual uint32_t getActivityId() const { return mActivityId; }
    virtual void setActivityId(uint32_t id) { mActivityId = id; }

    /// The form that shows, or 0 before the box was filled.
    int shownForm() const;
    /// The text the box shows.
    const std::string& text() const { return mText; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Node* form(int form) const { return childByTag(form); }
    engine::Menu* menu(int form) const;
    engine::MenuItem* item(int form, int tag) const;
    void showForm(int shown);
    void showText(int form, std::string_view text);
    void setButtonPicture(engine::MenuItem* item, std::string_view file);
    void setButtonCaption(engine::MenuItem* item, std::string_view file, std::string_view caption);
    void confirmAction();
    void cancelAction();
    void closeAction();
    void close();

    uint16_t mCode = 0;
    uint32_t mId = 0;
    int32_t mMsgType = 0;
    std::string mFightReportId;
    uint64_t mPlayerBeautyId = 0;
    engine::Weak<engine::Node> mRemoveNode;
    uint64_t mPlayerMapId = 0;
    uint8_t mPositionId = 0;
    uint32_t mCanbaiQueueId = 0;
    uint32_t mActivityId = 0;
    std::string mText;
    engine::Ref<RichLabel> mTextLabel;
    bool mActed = false;
};

/// The box of a server's error code: the tip, added to the running scene, carrying the code and its id.
engine::Ref<MessageBoxLayer> showErrorBox(uint32_t tipId, uint16_t code, uint32_t id);

/// Asks the player to confirm the tip, filled with `args`, and runs `then` on confirm: only while `owner` still exists,
/// and only once. The box closes when `owner` leaves the stage.
engine::Ref<MessageBoxLayer> confirm(engine::Node& owner, uint32_t tipId, std::initializer_list<FormatArg> args,
                                     std::function<void()> then);
/// The same in a box added to `parent` rather than to the running scene.
engine::Ref<MessageBoxLayer> confirmIn(engine::Node& parent, engine::Node& owner, uint32_t tipId,
                                       std::initializer_list<FormatArg> args, std::function<void()> then);
/// The same with a text of one's own, in a two-button box.
engine::Ref<MessageBoxLayer> confirmText(engine::Node& owner, std::string_view text, std::function<void()> then);
/// Points the box's confirm button at `handler` alone, while `owner` lives: the handler plays its own sound (or none)
/// and closes the box itself. The box goes when `owner` leaves the stage, as `confirm` sees to.
void pointConfirm(MessageBoxLayer* box, engine::Node& owner, std::function<void(engine::Node*)> handler);

/// The attachment of a notice as a JSON object: empty when there is none or it is not an object.
Json::Value noticeAttachment(const std::string& text);
