#include "buildsite/BuildSiteMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TinyGame.h"

using BWAPI::TilePosition;
using BWAPI::UnitType;
using vorn::BuildSiteMap;
namespace Types = BWAPI::UnitTypes;

namespace {

void reserve_everything(BuildSiteMap& sites) {
    sites.reserve(TilePosition(0, 0), sites.grid.width, sites.grid.height);
}

} // namespace

TEST(BuildSiteMap, StartsFreeWithTheMapsSizeAndSpacingOne) {
    testsupport::TinyGame tiny(20, 12);
    BuildSiteMap sites;
    EXPECT_EQ(sites.grid.width, 20);
    EXPECT_EQ(sites.grid.height, 12);
    EXPECT_EQ(sites.spacing, 1);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 12; ++y) {
            ASSERT_EQ(sites.grid.get(x, y), 0);
        }
    }
    // Column by column: tile (x, y) is cell x * height + y.
    sites.reserve(TilePosition(3, 5), 1, 1);
    EXPECT_EQ(sites.grid.cells[3 * 12 + 5], 1);
}

TEST(BuildSiteMap, MapOneTileWideHasNoSite) {
    testsupport::TinyGame tiny(1, 8);
    BuildSiteMap sites;
    EXPECT_EQ(sites.find_site_near(Types::Protoss_Pylon, 0, TilePosition(0, 0)), BWAPI::TilePositions::None);
}

TEST(BuildSiteMap, SpiralFromTenTenVisitsTilesInItsOrder) {
    // Everything is reserved but the footprints of two successive tiles of the spiral; a Pylon
    // fits at exactly those two, so the search must return the one it tries first.
    const std::vector<TilePosition> order = {{10, 10}, {10, 11}, {11, 11}, {11, 10}, {11, 9},
                                             {10, 9},  {9, 9},   {9, 10},  {9, 11},  {9, 12},
                                             {10, 12}, {11, 12}, {12, 12}, {12, 11}};
    testsupport::TinyGame tiny(24, 24);
    const UnitType pylon = Types::Protoss_Pylon;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        BuildSiteMap sites;
        reserve_everything(sites);
        sites.release(order[i], pylon.tileWidth(), pylon.tileHeight());
        sites.release(order[i + 1], pylon.tileWidth(), pylon.tileHeight());
        EXPECT_EQ(sites.find_site_near(pylon, 0, TilePosition(10, 10)), order[i]) << "step " << i;
    }
}

TEST(BuildSiteMap, SearchSkipsTilesOffTheMapAndGivesUpWhenNothingFits) {
    testsupport::TinyGame tiny(16, 16);
    BuildSiteMap sites;
    TilePosition near_corner = sites.find_site_near(Types::Protoss_Pylon, 1, TilePosition(0, 0));
    EXPECT_EQ(near_corner, TilePosition(1, 1));
    reserve_everything(sites);
    EXPECT_EQ(sites.find_site_near(Types::Protoss_Pylon, 1, TilePosition(8, 8)), BWAPI::TilePositions::None);
}

TEST(BuildSiteMap, SpacingKeepsBuildingsOffTheMapsEdge) {
    const int W = 20, H = 16;
    testsupport::TinyGame tiny(W, H);
    BuildSiteMap sites;
    const UnitType pylon = Types::Protoss_Pylon;
    const int w = pylon.tileWidth(), h = pylon.tileHeight();
    struct Row {
        TilePosition tile;
        bool fits;
    };
    const std::vector<Row> rows = {
        {{0, 5}, false},     {{1, 5}, true},         // left edge
        {{5, 0}, false},     {{5, 1}, true},         // top edge
        {{W - w, 5}, false}, {{W - w - 1, 5}, true}, // right edge on the last column
        {{5, H - h}, false}, {{5, H - h - 1}, true}, // bottom edge on the last row
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(sites.fits_at(pylon, row.tile)) << row.tile.x() << "," << row.tile.y();
        EXPECT_EQ(sites.fits_at_with_spacing(pylon, row.tile, 1), row.fits)
            << row.tile.x() << "," << row.tile.y();
    }
}

