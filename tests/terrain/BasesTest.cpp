#include <gtest/gtest.h>

#include <rules/BaseSites.h>
#include <rules/DepotPlacement.h>
#include <rules/GroundComponents.h>

#include "Analyzer.h"
#include "Canvas.h"

namespace {

using rules::BaseSite;
using terrain_test::Canvas;

// The drawn map as the search for bases reads it in the analysis.
rules::BaseMap base_map(const Canvas& canvas) {
    const terrain::MapSnapshot& map = canvas.map();
    return terrain::base_map_of(map, rules::ground_components(map.width, map.height, map.walkable));
}

std::vector<BaseSite> bases_of(const Canvas& canvas) {
    return rules::find_base_sites(base_map(canvas));
}

// A 40x30 room with six mineral fields in a row along its top wall (tiles x 8..19, y 2)
// and a geyser to their right.
Canvas room_with_minerals() {
    Canvas canvas(40, 30);
    canvas.ground(1, 1, 39, 29);
    for (int x = 8; x <= 18; x += 2) {
        canvas.mineral(x, 2);
    }
    return canvas;
}

TEST(Bases, TheDepotSiteIsTheLegalPlaceNearestToTheResources) {
    const std::vector<BaseSite> bases = bases_of(room_with_minerals());

    ASSERT_EQ(bases.size(), 1u);
    // Centred under the row, with three free tiles between the row (y 2) and the depot.
    EXPECT_EQ(bases[0].tile, BWAPI::TilePosition(12, 6));
    EXPECT_EQ(bases[0].mineral_fields, 6);
    EXPECT_EQ(bases[0].geysers, 0);
    EXPECT_FALSE(bases[0].start);
}

TEST(Bases, DepotsKeepThreeTilesFromEveryResourceAndStayOnBuildableGround) {
    Canvas canvas(24, 22);
    canvas.ground(0, 0, 24, 22).ground(0, 17, 24, 18, 0, false).mineral(12, 3).geyser(1, 12);
    const rules::DepotPlacement placement(base_map(canvas));

    struct Case {
        int x, y;
        bool legal;
    } cases[] = {
        {12, 7, true},   // three free rows below the field
        {12, 6, false},  // two
        {17, 2, true},   // three free columns right of the field
        {16, 2, false},  // two
        {8, 0, false},   // overlaps the ring left of the field
        {8, 12, true},   // three free columns right of the geyser
        {7, 12, false},  // two
        {12, 15, false}, // the footprint reaches the unbuildable row 17
        {12, 18, true},  // below that row
        {21, 19, false}, // past the map's edge
        {-1, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placement.is_legal(c.x, c.y), c.legal) << c.x << "," << c.y;
    }
}

TEST(Bases, AStartLocationTakesOverItsResourcesBaseAndALoneStartIsStillABase) {
    Canvas canvas = room_with_minerals();
    canvas.start(11, 7).start(30, 22);
    const std::vector<BaseSite> bases = bases_of(canvas);

    ASSERT_EQ(bases.size(), 2u);
    EXPECT_EQ(bases[0].tile, BWAPI::TilePosition(11, 7));
    EXPECT_TRUE(bases[0].start);
    EXPECT_EQ(bases[0].mineral_fields, 6);
    EXPECT_EQ(bases[1].tile, BWAPI::TilePosition(30, 22));
    EXPECT_TRUE(bases[1].start);
    EXPECT_EQ(bases[1].mineral_fields, 0);
}

TEST(Bases, BlockersAndLoneResourcesMakeNoBase) {
    Canvas canvas(60, 30);
    canvas.ground(1, 1, 59, 29);
    for (int x = 4; x <= 12; x += 2) {
        canvas.mineral(x, 3, 5); // path blockers hold a token amount
    }
    canvas.geyser(30, 3);                                  // a geyser alone
    canvas.mineral(50, 3).mineral(52, 3);                  // two fields alone
    canvas.mineral(38, 20).mineral(40, 20).geyser(44, 20); // two fields and a geyser: a base
    const std::vector<BaseSite> bases = bases_of(canvas);

    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(bases[0].mineral_fields, 2);
    EXPECT_EQ(bases[0].geysers, 1);
}

TEST(Bases, ADepotSiteStaysOnTheResourcesOwnLevelAndGround) {
    // Minerals at the foot of a cliff; the high ground above it is nearer than any low site
    // but belongs to another level.
    Canvas canvas(30, 30);
    canvas.ground(1, 1, 29, 9, 1).ground(1, 10, 29, 29, 0);
    for (int x = 8; x <= 18; x += 2) {
        canvas.mineral(x, 10);
    }
    const std::vector<BaseSite> bases = bases_of(canvas);

    ASSERT_EQ(bases.size(), 1u);
    EXPECT_GE(bases[0].tile.y(), 14);
}

TEST(Bases, BaseLocationsKnowTheirRegionAndWhetherTheyAreIslands) {
    Canvas canvas(80, 30);
    canvas.ground(1, 1, 30, 29).ground(30, 13, 40, 16).ground(40, 1, 60, 29).ground(65, 1, 79, 29);
    canvas.start(10, 20);
    for (int x = 6; x <= 14; x += 2) {
        canvas.mineral(x, 14).mineral(x + 40, 4).mineral(x + 60, 4);
    }
    const terrain::AnalysisData data = terrain::analyze_snapshot(canvas.map());

    ASSERT_EQ(data.bases.size(), 3u);
    for (const terrain::BaseData& base : data.bases) {
        ASSERT_GE(base.region, 0);
        const int depot_region = data.region_of_tile[(base.tile.y() + 1) * data.width + base.tile.x() + 2];
        EXPECT_EQ(base.region, depot_region);
        EXPECT_EQ(base.island, base.tile.x() >= 65) << base.tile.x();
        EXPECT_EQ(base.start, base.tile == BWAPI::TilePosition(10, 20));
    }
}

} // namespace
