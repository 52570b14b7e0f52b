// Decoders by number: for the client, one per registered server message; for the stand-in server, one per request.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "net/protocol/Command.h"

namespace wire {

/// Every message number the client decodes. A frame of any other number, including a message whose type exists (see
/// kUnregisteredNumbers), goes the unregistered way.
inline constexpr std::array<int16_t, 232> kRegisteredNumbers = {
    1,   10,  20,  30,  40,  100, 102, 103, 105, 106, 107, 110, 111, 112, 113, 114, 115, 116, 117, 120, 121, 122,
    130, 132, 133, 134, 140, 141, 142, 143, 144, 145, 146, 147, 150, 160, 170, 171, 172, 173, 174, 175, 176, 190,
    200, 201, 202, 210, 211, 212, 220, 230, 240, 241, 242, 250, 260, 261, 262, 263, 264, 265, 270, 271, 280, 281,
    290, 291, 310, 311, 312, 313, 330, 331, 332, 333, 336, 371, 380, 381, 390, 400, 401, 410, 411, 412, 413, 414,
    417, 418, 419, 420, 421, 422, 423, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435, 436, 450, 451, 460, 461,
    470, 471, 472, 473, 480, 481, 482, 483, 490, 491, 492, 493, 500, 502, 510, 511, 512, 513, 514, 515, 516, 517,
    518, 520, 521, 522, 523, 524, 525, 530, 531, 532, 533, 534, 535, 536, 537, 538, 540, 541, 550, 552, 553, 554,
    555, 560, 561, 563, 564, 570, 571, 581, 582, 583, 590, 591, 592, 593, 594, 600, 610, 611, 613, 614, 620, 621,
    622, 630, 631, 641, 650, 651, 660, 661, 662, 663, 664, 665, 666, 667, 670, 671, 672, 673, 680, 681, 682, 684,
    685, 690, 692, 693, 694, 700, 710, 711, 720, 725, 730, 731, 732, 733, 734, 740, 741, 742, 743, 744, 900, 919,
    920, 921, 922, 923, 924, 992, 993, 994, 995, 996, 997, 998};

/// Message types that exist but are not decoded by number.
inline constexpr std::array<int16_t, 6> kUnregisteredNumbers = {101, 292, 370, 526, 612, 721};

constexpr bool isRegistered(int16_t number) {
    for (const int16_t registered : kRegisteredNumbers) {
        if (registered == number) return true;
    }
    return false;
}

/// One decoded value, to be announced as `name`: an immutable copy of exactly `*type`, which no later decode changes.
struct Decoded {
    int16_t number;
    std::string name;
    std::shared_ptr<const void> value;
    const std::type_info* type;
};

class Decoder {
public:
    virtual ~Decoder() = default;
    /// Throws UnpackError or TypeError (see wire::unpack).
    virtual Decoded decode(std::string_view body) = 0;
};

/// Decodes into one working value, so that what a body doesn't carry keeps the previous body's values, and publishes
/// a copy of it.
template <class T>
class MessageDecoder final : public Decoder {
public:
    Decoded decode(std::string_view body) override {
        std::lock_guard lock(mMutex);
        unpack(body, mWorking);
        auto published = std::make_shared<const T>(mWorking);
        return {T::kNumber, published->notificationName(), std::move(published), &typeid(T)};
    }

private:
    std::mutex mMutex;
    T mWorking;
};

/// Decodes each body into a new value: the stand-in server's side, where requests don't build on each other.
template <class T>
class RequestDecoder final : public Decoder {
public:
    Decoded decode(std::string_view body) override {
        auto value = std::make_shared<T>();
        unpack(body, *value);
        return {T::kNumber, std::string(detail::NumberText<T::kNumber>::kView), std::move(value), &typeid(T)};
    }
};

/// A decoder for each number of a family, each made once and kept.
class Decoders {
public:
    /// The registered server messages.
    static Decoders messages();
    /// Every request.
    static Decoders requests();

    /// The decoder of a number, or null. Message decoders are found by the number of their frames, which is
    /// negative; request decoders by the positive number.
    Decoder* find(int16_t frameNumber) const;
    /// The numbers that have a decoder, as positive numbers, ascending.
    std::vector<int16_t> numbers() const;

private:
    /// Whether a request that has fields writes them: its own `wireWrite`, not the number-only one of its base.
    template <class T>
    static constexpr bool writesItsFields() {
        using Fields = decltype(std::declval<const T&>().wireFields());
        return std::tuple_size_v<Fields> == 0 || std::is_same_v<decltype(&T::wireWrite), void (T::*)(Writer&) const>;
    }
    template <template <class> class Kind, class... T>
    void add(Types<T...>) {
        (addOne<Kind, T>(), ...);
    }
    template <template <class> class Kind, class T>
    void addOne() {
        static_assert(std::is_same_v<Kind<T>, RequestDecoder<T>> || isRegistered(T::kNumber),
                      "a message type that is not decoded by number");
        if constexpr (std::is_same_v<Kind<T>, RequestDecoder<T>>)
            static_assert(
                writesItsFields<T>(),
                "a request with fields that names them with WIRE_FIELDS, not WIRE_REQUEST_FIELDS: it would be "
                "sent as its number alone");
        mByNumber.at(T::kNumber) = std::make_unique<Kind<T>>();
    }

    bool mNegative = false;
    std::vector<std::unique_ptr<Decoder>> mByNumber = std::vector<std::unique_ptr<Decoder>>(1000);
};

/// The process's decoders of the registered server messages, by their frames' (negative) numbers: made once, with
/// the client socket, and only read after.
class CommandMap {
public:
    static CommandMap& sharedCommandMap();
    virtual ~CommandMap() = default;

    /// Makes one decoder for each registered number.
    virtual void init();
    /// The decoder registered under a frame's number, or null.
    Decoder* getCmdObject(int16_t key) const { return mDecoders.find(key); }
    Decoders& decoders() { return mDecoders; }

private:
    Decoders mDecoders;
};

}  // namespace wire
