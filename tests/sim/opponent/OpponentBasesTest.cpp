// The computer player's base finder on the shipped maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <BWTA.h>
#include <sim/SimGame.h>

#include "Bases.h"
#include "Expansion.h"
#include "Random.h"
#include "Snapshot.h"
#include "support/Maps.h"

namespace {

using opponent::detail::Base;
using opponent::detail::find_bases;

struct BasesCase {
    std::string map;
    std::size_t bases;
    int fields_per_base; // fields each depot mines from close by; 0: not checked
    bool starts_are_bases;
};

void PrintTo(const BasesCase& c, std::ostream* os) {
    *os << c.map;
}

class OpponentBases : public testing::TestWithParam<BasesCase> {};

int fields_near(const sim::Map& map, const Base& base) {
    // The maps place a base's fields within 320 px of its depot's top-left pixel.
    BWAPI::Position corner(base.depot.x() * 32, base.depot.y() * 32);
    int fields = 0;
    for (const sim::ResourceSpot& field : map.minerals) {
        fields += corner.getDistance({field.tile.x() * 32 + 32, field.tile.y() * 32 + 16}) <= 320 ? 1 : 0;
    }
    return fields;
}

TEST_P(OpponentBases, FindsEveryBaseWithTheStartsAmongThem) {
    sim::Map map = testsupport::project_map(GetParam().map);
    std::vector<Base> bases = find_bases(map);
    ASSERT_EQ(bases.size(), GetParam().bases);

    for (BWAPI::TilePosition start : map.start_locations) {
        bool found =
            std::any_of(bases.begin(), bases.end(), [start](const Base& b) { return b.depot == start; });
        EXPECT_EQ(found, GetParam().starts_are_bases) << start.x() << "," << start.y();
    }

    // Every other site takes a Nexus at the start of a game.
    sim::GameOptions options;
    options.self_index = -1;
    sim::SimGame game(map, {{"Only", BWAPI::Races::Protoss}}, options);
    for (const Base& base : bases) {
        bool is_start = std::find(map.start_locations.begin(), map.start_locations.end(), base.depot) !=
                        map.start_locations.end();
        if (!is_start) {
            EXPECT_TRUE(game.canBuildHere(nullptr, base.depot, BWAPI::UnitTypes::Protoss_Nexus))
                << base.depot.x() << "," << base.depot.y();
        }
        if (GetParam().fields_per_base > 0) {
            EXPECT_EQ(fields_near(map, base), GetParam().fields_per_base)
                << base.depot.x() << "," << base.depot.y();
        }
    }
}

// The bases the computer player expands to are the base locations the terrain analysis hands a
// plug-in: one rule, whoever asks.
TEST_P(OpponentBases, AreTheBaseLocationsOfTheTerrainAnalysis) {
    sim::Map map = testsupport::project_map(GetParam().map);
    std::vector<BWAPI::TilePosition> found;
    for (const Base& base : find_bases(map)) {
        found.push_back(base.depot);
    }

    sim::GameOptions options;
    options.self_index = -1;
    sim::SimGame game(map, {{"Ann", BWAPI::Races::Protoss}, {"Bo", BWAPI::Races::Protoss}}, options);
    BWAPI::Broodwar = &game;
    BWTA::readMap();
    BWTA::analyze();
    std::vector<BWAPI::TilePosition> analysed;
    for (const BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
        analysed.push_back(base->getTilePosition());
    }
    BWAPI::Broodwar = nullptr;

    std::sort(analysed.begin(), analysed.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, analysed);
}

INSTANTIATE_TEST_SUITE_P(Maps, OpponentBases,
                         testing::Values(BasesCase{"maps/cinder-ford.map", 8, 8, true},
                                         BasesCase{"maps/quartet-basin.map", 8, 8, true},
                                         BasesCase{"maps/test/open.map", 2, 8, true},
                                         // Its only resources lie on an island away from the
                                         // start, which is a base of its own without them.
                                         BasesCase{"maps/test/island.map", 2, 0, true},
                                         BasesCase{"maps/test/wall.map", 0, 0, false}),
                         [](const testing::TestParamInfo<BasesCase>& info) {
                             std::string name = info.param.map.substr(info.param.map.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace

// A map made in code may hold more than the map files allow (65535 a field): the minerals near
// a Nexus are summed without overflow all the same.
TEST(OpponentExpansion, SumsFieldsBeyondTheLargestIntWithoutOverflow) {
    sim::Map map = testsupport::open_map(64, 64, {BWAPI::TilePosition(10, 10), BWAPI::TilePosition(50, 50)});
    for (int i = 0; i < 4; ++i) {
        map.minerals.push_back({BWAPI::TilePosition(4, 6 + 2 * i), 1000000000});
    }
    sim::GameOptions options;
    options.self_index = -1;
    sim::SimGame game(map, {{"Ann", BWAPI::Races::Protoss}, {"Bo", BWAPI::Races::Protoss}}, options);
    opponent::detail::Random random(1, 0);
    opponent::detail::Expansion expansion(game, *game.player(0), 3000, random);

    EXPECT_EQ(expansion.minerals_in_reach(opponent::detail::take_snapshot(*game.player(0))), 4000000000LL);
}
