// The entry points of libyav.so, which is all that it exports.
#pragma once

#include <jni.h>

#define YAV_EXPORT extern "C" __attribute__((visibility("default")))

/// Hands the Java VM to the bridges; without it the library runs as the desktop game.
YAV_EXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved);

/// Called by the renderer with the surface's size. The first call makes the window and starts the game; on the
/// desktop it also runs the frame loop until the window closes and then shuts everything down. A later call means the
/// drawing context was made again.
YAV_EXPORT void Java_com_dravon_game_YavRenderer_nativeInit(JNIEnv* env, jclass type, jint width, jint height);

/// The share kit's answer to an authorisation: its state (1 success, 2 failure, 3 cancelled), the social platform, and
/// the kit's error text. From the kit's own thread; handled on the main thread.
YAV_EXPORT void Java_com_dravon_game_ShareKit_nativeAuthResult(JNIEnv* env, jclass type, jint state, jint platform,
                                                               jstring error);
