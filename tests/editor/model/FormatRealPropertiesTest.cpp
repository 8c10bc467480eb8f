// Properties of FormatReal, value by value: the field keeps its width, the value reads back as close
// as any text of the field could bring it, and the second save writes the first save's text.
//
// The random samples are sized for the sanitised build of ./test; set QX_FORMAT_REAL_SAMPLES (for
// example to 5000000) for a long run. bench_format_real reports the same tallies over millions of
// values.
#include "RealFieldText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "RealFieldSurvey.h"
#include "Utilities.h"

using namespace Utilities;
using RealFieldSurvey::Tally;

namespace {

void ExpectNoFault(const Tally& t) {
    EXPECT_EQ(t.widthBroken, 0u) << t.firstFailure;
    EXPECT_EQ(t.changedOnSecondSave, 0u) << t.firstFailure;
    EXPECT_EQ(t.lessPreciseThanBest, 0u) << t.firstFailure;
}

void ExpectNoFaultOnRandom(float (*make)(std::mt19937_64&), uint64_t seed) {
    std::mt19937_64 random(seed);
    Tally tally;
    for (uint64_t i = RealFieldSurvey::SampleCount(100000); i > 0; --i) Check(make(random), 8, tally);
    ExpectNoFault(tally);
}

void ExpectNoFaultOnEveryValue(float low, float high, uint64_t count) {
    Tally tally;
    RealFieldSurvey::ForEachFloat(low, high, [&](float v) { Check(v, 8, tally); });
    EXPECT_EQ(tally.values, count);
    ExpectNoFault(tally);
}

TEST(FormatRealProperties, RandomBitPatterns) {
    ExpectNoFaultOnRandom(RealFieldSurvey::RandomFinite, 20240612);
}

TEST(FormatRealProperties, TypedDecimals) {
    ExpectNoFaultOnRandom(RealFieldSurvey::RandomTyped, 1040);
}

// Every value from 0.99 to 1.01, in two tests so that they run side by side.
TEST(FormatRealProperties, EveryValueFrom0_99To1) {
    ExpectNoFaultOnEveryValue(0.99f, std::nextafter(1.0f, 0.0f), 167772);
}

TEST(FormatRealProperties, EveryValueFrom1To1_01) {
    ExpectNoFaultOnEveryValue(1.0f, 1.01f, 83887);
}

TEST(FormatRealProperties, EveryValueNearHundred) {
    ExpectNoFaultOnEveryValue(99.9f, 100.1f, 26215);
}

// No caller uses another width, but nothing in the choice depends on 8.
TEST(FormatRealProperties, OtherWidths) {
    std::mt19937_64 random(7);
    for (int width : {2, 4, 6, 10, 13}) {
        Tally tally;
        for (int i = 0; i < 3000; ++i) {
            Check(RealFieldSurvey::RandomFinite(random), width, tally, PatternFieldText);
            Check(RealFieldSurvey::RandomTyped(random), width, tally, PatternFieldText);
        }
        SCOPED_TRACE(width);
        ExpectNoFault(tally);
    }
}

}  // namespace
