/*
 * Lets the player choose how to log in and holds the e-mail forms for login and registration. The
 * chooser starts a social login or puts the login form on the running scene, then removes itself.
 * The registration form is a child of the login form, placed one window width to its right, so
 * sliding the login form moves both and swaps which one is in view. The edit boxes are made in
 * onTimelines, and the typed text goes straight to PlatformIntergration.
 */
#include "views/entry/PassportLayers.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "platform/Device.h"
#include "platform/PlatformIntergration.h"
#include "platform/ShareSDKManager.h"
#include "services/text/Format.h"

namespace {

constexpr char kShareIdKey[] = "platform_share_id";
constexpr char kNicknameKey[] = "platform_nickname";
constexpr char kSocialReloginKey[] = "needSocialRelogin";
constexpr uint16_t kNoPlatform = 10000;
constexpr uint16_t kEmailAccount = 0;
constexpr engine::Color kBoxText{0, 255, 0};
constexpr float kBoxFontSize = 9;

struct BoxSpec {
    int maxLength;
    const char* placeholder;
    engine::InputMode mode;
    engine::InputFlag flag;
    engine::ReturnKey returnKey;
};

/// An edit box over its placeholder node, filling it from the bottom left corner.
engine::Ref<engine::EditBox> makeBox(engine::Node* place, const BoxSpec& spec) {
    // Without a placeholder node the box gets a default size and is returned without a parent, so
    // callers can still read and set its text.
    const engine::Size size = place ? place->contentSize() : engine::Size{160, 26};
    auto frame = engine::Scale9Sprite::create("btn/blank.png", {8, 8, 8, 8});
    auto box = engine::EditBox::create(size, frame);
    box->setAnchor({0, 0});
    box->setPosition(0, 0);
    box->setFont("Helvetica", kBoxFontSize);
    box->setFontColor(kBoxText);
    box->setMaxLength(spec.maxLength);
    box->setPlaceholder(spec.placeholder);
    box->setInputMode(spec.mode);
    box->setInputFlag(spec.flag);
    box->setReturnKey(spec.returnKey);
    if (place) place->addChild(box);
    return box;
}

// A box that has not been made yet reads as an empty text.
std::string text(const engine::EditBox* box) {
    return box ? box->text() : std::string();
}

/// The stored share id, or none when it is not a number of the right size.
uint16_t storedPlatform() {
    const std::string stored = engine::settings().getString(kShareIdKey, "10000");
    try {
        const unsigned long number = std::stoul(stored);
        // The range is checked before the cast, which would otherwise wrap: 65537 would turn into
        // 1. Text without a number, or one too large for stoul, throws and ends as kNoPlatform.
        return number <= UINT16_MAX ? static_cast<uint16_t>(number) : kNoPlatform;
    } catch (const std::exception&) {
        return kNoPlatform;
    }
}

// The move is relative, so each slide to the left needs one of the same width back to the right to
// restore the position.
void slide(engine::Node* node, float dx) {
    if (node) node->runAction(engine::moveBy(passport_form::kSlideSeconds, {dx, 0}));
}

}  // namespace

// ---- the chooser ----

engine::Ref<PassportChooseLayer> PassportChooseLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PassportChooseLayer>("PassportChooseLayer.ccbi", parent, add, kZOrder);
}

