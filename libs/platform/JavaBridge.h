#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <jni.h>

/// The way to the Java side of the application. On the device the library's load entry hands over the virtual
/// machine; without one (the desktop) every call here answers "not there", and the callers use their desktop
/// implementation of the same operation.
namespace javabridge {

/// Any thread; null forgets the machine. A thread that calls the bridge is attached to the machine and stays so: the
/// game calls it from the main thread only.
void setJavaVM(JavaVM* vm);
bool hasJavaVM();

/// Calls the static method `method` of `className` with signature "()Ljava/lang/String;". Nothing when there is no
/// machine, or the class or method is missing.
std::optional<std::string> callStaticString(std::string_view className, std::string_view method);
/// The same for "(I)Ljava/lang/String;".
std::optional<std::string> callStaticStringWithInt(std::string_view className, std::string_view method, int value);
/// Calls a static "(Ljava/lang/String;)V" method; false when it is missing.
bool callStaticVoidWithString(std::string_view className, std::string_view method, std::string_view text);

/// Calls a method of the object returned by the class's static "getJavaActivity": "(IIII)V", "(Ljava/lang/String;)V"
/// or "()V". False when the activity or the method is missing.
bool callActivityWithInts(std::string_view className, std::string_view method, int a, int b, int c, int d);
/// The same for "(II)V".
bool callActivityWithTwoInts(std::string_view className, std::string_view method, int a, int b);
bool callActivityWithString(std::string_view className, std::string_view method, std::string_view text);
bool callActivity(std::string_view className, std::string_view method);

}  // namespace javabridge
