#include "host/Entry.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/view/App.h"
#include "engine/view/TextInput.h"
#include "platform/JavaBridge.h"
#include "platform/Keyboard.h"
#include "platform/Plugins.h"
#include "platform/ShareSDKManager.h"

namespace {

JavaVM* gVm = nullptr;
/// The window and its frames, made by the first native-init call. On the desktop they go when the frame loop ends.
/// Under a Java machine they last as long as the process, and the process's exit must not take them down: by then
/// the textures they would give back are gone, and the exit crashed.
std::unique_ptr<engine::App>& app() {
    static auto* const held = new std::unique_ptr<engine::App>();
    return *held;
}

/// The pack sits beside the program's folder, as ../pack, unless the environment names another.
std::string packDirectory() {
    if (const char* pack = std::getenv("YAV_PACK_DIR"); pack && *pack) return pack;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("pack") : (program.parent_path().parent_path() / "pack").string();
}

}  // namespace

jint JNI_OnLoad(JavaVM* vm, void*) {
    gVm = vm;
    javabridge::setJavaVM(vm);
    engine::setKeyboardHandler(setDeviceKeyboard);
    return JNI_VERSION_1_4;
}

void Java_com_dravon_game_ShareKit_nativeAuthResult(JNIEnv* env, jclass, jint state, jint platform, jstring error) {
    std::string text;
    if (env && error) {
        const char* chars = env->GetStringUTFChars(error, nullptr);
        if (chars) text = chars;
        env->ReleaseStringUTFChars(error, chars);
    }
    engine::runOnMainThread([state, platform, text = std::move(text)] {
        ShareSDKManager::sharedShareSDKManager()->authResultHandler(state, platform, text);
    });
}

void Java_com_dravon_game_YavRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    if (app()) {
        GameApplication::sharedApplication().contextRecreated();
        return;
    }
    engine::FileUtils& files = engine::fileUtils();
    files.setResourceRoot(packDirectory());
    if (const char* data = std::getenv("YAV_DATA_DIR"); data && *data) {
        std::filesystem::create_directories(data);
        files.setWritablePath(std::filesystem::path(data).string() + "/");
    }
    // The desktop's platform signs in with the account the program was started with, as a phone remembers its own.
    if (const char* account = std::getenv("YAV_ACCOUNT"); account && *account) plugin::setDesktopAccount(account);

    engine::AppOptions options;
    options.width = width;
    options.height = height;
    app() = std::make_unique<engine::App>(options);
    if (!app()->isValid()) {
        engine::logWarning("no window could be made");
        app().reset();
        return;
    }
    GameApplication::sharedApplication().applicationDidFinishLaunching();
    if (gVm) return;  // the Java renderer drives the frames

    app()->run();
    engine::director().shutDown();
    GameApplication::destroyAll();
    app().reset();
}
