#pragma once

#include "platform/PlatformIntergration.h"

/// The built-in platform, type 9: account and payment through the "UserUC" and "IAPOnlineUC" plug-ins, which it loads
/// while it is made, before the first scene.
class PlatformIntergrationUCAndroid : public PlatformIntergration {
public:
    static constexpr company_type kPlatformType = 9;

    PlatformIntergrationUCAndroid();

    std::string getCrashServerURL() override { return {}; }
    LoginServerInfo getLoginServerInfo() override;
    UpgradeServerInfo getUpgradeServerInfo() override;
    std::string getMobileOSType() override { return "android"; }
    /// Pays through the payment plug-in; the plug-in's answer, whatever it is, ends in "BUY_SUCCESSED".
    void buyPackage(const engine::Value::Dictionary& order) override;
    bool isPlayerLogined() override;
    void openURL(const std::string&) override {}
    /// Switches account when the plug-in has a signed-in user, else logs in.
    void login(int) override;
    /// The plug-in's own exit page.
    void gameExitPage() override;
    void ext() override;
    std::string getFanKuiUrl() override { return "FANKUI_URL_DV"; }
};
