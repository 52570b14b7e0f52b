#pragma once

#include <string_view>

/// Whether `address` is a web page that the desktop may hand to the browser: "http://" or "https://" (in any case)
/// followed by a host, with no control character or space anywhere.
bool isWebAddress(std::string_view address);

/// Opens a web page in the desktop's browser through xdg-open, started directly with the address as its one argument,
/// never through a shell, and without waiting for it. Anything but a web address is refused with a log line; false
/// then, or when the program could not be started.
bool openInDesktopBrowser(std::string_view address);
