// What a large message costs to decode and publish, against unpacking the same bytes with msgpack alone.
//
// ratio: a 60 KB fight report decoded and published, against msgpack = DecodeAndPublish/61440 / BareUnpack/61440 <= 3
// ratio: four times the bytes (linear growth) = DecodeAndPublish/61440 / DecodeAndPublish/15360 <= 4.6
#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Fight.h"

namespace {

/// A fight report of about `size` bytes: two sides of fighters, then rounds of steps with their effects.
std::string report(size_t size) {
    SCmd500 message;
    message.commandId = -500;
    message.fightReportId = "20261228-000042";
    message.winnerGroup = 1;
    message.winnerHpRate = 64;
    message.mapStar = 3;
    message.fightTeamInfo = {"桃溪村义勇", "黑风寨山贼"};
    // Fighters 1 to 5 form group 1 and 6 to 10 group 2; the steps below pick their targets by this
    // split.
    for (uint32_t id = 1; id <= 10; ++id) {
        message.fighterRow.push_back({.groupId = id <= 5 ? 1u : 2u,
                                      .npcId = static_cast<uint16_t>(100 + id),
                                      .name = "战士" + std::to_string(id),
                                      .level = 30,
                                      .position = id <= 5 ? 1 : 2,
                                      .fighterType = id == 1 ? 1 : 3,
                                      .fighterId = id,
                                      .hpMax = 12000});
    }
    // The whole message is packed again before each round to learn its size, and rounds are added
    // until it reaches `size`. The result is therefore never shorter than asked, and once a round
    // has been added it overshoots by less than that last round. This repeated packing is slow,
    // but both callers do it before their timed loops.
    for (int32_t turn = 1; wire::pack(message).size() < size; ++turn) {
        fightInfo round{.firstFighterId = 1, .firstValue = 5, .secondFighterId = 6, .secondValue = 5};
        for (uint32_t attacker = 1; attacker <= 10; ++attacker) {
            // Each fighter strikes its counterpart on the other side: 3 hits 8 and 8 hits 3.
            // Attackers 3, 6 and 9 use skill 12 and the others 0, while the hit result cycles
            // through 1, 2, 3, 0, so the steps of a round are not all alike.
            round.fightStepInfoRow.push_back({.attackerId = attacker,
                                              .attackerHpChange = -120,
                                              .attackerHp = 9000,
                                              .attackerEffects = {{3, 1, 20}},
                                              .skillId = static_cast<uint16_t>(attacker % 3 ? 0 : 12),
                                              .targetId = attacker <= 5 ? attacker + 5 : attacker - 5,
                                              .targetHpChange = -1800,
                                              .targetHp = 7200,
                                              .targetEffects = {{5, 0, 10}, {7, 1, 3}},
                                              .turn = turn,
                                              .hitResult = static_cast<int32_t>(attacker % 4),
                                              .startHpChange = -30});
        }
        message.fightInfoRow.push_back(std::move(round));
    }
    return wire::pack(message);
}

void BareUnpack(benchmark::State& state) {
    const std::string body = report(state.range(0));
    for (auto _ : state) {
        // The handle owns the memory of the unpacked objects and dies at the end of each pass, so
        // allocating and freeing both count in the measured time.
        msgpack::object_handle handle = msgpack::unpack(body.data(), body.size());
        benchmark::DoNotOptimize(handle.get());
    }
    // Throughput uses the real body size, since the report may be longer than the argument.
    state.SetBytesProcessed(state.iterations() * body.size());
}

void DecodeAndPublish(benchmark::State& state) {
    const std::string body = report(state.range(0));
    // One decoder serves all passes, so its construction stays out of the timing, while each
    // decoded result is created and destroyed inside it.
    wire::MessageDecoder<SCmd500> decoder;
    for (auto _ : state) {
        wire::Decoded decoded = decoder.decode(body);
        benchmark::DoNotOptimize(decoded.value);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

// Both benchmarks take the same sizes so that their times can be divided. 61440 is four times
// 15360, so linear growth gives a ratio near 4.
BENCHMARK(BareUnpack)->Arg(15360)->Arg(61440);
BENCHMARK(DecodeAndPublish)->Arg(15360)->Arg(61440);

}  // namespace
