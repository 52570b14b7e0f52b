// What laying out rich text costs as it grows: it should grow with the text's length, not faster.
//
// ratio: 10,000 characters of rich text against 1,000 = RichText/10000 / RichText/1000 <= 15
// ratio: 10,000 characters in one unbroken run against 1,000 = OneRun/10000 / OneRun/1000 <= 15
#include <string>

#include <benchmark/benchmark.h>

#include "views/common/RichLabel.h"

namespace {

/// About `length` characters of mixed mark-up: Chinese, Latin words, coloured numbers and links.
std::string mixedText(int length) {
    const std::string unit =
        R"(获得<font size="10" color="green">100</font>银两 and some words <a href="OPEN" data="3">查看</a>)";
    constexpr int kUnitCharacters = 29;
    std::string text;
    for (int i = 0; i < length / kUnitCharacters; ++i) text += unit;
    return text;
}

std::string oneRun(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += i % 7 == 6 ? "a" : "字";
    return text;
}

void layOut(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto label = RichLabel::createWithSize(280, 10, {255, 255, 255}, 14);
        label->appendChild(text);
        benchmark::DoNotOptimize(label->getRealHeight());
    }
}

void RichText(benchmark::State& state) {
    layOut(state, mixedText(static_cast<int>(state.range(0))));
}
BENCHMARK(RichText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void OneRun(benchmark::State& state) {
    layOut(state, oneRun(static_cast<int>(state.range(0))));
}
BENCHMARK(OneRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
