/*
 * Checks the regions and chokepoints the analysis finds on maps drawn with Canvas, calling
 * analyze_snapshot directly without the Registry or BWTA. region_at reads the result's per-tile
 * region index, in which -1 marks tiles in no region. The drawn maps set a narrow corridor against
 * a broad opening, separate passages, a ramp between levels, levels meeting broadly, rooms
 * touching at a corner, an alcove and a repeated analysis, and the checks compare region
 * identities, chokepoint pairs and centres in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Analyzer.h"
#include "Canvas.h"

namespace {

using terrain::AnalysisData;
using terrain_test::Canvas;

int region_at(const AnalysisData& data, int x, int y) {
    // The index is row-major: on a 50-wide map, tile (40, 5) is entry 5 * 50 + 40 = 290.
    return data.region_of_tile[y * data.width + x];
}

// Two 20x20 rooms, side by side, with the wall between them at x = 21..28.
Canvas two_rooms() {
    // Each test chains its own passage through the wall onto the returned canvas.
    return Canvas(50, 22).ground(1, 1, 21, 21).ground(29, 1, 49, 21);
}

TEST(Regions, RoomsJoinedByANarrowCorridorStayApartWithAChokepointHalfwayAlongIt) {
    // A corridor over the wall's full width, three tiles tall (rows 10..12).
    const AnalysisData data = terrain::analyze_snapshot(two_rooms().ground(21, 10, 29, 13).map());

    ASSERT_EQ(data.regions.size(), 2u);
    const int left = region_at(data, 5, 5), right = region_at(data, 40, 5);
    EXPECT_NE(left, right);
    ASSERT_EQ(data.chokepoints.size(), 1u);
    const terrain::ChokepointData& choke = data.chokepoints[0];
    // The left room is region_a and the right room region_b.
    EXPECT_EQ(std::make_pair(choke.region_a, choke.region_b), std::make_pair(left, right));
    // The corridor runs over tiles x 21..28 (pixels 672..927), y 10..12 (middle row at 368).
    EXPECT_EQ(choke.centre.y(), 11 * 32 + 16);
    // 25 * 32 = 800, so the centre may lie anywhere in pixels 752..848 along the corridor.
    EXPECT_NEAR(choke.centre.x(), 25 * 32, 48);
    // The corridor is 3 tiles, 96 pixels, tall; the width may be off by one tile.
    EXPECT_NEAR(choke.width, 3 * 32, 32);
}

TEST(Regions, RoomsThatMeetBroadlyMerge) {
    // The opening covers rows 3..18, 16 tiles of the rooms' 20, so the rooms become one region
    // with no chokepoint.
    const AnalysisData data = terrain::analyze_snapshot(two_rooms().ground(21, 3, 29, 19).map());

    EXPECT_EQ(data.regions.size(), 1u);
    EXPECT_TRUE(data.chokepoints.empty());
}

TEST(Regions, TwoSeparatePassagesBetweenTheSameRoomsAreTwoChokepoints) {
    const AnalysisData data =
        terrain::analyze_snapshot(two_rooms().ground(21, 3, 29, 5).ground(21, 16, 29, 18).map());

    ASSERT_EQ(data.regions.size(), 2u);
    ASSERT_EQ(data.chokepoints.size(), 2u);
    EXPECT_EQ(data.chokepoints[0].region_a, data.chokepoints[1].region_a);
    EXPECT_EQ(data.chokepoints[0].region_b, data.chokepoints[1].region_b);
    // The chokepoints are ordered top first: the upper one above y = 192, the lower one below y =
    // 480.
    EXPECT_LT(data.chokepoints[0].centre.y(), 6 * 32);
    EXPECT_GT(data.chokepoints[1].centre.y(), 15 * 32);
}

TEST(Regions, APlateauWithARampIsOneRegionWithOneChokepointAtTheRamp) {
    // High ground 20x20 in the top-left, cliffs around it, a 3-wide ramp going down to the
    // right onto a low field.
    Canvas canvas(60, 40);
    // The plateau at level 1 covers x 1..20, y 1..20; the ramp at level 1 but unbuildable covers x
    // 21..24, y 9..11; the low field covers x 25..58, y 1..38; a low strip covers x 1..24, y
    // 23..38 and is split from the plateau by the unwalkable rows 21..22.
    canvas.ground(1, 1, 21, 21, 1)
        .ground(21, 9, 25, 12, 1, false)
        .ground(25, 1, 59, 39)
        .ground(1, 23, 25, 39);
    const AnalysisData data = terrain::analyze_snapshot(canvas.map());

    const int plateau = region_at(data, 10, 10);
    for (int y = 1; y < 21; ++y) {
        for (int x = 1; x < 21; ++x) {
            ASSERT_EQ(region_at(data, x, y), plateau) << x << "," << y;
        }
    }
    int chokes = 0;
    for (const terrain::ChokepointData& c : data.chokepoints) {
        if (c.region_a == plateau || c.region_b == plateau) {
            ++chokes;
            // On the ramp's rows, between the plateau's edge and the low field.
            EXPECT_GE(c.centre.y(), 9 * 32);
            EXPECT_LT(c.centre.y(), 12 * 32);
            EXPECT_GE(c.centre.x(), 20 * 32);
            EXPECT_LE(c.centre.x(), 26 * 32);
        }
    }
    EXPECT_EQ(chokes, 1);
    EXPECT_EQ(data.regions[plateau].ground_level, 1);
}

TEST(Regions, DifferentLevelsNeverMergeEvenWhereTheyMeetBroadly) {
    Canvas canvas(40, 20);
    // The two levels meet along the whole line x = 20, twenty tiles long, yet stay two regions
    // joined by one chokepoint near (640, 320).
    canvas.ground(0, 0, 20, 20, 1).ground(20, 0, 40, 20, 0);
    const AnalysisData data = terrain::analyze_snapshot(canvas.map());

    ASSERT_EQ(data.regions.size(), 2u);
    ASSERT_EQ(data.chokepoints.size(), 1u);
    EXPECT_NE(region_at(data, 5, 5), region_at(data, 30, 5));
    EXPECT_NEAR(data.chokepoints[0].centre.x(), 20 * 32, 32);
    EXPECT_NEAR(data.chokepoints[0].centre.y(), 10 * 32, 32);
}

TEST(Regions, GroundCutOffFromTheRestIsUnreachableAndADiagonalCornerIsNoPassage) {
    // Two rooms that touch only corner to corner, and a third one far away.
    Canvas canvas(40, 30);
    // The first two rooms meet only where tile (10, 10) touches tile (11, 11) diagonally.
    canvas.ground(1, 1, 11, 11).ground(11, 11, 21, 21).ground(30, 1, 39, 10);
    const AnalysisData data = terrain::analyze_snapshot(canvas.map());

    ASSERT_EQ(data.regions.size(), 3u);
    const auto component = [&](int x, int y) { return data.regions[region_at(data, x, y)].component; };
    // A different component means no ground path, so a diagonal touch does not count as a passage.
    EXPECT_NE(component(5, 5), component(15, 15));
    EXPECT_NE(component(5, 5), component(35, 5));
    EXPECT_TRUE(data.chokepoints.empty());
}

TEST(Regions, UnwalkableTilesLieInNoRegionAndCentresLieInsideTheirRegions) {
    const AnalysisData data = terrain::analyze_snapshot(two_rooms().ground(21, 10, 29, 13).map());

    EXPECT_EQ(region_at(data, 0, 0), -1);
    // (0, 0) is the unwalkable border and (25, 5) lies in the wall above the corridor.
    EXPECT_EQ(region_at(data, 25, 5), -1);
    for (std::size_t r = 0; r < data.regions.size(); ++r) {
        const BWAPI::Position c = data.regions[r].centre;
        // Each region's centre pixel, divided by 32, lands on a tile of that same region.
        EXPECT_EQ(region_at(data, c.x() / 32, c.y() / 32), static_cast<int>(r));
    }
    // The rooms are squares: their centres are their middles.
    EXPECT_NEAR(data.regions[region_at(data, 5, 5)].centre.x(), 11 * 32, 32);
    EXPECT_NEAR(data.regions[region_at(data, 5, 5)].centre.y(), 11 * 32, 32);
}

TEST(Regions, AnOpenMapIsOneRegionAndASmallAlcoveJoinsItsRoom) {
    Canvas open(64, 64);
    open.ground(0, 0, 64, 64);
    EXPECT_EQ(terrain::analyze_snapshot(open.map()).regions.size(), 1u);

    // A 3x3 alcove behind a 2-wide gap in the wall of a big room.
    Canvas alcove(40, 40);
    // A one-tile-wide gap at x = 30, rows 14..15, leads to the alcove over x 31..33, rows 13..16;
    // it stays part of the big room with no chokepoint.
    alcove.ground(1, 1, 30, 30).ground(30, 14, 31, 16).ground(31, 13, 34, 17);
    const AnalysisData data = terrain::analyze_snapshot(alcove.map());
    EXPECT_EQ(data.regions.size(), 1u);
    EXPECT_TRUE(data.chokepoints.empty());
}

TEST(Regions, TheAnalysisIsDeterministic) {
    Canvas canvas(60, 40);
    canvas.ground(1, 1, 21, 21, 1)
        .ground(21, 9, 25, 12, 1, false)
        .ground(25, 1, 59, 39)
        .ground(1, 23, 25, 39);
    // Walls inside the low field give the analysis more than the ramp to split.
    canvas.wall(35, 10, 40, 30).wall(45, 5, 47, 20);
    const AnalysisData a = terrain::analyze_snapshot(canvas.map());
    const AnalysisData b = terrain::analyze_snapshot(canvas.map());
    // Two runs on the same snapshot must agree tile for tile and in chokepoint order and centres.
    EXPECT_EQ(a.region_of_tile, b.region_of_tile);
    ASSERT_EQ(a.chokepoints.size(), b.chokepoints.size());
    for (std::size_t i = 0; i < a.chokepoints.size(); ++i) {
        EXPECT_EQ(a.chokepoints[i].centre, b.chokepoints[i].centre);
    }
}

} // namespace
