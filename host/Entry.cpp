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
#include "platform/JavaBridge.h"
#include "platform/Plugins.h"
#include "platform/ShareSDKManager.h"

namespace {

JavaVM* gVm = nullptr;
std::unique_ptr<engine::App> gApp;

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
    if (gApp) {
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
    gApp = std::make_unique<engine::App>(options);
    if (!gApp->isValid()) {
        engine::logWarning("no window could be made");
        gApp.reset();
        return;
    }
    GameApplication::sharedApplication().applicationDidFinishLaunching();
    if (gVm) return;  // the Java renderer drives the frames

    gApp->run();
    engine::director().shutDown();
    GameApplication::destroyAll();
    gApp.reset();
}
