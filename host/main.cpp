// The desktop game: reads its options and hands the window's size to the library, which runs until the window closes.
#include <cstdio>
#include <cstdlib>

#include "host/Options.h"

// The renderer's entry of libyav.so, as the Java side calls it: no environment and no class on the desktop.
extern "C" void Java_com_dravon_game_YavRenderer_nativeInit(void* env, void* type, int width, int height);

int main(int argc, char** argv) {
    std::string message;
    int exitCode = 0;
    const auto options = parseOptions(argc, argv, message, exitCode);
    if (!options) {
        std::fputs(message.c_str(), exitCode ? stderr : stdout);
        return exitCode;
    }
    for (const auto& [name, value] : options->environment()) setenv(name.c_str(), value.c_str(), 1);
    Java_com_dravon_game_YavRenderer_nativeInit(nullptr, nullptr, options->width, options->height);
    return 0;
}
