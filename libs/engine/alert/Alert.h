#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AlertRequest {
    std::string text;
    std::string title;

    bool operator==(const AlertRequest&) const = default;
};

/// Asks for a plain alert with one button. Never blocks, and may be called from any thread: the alert is logged at
/// once and shown in the next frame.
void alert(std::string text, std::string title = {});

/// How the host shows alerts, called on the main thread in the order they were asked for. Without one, the log line
/// is all there is.
void setAlertPresenter(std::function<void(const AlertRequest&)> presenter);

/// The latest alerts asked for, oldest first, for tests and the host's overlay.
std::vector<AlertRequest> askedAlerts();

}  // namespace engine
