// The rules of the activity hall and its panels that don't depend on nodes: which icons the strip shows and which one
// opens first, the time left of an activity, the prize slots of a content entry, the fund's words and exchanges, the
// bagua's daily draw and its reveal, and the stone-to-gold reels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "data/model/PlayerRecords.h"
#include "net/protocol/records/Activity.h"

namespace activity {

/// Activity types (column 9 of the activity row) that the hall opens without asking the server.
inline constexpr uint8_t kLoginPrizeType = 1;
inline constexpr uint8_t kMultipleType = 11;
inline constexpr uint8_t kGiftCodeType = 12;
/// The activity that the strip never shows.
inline constexpr uint32_t kHiddenActivity = 111;

/// The strip's ids: the listed activities in list order, without the hidden one.
std::vector<uint32_t> stripIds(const std::vector<playerActivity>& running);

/// Where the strip opens: the position whose activity opens first, and the position highlighted (none when the
/// activity asked for is not in the strip; then the first opens).
struct StripStart {
    size_t open = 0;
    std::optional<size_t> highlighted;
    bool operator==(const StripStart&) const = default;
};
/// `preselected` 0 asks for none: the first opens, highlighted.
StripStart stripStart(const std::vector<uint32_t>& ids, int preselected);

/// The seconds an activity has left now: what it had when the list arrived at `receivedAt`, less what has passed.
int64_t secondsLeft(uint32_t timeRest, int64_t receivedAt, int64_t now);
/// Whole days, hours and minutes of what is left; all zero once nothing is.
std::array<int64_t, 3> daysHoursMinutes(int64_t left);

/// One slot of a prize: a resource by its letter, or a prop by its id, with an amount.
struct Slot {
    std::string letter;  ///< empty for a prop
    uint32_t propId = 0;
    int64_t amount = 0;
    bool operator==(const Slot&) const = default;
};
/// The slots of a prize object in member order: a resource letter gives one, "p" one per prop in its own order.
/// With `propsFirst`, "p" comes before the letters. Amounts that are not whole numbers count as 0.
std::vector<Slot> prizeSlots(const Json::Value& prize, bool propsFirst = false);
/// The first member of a prize object alone: its letter, or the first prop of "p"; none for an empty object.
std::optional<Slot> firstSlot(const Json::Value& prize);

/// The login panel's step ids: 0 (the header), then every key of the content in numeric order. Activity 107 keeps
/// its steps under "content".
std::vector<uint32_t> loginSteps(uint32_t activityId, const Json::Value& content);
/// A login step's title and prize object as the activity writes them.
struct LoginStep {
    std::string title;
    Json::Value prize;
};
LoginStep loginStep(uint32_t activityId, const Json::Value& content, uint32_t stepId);

/// The sorted ids that follow a header (0) for an object keyed by decimal ids.
std::vector<uint32_t> headedIds(const Json::Value& object);

/// How much the player holds of the resource of `letter` ("m" the whole 64-bit silver); none for a letter that the
/// flash sale does not compare.
std::optional<uint64_t> resourceHeld(const playerResource& resource, const std::string& letter);
/// Whether the player holds all that an exchange's "need" asks: each known resource letter and each prop of "p".
bool materialIsEnough(const Json::Value& need, const playerResource& resource,
                      const std::function<uint32_t(uint32_t propId)>& propHeld);
/// The flash sale's limit: 101 or more is none.
inline constexpr uint32_t kUnlimitedExchanges = 101;

/// The fund wheel's position (1 to 8) of a word prop; 0 for a prop that is not on the wheel.
int wheelPosition(uint32_t propId);
/// How much of each prop the player holds, summed over its records.
std::map<uint32_t, uint32_t> heldProps(const std::vector<std::pair<uint32_t, uint32_t>>& records);
/// Whether exchange option 1, 2 or 3 of the fund is open for what the player holds of the words 3000 to 3007.
bool fundOptionOpen(int option, const std::map<uint32_t, uint32_t>& held);

/// The local day `when` (seconds since the epoch) as the number YYYYMMDD.
uint32_t localDay(int64_t when);
/// The prize ids the bagua board knows.
inline constexpr int kBaguaPrizes = 8;
bool validBaguaPrize(int prizeId);
/// How the bagua panel stands: done for good (every prize drawn), done for today (a draw dated `today`), or ready.
enum class BaguaState { Ready, DoneToday, DoneForGood };
BaguaState baguaState(const std::vector<yaoJiangPrize>& drawn, uint32_t today);
/// After a draw: for each slot 1 to 8 without its mark, the prize it reveals (the smallest not yet taken); 0 for a
/// slot that keeps what it shows. `marked[s - 1]` tells whether slot s has its mark.
std::array<int, kBaguaPrizes> baguaReveal(const std::vector<yaoJiangPrize>& drawn,
                                          const std::array<bool, kBaguaPrizes>& marked);

/// The five reels of a win, units first: its last five decimal digits.
std::array<int, 5> reelDigits(uint32_t amount);

/// The worship panel's wait: "%d天" when there are days, "%d小时" when days or hours, "%d分钟" always.
std::string waitText(uint32_t seconds, const std::string& dayWord);

}  // namespace activity
