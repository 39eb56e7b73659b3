/*
 * Tests MyUnitGroup, an ordered list of unit pointers whose filters each return a new group, using
 * units placed in a small simulated game. The fixture creates a scratch working directory with a
 * log folder before the game starts, so the test of `at()` can read back exactly what was logged.
 * Most tests build groups through the `group` helper, which goes through `add`. They then compare
 * the `units` vector directly, so both membership and order are checked.
 */
#include "units/MyUnitGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "units/UnitInfoRegistry.h"

using BWAPI::Position;
using BWAPI::Unit;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

class UnitGroups : public ::testing::Test {
protected:
    // The log folder is made here because the out-of-range test reads `bwapi-data/logs/vorn.log`
    // from this scratch directory.
    UnitGroups() : tiny(32, 32) { dir.make_dirs("bwapi-data/logs"); }

    Unit* zealot(int x, int y) { return tiny.unit_on_tile(tiny.me(), Types::Protoss_Zealot, x, y); }
    Unit* probe(int x, int y) { return tiny.unit_on_tile(tiny.me(), Types::Protoss_Probe, x, y); }

    // Goes through `add` rather than filling `units` directly, so a repeated unit in the list
    // collapses just as `add` makes it.
    static MyUnitGroup group(std::initializer_list<Unit*> units) {
        MyUnitGroup g;
        for (Unit* u : units) {
            g.add(u);
        }
        return g;
    }

    // Declared before `tiny`, so the scratch directory exists before the game is built and is torn
    // down only after it.
    testsupport::ScopedWorkDir dir;
    testsupport::TinyGame tiny;
};

} // namespace

// The log is compared as a whole, so it must hold exactly this one line; any other logging earlier
// in the test would break the comparison.
TEST_F(UnitGroups, AtBeyondTheEndLogsAndThrows) {
    MyUnitGroup empty;
    try {
        empty.at(0);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid index in MyUnitGroup::at()");
    }
    EXPECT_EQ(dir.read("bwapi-data/logs/vorn.log"),
              "INFO(0): ERROR: Tried to access index at 0, size is 0\n");

    // The one-unit constructor gives a group of size 1: index 0 works and index 1 throws
    // `std::runtime_error`.
    MyUnitGroup one(zealot(3, 3));
    EXPECT_EQ(one.at(0), one.units[0]);
    EXPECT_THROW(one.at(1), std::runtime_error);
    EXPECT_EQ(one.size(), 1u);
}

// `add` ignores a unit already present and appends new ones at the end. Adding {c, b, a} to {a, b}
// therefore appends only c. Adding a group to itself changes nothing.
TEST_F(UnitGroups, AddKeepsEachUnitOnceInOrder) {
    Unit* a = zealot(2, 2);
    Unit* b = zealot(4, 2);
    Unit* c = zealot(6, 2);
    MyUnitGroup g = group({a, b});
    g.add(a);
    EXPECT_EQ(g.units, (std::vector<Unit*>{a, b}));
    g.add_all(group({c, b, a}));
    EXPECT_EQ(g.units, (std::vector<Unit*>{a, b, c}));
    g.add_all(g);
    EXPECT_EQ(g.units, (std::vector<Unit*>{a, b, c}));
}

// Removing units that are absent is a no-op. `remove_all` with the group itself as argument
// empties it.
TEST_F(UnitGroups, RemoveAll) {
    Unit* a = zealot(2, 2);
    Unit* b = zealot(4, 2);
    Unit* c = zealot(6, 2);
    MyUnitGroup g = group({a, b, c});
    g.remove_all(group({zealot(8, 8)}));
    EXPECT_EQ(g.units, (std::vector<Unit*>{a, b, c}));
    g.remove_all(group({b}));
    EXPECT_EQ(g.units, (std::vector<Unit*>{a, c}));
    g.remove(b); // absent: nothing
    EXPECT_EQ(g.units, (std::vector<Unit*>{a, c}));
    g.remove_all(g);
    EXPECT_EQ(g.size(), 0u);
}

