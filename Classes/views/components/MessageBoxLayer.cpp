/*
 * Fills one of the three forms of a layout with a tip, a player's notice or free text, and carries
 * out the action that the stored code names. Filling comes first and `setCodeAndId` after it,
 * since the code may recaption buttons or reuse the text. The layout's confirm and cancel handlers
 * post a message that each box on the stage hears; the box that was pressed then acts, once, by
 * `mCode`, `mId` and the extra fields some codes need. The `confirm` family at the end goes
 * another way: it puts a callback straight on the buttons, so the code plays no part.
 */
#include "views/components/MessageBoxLayer.h"

#include <charconv>
#include <memory>
#include <system_error>

#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "net/protocol/Registry.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

namespace {

/// The fight types that the box starts: an arena opponent, a beauty to catch, a stored report to watch.
constexpr int64_t kReplayFightType = 0;
constexpr int64_t kArenaFightType = 2;
constexpr int64_t kCatchBeautyFightType = 4;

constexpr char kLayout[] = "MessageBoxLayer.ccbi";

// The children of a form, by tag.
constexpr int kPicture = 1;
constexpr int kPlainLabel = 2;
constexpr int kMenu = 3;
constexpr int kCancelItem = 1;
constexpr int kConfirmItem = 2;
constexpr int kSingleItem = 1;

// The text of every form: 140 wide, centred on y 60 of its form whatever its height.
constexpr float kTextWidth = 140;
constexpr float kTextFontSize = 10;
constexpr float kTextLineHeight = 14;
constexpr float kTextMiddle = 60;
constexpr float kTextTop = 90;

// The kinds of a player's notice.
enum NoticeKind : uint8_t {
    kNoticeText = 1,
    kNoticeJoinRequest = 2,
    kNoticeInvitation = 3,
    kNoticeFightReport = 4,
    kNoticeGuard = 5,
    kNoticeWorship = 6,
    kNoticeActivity = 7,
    kNoticeAttachment = 9,
    kNoticeOfficialRank = 10,
};

// The actions, by code. Below 1000 they come with the server's error pushes.
enum Code : uint16_t {
    kCodeOpenScene151 = 1,
    kCodeRecharge = 2,
    kCodeRechargeToo = 7,
    kCodePaoding = 3,
    kCodeGoldBuy = 20,
    kCodeRefreshCatch = 21,
    kCodeServerText = 199,
    // Serves both the join request and the invitation; `mMsgType` tells them apart when a button
    // is pressed, so it has to be set along with this code.
    kCodeNotice = 1000,
    kCodeKitchen = 1001,
    kCodeKick = 1002,
    kCodeTransfer = 1003,
    kCodeDissolve = 1004,
    kCodeAccuse = 1005,
    kCodeCancelAccusation = 1006,
    kCodeLeave = 1007,
    kCodeSlogan = 1008,
    kCodeArenaFight = 1009,
    kCodeEliteMap = 1010,
    kCodeTravel = 1011,
    // Needs the beauty's id set beside the opponent's, and takes the remove node off once the
    // fight has been opened.
    kCodeCatchBeauty = 1012,
    kCodeAttachment = 1013,
    kCodeGuard = 1014,
    kCodeEscortFast = 1015,
    kCodeDrawCard = 1016,
    kCodeHelp = 1017,
    kCodeWorship = 1018,
    kCodeActivity = 1019,
    kCodeOfficialRank = 1020,
    kCodeFightReport = 2000,
};

constexpr int kRechargeTag = 123;
/// Where the gold-purchase dialog that code 20 opens zooms in from.
constexpr engine::Vec2 kGoldBuyFrom{0, 480};
constexpr uint16_t kKitchenActivity = 103;
constexpr int kPaodingMenu = 232;
constexpr int kPaodingId = 3;
constexpr int kActivityOnClose = 109;
constexpr int kOfficialRankScene = 32;
constexpr int kScene151 = 151;

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// The request comes by value, so a temporary such as `CCmd516{}` can be passed although `execute`
// is called on a named object.
template <class Request>
void send(Request request) {
    request.execute();
}

/// Sends a request whose one field is `value`.
template <class Request, class Field, class Value>
void sendWith(Field Request::*field, Value value) {
    Request request;
    // The field's type is deduced from the member pointer, so an id held as 32 bits is converted
    // to whatever width the request declares and the callers need no casts.
    request.*field = static_cast<Field>(value);
    request.execute();
}

}  // namespace

