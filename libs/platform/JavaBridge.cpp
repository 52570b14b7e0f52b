/*
 * Calls Java methods by class name, method name and signature, through a virtual machine pointer
 * that `setJavaVM` stores for the whole process. The public functions differ only in signature and
 * arguments: each gives a lambda to `withStatic` or `withActivity`, which looks the method up,
 * runs the lambda and clears a Java exception afterwards. `withActivity` is itself built on
 * `withStatic`, which it uses to fetch the activity object. A result of "not there" means that the
 * lookup failed, not that the Java method threw.
 */
#include "platform/JavaBridge.h"

#include <atomic>

#include <jni.h>

namespace javabridge {
namespace {

// Atomic because the machine may be set on one thread while another reads it.
std::atomic<JavaVM*> gVm = nullptr;

/// The calling thread's environment, attaching the thread when it is new to the machine.
JNIEnv* environment() {
    // Read once, so that the null check and the calls below see the same pointer even if the
    // machine is replaced meanwhile.
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

/// A lookup that fails leaves a pending exception, which must be cleared before the next call.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Takes over the local reference: `value` is deleted here and must not be used afterwards. A null
// string, or characters that can't be had, give "".
std::string text(JNIEnv* env, jstring value) {
    if (!value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string result = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(value, chars);
    env->DeleteLocalRef(value);
    return result;
}

/// Runs `call` with the class and the static method, when both exist.
template <class Call>
bool withStatic(std::string_view className, std::string_view method, const char* signature, Call call) {
    JNIEnv* env = environment();
    if (!env) return false;
    jclass type = env->FindClass(std::string(className).c_str());
    // The exception check stands first so that it runs even when `type` is null; the other way
    // round, the failed lookup's exception would stay pending.
    if (cleared(env) || !type) return false;
    jmethodID id = env->GetStaticMethodID(type, std::string(method).c_str(), signature);
    const bool found = !cleared(env) && id;
    if (found) {
        call(env, type, id);
        // The called method may have thrown. The exception is dropped and the call still counts as
        // found.
        cleared(env);
    }
    // A natively attached thread that never returns to Java doesn't free its local references by
    // itself, so they are deleted by hand.
    env->DeleteLocalRef(type);
    return found;
}

// Gets the activity from the static "getJavaActivity" of `className`, then looks `method` up on
// the class of the object returned, which need not be `className` itself. The result of
// `withStatic` is not passed on, since "getJavaActivity" may exist and still return null; `called`
// turns true only once the method was found and run.
template <class Call>
bool withActivity(std::string_view className, std::string_view method, const char* signature, Call call) {
    bool called = false;
    withStatic(className, "getJavaActivity", "()Ljava/lang/Object;", [&](JNIEnv* env, jclass type, jmethodID get) {
        jobject activity = env->CallStaticObjectMethod(type, get);
        if (cleared(env) || !activity) return;
        jclass activityType = env->GetObjectClass(activity);
        jmethodID id = env->GetMethodID(activityType, std::string(method).c_str(), signature);
        if (!cleared(env) && id) {
            call(env, activity, id);
            cleared(env);
            called = true;
        }
        env->DeleteLocalRef(activityType);
        env->DeleteLocalRef(activity);
    });
    return called;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    gVm = vm;
}

bool hasJavaVM() {
    return gVm.load() != nullptr;
}

// Stays without a value unless the lambda runs, so callers can tell a missing method from one that
// returned null or "", which both give "".
std::optional<std::string> callStaticString(std::string_view className, std::string_view method) {
    std::optional<std::string> result;
    withStatic(className, method, "()Ljava/lang/String;", [&](JNIEnv* env, jclass type, jmethodID id) {
        result = text(env, static_cast<jstring>(env->CallStaticObjectMethod(type, id)));
    });
    return result;
}

std::optional<std::string> callStaticStringWithInt(std::string_view className, std::string_view method, int value) {
    std::optional<std::string> result;
    withStatic(className, method, "(I)Ljava/lang/String;", [&](JNIEnv* env, jclass type, jmethodID id) {
        result = text(env, static_cast<jstring>(env->CallStaticObjectMethod(type, id, static_cast<jint>(value))));
    });
    return result;
}

bool callStaticVoidWithString(std::string_view className, std::string_view method, std::string_view value) {
    return withStatic(className, method, "(Ljava/lang/String;)V", [&](JNIEnv* env, jclass type, jmethodID id) {
        jstring argument = env->NewStringUTF(std::string(value).c_str());
        env->CallStaticVoidMethod(type, id, argument);
        env->DeleteLocalRef(argument);
    });
}

bool callActivityWithInts(std::string_view className, std::string_view method, int a, int b, int c, int d) {
    return withActivity(className, method, "(IIII)V", [&](JNIEnv* env, jobject activity, jmethodID id) {
        // The arguments are variadic and read as the signature says, so their count and types must
        // match "(IIII)V".
        env->CallVoidMethod(activity, id, static_cast<jint>(a), static_cast<jint>(b), static_cast<jint>(c),
                            static_cast<jint>(d));
    });
}

bool callActivityWithTwoInts(std::string_view className, std::string_view method, int a, int b) {
    return withActivity(className, method, "(II)V", [&](JNIEnv* env, jobject activity, jmethodID id) {
        env->CallVoidMethod(activity, id, static_cast<jint>(a), static_cast<jint>(b));
    });
}

bool callActivityWithString(std::string_view className, std::string_view method, std::string_view value) {
    return withActivity(className, method, "(Ljava/lang/String;)V", [&](JNIEnv* env, jobject activity, jmethodID id) {
        jstring argument = env->NewStringUTF(std::string(value).c_str());
        env->CallVoidMethod(activity, id, argument);
        env->DeleteLocalRef(argument);
    });
}

bool callActivity(std::string_view className, std::string_view method) {
    return withActivity(className, method, "()V",
                        [&](JNIEnv* env, jobject activity, jmethodID id) { env->CallVoidMethod(activity, id); });
}

}  // namespace javabridge
