#include "platform/DesktopBrowser.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"

extern char** environ;

bool isWebAddress(std::string_view address) {
    auto startsWith = [&](std::string_view scheme) {
        if (address.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    const size_t host = address.find("//") + 2;
    return host < address.size() && address[host] != '/';
}

bool openInDesktopBrowser(std::string_view address) {
    if (!isWebAddress(address)) {
        engine::logWarning("not opened, not a web page: {}", address);
        return false;
    }
    const std::string page(address);
    char program[] = "xdg-open";
    char* arguments[] = {program, const_cast<char*>(page.c_str()), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (failed != 0) {
        engine::logWarning("cannot start xdg-open: {}", std::strerror(failed));
        return false;
    }
    // Reaped aside, so that the game never waits for the browser and leaves no finished process behind.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}
