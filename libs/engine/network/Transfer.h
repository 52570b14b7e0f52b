// Inside the network folder: one blocking transfer, shared by the HTTP client and the update downloader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::detail {

struct Transfer {
    std::string url;
    bool post = false;
    std::string body;
    std::vector<std::string> headers;
    float timeout = 30;
    float connectTimeout = 10;
    /// Whole seconds without any data after which the transfer fails; 0: no such limit.
    long stallTimeout = 0;
    /// Takes each piece of the answer; false stops the transfer.
    std::function<bool(const char* data, size_t size)> receive;
    /// Hears how far the answer came, when its size is known; false stops the transfer.
    std::function<bool(int64_t received, int64_t total)> progress;
};

struct TransferResult {
    /// The HTTP status, or -1 when no complete answer came.
    int status = -1;
    std::string error;
};

/// Runs `transfer` on the calling thread. TLS certificates and host names are always verified.
TransferResult perform(const Transfer& transfer);

}  // namespace engine::detail
