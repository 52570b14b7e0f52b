// The passport's own accounts: the chooser of how to log in, the e-mail login form and the registration form that
// slides in beside it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

namespace passport_form {
/// The forms' tags on the running scene: the login form, and the registration form as its child.
inline constexpr int kLoginTag = 4001;
inline constexpr int kRegTag = 4002;
/// Their z orders: the login form over the scene, the registration form over everything of the login form.
inline constexpr int kLoginZ = 100;
inline constexpr int kRegZ = 1000000;
inline constexpr float kSlideSeconds = 0.2f;
}  // namespace passport_form

class PassportLoginLayer;

class PassportChooseLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 3900;
    static constexpr int kTouchPriority = -192;
    static constexpr int kMenuPriority = -193;
    /// The social platform of the current or last login: 0 the e-mail account, 1 Weibo, 6 QQ, 10000 none.
    static inline uint16_t curPlatformType = 10000;

    static engine::Ref<PassportChooseLayer> createSelf(engine::Node* parent, bool add);
    /// The e-mail login form on the running scene, made once, with its account box emptied.
    static PassportLoginLayer* openLoginForm();

    void changeAccout(engine::Node* sender);
    void close(engine::Node* sender);
    void mail(engine::Node* sender);
    void qq(engine::Node* sender);
    void weibo(engine::Node* sender);
    void youke(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> mAccoutLabelTTF;
    engine::Ref<engine::Label> mLoginLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItemImage> mChangeAccoutMenuItem;
    engine::Ref<engine::MenuItemImage> mCloseMenuItem;
    engine::Ref<engine::MenuItemImage> mMailMenuItem;
    engine::Ref<engine::MenuItemImage> mQQMenuItem;
    engine::Ref<engine::MenuItemImage> mWeiBoMenuItem;
    engine::Ref<engine::MenuItemImage> mYouKeMenuItem;
};

/// What the two e-mail forms share: an account box and a password box, each made over its place in the layout once the
/// layout has been read.
class PassportForm : public Screen<engine::Layer> {
public:
    engine::EditBox* accountBox() const { return mAccount; }
    engine::EditBox* passwordBox() const { return mPassword; }

protected:
    /// The longest account the form takes, the hint its empty account box shows, and the return key of both boxes.
    PassportForm(int accountLength, const char* accountHint, engine::ReturnKey returnKey)
        : mAccountLength(accountLength), mAccountHint(accountHint), mReturnKey(returnKey) {}

    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;

    engine::Ref<engine::EditBox> mAccount;
    engine::Ref<engine::EditBox> mPassword;

private:
    engine::Ref<engine::Node> mAccountNode;
    engine::Ref<engine::Node> mPasswordNode;
    int mAccountLength;
    const char* mAccountHint;
    engine::ReturnKey mReturnKey;
};

class PassportLoginLayer : public PassportForm {
public:
    PassportLoginLayer() : PassportForm(50, " 请输入Email账号 ", engine::ReturnKey::Done) {}
    static engine::Ref<PassportLoginLayer> createSelf(engine::Node* parent, bool add);

    void setAccout(std::string_view text);

    void changeFunToReg(engine::Node* sender);
    void onBack(engine::Node* sender);
    void onLogin(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mCancleButton;
    engine::Ref<engine::ControlButton> mLoginButton;
    engine::Ref<engine::ControlButton> mNewAccoutButton;
};

class PassportRegLayer : public PassportForm {
public:
    PassportRegLayer() : PassportForm(200, " 请输入Email账号  ", engine::ReturnKey::Go) {}
    static engine::Ref<PassportRegLayer> createSelf(engine::Node* parent, bool add);

    void onBack(engine::Node* sender);
    void onReg(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mLoginAccoutButton;
    engine::Ref<engine::ControlButton> mRegButton;
};
