/*
 * Checks the tile-footprint helpers against hand-worked positions. Each gap case is tried in both
 * argument orders, so tile_gap must give the same answer either way round. The second test checks
 * that the three races' depots share depot_footprint's width and height. It also checks that
 * centres lie half a footprint, at 32 pixels a tile, past the top-left tile.
 */
#include <gtest/gtest.h>

#include <rules/Footprint.h>

namespace {

using BWAPI::TilePosition;
using rules::Footprint;

TEST(Footprint, TheGapCountsFreeTilesAlongTheAxisWhereTheFootprintsLieFarthestApart) {
    // Read as x, y, width, height, the depot covers columns 10..13 and rows 10..12. The diagonal
    // case at column 16, row 4 then leaves columns 14..15 (2) and rows 5..9 (5) free, and the gap
    // is the larger, 5.
    const Footprint depot{10, 10, 4, 3};
    struct Case {
        const char* what;
        Footprint other;
        int gap;
    } cases[] = {
        {"three free columns to the right", {17, 10, 2, 1}, 3},
        {"two free rows above", {10, 7, 2, 1}, 2},
        {"diagonal: the larger of the two axes", {16, 4, 2, 1}, 5},
        {"touching", {14, 10, 2, 1}, 0},
        {"overlapping", {11, 11, 2, 1}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::tile_gap(depot, c.other), c.gap) << c.what;
        EXPECT_EQ(rules::tile_gap(c.other, depot), c.gap) << c.what << ", the other way round";
    }
}

TEST(Footprint, EveryRacesDepotHasTheDepotFootprintAndItsCentre) {
    for (BWAPI::UnitType depot : {BWAPI::UnitTypes::Protoss_Nexus, BWAPI::UnitTypes::Terran_Command_Center,
                                  BWAPI::UnitTypes::Zerg_Hatchery}) {
        const Footprint f = rules::footprint_of(depot, TilePosition(14, 12));
        const Footprint d = rules::depot_footprint(TilePosition(14, 12));
        EXPECT_EQ(f.width, d.width) << depot.getName();
        EXPECT_EQ(f.height, d.height) << depot.getName();
    }
    // A depot is 4x3 tiles, 128x96 pixels, so its centre is 64 and 48 pixels in: 512, 432 for tile
    // 14, 12. A mineral field is 2x1 tiles, giving 32, 16.
    EXPECT_EQ(rules::depot_centre(TilePosition(14, 12)), BWAPI::Position(14 * 32 + 64, 12 * 32 + 48));
    EXPECT_EQ(
        rules::centre_of(rules::footprint_of(BWAPI::UnitTypes::Resource_Mineral_Field, TilePosition(3, 5))),
        BWAPI::Position(3 * 32 + 32, 5 * 32 + 16));
}

} // namespace
