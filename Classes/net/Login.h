#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {

/// Request 104: authenticates the socket with the stored cookie key. Nothing answers it.
inline constexpr int16_t kCookieRequest = 104;

/// The body of request 104 for `cookie`, the stored (URL-encoded) key.
std::string cookieRequest(std::string_view cookie);

/// The engine's modal message box (text, then title), on the main thread whichever thread asks. `setMessageBox` puts
/// another in its place; an empty one gives the engine's back.
using MessageBox = std::function<void(const std::string& text, const std::string& title)>;
void setMessageBox(MessageBox show);
void showMessageBox(std::string text, std::string title);

/// What a login result does besides being announced, on the thread that decoded it. `announce` queues what follows
/// the handling ("needActive", "needArms", then "-100").
void handleLoginResult(int code, const std::string& key, const std::function<void(std::string_view)>& announce);

/// Makes message 100 run `handleLoginResult` after decoding.
void registerLoginResult();

}  // namespace net
