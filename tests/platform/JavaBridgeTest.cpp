// The bridge against a real Java virtual machine, with small Java classes in place of the application's Android side.
// The machine comes from the JDK of the build; one is made per process and kept, and the bridge forgets it after each
// test so that the others see the desktop.
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/Device.h"
#include "platform/JavaBridge.h"
#include "platform/Keyboard.h"
#include "platform/ShareSDKManager.h"
#include "tests/platform/Fixture.h"
#include "tests/platform/Java.h"

namespace {

constexpr std::string_view kDevice = R"(package org.OpenUDID;
public class OpenUDID_manager {
    public static String asked = "";
    public static String getOpenUDID() { return "udid-from-java"; }
    public static String netState() { return "4g"; }
    public static void updatePackage(String address) { asked = address; }
    public static String asked() { return asked; }
}
)";

// No "nicknameWithType": a credential without it is none.
constexpr std::string_view kShare = R"(package cn.sharesdk;
public class ShareSDKUtils {
    public static String tokenWithType(int platform) { return "token" + platform; }
    public static String uidWithType(int platform) { return "uid" + platform; }
}
)";

// No "removeWebView".
constexpr std::string_view kActivity = R"(package com.dravon.game;
public class Yav {
    static final Yav activity = new Yav();
    static String shown = "";
    public static Object getJavaActivity() { return activity; }
    public void displayWebView(int x, int y, int width, int height) { shown += x + "," + y + "," + width + "," + height + ";"; }
    public void updateURL(String address) { shown += address + ";"; }
    public void setKeyboardSettings(int flag, int returnType) { shown += "keyboard " + flag + "," + returnType + ";"; }
    public static String shown() { return shown; }
}
)";

/// The process's machine, with the classes above on its class path; null when the JDK is not there.
JavaVM* machine() {
    static JavaVM* vm = []() -> JavaVM* {
        // The machine reads its classes when first used, so they stay until the process ends.
        static const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("yav-java-bridge-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::atexit([] { std::filesystem::remove_all(folder); });
        if (!test::compileJava(
                folder, {{"OpenUDID_manager.java", kDevice}, {"ShareSDKUtils.java", kShare}, {"Yav.java", kActivity}}))
            return nullptr;
        void* library = ::dlopen((test::kJdk / "lib/server/libjvm.so").c_str(), RTLD_NOW);
        if (!library) return nullptr;
        using Create = jint (*)(JavaVM**, void**, void*);
        auto create = reinterpret_cast<Create>(::dlsym(library, "JNI_CreateJavaVM"));
        std::string classPath = "-Djava.class.path=" + (folder / "classes").string();
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs init{JNI_VERSION_1_6, 2, options, JNI_FALSE};
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        return create && create(&made, reinterpret_cast<void**>(&env), &init) == JNI_OK ? made : nullptr;
    }();
    return vm;
}

class JavaBridgeTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the leak checker cannot walk the machine's memory at exit";
#endif
        if (!machine()) GTEST_SKIP() << "no JDK";
        javabridge::setJavaVM(machine());
    }
    void TearDown() override {
        javabridge::setJavaVM(nullptr);
    }
};

TEST_F(JavaBridgeTest, TheDeviceAsksTheJavaSide) {
    Device& device = *Device::getInstance();
    EXPECT_EQ(device.getUUID(), "udid-from-java");
    EXPECT_EQ(device.netState(), "4g");
    device.updatePackage("http://127.0.0.1:7100/yav.apk");
    EXPECT_EQ(javabridge::callStaticString("org/OpenUDID/OpenUDID_manager", "asked"), "http://127.0.0.1:7100/yav.apk");
    EXPECT_EQ(javabridge::callStaticString("org/OpenUDID/OpenUDID_manager", "missing"), std::nullopt);
    EXPECT_EQ(javabridge::callStaticString("org/Nowhere", "getOpenUDID"), std::nullopt);
}

TEST_F(JavaBridgeTest, TheWebViewIsShownOverTheWholeRectangleCutToWholePixels) {
    VxWebView view;
    view.setPlatfromType(1);
    view.showWebView("https://pay.example/A17", 0, 0, 320.7f, 480.2f);
    view.removeWebView();  // missing on this side: logged and skipped
    EXPECT_EQ(javabridge::callStaticString("com/dravon/game/Yav", "shown"), "0,0,320,480;https://pay.example/A17;");
}

TEST_F(JavaBridgeTest, TheKeyboardGetsTheFlagAndTheReturnKeyInTheDevicesNumbers) {
    const auto before = javabridge::callStaticString("com/dravon/game/Yav", "shown").value_or("");
    setDeviceKeyboard({engine::InputFlag::Sensitive, engine::ReturnKey::Send});
    setDeviceKeyboard({engine::InputFlag::Password, engine::ReturnKey::Go});
    setDeviceKeyboard({});
    EXPECT_EQ(javabridge::callStaticString("com/dravon/game/Yav", "shown"),
              before + "keyboard 2,2;keyboard 1,4;keyboard 0,0;");
}

TEST_F(JavaBridgeTest, ACredentialLackingANicknameIsNone) {
    EXPECT_EQ(credentialWithType(6), nullptr);
    EXPECT_EQ(javabridge::callStaticStringWithInt("cn/sharesdk/ShareSDKUtils", "uidWithType", 6), "uid6");
}

}  // namespace
