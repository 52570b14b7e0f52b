// What to share, and an address for the in-game web view.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/protocol/Command.h"

/// The content of a share, by share id or type (request 30).
struct SCmd30 : Message<30> {
    std::string content;
    std::string image;
    std::string title;
    std::string description;
    std::string url;
    uint16_t type{};
    uint16_t shareId{};
    uint8_t shareChannel{};
    std::string rewardContent;  ///< what sharing earns
    std::string shareButtonTxt;
    WIRE_FIELDS(content, image, title, description, url, type, shareId, shareChannel, rewardContent, shareButtonTxt)
};

/// An address to open in the web view. It is announced under its own name, with the address as a text of its own,
/// and never as "-40".
struct SCmd40 : Message<40> {
    static constexpr std::string_view kOpenUrl = "OPENURLBYWEBVIEW";

    std::string url;
    WIRE_FIELDS(url)

    std::string notificationName() const { return std::string(kOpenUrl); }
};
