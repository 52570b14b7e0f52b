#include "platform/PlatformIntergrationUCAndroid.h"

#include "engine/settings/Settings.h"
#include "platform/MyUserManager.h"
#include "services/core/BuildSettings.h"

namespace {

std::string textEntry(const engine::Value::Dictionary& dictionary, std::string_view key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second.asString();
}

}  // namespace

PlatformIntergration* __createPlatformIntergration() {
    return new PlatformIntergrationUCAndroid();
}

PlatformIntergrationUCAndroid::PlatformIntergrationUCAndroid() {
    setPlatformType(kPlatformType);
    ext();
}

LoginServerInfo PlatformIntergrationUCAndroid::getLoginServerInfo() {
    return {buildSettings().loginHost, 7000};
}

UpgradeServerInfo PlatformIntergrationUCAndroid::getUpgradeServerInfo() {
    return {buildSettings().upgradeHost, "assets/", 80};
}

void PlatformIntergrationUCAndroid::buyPackage(const engine::Value::Dictionary& order) {
    const std::string orderId = textEntry(order, "orderId");
    const std::string name = textEntry(order, "name");
    const auto price = order.find("price");
    MyPurchase::getInstance()->pay({
        {"productId", textEntry(order, "id")},
        {"productName", name},
        {"productPrice", std::to_string(price == order.end() ? 0 : price->second.asInt())},
        {"productDesc", name},
        {"payment_type", "1"},
        {"productOrder", orderId},
        {"notifyUri", buildSettings().passportUrl + "/app/api/uc/callback.php"},
        {"username", "username"},
        {"serverId", std::to_string(engine::settings().getInt("lastServerId", 0))},
        {"orderId", orderId},
        {"productExt", textEntry(order, "ext")},
    });
}

bool PlatformIntergrationUCAndroid::isPlayerLogined() {
    return MyUserManager::getInstance()->isLogined();
}

void PlatformIntergrationUCAndroid::login(int) {
    MyUserManager* user = MyUserManager::getInstance();
    if (user->isLogined())
        user->switchAccount();
    else
        user->login();
}

void PlatformIntergrationUCAndroid::gameExitPage() {
    MyUserManager::getInstance()->gameExitPage();
}

void PlatformIntergrationUCAndroid::ext() {
    MyUserManager::getInstance()->loadPlugin({{"pluginName", "UserUC"}});
    MyPurchase::getInstance()->loadIAPPlugin({{"pluginName", "IAPOnlineUC"}});
}