TEST(BuildSiteMap, AddOnBuildingsNeedRoomForTheirAddOn) {
    // A reserved tile just right of the grown rectangle is harmless; on its last column it
    // refuses the site. The grown rectangle of a Factory is two tiles wider.
    testsupport::TinyGame tiny(40, 30);
    struct Row {
        std::string name;
        UnitType type;
        int extra; // add-on room
    };
    const std::vector<Row> rows = {
        {"Terran Factory", Types::Terran_Factory, 2},
        {"Terran Command Center", Types::Terran_Command_Center, 2},
        {"Terran Barracks", Types::Terran_Barracks, 0},
        {"Protoss Pylon", Types::Protoss_Pylon, 0},
    };
    const TilePosition site(10, 10);
    for (const Row& row : rows) {
        const int last_column = site.x() + row.type.tileWidth() + row.extra; // spacing 1: x1 - 1
        BuildSiteMap sites;
        ASSERT_TRUE(sites.fits_at_with_spacing(row.type, site, 1)) << row.name;
        sites.reserve(TilePosition(last_column, site.y()), 1, 1);
        EXPECT_FALSE(sites.fits_at_with_spacing(row.type, site, 1)) << row.name;
        sites.release(TilePosition(last_column, site.y()), 1, 1);
        sites.reserve(TilePosition(last_column + 1, site.y()), 1, 1);
        EXPECT_TRUE(sites.fits_at_with_spacing(row.type, site, 1)) << row.name;
    }
}

TEST(BuildSiteMap, GroundedBuildingsBlockTheMarginUnitsDoNot) {
    testsupport::TinyGame tiny(30, 30);
    BuildSiteMap sites;
    const UnitType pylon = Types::Protoss_Pylon;
    tiny.unit_on_tile(tiny.me(), Types::Protoss_Zealot, 9, 10);
    EXPECT_TRUE(sites.is_tile_free(9, 10));
    EXPECT_TRUE(sites.fits_at_with_spacing(pylon, TilePosition(10, 10), 1));
    tiny.building(tiny.me(), Types::Terran_Supply_Depot, 20, 10);
    EXPECT_FALSE(sites.is_tile_free(20, 10));
    // The depot stands in the margin to the right of a Pylon at (18, 10), not of one at (17, 10).
    EXPECT_TRUE(sites.fits_at(pylon, TilePosition(18, 10)));
    EXPECT_FALSE(sites.fits_at_with_spacing(pylon, TilePosition(18, 10), 1));
    EXPECT_TRUE(sites.fits_at_with_spacing(pylon, TilePosition(17, 10), 1));
}

TEST(BuildSiteMap, RefineryNeedsOnlyTheHostAndAnUnreservedFootprint) {
    sim::Map map = testsupport::open_map(30, 20);
    const TilePosition geyser(10, 8);
    map.geysers.push_back({geyser, 5000});
    testsupport::TinyGame tiny(map);
    BuildSiteMap sites;
    const UnitType refinery = Types::Terran_Refinery;
    // A building in the margin would refuse any other type; a refinery skips the margin test.
    tiny.building(tiny.me(), Types::Protoss_Pylon, 10, 6);
    EXPECT_TRUE(sites.fits_at_with_spacing(refinery, geyser, 1));
    EXPECT_FALSE(sites.fits_at_with_spacing(refinery, TilePosition(12, 12), 1)) << "no geyser there";
    sites.reserve(TilePosition(geyser.x() + refinery.tileWidth() - 1, geyser.y()), 1, 1);
    EXPECT_FALSE(sites.fits_at_with_spacing(refinery, geyser, 1));
}

