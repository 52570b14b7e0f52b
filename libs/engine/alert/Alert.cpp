/*
 * An alert is logged and put in a bounded history on the calling thread, then handed to the
 * presenter by a task on the main thread. The history and the presenter share one lock, since
 * callers may be on different threads.
 */
#include "engine/alert/Alert.h"

#include <deque>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"

namespace engine {
namespace {

// Enough to see what led to a state; a long session must not grow it without end.
constexpr size_t kKept = 64;

struct Alerts {
    std::mutex lock;
    std::function<void(const AlertRequest&)> presenter;
    std::deque<AlertRequest> asked;
};

}  // namespace

void alert(std::string text, std::string title) {
    logInfo("alert: {}{}{}", title, title.empty() ? "" : ": ", text);
    AlertRequest request{std::move(text), std::move(title)};
    {
        auto& alerts = shared<Alerts>();
        std::lock_guard hold(alerts.lock);
        alerts.asked.push_back(request);
        if (alerts.asked.size() > kKept) alerts.asked.pop_front();
    }
    // The presenter is looked up when the task runs, so one installed after the call still gets
    // the alert.
    runOnMainThread([request = std::move(request)] {
        auto& alerts = shared<Alerts>();
        std::function<void(const AlertRequest&)> presenter;
        {
            std::lock_guard hold(alerts.lock);
            presenter = alerts.presenter;
        }
        // Called on a copy with the lock released, so a presenter may itself call alert() or
        // setAlertPresenter() without a deadlock.
        if (presenter) presenter(request);
    });
}

void setAlertPresenter(std::function<void(const AlertRequest&)> presenter) {
    auto& alerts = shared<Alerts>();
    std::lock_guard hold(alerts.lock);
    alerts.presenter = std::move(presenter);
}

std::vector<AlertRequest> askedAlerts() {
    auto& alerts = shared<Alerts>();
    std::lock_guard hold(alerts.lock);
    return {alerts.asked.begin(), alerts.asked.end()};
}

}  // namespace engine