// `kill` must leave the unit below one hit point, which is what `remove_dead` tests for. The
// removed units come back in their own group, and the survivors keep their order.
TEST_F(UnitGroups, RemoveDeadTakesOutAndReturnsUnitsWithoutHitPoints) {
    Unit* a = zealot(2, 2);
    Unit* b = zealot(4, 2);
    Unit* c = zealot(6, 2);
    MyUnitGroup g = group({a, b, c});
    EXPECT_EQ(g.remove_dead().size(), 0u);
    EXPECT_EQ(g.size(), 3u);
    tiny.game.kill(b);
    ASSERT_LT(b->getHitPoints(), 1);
    MyUnitGroup dead = g.remove_dead();
    EXPECT_EQ(dead.units, (std::vector<Unit*>{b}));
    EXPECT_EQ(g.units, (std::vector<Unit*>{a, c}));
}

// The offset (30, 40) makes a 3-4-5 triangle with a distance of exactly 50. A radius of 50 leaves
// the unit out and 51 takes it in, so the test is "closer than", not "at most".
TEST_F(UnitGroups, InRadiusIsStrict) {
    Unit* z = tiny.game.spawn(tiny.me(), Types::Protoss_Zealot, Position(200, 200));
    MyUnitGroup g(z);
    Position target(200 + 30, 200 + 40); // 50 pixels away
    ASSERT_EQ(z->getDistance(target), 50);
    EXPECT_EQ(g.in_radius(target, 50).size(), 0u);
    EXPECT_EQ(g.in_radius(target, 51).size(), 1u);
}

