/*
 * Checks how a quality level is chosen and then cut down to what the graphics context offers. A
 * saved number becomes a level, forLevel turns that into settings, and fittedTo lowers them to the
 * given caps. Tables drive the first and last step, and each row also states whether a line must
 * appear on the log.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/render/RenderQuality.h"

namespace tf {
namespace {

struct SavedCase {
    const char* what;
    std::optional<int> saved;
    QualityLevel expected;
    bool says; // one line on the log
};

// Having nothing saved is normal and falls back silently; a number outside 0 to 2 falls back to
// the same level but is reported.
const SavedCase savedCases[] = {
    {"nothing saved", std::nullopt, RenderQuality::defaultLevel, false},
    {"low", 0, QualityLevel::Low, false},
    {"medium", 1, QualityLevel::Medium, false},
    {"high", 2, QualityLevel::High, false},
    {"below the range", -1, RenderQuality::defaultLevel, true},
    {"above the range", 3, RenderQuality::defaultLevel, true},
};

TEST(RenderQuality, SavedValueChoosesTheLevelAndAnUnknownOneFallsBackWithOneLine)
{
    for (const SavedCase& c : savedCases) {
        std::ostringstream log;
        EXPECT_EQ(RenderQuality::fromSaved(c.saved, log), c.expected) << c.what;
        const std::string text = log.str();
        // Counting line ends checks both that something was said and that it was said only once.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.says ? 1 : 0) << c.what << text;
    }
}

TEST(RenderQuality, LowHasNeitherShadowsNorMultisamplingAndHighHasBoth)
{
    const RenderQuality low = RenderQuality::forLevel(QualityLevel::Low);
    const RenderQuality medium = RenderQuality::forLevel(QualityLevel::Medium);
    const RenderQuality high = RenderQuality::forLevel(QualityLevel::High);
    EXPECT_FALSE(low.shadows());
    // Zero samples stands for multisampling turned off.
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_TRUE(medium.shadows());
    EXPECT_TRUE(high.shadows());
    EXPECT_GE(high.msaaSamples, 4);
    EXPECT_GE(high.shadowMapSize, medium.shadowMapSize);
}

struct CapsCase {
    const char* what;
    GpuCaps caps;
    bool shadows;
    int samples;
    bool smoothed; // edges smoothed by the post pass
    bool says;
};

// The caps are, in order, samples, depth textures, largest texture size and software rasteriser.
// High wants 4 samples: an offer of 2 is taken, while an offer of 1 turns multisampling off and
// gives 0. A smaller shadow map is not reported.
const CapsCase capsCases[] = {
    {"everything offered", {8, true, 8192, false}, true, 4, false, false},
    {"no depth textures", {8, false, 8192, false}, false, 4, false, true},
    {"no multisampling", {1, true, 8192, false}, true, 0, false, true},
    {"fewer samples", {2, true, 8192, false}, true, 2, false, true},
    {"small textures shrink the map", {8, true, 1024, false}, true, 4, false, false},
    {"a software rasteriser smooths after drawing", {8, true, 8192, true}, true, 0, true, true},
    {"software without multisampling still smooths", {1, true, 8192, true}, true, 0, true, true},
};

TEST(RenderQuality, WhatTheContextLacksIsTurnedOffAndSaidOnce)
{
    const RenderQuality high = RenderQuality::forLevel(QualityLevel::High);
    for (const CapsCase& c : capsCases) {
        std::ostringstream log;
        const RenderQuality q = high.fittedTo(c.caps, log);
        EXPECT_EQ(q.shadows(), c.shadows) << c.what;
        // Holds for rows without shadows too.
        EXPECT_LE(q.shadowMapSize, c.caps.maxTextureSize) << c.what;
        EXPECT_EQ(q.msaaSamples, c.samples) << c.what;
        EXPECT_EQ(q.smoothEdges, c.smoothed) << c.what;
        const std::string text = log.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.says ? 1 : 0) << c.what << text;
        std::ostringstream again;
        // Fitting twice must change nothing. On a software rasteriser the first pass has already
        // set the samples to 0, and the second must still keep smoothEdges on.
        const RenderQuality refitted = q.fittedTo(c.caps, again);
        EXPECT_EQ(again.str(), "") << c.what << ": a fitted quality has nothing more to say";
        EXPECT_EQ(refitted.smoothEdges, c.smoothed) << c.what;
    }
    std::ostringstream log;
    // Low starts without multisampling, so there is nothing for the post pass to replace.
    const RenderQuality low =
        RenderQuality::forLevel(QualityLevel::Low).fittedTo({8, true, 8192, true}, log);
    EXPECT_FALSE(low.smoothEdges) << "low smooths nothing, on any rasteriser";
}

} // namespace
} // namespace tf