engine::Ref<MessageBoxLayer> MessageBoxLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MessageBoxLayer>(kLayout, parent, add);
}

engine::Ref<MessageBoxLayer> MessageBoxLayer::createSelf(uint32_t tipId) {
    // Nothing but the returned reference holds this box, so the caller must keep it until it has
    // added the box to a node.
    auto box = createSelf(nullptr, false);
    if (box) box->initWithTipId(tipId);
    return box;
}

engine::Ref<MessageBoxLayer> MessageBoxLayer::createSelf(engine::Node* parent, const playerMsg& notice) {
    auto box = createSelf(parent, false);
    if (box) box->initWithPlayerMsg(notice);
    return box;
}

void MessageBoxLayer::parts(LayoutParts& parts) {
    // The strings are the names by which the layout refers to the handlers and timelines, so they
    // have to change together with the layout. Note the direction of the timelines: "out" is run
    // when a box has been filled, "in" when a button dismisses it, and "showandhide" is the
    // toast's, which needs no button.
    parts.handler("onConfirmMenu", &MessageBoxLayer::onConfirmMenu);
    parts.handler("onCancelMenu", &MessageBoxLayer::onCancelMenu);
    parts.handler("onCloseMenu", &MessageBoxLayer::onCloseMenu);
    parts.handler("onBackHide", &MessageBoxLayer::onBackHide);
    parts.timeline("out");
    parts.timeline("in");
    parts.timeline("showandhide");
}

void MessageBoxLayer::onEnter() {
    // The box hears these messages only while it is on the stage, so a box that was created but
    // never added does not act on a confirm or cancel message.
    stage().observe(kConfirmMessage, &MessageBoxLayer::onBackConfirm, this);
    stage().observe(kCancelMessage, &MessageBoxLayer::onBackCancel, this);
    stage().observe(kRemoveMessageBox, &MessageBoxLayer::onRemoveMessageBox, this);
    // The menus of all three forms are handed over, not just that of the visible one, because the
    // box may be filled, or switched to another form, after it has entered.
    stage().modal(kTouchPriority, {menu(kToast), menu(kTwoButtons), menu(kOneButton)}, kMenuPriorityAfter);
    // Set on entering, so it replaces whatever order the box was added with.
    setZOrder(kZOrder);
}

engine::Menu* MessageBoxLayer::menu(int shown) const {
    engine::Node* node = form(shown);
    return node ? node->childByTag<engine::Menu>(kMenu) : nullptr;
}

engine::MenuItem* MessageBoxLayer::item(int shown, int tag) const {
    engine::Menu* found = menu(shown);
    return found ? found->childByTag<engine::MenuItem>(tag) : nullptr;
}

int MessageBoxLayer::shownForm() const {
    for (int shown : {kToast, kTwoButtons, kOneButton}) {
        if (form(shown) && form(shown)->isVisible()) return shown;
    }
    return 0;
}

void MessageBoxLayer::showForm(int shown) {
    for (int other : {kToast, kTwoButtons, kOneButton}) {
        // Exactly the asked form stays visible; the others are hidden, so a box can be filled
        // again in another form without leaving the old one behind.
        if (engine::Node* node = form(other)) node->setVisible(other == shown);
    }
}

