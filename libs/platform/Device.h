#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/files/Value.h"

/// The language of the game's texts, as the device reports it.
using LanguageType = std::string;

/// What only the Android side knows or does: the device id, the network, installing a new package. Created on first
/// use through `__createDevice`.
class Device : public engine::Object {
public:
    static Device* getInstance();

    /// The device id; "" when it cannot be had.
    virtual std::string getUUID() = 0;
    virtual LanguageType getLanguage() = 0;
    /// "wifi" on a wifi connection; anything else, "" included, means the player is asked before a download.
    virtual std::string netState() = 0;
    /// Hands the address of a new package to the system, which downloads and installs it.
    virtual void updatePackage(const std::string& address) = 0;
};

/// Through the Java class "org/OpenUDID/OpenUDID_manager" when the virtual machine was handed over. On the desktop:
/// an id made once and kept in "device_id" of the writable folder, a "wifi" network, and the package address opened
/// in the browser.
class DeviceImplAndroid : public Device {
public:
    std::string getUUID() override;
    LanguageType getLanguage() override;
    std::string netState() override;
    void updatePackage(const std::string& address) override;
};

std::unique_ptr<Device> __createDevice();

/// Scheduled notifications, which this build accepts and ignores. Created on first use through
/// `__createLocalNotification`.
class LocalNotification : public engine::Object {
public:
    static LocalNotification* getInstance();

    /// Keeps the notifications and hands each key to `add`, in the dictionary's order; null does nothing.
    virtual void initData(std::shared_ptr<const engine::Value::Dictionary> notifications);
    virtual std::string getUUID() = 0;
    virtual LanguageType getLanguage() = 0;
    virtual bool addLocalNotification(const engine::Value::Dictionary& notification) = 0;
    virtual bool add(const std::string& name) = 0;
    virtual bool cancel(const std::string& name) = 0;
    virtual bool cancelAll() = 0;

    const engine::Value::Dictionary* notifications() const { return mNotifications.get(); }

private:
    std::shared_ptr<const engine::Value::Dictionary> mNotifications;
};

class LocalNotificationImplAndroid : public LocalNotification {
public:
    std::string getUUID() override { return {}; }
    LanguageType getLanguage() override;
    bool addLocalNotification(const engine::Value::Dictionary&) override { return true; }
    bool add(const std::string& name) override;
    bool cancel(const std::string&) override { return true; }
    bool cancelAll() override;
};

std::unique_ptr<LocalNotification> __createLocalNotification();

/// A web view over the game, for the feedback and payment pages: the Android activity's when the virtual machine was
/// handed over, else the desktop's browser, which is given web addresses only.
class VxWebView : public engine::Object {
public:
    virtual bool init() { return true; }
    /// Types 1 and 4 talk to "com/dravon/game/Yav", 2 to "com/dravon/game/nd91/Yav", 3 to "com/dravon/game/mi/Yav";
    /// any other keeps the class in use.
    virtual void setPlatfromType(int type);
    int platformType() const { return mPlatformType; }
    /// The rectangle is cut to whole pixels.
    virtual void showWebView(const std::string& address, float x, float y, float width, float height);
    virtual void updateURL(const std::string& address);
    virtual void removeWebView();

    /// The Java activity class that every web view talks to.
    static std::string activityClass();

private:
    int mPlatformType = 0;
};