void PassportChooseLayer::parts(LayoutParts& parts) {
    parts.member("mAccoutLabelTTF", mAccoutLabelTTF);
    parts.member("mLoginLabelTTF", mLoginLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mChangeAccoutMenuItem", mChangeAccoutMenuItem);
    parts.member("mCloseMenuItem", mCloseMenuItem);
    parts.member("mMailMenuItem", mMailMenuItem);
    parts.member("mQQMenuItem", mQQMenuItem);
    parts.member("mWeiBoMenuItem", mWeiBoMenuItem);
    parts.member("mYouKeMenuItem", mYouKeMenuItem);
    parts.handler("changeAccout", &PassportChooseLayer::changeAccout);
    parts.handler("close", &PassportChooseLayer::close);
    parts.handler("mail", &PassportChooseLayer::mail);
    parts.handler("qq", &PassportChooseLayer::qq);
    parts.handler("weibo", &PassportChooseLayer::weibo);
    parts.handler("youke", &PassportChooseLayer::youke);
}

void PassportChooseLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // Taken afresh from the settings, because the button picture below and changeAccout both
    // depend on it.
    curPlatformType = storedPlatform();
    if (mAccoutLabelTTF)
        mAccoutLabelTTF->setString(formatText("继续使用%s登录", engine::settings().getString(kNicknameKey, " 游客 ")));
    if (!mChangeAccoutMenuItem) return;
    // The stem picks both pictures of the button: "qq" gives passport/btn_qq_l.png and
    // passport/btn_qq_l_hit.png. Ids without a case of their own, 10000 among them, show the guest
    // button.
    const char* stem = "guest";
    switch (curPlatformType) {
        case share_platform::kQZone:
            stem = "qq";
            break;
        case share_platform::kSinaWeibo:
            stem = "weibo";
            break;
        case kEmailAccount:
            stem = "email";
            break;
        default:
            break;
    }
    mChangeAccoutMenuItem->setNormalSpriteFrame(formatText("passport/btn_%s_l.png", stem));
    mChangeAccoutMenuItem->setSelectedSpriteFrame(formatText("passport/btn_%s_l_hit.png", stem));
}

void PassportChooseLayer::onEnter() {
    stage().modal(kTouchPriority, {});
    if (mMenu) {
        mMenu->setTouchPriority(kMenuPriority);
        // The menu is held weakly, since it may be gone by the time the layer leaves; if it still
        // exists, its touch priority goes back to 1.
        stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu.get())] {
            if (menu) menu->setTouchPriority(1);
        });
    }
}

// The form hangs on the running scene, not on the chooser, so it outlives the chooser's removal. A
// form already there is reused with its account box emptied. The returned pointer is not owning:
// the scene holds the form.
PassportLoginLayer* PassportChooseLayer::openLoginForm() {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return nullptr;
    auto* form = scene->childByTag<PassportLoginLayer>(passport_form::kLoginTag);
    if (!form) {
        auto made = PassportLoginLayer::createSelf(scene, false);
        if (!made) return nullptr;
        made->setPosition(0, 0);
        scene->addChild(made, passport_form::kLoginZ, passport_form::kLoginTag);
        form = made.get();
    }
    form->setAccout("");
    return form;
}

void PassportChooseLayer::weibo(engine::Node*) {
    ShareSDKManager::sharedShareSDKManager()->oneKeyLogin(share_platform::kSinaWeibo);
    // Removal stays the last step in these handlers, since it may free the chooser.
    removeFromParent();
}

void PassportChooseLayer::qq(engine::Node*) {
    ShareSDKManager::sharedShareSDKManager()->oneKeyLogin(share_platform::kQZone);
    removeFromParent();
}

void PassportChooseLayer::mail(engine::Node*) {
    openLoginForm();
    removeFromParent();
}

void PassportChooseLayer::changeAccout(engine::Node*) {
    // Only a raised relogin flag starts a login here, social or by e-mail according to the stored
    // platform. Without it the button just closes the chooser and the current account stays in
    // use.
    if (engine::settings().getBool(kSocialReloginKey, false)) {
        if (curPlatformType != kEmailAccount)
            ShareSDKManager::sharedShareSDKManager()->oneKeyLogin(curPlatformType);
        else
            openLoginForm();
    }
    removeFromParent();
}

void PassportChooseLayer::youke(engine::Node*) {
    removeFromParent();
}

void PassportChooseLayer::close(engine::Node*) {
    removeFromParent();
}

// ---- what the e-mail forms share ----