void MessageBoxLayer::showText(int shown, std::string_view text) {
    // Kept even when the form is missing, because code 199 later shows this text again in the
    // toast.
    mText = std::string(text);
    engine::Node* node = form(shown);
    if (!node) return;
    // The box has one rich label at a time, whichever form it hangs in, so the former one goes
    // before the new one is made.
    if (mTextLabel) mTextLabel->removeFromParent();
    mTextLabel = RichLabel::createWithSize(kTextWidth, kTextFontSize, {255, 255, 255, 255}, kTextLineHeight);
    mTextLabel->appendChild(text);
    node->addChild(mTextLabel);
    // The label hangs from its top left corner, at the place of the plain label, the left end of the text's column;
    // its height then centres it on y 60 of the form.
    const engine::Node* plain = node->childByTag(kPlainLabel);
    mTextLabel->setPosition(plain ? plain->position() : engine::Vec2{});
    // Works out as 60 plus half the height. Two lines, 28 high, give 90 - (60 - 28) / 2 = 74, so
    // the text runs from 74 down to 46, with its middle on 60. The height is known only after the
    // text was appended, so this has to come last.
    mTextLabel->setPositionY(kTextTop - (kTextMiddle - mTextLabel->getRealHeight()) * 0.5f);
}

void MessageBoxLayer::setButtonPicture(engine::MenuItem* target, std::string_view file) {
    // The cast also gives null for a null item, so callers may pass the result of a getter for a
    // form that the layout lacks.
    auto* image = dynamic_cast<engine::MenuItemSprite*>(target);
    if (!image || file.empty()) return;
    auto sprite = engine::Sprite::create(file);
    // A picture that is missing has already been complained of; the button keeps its face so it can still be pressed.
    if (sprite->texture()) image->setNormalImage(sprite);
}

void MessageBoxLayer::setButtonCaption(engine::MenuItem* target, std::string_view file, std::string_view caption) {
    auto* image = dynamic_cast<engine::MenuItemSprite*>(target);
    if (!image) return;
    engine::Label* label = nullptr;
    for (const auto& child : image->children()) {
        // With several labels among the children the last one is taken as the caption.
        if (auto* found = dynamic_cast<engine::Label*>(child.get())) label = found;
    }
    // A button picture with its word on it, where the pack has one; else the layout's button with the word.
    if (engine::fileUtils().isFileExist(file)) {
        // The word is part of this picture, so the label is hidden below; otherwise the caption
        // would be drawn over it.
        image->setNormalImage(engine::Sprite::create(file));
        if (label) label->setVisible(false);
    } else if (label) {
        label->setString(caption);
        // Needed because an earlier call that found a picture may have hidden the label.
        label->setVisible(true);
    }
}

void MessageBoxLayer::initWithTipId(uint32_t tipId) {
    initWithBaseTip(tables::BaseTip::sharedBaseTip().getBaseTipById(tipId));
}

void MessageBoxLayer::initWithBaseTip(const tables::baseTip& tip) {
    // The table numbers its kinds differently from the forms: tip type 0 is form 1, type 1 is form
    // 3 and type 2 is form 2. Any other type leaves the box as it was, with no form shown by this
    // call and no text stored.
    const int shown = tip.tipType == 0 ? kToast : tip.tipType == 1 ? kOneButton : tip.tipType == 2 ? kTwoButtons : 0;
    if (!shown) return;
    showForm(shown);
    engine::Node* node = form(shown);
    if (auto* picture = node ? node->childByTag<engine::Sprite>(kPicture) : nullptr)
        showPicture(*picture, tip.tipImage);
    if (auto* plain = node ? node->childByTag<engine::Label>(kPlainLabel) : nullptr) {
        // The plain label keeps the text, hidden, for a code that shows it again (199); the shown text is the label
        // laid out below.
        plain->setString(tip.tipText);
        plain->setVisible(false);
    }
    if (shown == kTwoButtons) {
        // The first picture belongs to cancel and the second to confirm. An empty file name leaves
        // the button with the layout's face.
        setButtonPicture(getCancelMenuItem(), tip.buttonImage1);
        setButtonPicture(getConfirmMenuItem(), tip.buttonImage2);
    }
    showText(shown, tip.tipText);
    // Only the toast starts its timeline here. For the forms with buttons that is left to the
    // caller, as `askToConfirm` does with "out".
    if (shown == kToast) run("showandhide");
}

