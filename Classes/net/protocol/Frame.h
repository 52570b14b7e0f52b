#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace protocol {

/// The 4-byte header in front of every frame, in both directions and on both transports: the message number
/// (client commands +N, server messages -N) and the length of the body that follows, both little-endian.
struct ProtoHead {
    int16_t uCmd = 0;
    uint16_t uBodyLen = 0;

    static constexpr size_t kSize = 4;
    static constexpr size_t kMaxBody = 0xffff;

    static ProtoHead read(std::span<const std::byte, kSize> bytes) {
        const auto at = [&](size_t i) { return static_cast<uint16_t>(std::to_integer<uint8_t>(bytes[i])); };
        return {static_cast<int16_t>(at(0) | at(1) << 8), static_cast<uint16_t>(at(2) | at(3) << 8)};
    }

    static ProtoHead read(std::string_view bytes) {
        return read(std::span<const std::byte, kSize>(reinterpret_cast<const std::byte*>(bytes.data()), kSize));
    }

    void write(std::string& out) const {
        const auto number = static_cast<uint16_t>(uCmd);
        out += static_cast<char>(number & 0xff);
        out += static_cast<char>(number >> 8);
        out += static_cast<char>(uBodyLen & 0xff);
        out += static_cast<char>(uBodyLen >> 8);
    }
};

/// A whole frame: the header for `number` and the body. The body must fit the header's 16-bit length.
inline std::string frame(int16_t number, std::string_view body) {
    std::string out;
    out.reserve(ProtoHead::kSize + body.size());
    ProtoHead{number, static_cast<uint16_t>(body.size())}.write(out);
    out += body;
    return out;
}

/// Walks frames laid back to back, as an HTTP reply carries them. `next` gives the following frame, or nothing at
/// the end of the data; a frame whose body runs past the end comes with the bytes that are there, and `cut()` then
/// says so, as it does for a tail too short for a header.
class FrameWalker {
public:
    struct Frame {
        ProtoHead head;
        std::string_view body;
    };

    explicit FrameWalker(std::string_view data) : mData(data) {}

    std::optional<Frame> next() {
        if (mCut || mOffset >= mData.size()) return std::nullopt;
        if (mData.size() - mOffset < ProtoHead::kSize) {
            mCut = true;
            return std::nullopt;
        }
        const ProtoHead head = ProtoHead::read(mData.substr(mOffset, ProtoHead::kSize));
        mOffset += ProtoHead::kSize;
        const size_t left = mData.size() - mOffset;
        if (head.uBodyLen > left) mCut = true;
        const Frame frame{head, mData.substr(mOffset, std::min<size_t>(head.uBodyLen, left))};
        mOffset += frame.body.size();
        return frame;
    }

    /// True once the data turned out not to end at a frame boundary.
    bool cut() const { return mCut; }

private:
    std::string_view mData;
    size_t mOffset = 0;
    bool mCut = false;
};

}  // namespace protocol
