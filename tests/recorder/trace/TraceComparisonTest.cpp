/*
 * Pins the comparison rules of the trace's per-frame records. Player frames and building frames
 * compare without their frame number. Unit frames count as similar when their state matches and
 * the position moved less than 25 pixels in Manhattan distance, whichever frame is on the left.
 */
#include "trace/Trace.h"

#include <gtest/gtest.h>

namespace {

using vorn::BuildingTrace;
using vorn::PlayerTrace;
using vorn::UnitTrace;

TEST(PlayerFrame, EqualityIgnoresTheFrameNumber) {
    const PlayerTrace::PlayerFrame base{10, 50, 0, 8, 18};
    // Only the frame number differs, so the two frames compare equal.
    EXPECT_TRUE(base == (PlayerTrace::PlayerFrame{99, 50, 0, 8, 18}));

    // Each entry changes exactly one of minerals, gas, supply used and supply total from the base.
    const PlayerTrace::PlayerFrame changed[] = {
        {10, 51, 0, 8, 18}, {10, 50, 1, 8, 18}, {10, 50, 0, 9, 18}, {10, 50, 0, 8, 20}};
    for (const auto& other : changed) {
        EXPECT_TRUE(base != other);
        EXPECT_FALSE(base == other);
    }
}

struct SimilarityCase {
    const char* name;
    UnitTrace::UnitFrame other;
    bool similar;
};

TEST(UnitFrame, SimilarityComparesStateAndAManhattanDistanceBelow25) {
    const UnitTrace::UnitFrame base{10, 1, 100, 60, 320, 480, -1};
    // The limit is on |dx| + |dy|: (12, 12) sums to 24 and passes, while (-13, 12) sums to 25 and
    // fails. The last case puts both coordinates about two billion away, so the summed distance
    // does not fit in an int.
    const SimilarityCase cases[] = {
        {"same state, other frame", {500, 1, 100, 60, 320, 480, -1}, true},
        {"moved (12, 12): 24 pixels", {11, 1, 100, 60, 332, 492, -1}, true},
        {"moved (25, 0)", {11, 1, 100, 60, 345, 480, -1}, false},
        {"moved (-13, 12): 25 pixels", {11, 1, 100, 60, 307, 492, -1}, false},
        {"one hit point less", {11, 1, 99, 60, 320, 480, -1}, false},
        {"shields changed", {11, 1, 100, 59, 320, 480, -1}, false},
        {"construction finished", {11, 0, 100, 60, 320, 480, -1}, false},
        {"target changed", {11, 1, 100, 60, 320, 480, 7}, false},
        {"far apart in both directions", {11, 1, 100, 60, -2000000000, 2000000000, -1}, false},
    };
    for (const SimilarityCase& c : cases) {
        EXPECT_EQ(base.is_similar(c.other), c.similar) << c.name;
        // Checked in both orders, so similarity must be symmetric, negative offsets included.
        EXPECT_EQ(c.other.is_similar(base), c.similar) << c.name << " (reversed)";
    }
}

TEST(BuildingFrame, EqualityComparesOnlyTheState) {
    const BuildingTrace::BuildingFrame training{10, BuildingTrace::Training};
    // Frames 10 and 900 compare equal because only the state counts.
    EXPECT_TRUE(training == (BuildingTrace::BuildingFrame{900, BuildingTrace::Training}));
    EXPECT_TRUE(training != (BuildingTrace::BuildingFrame{10, BuildingTrace::Upgrading}));
}

} // namespace