// Unlike `initWithBaseTip`, this takes a form number rather than a tip type, and it starts the
// timeline for every form. An unknown number changes nothing.
void MessageBoxLayer::setTypeAndString(int type, std::string_view text) {
    if (type != kToast && type != kTwoButtons && type != kOneButton) return;
    showForm(type);
    engine::Node* node = form(type);
    auto* plain = node ? node->childByTag<engine::Label>(kPlainLabel) : nullptr;
    if (type == kToast) {
        mText = std::string(text);
        // Here the toast shows its text in the plain label, so a rich label left from an earlier
        // filling has to go or both texts would be seen at once. This happens when code 199
        // follows a tip.
        if (mTextLabel) mTextLabel->removeFromParent();
        if (plain) {
            plain->setString(text);
            plain->setVisible(true);
        }
        run("showandhide");
        return;
    }
    if (plain) {
        plain->setString(text);
        plain->setVisible(false);
    }
    showText(type, text);
    run("out");
}

void MessageBoxLayer::addBodyTip(std::string_view text, float width) {
    engine::Node* body = form(kTwoButtons);
    if (!body) return;
    auto tip = RichLabel::createWithSize(width, kTextFontSize, engine::kWhite, kTextLineHeight);
    tip->appendChild(text);
    // The label hangs from its top left corner; centre it on the middle of the box's own text column, which starts
    // at the plain label.
    if (engine::Node* place = body->childByTag(kPlainLabel))
        tip->setPosition(place->position() + engine::Vec2{(kTextWidth - width) / 2, tip->getRealHeight() / 2});
    // The box keeps no hold on this label: `showText` does not replace it, `text()` does not
    // include it, and a second call adds a second label.
    body->addChild(tip);
}

// Call it after the box was filled: code 199 reads the stored text, and the captions set here must
// win over the pictures a tip has put on the buttons. Codes without a case of their own keep the
// buttons as they are.
void MessageBoxLayer::setCodeAndId(uint16_t code, uint32_t id) {
    mCode = code;
    mId = id;
    switch (code) {
        case kCodeGoldBuy:
            setButtonCaption(getConfirmMenuItem(), "textbtn/goumai.png", "购买");
            break;
        case kCodeNotice:
        case kCodeGuard:
        case kCodeWorship:
            setButtonCaption(getCancelMenuItem(), "textbtn/hulue.png", "忽略");
            setButtonCaption(getConfirmMenuItem(), "textbtn/tongyi.png", "同意");
            break;
        case kCodeAttachment:
            setButtonCaption(getConfirmMenuItem(), "textbtn/lingqux.png", "领取");
            break;
        case kCodeFightReport:
            setButtonCaption(getCancelMenuItem(), "textbtn/guanbi.png", "关闭");
            setButtonCaption(getConfirmMenuItem(), "textbtn/zhanbao.png", "战报");
            break;
        case kCodeServerText: {
            // The server's own text, whichever way the box was filled.
            const std::string text = mText;
            setTypeAndString(kToast, text);
            // The filling may already have started a timeline, so everything is stopped and the
            // toast's run begins afresh.
            stopAllActions();
            run("showandhide");
            break;
        }
        default:
            break;
    }
}

// The result is an object in every case, so callers can look up members by key without checking
// its type. Text that does not parse, and valid JSON such as `[1]` or `5`, both give the empty
// object.
Json::Value noticeAttachment(const std::string& text) {
    Json::Value value;
    if (text.empty()) return Json::Value(Json::objectValue);
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors) || !value.isObject()) {
        return Json::Value(Json::objectValue);
    }
    return value;
}

