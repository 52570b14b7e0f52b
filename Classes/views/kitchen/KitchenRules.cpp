/*
 * Works out the kitchen's numbers and texts from plain values, in signed 64 bits, so that a
 * difference may go below zero and be clamped instead of wrapping.
 */
#include "views/kitchen/KitchenRules.h"

#include <algorithm>

#include "services/text/Catalogue.h"
#include "services/text/Format.h"

namespace kitchen {

std::string feastClock(int64_t seconds) {
    const int64_t t = std::max<int64_t>(seconds, 0);
    return formatText("%02d : %02d : %02d", t / 3600, t % 3600 / 60, t % 60);
}

uint32_t purchasable(int64_t energy, int64_t maximum, int rest) {
    // Energy 130 of 120 gives no room rather than -10, which would turn into a huge unsigned
    // count.
    const int64_t room = std::max<int64_t>(maximum - energy, 0);
    if (rest == -1) return static_cast<uint32_t>(std::min<int64_t>(room, UINT32_MAX));
    return static_cast<uint32_t>(std::min<int64_t>(room, std::max(rest, 0)));
}

Feast enjoyFeast(int64_t energy, int64_t maximum, int64_t feastEnergy) {
    if (energy == maximum) return Feast::Full;
    // With a maximum of 120 and a feast of 20, energy 100 lands exactly on 120 and is enjoyed; 101
    // would pass it by 1 and asks.
    return energy + feastEnergy - maximum < 1 ? Feast::Enjoy : Feast::AskFirst;
}

uint32_t feastEnergy(const Json::Value& params, uint8_t feastId) {
    // Each level is checked before it is indexed, since jsoncpp rejects a string key on a value of
    // another type.
    if (!params.isObject()) return 0;
    const Json::Value& feast = params[std::to_string(feastId)];
    if (!feast.isObject() || !feast["prize"].isObject()) return 0;
    const Json::Value& energy = feast["prize"]["j"];
    return energy.isUInt() ? energy.asUInt() : 0;
}

std::string energyLine(int64_t energy, int64_t after, int64_t maximum, int rest) {
    const std::string suffix = after < maximum ? _(" ") : _(" <font color=\"red\">(已达最大)</font> ");
    // `after - energy` is the amount chosen: with 10 left, going from 50 to 54 shows 6.
    return formatText(
        _("       当前体力 <font color=\"green\" size=\"10\">%d</font> / <font color=\"orange\" size=\"10\">%d</font> "
          "%s, 还能购买 <font color=\"green\"  size=\"10\">%d</font> 体力! "),
        after, maximum, suffix, static_cast<int64_t>(rest) - (after - energy));
}

}  // namespace kitchen
