/*
 * Carries out one HTTP exchange with libcurl and blocks until it ends. perform sets up a fresh
 * handle and gives libcurl a pointer to the Transfer, which the two callbacks turn back into calls
 * of its receive and progress functions, on the same thread. The outcome is the server's status,
 * or -1 with a reason.
 */
#include "engine/network/Transfer.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace engine::detail {
namespace {

// libcurl takes any count other than the one it offered as a failure, so 0 stops the transfer.
// Without a receive function the data is counted as taken and dropped.
size_t receiveData(char* data, size_t size, size_t count, void* context) {
    const auto& transfer = *static_cast<const Transfer*>(context);
    if (!transfer.receive) return size * count;
    return transfer.receive(data, size * count) ? size * count : 0;
}

// libcurl names the total first, progress takes it second. The total is 0 while the size is
// unknown; returning 1 aborts.
int reportProgress(void* context, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<const Transfer*>(context);
    return transfer.progress && !transfer.progress(received, total) ? 1 : 0;
}

}  // namespace

TransferResult perform(const Transfer& transfer) {
    static std::once_flag initialised;
    // Several threads may get here at once; the late ones wait until libcurl is set up.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {-1, "cannot start a transfer"};
    curl_slist* headers = nullptr;
    for (const auto& header : transfer.headers) headers = curl_slist_append(headers, header.c_str());
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, curl_slist_free_all);
    // Starts empty, so that a failure for which libcurl wrote no text can be told apart below.
    char error[CURL_ERROR_SIZE] = "";

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for time-outs, which would not suit transfers on several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.timeout * 1000));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.connectTimeout * 1000));
    if (transfer.stallTimeout > 0) {
        // Fails when the speed stays below one byte a second for stallTimeout seconds.
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, transfer.stallTimeout);
    }
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receiveData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    if (transfer.post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the body; the explicit size lets a body hold
        // zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, transfer.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    }

    const CURLcode code = curl_easy_perform(handle);
    // A status such as 404 is no failure here: it is returned as the status.
    if (code != CURLE_OK) return {-1, *error ? error : curl_easy_strerror(code)};
    long status = -1;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return {static_cast<int>(status), {}};
}

}  // namespace engine::detail
