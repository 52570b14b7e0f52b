// What a large message costs to decode and publish, against unpacking the same bytes with msgpack alone.
//
// ratio: 60 KB decoded and published, against msgpack = DecodeAndPublish/61440 / BareUnpack/61440 <= 3
// ratio: four times the bytes (linear growth) = DecodeAndPublish/61440 / DecodeAndPublish/15360 <= 4.6
#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Escort.h"

namespace {

/// An escort road of about `size` bytes: full records, texts and lists in each.
std::string road(size_t size) {
    SCmd330 message;
    message.commandId = -330;
    for (uint32_t i = 0; wire::pack(message).size() < size; ++i) {
        message.playerBiaoQueueRow.push_back({
            .playerId = 100000 + i,
            .rank = i,
            .roleName = "押镖的侠客" + std::to_string(i),
            .roleLevel = 60,
            .power = 123456,
            .biaoId = 3,
            .startTime = 1700000000,
            .arriveTime = 1700003600,
            .resourceNums = {50000, 300},
            .showFlag = 1,
            .guardPlayerId = 200000 + i,
            .guardRank = 12,
            .guardRoleName = "护卫" + std::to_string(i),
            .guardRoleLevel = 58,
            .guardPower = 99999,
            .encourage = 20,
            .basicPrizes = {1000, 30},
        });
    }
    return wire::pack(message);
}

void BareUnpack(benchmark::State& state) {
    const std::string body = road(state.range(0));
    for (auto _ : state) {
        msgpack::object_handle handle = msgpack::unpack(body.data(), body.size());
        benchmark::DoNotOptimize(handle.get());
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

void DecodeAndPublish(benchmark::State& state) {
    const std::string body = road(state.range(0));
    wire::MessageDecoder<SCmd330> decoder;
    for (auto _ : state) {
        wire::Decoded decoded = decoder.decode(body);
        benchmark::DoNotOptimize(decoded.value);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

BENCHMARK(BareUnpack)->Arg(15360)->Arg(61440);
BENCHMARK(DecodeAndPublish)->Arg(15360)->Arg(61440);

}  // namespace