// Creation frames come from the registry: 10, 120, 100 and 150, with one gateway given no record.
// The group order puts `gate_at_150` before `gate_at_100`.
TEST_F(UnitGroups, FirstOfTypeSince) {
    vorn::UnitInfoRegistry infos;
    Unit* old_gate = tiny.building(tiny.me(), Types::Protoss_Gateway, 2, 2);
    Unit* pylon = tiny.building(tiny.me(), Types::Protoss_Pylon, 8, 2);
    Unit* no_record = tiny.building(tiny.me(), Types::Protoss_Gateway, 12, 2);
    Unit* gate_at_100 = tiny.building(tiny.me(), Types::Protoss_Gateway, 2, 8);
    Unit* gate_at_150 = tiny.building(tiny.me(), Types::Protoss_Gateway, 8, 8);
    infos.attach(old_gate, 10);
    infos.attach(pylon, 120);
    infos.attach(gate_at_100, 100);
    infos.attach(gate_at_150, 150);
    MyUnitGroup g = group({old_gate, pylon, no_record, gate_at_150, gate_at_100});

    struct Row {
        std::string name;
        int frame;
        std::vector<Unit*> expected;
    };
    // At frame 100 both late gateways qualify, but group order picks `gate_at_150`. Frame 0 picks
    // `old_gate`, which comes first. The unrecorded gateway is never returned.
    const std::vector<Row> rows = {
        {"created exactly at the frame", 150, {gate_at_150}},
        {"of two matches the earlier in order; no record is skipped", 100, {gate_at_150}},
        {"no match", 151, {}},
        {"the first match from the start", 0, {old_gate}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(g.first_of_type_since(Types::Protoss_Gateway, row.frame).units, row.expected) << row.name;
    }
    // The pylon was created at 120, one frame before 121, so nothing matches.
    EXPECT_EQ(g.first_of_type_since(Types::Protoss_Pylon, 121).size(), 0u);
}

// Probes, the pylon and the killed zealot are dropped. The size check shows the filter leaves the
// original group untouched.
TEST_F(UnitGroups, CombatUnitsLeaveOutWorkersBuildingsAndTheDead) {
    Unit* p1 = probe(2, 2);
    Unit* p2 = probe(3, 2);
    Unit* pylon = tiny.building(tiny.me(), Types::Protoss_Pylon, 8, 8);
    Unit* zealot_alive = zealot(5, 5);
    Unit* zealot_dead = zealot(6, 5);
    MyUnitGroup g = group({p1, pylon, zealot_alive, p2, zealot_dead});
    tiny.game.kill(zealot_dead);
    EXPECT_EQ(g.combat_units().units, (std::vector<Unit*>{zealot_alive}));
    EXPECT_EQ(g.size(), 5u);
}

// The enemy barracks cannot build zealots, and `not_being_constructed` drops the unfinished
// gateway, so only `gate` is left. `mine` and `enemy` split the group by owner. `completed` keeps
// the enemy building but not the unfinished gate.
TEST_F(UnitGroups, ProducerAndUpgraderChains) {
    Unit* gate = tiny.building(tiny.me(), Types::Protoss_Gateway, 2, 2);
    Unit* unfinished_gate = tiny.building(tiny.me(), Types::Protoss_Gateway, 8, 2, false);
    Unit* forge = tiny.building(tiny.me(), Types::Protoss_Forge, 14, 2);
    Unit* enemy_barracks = tiny.building(tiny.them(), Types::Terran_Barracks, 20, 20);
    MyUnitGroup g = group({gate, unfinished_gate, forge, enemy_barracks});
    EXPECT_EQ(g.builders_of(Types::Protoss_Zealot).not_being_constructed().not_training().units,
              (std::vector<Unit*>{gate}));
    EXPECT_EQ(g.upgraders_of(BWAPI::UpgradeTypes::Protoss_Ground_Weapons).not_being_constructed().units,
              (std::vector<Unit*>{forge}));
    EXPECT_EQ(g.mine().units, (std::vector<Unit*>{gate, unfinished_gate, forge}));
    EXPECT_EQ(g.enemy().units, (std::vector<Unit*>{enemy_barracks}));
    EXPECT_EQ(g.completed().units, (std::vector<Unit*>{gate, forge, enemy_barracks}));
}

// The answer is true only once a member of the group is among the selected units; selecting only
// the probe is not enough.
TEST_F(UnitGroups, SelectedUnitsAndTypes) {
    Unit* a = zealot(2, 2);
    Unit* b = probe(4, 4);
    MyUnitGroup g(a);
    EXPECT_FALSE(g.has_selected_unit());
    tiny.game.select({b});
    EXPECT_FALSE(g.has_selected_unit());
    tiny.game.select({b, a});
    EXPECT_TRUE(g.has_selected_unit());
    EXPECT_TRUE(g.has_type(Types::Protoss_Zealot));
    EXPECT_FALSE(g.has_type(Types::Protoss_Probe));
}

// A unit is selected and the radius is huge, so any empty result comes from the group being empty
// and not from the arguments.
TEST_F(UnitGroups, EveryFilterOfAnEmptyGroupIsEmpty) {
    tiny.game.select({zealot(2, 2)});
    const MyUnitGroup empty;
    // The lambdas capture `empty` by reference. The index printed on failure shows which filter
    // went wrong.
    const std::vector<std::function<MyUnitGroup()>> filters = {
        [&] { return empty.of_type(Types::Protoss_Zealot); },
        [&] { return empty.mineral_fields(); },
        [&] { return empty.builders_of(Types::Protoss_Zealot); },
        [&] { return empty.upgraders_of(BWAPI::UpgradeTypes::Protoss_Ground_Weapons); },
        [&] { return empty.mine(); },
        [&] { return empty.enemy(); },
        [&] { return empty.workers(); },
        [&] { return empty.buildings(); },
        [&] { return empty.completed(); },
        [&] { return empty.not_being_constructed(); },
        [&] { return empty.not_training(); },
        [&] { return empty.not_upgrading(); },
        [&] { return empty.in_radius(Position(0, 0), 100000); },
        [&] { return empty.first_of_type_since(Types::Protoss_Zealot, 0); },
        [&] { return empty.combat_units(); },
    };
    for (size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(filters[i]().size(), 0u) << "filter " << i;
    }
    EXPECT_FALSE(empty.has_type(Types::Protoss_Zealot));
    EXPECT_FALSE(empty.has_selected_unit());
}