void PassportForm::parts(LayoutParts& parts) {
    parts.member("mAccountNode", mAccountNode);
    parts.member("mPasswordNode", mPasswordNode);
}

// The base class runs first, then the boxes go over the nodes bound in parts. Until this has run,
// both boxes are null.
void PassportForm::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mAccount = makeBox(mAccountNode, {mAccountLength, mAccountHint, engine::InputMode::EmailAddress,
                                      engine::InputFlag::Sensitive, mReturnKey});
    mPassword = makeBox(mPasswordNode,
                        {50, " 请输入密码 ", engine::InputMode::SingleLine, engine::InputFlag::Password, mReturnKey});
}

// ---- the e-mail login form ----

engine::Ref<PassportLoginLayer> PassportLoginLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PassportLoginLayer>("PassportLoginLayer.ccbi", parent, add);
}

void PassportLoginLayer::parts(LayoutParts& parts) {
    // Binds the two placeholder nodes; without this call the boxes would have no parent and would
    // not show.
    PassportForm::parts(parts);
    parts.member("mCancleButton", mCancleButton);
    parts.member("mLoginButton", mLoginButton);
    parts.member("mNewAccoutButton", mNewAccoutButton);
    parts.handler("changeFunToReg", &PassportLoginLayer::changeFunToReg);
    parts.handler("onBack", &PassportLoginLayer::onBack);
    parts.handler("onLogin", &PassportLoginLayer::onLogin);
    parts.handler("onClose", &PassportLoginLayer::onClose);
}

void PassportLoginLayer::setAccout(std::string_view account) {
    // Does nothing before onTimelines has made the box, so a text set earlier is lost.
    if (mAccount) mAccount->setText(account);
}

void PassportLoginLayer::onLogin(engine::Node*) {
    PlatformIntergration::getInstance()->login(text(mAccount), text(mPassword));
}

void PassportLoginLayer::changeFunToReg(engine::Node*) {
    const float width = engine::winSize().width;
    // The registration form is made on the first press and reused later. If it cannot be made, the
    // method returns before the slide and the login form stays in view.
    if (!childByTag(passport_form::kRegTag)) {
        auto form = PassportRegLayer::createSelf(this, false);
        if (!form) return;
        // The position is relative to the login form. With a width of 320 and the login form at 0,
        // the child sits at 320; the slide takes its parent to -320 and so brings the child to 0
        // on the screen.
        form->setPosition(position().x + width, 0);
        addChild(form, passport_form::kRegZ, passport_form::kRegTag);
    }
    slide(this, -width);
}

void PassportLoginLayer::onBack(engine::Node*) {
    removeFromParent();
}

void PassportLoginLayer::onClose(engine::Node*) {
    removeFromParent();
}

// ---- the registration form ----

engine::Ref<PassportRegLayer> PassportRegLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PassportRegLayer>("PassportRegLayer.ccbi", parent, add);
}

void PassportRegLayer::parts(LayoutParts& parts) {
    PassportForm::parts(parts);
    parts.member("mLoginAccoutButton", mLoginAccoutButton);
    parts.member("mRegButton", mRegButton);
    parts.handler("onBack", &PassportRegLayer::onBack);
    parts.handler("onReg", &PassportRegLayer::onReg);
    parts.handler("onClose", &PassportRegLayer::onClose);
}

void PassportRegLayer::onReg(engine::Node*) {
    // Registration also sends the device id, which the login form does not.
    PlatformIntergration::getInstance()->reg(text(mAccount), text(mPassword), Device::getInstance()->getUUID());
}

void PassportRegLayer::onBack(engine::Node*) {
    // The parent is the login form; moving it back by one width undoes changeFunToReg. This form
    // stays attached, out of view, and keeps its typed text.
    slide(parent(), engine::winSize().width);
}

void PassportRegLayer::onClose(engine::Node*) {
    slide(parent(), engine::winSize().width);
}