namespace {

// A grounded add-on building a little to the left of a refinery's geyser: a refinery skips
// the margin test, so only the look at the two columns left of its margin can refuse it.
bool refinery_fits_beside(int geyser_x, UnitType neighbour_type) {
    sim::Map map = testsupport::open_map(30, 20);
    const TilePosition geyser(geyser_x, 10);
    map.geysers.push_back({geyser, 5000});
    testsupport::TinyGame tiny(map);
    // The neighbour's bottom row is the margin's top row (y = 9); it covers columns 0 to 3.
    tiny.building(tiny.me(), neighbour_type, 0, 10 - neighbour_type.tileHeight());
    BuildSiteMap sites;
    return sites.fits_at_with_spacing(Types::Terran_Refinery, geyser, 1);
}

} // namespace

TEST(BuildSiteMap, AddOnColumnsLeftOfTheSite) {
    ASSERT_EQ(Types::Terran_Command_Center.tileWidth(), 4);
    struct Row {
        std::string name;
        int geyser_x;
        UnitType neighbour;
        bool fits;
    };
    const std::vector<Row> rows = {
        {"at x = 4 the columns 1 and 2 are looked at", 4, Types::Terran_Command_Center, false},
        {"a Factory takes an add-on too", 4, Types::Terran_Factory, false},
        {"a Barracks takes none", 4, Types::Terran_Barracks, true},
        {"at x = 3 the columns are not looked at", 3, Types::Terran_Command_Center, true},
        {"far enough to the right the columns are clear", 7, Types::Terran_Command_Center, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(refinery_fits_beside(row.geyser_x, row.neighbour), row.fits) << row.name;
    }
}

TEST(BuildSiteMap, ReservationOverlapAndRelease) {
    testsupport::TinyGame tiny(40, 40);
    BuildSiteMap sites;
    const UnitType pylon = Types::Protoss_Pylon; // 2 x 2
    ASSERT_EQ(pylon.tileWidth(), 2);
    sites.reserve(TilePosition(20, 20), 4, 3);
    struct Row {
        TilePosition tile;
        bool overlaps;
    };
    const std::vector<Row> rows = {
        {{19, 19}, true},  {{23, 22}, true},  {{21, 21}, true},  {{18, 20}, false},
        {{24, 20}, false}, {{20, 23}, false}, {{20, 18}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(sites.fits_at(pylon, row.tile), !row.overlaps) << row.tile.x() << "," << row.tile.y();
    }
    sites.release(TilePosition(20, 20), 4, 3);
    for (const Row& row : rows) {
        EXPECT_TRUE(sites.fits_at(pylon, row.tile)) << row.tile.x() << "," << row.tile.y();
    }
}

TEST(BuildSiteMap, ReserveStopsAtTheGridsEdge) {
    const int W = 16;
    testsupport::TinyGame tiny(W, 10);
    BuildSiteMap sites;
    sites.reserve(TilePosition(W - 2, 4), 4, 1);
    int marked = 0;
    for (int x = 0; x < W; ++x) {
        marked += sites.grid.get(x, 4);
    }
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(sites.grid.get(W - 1, 4), 1);
    EXPECT_EQ(sites.grid.get(W - 2, 4), 1);
    sites.reserve(BWAPI::TilePositions::None, 4, 3);
    size_t total = 0;
    for (auto cell : sites.grid.cells) {
        total += cell;
    }
    EXPECT_EQ(total, 2u);
}

TEST(TileGrid, ResizeToTheSameSizeKeepsTheCells) {
    vorn::TileGrid grid;
    grid.resize(5, 4);
    grid.fill(0);
    grid.set(2, 3, 1);
    grid.resize(5, 4);
    EXPECT_EQ(grid.get(2, 3), 1);
    grid.resize(3, 7);
    EXPECT_EQ(grid.cells.size(), 21u);
    EXPECT_EQ(grid.columns, (std::vector<int>{0, 7, 14}));
}