void MessageBoxLayer::initWithPlayerMsg(const playerMsg& notice) {
    const Json::Value attachment = noticeAttachment(notice.msgAttach);
    const std::string& text = notice.msgContent;
    // A member that holds no unsigned number reads as 0, as a missing one does, rather than throwing.
    auto number = [&](const char* key) -> uint64_t {
        // On a constant value a lookup of a missing key gives null and adds nothing, and null
        // falls through both checks to 0.
        const Json::Value& value = attachment[key];
        if (value.isUInt64()) return value.asUInt64();
        uint64_t read = 0;
        if (value.isString()) {
            const std::string digits = value.asString();
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
            // The whole string must be digits: "120" reads as 120, while "12a" stops early and
            // becomes 0. Empty, negative and overflowing text fail with an error and give 0 too.
            if (error != std::errc() || end != digits.data() + digits.size()) read = 0;
        }
        return read;
    };
    switch (notice.msgType) {
        case kNoticeJoinRequest:
        case kNoticeInvitation:
            // In each case the text goes in first, since it picks the form whose buttons the code
            // then captions.
            setTypeAndString(kTwoButtons, text);
            setCodeAndId(kCodeNotice, notice.playerMsgId);
            setMsgType(notice.msgType);
            break;
        case kNoticeFightReport: {
            setTypeAndString(kTwoButtons, text);
            setCodeAndId(kCodeFightReport, 0);
            setMsgType(kNoticeFightReport);
            // The report's id is the attachment's first member, in key order.
            const auto names = attachment.getMemberNames();
            if (!names.empty()) {
                const Json::Value& first = attachment[names.front()];
                setFightReportId(first.isString() ? first.asString() : first.toStyledString());
                // `toStyledString` ends its output with a line break, which must not become part
                // of the id: the number 57 comes out as "57\n" and is cut to "57". An id that came
                // as a string is taken untouched.
                if (!first.isString() && !mFightReportId.empty() && mFightReportId.back() == '\n')
                    mFightReportId.pop_back();
            }
            break;
        }
        case kNoticeGuard:
            setTypeAndString(kTwoButtons, text);
            setCodeAndId(kCodeGuard, notice.playerMsgId);
            break;
        case kNoticeWorship:
            setTypeAndString(kTwoButtons, text);
            setCodeAndId(kCodeWorship, static_cast<uint32_t>(number("player_id")));
            setCanbaiQueueId(static_cast<uint32_t>(number("queue_id")));
            break;
        case kNoticeActivity:
            setTypeAndString(kOneButton, text);
            setCodeAndId(kCodeActivity, static_cast<uint32_t>(number("menu_id")));
            setActivityId(static_cast<uint32_t>(number("activity_id")));
            break;
        case kNoticeAttachment:
            // Two buttons are offered only while there is something left to take. Otherwise the
            // box has a single button and no code, so closing it sends nothing.
            if (!attachment.empty() && notice.attachTaken == 0) {
                setTypeAndString(kTwoButtons, text);
                setCodeAndId(kCodeAttachment, notice.playerMsgId);
            } else {
                setTypeAndString(kOneButton, text);
            }
            break;
        case kNoticeOfficialRank:
            setTypeAndString(kTwoButtons, text);
            setCodeAndId(kCodeOfficialRank, 0);
            break;
        case kNoticeText:
        default:
            setTypeAndString(kOneButton, text);
            break;
    }
}

void MessageBoxLayer::onConfirm(engine::Node*) {
    screens().runMenu(static_cast<int>(userValue()));
}

void MessageBoxLayer::onConfirmMenu(engine::Node*) {
    buttonSound();
    // The action is not called directly: the message carries this box, and `onBackConfirm` of the
    // same box picks it up. Other boxes on the stage hear it as well and ignore it.
    engine::post(kConfirmMessage, MessageBoxPressed{this});
    run("in");
}

