/*
 * Forwards the edit box's input flag and return key, as two integers, to the activity class the
 * web views currently use; a failed call is only logged.
 */
#include "platform/Keyboard.h"

#include "engine/base/Log.h"
#include "platform/Device.h"
#include "platform/JavaBridge.h"

void setDeviceKeyboard(const engine::KeyboardSettings& settings) {
    if (!javabridge::hasJavaVM()) return;
    if (!javabridge::callActivityWithTwoInts(VxWebView::activityClass(), "setKeyboardSettings",
                                             static_cast<int>(settings.flag), static_cast<int>(settings.returnKey)))
        engine::logWarning("jni:setKeyboardSettings 函数不存在");
}
