/*
 * Tests that WorldState::capture_gamestate turns the live game into a Gamestate snapshot of both
 * sides: resources, income rates, race, and per-unit entries for units, buildings and bases. Entry
 * copies the three compared fields of an entry, so gtest can compare whole lists and print them on
 * failure. The fixture resets the shared WorldState singleton before every test.
 */
#include "world/WorldState.h"

#include <gtest/gtest.h>

#include "support/TinyGame.h"

using vorn::Gamestate;
using vorn::WorldState;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

// Compares only flag, count and type; other fields of `Gamestate::Units` are not checked.
struct Entry {
    bool flag;
    int count;
    int type;
    bool operator==(const Entry& o) const { return flag == o.flag && count == o.count && type == o.type; }
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "(" << e.flag << ", " << e.count << ", " << e.type << ")";
}

// Keeps the order of the snapshot, so order is checked too.
std::vector<Entry> entries(const std::vector<Gamestate::Units>& list) {
    std::vector<Entry> result;
    for (const Gamestate::Units& units : list) {
        result.push_back({units.flag, units.count, units.type});
    }
    return result;
}

std::vector<bool> flags(const std::vector<Gamestate::Bases>& list) {
    std::vector<bool> result;
    for (const Gamestate::Bases& base : list) {
        result.push_back(base.flag);
    }
    return result;
}

class Capture : public ::testing::Test {
protected:
    Capture() {
        tiny.game.enableFlag(0); // every unit accessible, whatever the own units see
        // WorldState is a singleton shared across tests, so it is reset here before each one.
        world.start_game();
    }

    testsupport::TinyGame tiny{64, 64};
    WorldState& world = WorldState::instance();
};

TEST_F(Capture, OwnAndEnemySidesOfASmallGame) {
    const int probe = UnitTypes::Protoss_Probe.getID(), zealot = UnitTypes::Protoss_Zealot.getID();
    const int nexus = UnitTypes::Protoss_Nexus.getID(), pylon = UnitTypes::Protoss_Pylon.getID();
    const int lair = UnitTypes::Zerg_Lair.getID(), zergling = UnitTypes::Zerg_Zergling.getID();
    const int scv = UnitTypes::Terran_SCV.getID(), barracks = UnitTypes::Terran_Barracks.getID();

    tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 4, 4);
    for (int i = 0; i < 4; ++i) {
        tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Probe, 2 + i, 10);
    }
    tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Zealot, 12, 12);
    tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Zealot, 13, 12);
    tiny.building(tiny.me(), UnitTypes::Protoss_Pylon, 14, 4, false); // under construction counts
    tiny.building(tiny.them(), UnitTypes::Zerg_Lair, 50, 50);
    tiny.unit_on_tile(tiny.them(), UnitTypes::Zerg_Zergling, 45, 45);
    tiny.unit_on_tile(tiny.them(), UnitTypes::Terran_SCV, 46, 45);
    tiny.building(tiny.them(), UnitTypes::Terran_Barracks, 40, 56);
    tiny.unit_on_tile(tiny.neutral(), UnitTypes::Resource_Mineral_Field, 30, 30);
    // With zero hit points this third zealot is left out of the snapshot: only two zealot entries
    // are expected.
    BWAPI::Unit* dead = tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Zealot, 20, 20);
    tiny.game.set_hit_points(dead, 0);
    tiny.game.set_resources(tiny.me(), 275, 40);
    // The added amounts, 720 minerals and 144 gas, keep the same 5-to-1 ratio as the expected
    // rates of 0.5 and 0.1.
    world.record_income(0, world.income().last_minerals + 720, world.income().last_gas + 144);

    world.capture_gamestate();
    const Gamestate& g = world.gamestate();
    EXPECT_EQ(g.map_name, "NO MAP");
    EXPECT_EQ(g.frame, tiny.game.getFrameCount());
    EXPECT_EQ(g.race, BWAPI::Races::Protoss.getID());
    // The enemy's race comes from the player, not from its units. The enemy owns a Zerg Lair and
    // Zergling, yet the expected race is Terran.
    EXPECT_EQ(g.enemy_race, BWAPI::Races::Terran.getID());
    EXPECT_EQ(g.minerals, 275);
    EXPECT_EQ(g.gas, 40);
    EXPECT_FLOAT_EQ(g.mineral_rate, 0.5f);
    EXPECT_FLOAT_EQ(g.gas_rate, 0.1f);
    EXPECT_EQ(g.harvesters, 4);
    // Of the enemy's units only the SCV is a worker.
    EXPECT_EQ(g.enemy_harvesters, 1);
    EXPECT_TRUE(g.research.empty());
    EXPECT_TRUE(g.enemy_research.empty());
    // In the order of the unit ids, one entry per unit.
    EXPECT_EQ(entries(g.units), (std::vector<Entry>{{true, 1, probe},
                                                    {true, 1, probe},
                                                    {true, 1, probe},
                                                    {true, 1, probe},
                                                    {true, 1, zealot},
                                                    {true, 1, zealot}}));
    // The pylon still under construction gets an entry beside the nexus.
    EXPECT_EQ(entries(g.buildings), (std::vector<Entry>{{true, 1, nexus}, {true, 1, pylon}}));
    EXPECT_EQ(entries(g.enemy_units), (std::vector<Entry>{{false, 1, zergling}, {false, 1, scv}}));
    EXPECT_EQ(entries(g.enemy_buildings), (std::vector<Entry>{{true, 1, lair}, {true, 1, barracks}}));
    // One entry per nexus is expected for the own side, and one for the enemy, whose flags differ.
    EXPECT_EQ(flags(g.bases), std::vector<bool>{true});
    EXPECT_EQ(flags(g.enemy_bases), std::vector<bool>{false});
}