void MessageBoxLayer::onCancelMenu(engine::Node*) {
    buttonSound();
    engine::post(kCancelMessage, MessageBoxPressed{this});
    run("in");
}

void MessageBoxLayer::onCloseMenu(engine::Node*) {
    buttonSound();
    // Stops a timeline that is still running, so that it does not go on beside the closing one.
    stopAllActions();
    run("in");
    // The closing timeline is run on every press, but the action is carried out at most once. The
    // flag is shared with confirm and cancel, so whichever button comes first uses up the box's
    // one action.
    if (mActed) return;
    mActed = true;
    closeAction();
}

void MessageBoxLayer::onBackHide(engine::Node* node) {
    // The layout's closing timelines call it with no node: the box itself goes.
    if (node && node != this) {
        node->removeFromParent();
    } else {
        close();
    }
}

void MessageBoxLayer::close() {
    removeFromParent();
}

void MessageBoxLayer::onBackConfirm(const MessageBoxPressed& pressed) {
    // The message reaches every box on the stage, so the sender is compared first. The flag is set
    // before the action runs, so a press that arrives while it is running is ignored.
    if (pressed.box.get() != this || mActed) return;
    mActed = true;
    confirmAction();
}

void MessageBoxLayer::onBackCancel(const MessageBoxPressed& pressed) {
    if (pressed.box.get() != this || mActed) return;
    mActed = true;
    cancelAction();
}

void MessageBoxLayer::onRemoveMessageBox(const MessageBoxItem* pressed) {
    // A message without an item is meant for all boxes, so each one that hears it closes.
    if (!pressed) return close();
    engine::Node* item = pressed->item.get();
    // The item is tested for null first, because a getter returns null for a form without that
    // button, and two nulls would compare equal and close the wrong box.
    if (item && (item == getConfirmMenuItem() || item == getOnlyOneCancelMenuItem())) close();
}

