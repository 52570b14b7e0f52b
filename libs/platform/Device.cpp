/*
 * Answers the game's questions to the device by one pattern: with a Java virtual machine the call
 * goes through `javabridge`, without one a desktop substitute is used. `Device` and
 * `LocalNotification` are singletons, each owned by a shared holder that builds it through its
 * `__create` function. The web views share one activity class name, which `setPlatfromType`
 * switches and `setDeviceKeyboard` reads through `activityClass`. So the platform type has to be
 * set before a web view is shown or a keyboard configured, or the call goes to the class in use
 * until then.
 */
#include "platform/Device.h"

#include <filesystem>
#include <mutex>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/AtomicFile.h"
#include "platform/DesktopBrowser.h"
#include "platform/JavaBridge.h"

namespace {

constexpr std::string_view kDeviceClass = "org/OpenUDID/OpenUDID_manager";
constexpr std::string_view kDefaultActivity = "com/dravon/game/Yav";
/// All the game's texts are Chinese.
constexpr std::string_view kLanguage = "zh";

// The holder owns the device, made by the member's initializer along with the holder itself.
// `getInstance` hands out a borrowed pointer, which callers must not delete.
struct DeviceHolder {
    std::unique_ptr<Device> device = __createDevice();
};

struct NotificationHolder {
    std::unique_ptr<LocalNotification> notification = __createLocalNotification();
};

// One string for the whole process, built from the default on the first call. It is returned by
// reference so that `setPlatfromType` can assign to it, and it has no lock of its own.
std::string& activity() {
    static std::string path(kDefaultActivity);
    return path;
}

/// The desktop's device id: forty hexadecimal digits, like the phones', made on first use and kept. The id of this
/// run is held too, so that it stays one even when it can't be written, and the writable folder is made when it isn't
/// there yet: an id asked for before anything else wrote there was otherwise made anew at each call.
struct DeviceIdHolder {
    std::mutex lock;
    std::string id;
};

std::string desktopDeviceId() {
    DeviceIdHolder& holder = engine::shared<DeviceIdHolder>();
    // Held to the end of the function, file work included: two threads asking for the first time
    // would otherwise each make an id.
    std::lock_guard hold(holder.lock);
    if (!holder.id.empty()) return holder.id;
    // The name is appended as it stands, so the writable path must already end in a separator.
    const std::filesystem::path file = engine::fileUtils().writablePath() + "device_id";
    // An empty file counts as no file, and a new id is then made and written over it.
    if (const auto kept = engine::fileUtils().readFile(file.string()); kept && !kept->empty()) return holder.id = *kept;
    std::random_device seed;
    std::string id;
    // The remainder picks one of the sixteen digits: a draw of 43 leaves 11, which is 'b'.
    for (int i = 0; i < 40; ++i) id += "0123456789abcdef"[seed() % 16];
    std::error_code error;
    // With the error code this overload reports a failure without throwing; a folder that can't be
    // made then shows as a failed write below.
    std::filesystem::create_directories(file.parent_path(), error);
    if (!engine::writeFileAtomically(file, id)) engine::logWarning("the device id is not kept");
    return holder.id = id;
}

}  // namespace

Device* Device::getInstance() {
    return engine::shared<DeviceHolder>().device.get();
}

std::unique_ptr<Device> __createDevice() {
    return std::make_unique<DeviceImplAndroid>();
}

std::string DeviceImplAndroid::getUUID() {
    engine::logDebug("Device UUID: getOpenUDID");
    if (!javabridge::hasJavaVM()) return desktopDeviceId();
    // A missing class or method gives no value, which becomes "" here; the desktop id is not used
    // as a substitute on a device.
    return javabridge::callStaticString(kDeviceClass, "getOpenUDID").value_or("");
}

LanguageType DeviceImplAndroid::getLanguage() {
    return LanguageType(kLanguage);
}

std::string DeviceImplAndroid::netState() {
    engine::logDebug("Device UUID: netState");
    if (!javabridge::hasJavaVM()) return "wifi";
    return javabridge::callStaticString(kDeviceClass, "netState").value_or("");
}

void DeviceImplAndroid::updatePackage(const std::string& address) {
    engine::logDebug("Device UUID: updatePackage");
    if (!javabridge::hasJavaVM()) {
        openInDesktopBrowser(address);
        return;
    }
    if (!javabridge::callStaticVoidWithString(kDeviceClass, "updatePackage", address))
        engine::logWarning("jni:updatePackage 函数不存在");
}

LocalNotification* LocalNotification::getInstance() {
    return engine::shared<NotificationHolder>().notification.get();
}

std::unique_ptr<LocalNotification> __createLocalNotification() {
    return std::make_unique<LocalNotificationImplAndroid>();
}

// A null argument still replaces the dictionary kept before, so `notifications()` returns null
// afterwards; only the loop is skipped. The results of `add` are ignored.
void LocalNotification::initData(std::shared_ptr<const engine::Value::Dictionary> notifications) {
    mNotifications = std::move(notifications);
    if (!mNotifications) return;
    for (const auto& [name, notification] : *mNotifications) add(name);
}

LanguageType LocalNotificationImplAndroid::getLanguage() {
    return LanguageType(kLanguage);
}

bool LocalNotificationImplAndroid::add(const std::string&) {
    engine::logDebug("LocalNotification: LocalNotificationImplAndroid::add");
    return true;
}

bool LocalNotificationImplAndroid::cancelAll() {
    engine::logDebug("LocalNotification: LocalNotificationImplAndroid::cancelAll");
    return true;
}

void VxWebView::setPlatfromType(int type) {
    // The type is recorded even when no case matches: after 2 and then 9, `platformType()` gives 9
    // while the activity stays "com/dravon/game/nd91/Yav".
    mPlatformType = type;
    switch (type) {
        case 1:
        case 4:
            activity() = kDefaultActivity;
            break;
        case 2:
            activity() = "com/dravon/game/nd91/Yav";
            break;
        case 3:
            activity() = "com/dravon/game/mi/Yav";
            break;
        default:
            break;
    }
}

std::string VxWebView::activityClass() {
    return activity();
}

void VxWebView::showWebView(const std::string& address, float x, float y, float width, float height) {
    if (!javabridge::hasJavaVM()) {
        openInDesktopBrowser(address);
        return;
    }
    // The casts cut towards zero, so 10.9 becomes 10 and -0.5 becomes 0.
    if (!javabridge::callActivityWithInts(activity(), "displayWebView", static_cast<int>(x), static_cast<int>(y),
                                          static_cast<int>(width), static_cast<int>(height)))
        engine::logWarning("jni:displayWebView 函数不存在");
    // "displayWebView" takes the rectangle only, so the address follows in a second call, made
    // even when the first one failed.
    updateURL(address);
}

void VxWebView::updateURL(const std::string& address) {
    if (!javabridge::hasJavaVM()) {
        openInDesktopBrowser(address);
        return;
    }
    if (!javabridge::callActivityWithString(activity(), "updateURL", address))
        engine::logWarning("jni:updateURL 函数不存在");
}

void VxWebView::removeWebView() {
    // On the desktop the page was opened in the browser, and there is no view of the game's own to
    // remove.
    if (!javabridge::hasJavaVM()) return;
    if (!javabridge::callActivity(activity(), "removeWebView")) engine::logWarning("jni:removeWebView 函数不存在");
}