// With no enemy units at all, every enemy list is empty and the enemy's harvester count is zero.
TEST_F(Capture, OnlyOwnUnitsAndNoEnemy) {
    tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 4, 4);
    for (int i = 0; i < 4; ++i) {
        tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Probe, 2 + i, 10);
    }
    world.capture_gamestate();
    const Gamestate& g = world.gamestate();
    EXPECT_EQ(g.harvesters, 4);
    EXPECT_EQ(g.units.size(), 4u);
    EXPECT_EQ(g.buildings.size(), 1u);
    EXPECT_EQ(flags(g.bases), std::vector<bool>{true});
    EXPECT_TRUE(g.enemy_units.empty());
    EXPECT_TRUE(g.enemy_buildings.empty());
    EXPECT_TRUE(g.enemy_bases.empty());
    EXPECT_EQ(g.enemy_harvesters, 0);
}

// `current_gamestate` returns a copy. A later capture after the kill does not reach back into the
// copy taken earlier.
TEST_F(Capture, ReplacesTheStateAsAWhole) {
    BWAPI::Unit* zealot = tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Zealot, 12, 12);
    Gamestate first = world.current_gamestate();
    EXPECT_EQ(first.units.size(), 1u);
    EXPECT_TRUE(first.research.empty());
    tiny.game.kill(zealot);
    EXPECT_TRUE(world.current_gamestate().units.empty());
    EXPECT_EQ(first.units.size(), 1u) << "the copy handed out stays as it was";
}

// A game with a single player. `Broodwar` is pointed at it and put back at the end; the checks are
// EXPECTs, which do not return early, so the restore always runs.
TEST(CaptureWithoutEnemy, GivesTheUnknownRace) {
    sim::SimGame game(testsupport::open_map(32, 32), {{"me", BWAPI::Races::Zerg}},
                      testsupport::bare_options());
    BWAPI::Game* previous = BWAPI::Broodwar;
    BWAPI::Broodwar = &game;
    WorldState& world = WorldState::instance();
    world.start_game();
    world.capture_gamestate();
    EXPECT_EQ(world.gamestate().race, BWAPI::Races::Zerg.getID());
    EXPECT_EQ(world.gamestate().enemy_race, BWAPI::Races::Unknown.getID());
    BWAPI::Broodwar = previous;
}

} // namespace
