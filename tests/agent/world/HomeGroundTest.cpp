#include "world/HomeGround.h"

#include <BWTA.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "world/GroundDistances.h"

using BWAPI::Position;
using BWAPI::TilePosition;
using vorn::GroundDistances;
using vorn::HomeGround;

namespace {

// '.' ground, '#' rock; the starts given.
sim::Map drawn(const std::vector<std::string>& rows, std::vector<TilePosition> starts) {
    sim::Map map = testsupport::drawn_map(rows);
    map.start_locations = std::move(starts);
    return map;
}

std::vector<std::string> rows_of(int width, int height, char fill) {
    return std::vector<std::string>(static_cast<std::size_t>(height),
                                    std::string(static_cast<std::size_t>(width), fill));
}

void carve(std::vector<std::string>& rows, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '.';
        }
    }
}

TEST(GroundDistancesTest, WalksRoundTheRockAndNeverCutsACorner) {
    // A wall with a gap at its bottom end; a pocket of ground shut in by rock.
    // clang-format off
    std::vector<std::string> rows = {
        "..#....",
        "..#....",
        "..#.#.#",
        ".....##",
        "....#.#",
    };
    // clang-format on
    testsupport::TinyGame tiny(drawn(rows, {}));
    const GroundDistances from(TilePosition(0, 0));

    EXPECT_EQ(from.to(TilePosition(0, 0)), 0);
    EXPECT_EQ(from.to(TilePosition(1, 1)), 45) << "a corner step between open side tiles";
    // (1, 1), down to (1, 3), along to (3, 3) and up the far side of the wall: the corners at
    // (2, 2) block both short cuts past the wall's end.
    EXPECT_EQ(from.to(TilePosition(3, 0)), 45 + 32 + 32 + 32 + 32 + 32 + 32 + 32);
    EXPECT_EQ(from.to(TilePosition(2, 0)), GroundDistances::unreachable) << "rock";
    EXPECT_EQ(from.to(TilePosition(5, 4)), GroundDistances::unreachable) << "shut in";
    EXPECT_EQ(from.to(TilePosition(7, 0)), GroundDistances::unreachable) << "off the map";
    EXPECT_EQ(from.to(TilePosition(5, 2)), from.to(TilePosition(4, 1)) + 32 + 32)
        << "round the rock of (4, 2), not across its corner";
}

TEST(GroundDistancesTest, TheTileOnTheWayFollowsTheBend) {
    // An L: east along the top, then south.
    std::vector<std::string> rows = rows_of(20, 20, '#');
    carve(rows, 0, 0, 20, 3);
    carve(rows, 17, 0, 20, 20);
    testsupport::TinyGame tiny(drawn(rows, {}));
    const TilePosition from(1, 1);
    const TilePosition to(18, 18);
    const GroundDistances field(from);

    const TilePosition halfway = vorn::tile_on_way(field, from, to, field.to(to) / 2);
    EXPECT_NEAR(field.to(halfway), field.to(to) / 2, 32);
    EXPECT_TRUE(halfway.x() >= 17 || halfway.y() <= 2) << "on the ground of the L, not across the rock";
    EXPECT_EQ(vorn::tile_on_way(field, from, TilePosition(5, 10), 100), from) << "no way there";
}

// A main room whose road runs on from it, twelve tiles wide, to a gap of three tiles far away
// and the enemy's room beyond it.
std::vector<std::string> long_road() {
    std::vector<std::string> rows = rows_of(120, 20, '#');
    carve(rows, 1, 1, 14, 19);    // the main
    carve(rows, 14, 4, 96, 16);   // the road
    carve(rows, 96, 9, 100, 12);  // the gap
    carve(rows, 100, 1, 119, 19); // the enemy's room
    return rows;
}

TEST(HomeGroundTest, TheArmyWaitsInsideTheMainOnTheWayOutNotAtAFarChokepoint) {
    testsupport::ScopedWorkDir dir;
    testsupport::TinyGame tiny(drawn(long_road(), {TilePosition(4, 8), TilePosition(108, 8)}));
    HomeGround home;
    home.reset();
    BWTA::readMap();
    EXPECT_EQ(home.rally_point(), Position(TilePosition(4, 8))) << "the start while the analysis is not out";
    EXPECT_EQ(home.distance_from_home(Position(TilePosition(20, 10))), GroundDistances::unreachable);

    BWTA::analyze();
    ASSERT_TRUE(BWTA::isAnalyzed());
    const BWTA::Region* region = BWTA::getRegion(TilePosition(6, 9));
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(region->getChokepoints().size(), 1u);
    ASSERT_GT((*region->getChokepoints().begin())->getCenter().x(), 90 * 32)
        << "the main's region runs on along the road to the gap";

    const Position rally = home.rally_point();
    EXPECT_NEAR(home.distance_from_home(rally), HomeGround::wait_distance, 32);
    EXPECT_GE(rally.y(), 4 * 32);
    EXPECT_LT(rally.y(), 16 * 32);
    EXPECT_EQ(home.distance_from_home(Position(TilePosition(6, 9))), 0) << "the depot's centre tile";
}

} // namespace