void MessageBoxLayer::confirmAction() {
    // Screens opened below are mostly given the scene as parent rather than the box, so they stay
    // when the box is removed. It can be null, which the recharge case checks before searching it.
    engine::Scene* scene = engine::director().runningScene();
    switch (mCode) {
        case kCodeOpenScene151:
            return screens().runScene(kScene151, true);
        case kCodeRecharge:
        case kCodeRechargeToo:
            // When a node with this tag is already in the scene, its "in" timeline is played, if
            // it has timelines, and no second recharge screen is opened.
            if (auto* open = scene ? scene->childByTag(kRechargeTag) : nullptr) {
                if (auto* timelines = engine::timelinesOf(open)) timelines->play("in");
                return;
            }
            screens().open("recharge", {.parent = scene, .zOrder = zOrder()});
            return;
        case kCodePaoding:
            screens().open("paoding", {.id = kPaodingId, .value = kPaodingMenu});
            return;
        case kCodeGoldBuy:
            // Opened beside the box, under the same parent and at the same order, with the box's
            // id passed on as the id of the purchase dialog.
            screens().open(
                "goldBuy",
                {.id = static_cast<uint16_t>(mId), .parent = parent(), .zOrder = zOrder(), .point = kGoldBuyFrom});
            return;
        case kCodeRefreshCatch:
            return send(CCmd516{});
        case kCodeNotice:
            // With any other message type nothing is sent.
            if (mMsgType == kNoticeJoinRequest) sendWith(&CCmd563::playerMsgId, mId);
            if (mMsgType == kNoticeInvitation) sendWith(&CCmd582::playerMsgId, mId);
            return;
        case kCodeKitchen:
            return sendWith(&CCmd421::activityId, kKitchenActivity);
        case kCodeKick:
            return sendWith(&CCmd552::playerId, mId);
        case kCodeTransfer:
            return sendWith(&CCmd534::playerId, mId);
        case kCodeDissolve:
            return send(CCmd535{});
        case kCodeAccuse:
            return send(CCmd533{});
        case kCodeCancelAccusation:
            return send(CCmd536{});
        case kCodeLeave:
            return send(CCmd553{});
        case kCodeSlogan:
            return sendWith(&CCmd541::sloganId, mId);
        case kCodeArenaFight:
            // The opponent travels in `value`; `id` stays 0 for this kind of fight.
            screens().open("fight", {.id = 0, .value = mId, .kind = kArenaFightType, .parent = scene});
            return;
        case kCodeEliteMap:
            return sendWith(&CCmd481::mapId, mId);
        case kCodeTravel:
            return send(CCmd471{});
        case kCodeCatchBeauty:
            screens().open("fight", {.id = static_cast<int64_t>(mPlayerBeautyId),
                                     .value = mId,
                                     .kind = kCatchBeautyFightType,
                                     .text = std::to_string(mPlayerBeautyId),
                                     .parent = scene});
            // The node is held weakly, so it may have gone since it was set; then there is nothing
            // to remove.
            if (engine::Node* node = mRemoveNode.get()) node->removeFromParent();
            return;
        case kCodeAttachment:
            return sendWith(&CCmd614::playerMsgId, mId);
        case kCodeGuard:
            return sendWith(&CCmd522::playerMsgId, mId);
        case kCodeEscortFast:
            return send(CCmd333{});
        case kCodeDrawCard: {
            CCmd482 request;
            request.playerMapId = mPlayerMapId;
            request.positionId = mPositionId;
            return send(request);
        }
        case kCodeHelp:
            return sendWith(&CCmd523::playerId, mId);
        case kCodeWorship: {
            CCmd431 request;
            request.playerId = mId;
            request.queueId = mCanbaiQueueId;
            return send(request);
        }
        case kCodeOfficialRank:
            return screens().runScene(kOfficialRankScene, true);
        case kCodeFightReport:
            // The report id is set together with this message type, so the code alone opens no
            // fight.
            if (mMsgType == kNoticeFightReport)
                screens().open("fight", {.kind = kReplayFightType, .text = mFightReportId, .parent = scene});
            return;
        // Codes whose work is done on closing, such as 1019, end up here, and so do 199 and a box
        // that was never given a code.
        default:
            return;
    }
}

void MessageBoxLayer::cancelAction() {
    // Only the join request and the invitation answer a cancel, with their own requests; for other
    // codes cancel just closes the box.
    if (mCode != kCodeNotice) return;
    if (mMsgType == kNoticeJoinRequest) {
        sendWith(&CCmd564::playerMsgId, mId);
    } else if (mMsgType == kNoticeInvitation) {
        sendWith(&CCmd583::playerMsgId, mId);
    }
}

void MessageBoxLayer::closeAction() {
    if (mCode == kCodeActivity) {
        SceneManager::sharedSceneManager().openActivityHall(kActivityOnClose);
    } else if (mCode == kCodeOfficialRank) {
        // The same scene as on confirm, so this code leads there from either path.
        screens().runScene(kOfficialRankScene, true);
    }
}

