// Real-number field texts: the speed of FormatReal, and its properties over millions of values.
//
// BM_FormatRealShort formats what control files mostly hold (eighths and tenths), BM_FormatRealTyped
// decimals of one to seven digits as a user types them, BM_FormatRealRandom random bit patterns of
// finite values, most of which need the search for the closest text. Target: saving a control file
// does not slow down noticeably (see bench_control_file).
//
// BM_Survey and BM_SurveyEveryValue run once over each set of values and count, against an
// independent reckoning of the closest text the field can hold, the values whose second save differs
// from the first, the values written less precisely than that text, and the fields of the wrong
// width. The random sets hold QX_FORMAT_REAL_SAMPLES values (2,000,000 unless set).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "RealFieldSurvey.h"
#include "Utilities.h"

namespace {

std::vector<float> Values(float (*make)(std::mt19937_64&), size_t n) {
    std::mt19937_64 random(42);
    std::vector<float> values(n);
    for (float& v : values) v = make(random);
    return values;
}

float Typed(std::mt19937_64& random) {
    return RealFieldSurvey::RandomTyped(random);
}
float Random(std::mt19937_64& random) {
    return RealFieldSurvey::RandomFinite(random);
}
// What control files mostly hold: eighths and tenths of moderate numbers ("150.500", "0.90000").
float Short(std::mt19937_64& random) {
    const auto k = static_cast<int>(random() % 8000);
    return random() % 2
               ? static_cast<float>(k) * 0.125f
               : static_cast<float>(Utilities::Val(std::to_string(k / 10) + "." + std::to_string(k % 10)));
}

void Format(benchmark::State& state, const std::vector<float>& values) {
    size_t i = 0;
    for (auto _ : state) {
        std::string text = Utilities::FormatReal(8, values[i]);
        benchmark::DoNotOptimize(text);
        if (++i == values.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FormatRealShort(benchmark::State& state) {
    static const std::vector<float> values = Values(Short, 4096);
    Format(state, values);
}
BENCHMARK(BM_FormatRealShort);

void BM_FormatRealTyped(benchmark::State& state) {
    static const std::vector<float> values = Values(Typed, 4096);
    Format(state, values);
}
BENCHMARK(BM_FormatRealTyped);

void BM_FormatRealRandom(benchmark::State& state) {
    static const std::vector<float> values = Values(Random, 4096);
    Format(state, values);
}
BENCHMARK(BM_FormatRealRandom);

void Report(benchmark::State& state, const RealFieldSurvey::Tally& t) {
    state.counters["values"] = static_cast<double>(t.values);
    state.counters["changed_on_second_save"] = static_cast<double>(t.changedOnSecondSave);
    state.counters["less_precise_than_best"] = static_cast<double>(t.lessPreciseThanBest);
    state.counters["width_broken"] = static_cast<double>(t.widthBroken);
}

void BM_Survey(benchmark::State& state, float (*make)(std::mt19937_64&)) {
    for (auto _ : state) {
        std::mt19937_64 random(20240612);
        RealFieldSurvey::Tally t;
        for (uint64_t i = RealFieldSurvey::SampleCount(2000000); i > 0; --i) Check(make(random), 8, t);
        Report(state, t);
    }
}
BENCHMARK_CAPTURE(BM_Survey, random_bits, Random)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Survey, typed_decimals, Typed)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SurveyEveryValue(benchmark::State& state, float low, float high) {
    for (auto _ : state) {
        RealFieldSurvey::Tally t;
        RealFieldSurvey::ForEachFloat(low, high, [&](float v) { Check(v, 8, t); });
        Report(state, t);
    }
}
BENCHMARK_CAPTURE(BM_SurveyEveryValue, from_0_99_to_1_01, 0.99f, 1.01f)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SurveyEveryValue, from_99_9_to_100_1, 99.9f, 100.1f)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