namespace {

/// Puts `then` on the box's confirm and single buttons: the pressed box closes, and `then` runs once, while its
/// owner lives. The box goes when its owner leaves the stage.
void bindConfirmation(MessageBoxLayer& box, engine::Node& owner, std::function<void()> then) {
    // Shared by both buttons, so that using it up through one also uses it up for the other.
    auto action = std::make_shared<std::function<void()>>(std::move(then));
    // The handlers outlive this call, so they hold the owner weakly and check it at the press; a
    // plain reference could dangle.
    const engine::Weak<engine::Node> keeper(&owner);
    for (engine::MenuItem* item : {box.getConfirmMenuItem(), box.getOnlyOneCancelMenuItem()}) {
        if (!item) continue;
        item->setHandler([keeper, action](engine::Node* sender) {
            buttonSound();
            engine::post(kRemoveMessageBox, MessageBoxItem{sender});
            // The callback is taken out and the shared slot emptied before it is called, so a
            // second press, or one made from within the callback, finds nothing to run.
            if (keeper && *action) std::exchange(*action, nullptr)();
        });
    }
    const engine::Weak<engine::Node> shown(&box);
    // The exit hook is set only for an owner that is on the stage now. It holds the box weakly,
    // since the box has often been closed long before the owner leaves.
    if (owner.isOnStage()) {
        owner.atExit([shown] {
            if (engine::Node* node = shown.get()) node->removeFromParent();
        });
    }
}

/// Fills the box with the tip and its arguments, and puts `then` on its confirm.
void askToConfirm(MessageBoxLayer& box, engine::Node& owner, uint32_t tipId, std::initializer_list<FormatArg> args,
                  std::function<void()> then) {
    // A copy of the table's record, so that filling in the arguments does not alter the tip for
    // its next use.
    tables::baseTip tip = tables::BaseTip::sharedBaseTip().getBaseTipById(tipId);
    tip.tipText = formatTextArgs(tip.tipText, std::span(args.begin(), args.size()));
    box.initWithBaseTip(tip);
    // `initWithBaseTip` has already started the toast's own timeline, which "out" must not
    // disturb.
    if (tip.tipType != 0) box.run("out");
    bindConfirmation(box, owner, std::move(then));
}

engine::Ref<MessageBoxLayer> openBox() {
    engine::Scene* scene = engine::director().runningScene();
    // Without a running scene the box is still created but not added, so the caller gets a box
    // that is not on the stage.
    return MessageBoxLayer::createSelf(scene, scene != nullptr);
}

}  // namespace

engine::Ref<MessageBoxLayer> showErrorBox(uint32_t tipId, uint16_t code, uint32_t id) {
    auto box = openBox();
    if (!box) return nullptr;
    box->initWithTipId(tipId);
    // Has to follow the tip: code 199 turns the box into a toast with the tip's text, which must
    // be stored by then.
    box->setCodeAndId(code, id);
    return box;
}

engine::Ref<MessageBoxLayer> confirm(engine::Node& owner, uint32_t tipId, std::initializer_list<FormatArg> args,
                                     std::function<void()> then) {
    auto box = openBox();
    // `then` is moved on only if there is a box; when the layout gives none, the callback is
    // dropped and never runs.
    if (box) askToConfirm(*box, owner, tipId, args, std::move(then));
    return box;
}

engine::Ref<MessageBoxLayer> confirmIn(engine::Node& parent, engine::Node& owner, uint32_t tipId,
                                       std::initializer_list<FormatArg> args, std::function<void()> then) {
    auto box = MessageBoxLayer::createSelf(&parent, true);
    if (box) askToConfirm(*box, owner, tipId, args, std::move(then));
    return box;
}

engine::Ref<MessageBoxLayer> confirmText(engine::Node& owner, std::string_view text, std::function<void()> then) {
    auto box = openBox();
    if (!box) return nullptr;
    // This starts "out" by itself, so no timeline is run here as `askToConfirm` has to.
    box->setTypeAndString(MessageBoxLayer::kTwoButtons, text);
    bindConfirmation(*box, owner, std::move(then));
    return box;
}

void pointConfirm(MessageBoxLayer* box, engine::Node& owner, std::function<void(engine::Node*)> handler) {
    engine::MenuItem* item = box ? box->getConfirmMenuItem() : nullptr;
    // With no box, or no confirm button in it, the handler is dropped without being called.
    if (!item) return;
    item->setHandler([keeper = engine::Weak<engine::Node>(&owner), handler = std::move(handler)](engine::Node* sender) {
        // Unlike the callback of `bindConfirmation`, this one is not used up: it runs on each
        // press while the owner lives.
        if (keeper) handler(sender);
    });
}
