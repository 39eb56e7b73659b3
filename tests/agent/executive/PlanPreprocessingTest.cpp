/*
 * Checks how PlanExecutor::preprocess_plan turns plans into its item list. Each test builds a
 * small own side in a TinyGame from a Side, may list leftover items, feeds plans in order and
 * reads the list back through describe, which shows waits as list indices. The table test also
 * checks printed warnings and that every item entering takes the next id from WorldState's counter
 * and nothing else takes one. The remaining tests cover the copies made when a count is split, the
 * error from add_item for an item that cannot be trained, the cap on a huge count, and Archons and
 * Scarabs taking no id.
 */
#include "executive/PlanExecutor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "support/LogLines.h"
#include "support/PlanItems.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "world/WorldState.h"

using namespace vorn;
using namespace testsupport;
using BWAPI::UnitType;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

using Plan = std::vector<PlanItem>;

// The own side: a Nexus (18 half units of supply) at tile (18, 20), Pylons (16 each), probes
// (2 each) and further finished buildings.
struct Side {
    // Probes are laid out twenty to a row, so 21 probes reach a second row.
    int probes = 1;
    int pylons = 0;
    // Placed on row 2 after the Pylons, five columns apart.
    std::vector<UnitType> buildings = {};
    bool geyser = false; // one within reach of the Nexus
};

sim::Map map_for(const Side& side) {
    sim::Map map = testsupport::open_map(64, 64);
    if (side.geyser) {
        // Only sides that ask for it get a geyser, so the two Assimilator cases differ in this
        // flag alone.
        map.geysers = {{BWAPI::TilePosition(10, 21), 5000}};
    }
    return map;
}

struct Preprocessing {
    testsupport::TinyGame tiny;
    PlanExecutor executor;

    explicit Preprocessing(const Side& side) : tiny(map_for(side)) {
        WorldState::instance().start_game();
        tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 18, 20);
        // Pylons take columns 2, 5, 8 and so on, and further buildings follow five columns apart,
        // all on row 2. With two Pylons, a first building lands at column 8.
        int column = 2;
        for (int i = 0; i < side.pylons; ++i) {
            tiny.building(tiny.me(), UnitTypes::Protoss_Pylon, column, 2);
            column += 3;
        }
        for (UnitType type : side.buildings) {
            tiny.building(tiny.me(), type, column, 2);
            column += 5;
        }
        // Probe i goes to tile (2 + i % 20, 40 + i / 20), so probe 20 lands at (2, 41).
        for (int i = 0; i < side.probes; ++i) {
            tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Probe, 2 + i % 20, 40 + i / 20);
        }
    }

    // Listed as if an earlier plan had left them.
    void list(const PlanItem& item, int count) {
        // Works on a copy of the list and writes it back with set_items. Each copy gets its own id
        // from next_id, so listing uses up ids before a test reads behaviour_counter. A count of 0
        // writes the list back unchanged.
        PlanExecutor::Items items = executor.items();
        for (int i = 0; i < count; ++i) {
            PlanItem listed = item;
            listed.id = WorldState::instance().next_id();
            items.push_back(listed);
        }
        executor.set_items(items);
    }

    // Each item from index `first` as its text, followed by " <- i" when it waits for the
    // item at index i of the list.
    std::vector<std::string> describe(size_t first) const {
        std::vector<std::string> lines;
        for (size_t i = first; i < executor.items().size(); ++i) {
            const PlanItem& item = executor.items()[i];
            std::string line = PlanItem::kind_name(item);
            if (item.waits_for != -1) {
                // An id that matches no listed item stays visible as "#id" rather than an index.
                std::string target = "#" + std::to_string(item.waits_for);
                // Indices count from the start of the whole list, not from `first`. With five
                // listed zealots, "Scout <- 4" points at the fifth zealot.
                for (size_t j = 0; j < executor.items().size(); ++j) {
                    if (executor.items()[j].id == item.waits_for) {
                        target = std::to_string(j);
                    }
                }
                line += " <- " + target;
            }
            lines.push_back(line);
        }
        return lines;
    }
};

PlanItem scout() {
    return item_of(PlanItem::SCOUT);
}
PlanItem expand() {
    return item_of(PlanItem::EXPAND);
}

struct Case {
    const char* what;
    Side side;
    // Each plan goes through preprocess_plan in turn on one executor, so a later plan's items can
    // wait on an earlier plan's.
    std::vector<Plan> plans;
    std::vector<std::string> expected; // the items appended
    // Each of these lines must appear among the game's printed texts; other printed lines are not
    // checked.
    std::vector<std::string> printed = {};
    // Listed before the plans, zealots first, so they hold the lowest indices and take their ids
    // before the counter is read.
    int listed_zealots = 0;
    int listed_probes = 0;
};

// Sides are written positionally as {probes, pylons, buildings, geyser}, so {7, 1} means seven
// probes and one Pylon. The trailing integers of a case are listed_zealots and listed_probes.
std::vector<Case> cases() {
    const UnitType pylon = UnitTypes::Protoss_Pylon;
    const UnitType probe = UnitTypes::Protoss_Probe;
    const UnitType zealot = UnitTypes::Protoss_Zealot;
    const UnitType gateway = UnitTypes::Protoss_Gateway;
    const UnitType core = UnitTypes::Protoss_Cybernetics_Core;
    const UnitType assimilator = UnitTypes::Protoss_Assimilator;
    // All of these stand finished on that side, so no prerequisite item can enter, and only the
    // Scout is expected.
    const std::vector<UnitType> archon_and_scarab_tech = {gateway,
                                                          core,
                                                          UnitTypes::Protoss_Citadel_of_Adun,
                                                          UnitTypes::Protoss_Templar_Archives,
                                                          UnitTypes::Protoss_Robotics_Facility,
                                                          UnitTypes::Protoss_Robotics_Support_Bay};
    // Supply counts in half units. {7, 1} gives 18 + 16 = 34 with 7 × 2 = 14 used, leaving 20
    // free. Five listed zealots at 4 each need exactly 20, and one listed probe more makes 22.
    // Fifteen zealots need 60, 40 above what is free; each Pylon covers 16, so three close the gap
    // and the fourth Scout gets none. {8, 1} leaves 18 free, that is 9 supply. {21, 2} raises the
    // cap to 50, so 21 probes (42) fit.
    return {
        {"a plan ending with a Build item gets a closing attack behind it",
         {},
         {{build_of(gateway)}},
         {"Build Protoss Gateway", "Attack <- 0"}},
        {"so does one ending with Defend",
         {},
         {{scout(), item_of(PlanItem::DEFEND)}},
         {"Scout", "Defend", "Attack <- 1"}},
        {"plans ending with Attack, Scout or Expand are not closed",
         {},
         {{item_of(PlanItem::ATTACK)}, {scout()}, {expand()}},
         {"Attack", "Scout <- 0", "Expand <- 1"}},
        {"a Train item of three becomes three of one",
         {},
         {{train_of(probe, 3), scout()}},
         {"Train Protoss Probe", "Train Protoss Probe", "Train Protoss Probe", "Scout <- 2"}},
        {"missing prerequisites come first, in order, the Assimilator for gas in front",
         {},
         {{train_of(UnitTypes::Protoss_Dragoon), scout()}},
         {"Build Protoss Assimilator", "Build Protoss Cybernetics Core", "Build Protoss Gateway",
          "Train Protoss Dragoon <- 2", "Scout <- 3"},
         {"Adding a dependency: Protoss Assimilator", "Adding a dependency: Protoss Cybernetics Core",
          "Adding a dependency: Protoss Gateway"}},
        {"a listed prerequisite is not asked for twice",
         {},
         {{build_of(gateway)}, {train_of(zealot)}},
         {"Build Protoss Gateway", "Attack <- 0", "Train Protoss Zealot <- 0", "Attack <- 2"}},
        {"a Build item waits for the listed Build item of its requirement",
         {},
         {{build_of(gateway), build_of(core), scout()}},
         {"Build Protoss Gateway", "Build Protoss Cybernetics Core <- 0", "Scout <- 1"}},
        {"an upgrade that costs gas gets an Assimilator",
         {},
         {{upgrade_of(BWAPI::UpgradeTypes::Protoss_Ground_Weapons), scout()}},
         {"Build Protoss Assimilator", "Upgrade Protoss Ground Weapons", "Scout <- 1"}},
        {"a need of 10 supply with 10 free (20 half units) gets no Pylon",
         {7, 1},
         {{scout()}},
         {"Scout <- 4"},
         {},
         5},
        {"a need of 11 with 10 free gets one",
         {7, 1},
         {{scout()}},
         {"Build Protoss Pylon", "Scout <- 6"},
         {},
         5,
         1},
        {"a need of 30 with 10 free: each listed Pylon lowers it by 8, so three items get one",
         {7, 1},
         {{scout(), scout(), scout(), scout()}},
         {"Build Protoss Pylon", "Scout <- 15", "Build Protoss Pylon", "Scout <- 17", "Build Protoss Pylon",
          "Scout <- 19", "Scout <- 20"},
         {},
         15},
        {"10 free supply beyond the need makes a planned Pylon excessive",
         {7, 1},
         {{build_of(pylon), scout()}},
         {"Scout"},
         {"Skipping excessive pylon"}},
        {"9 free beyond the need keep it",
         {8, 1},
         {{build_of(pylon), scout()}},
         {"Build Protoss Pylon", "Scout <- 0"}},
        {"21 workers on one Nexus make a probe excessive",
         {21, 2},
         {{train_of(probe), scout()}},
         {"Scout"},
         {"Skipping excessive probe"}},
        {"20 workers do not", {20, 2}, {{train_of(probe), scout()}}, {"Train Protoss Probe", "Scout <- 0"}},
        {"no free geyser makes an Assimilator excessive",
         {},
         {{build_of(assimilator), scout()}},
         {"Scout"},
         {"Skipping excessive assimilator"}},
        {"a free geyser does not",
         {1, 0, {}, true},
         {{build_of(assimilator), scout()}},
         {"Build Protoss Assimilator", "Scout <- 0"}},
        {"every second Expand item is left out, counting across plans",
         {},
         {{expand()}, {expand()}, {expand(), expand(), scout()}},
         {"Expand", "Expand <- 0", "Scout <- 1"}},
        {"what is nothing the agent makes is left out, with no prerequisite for it",
         {},
         {{build_of(UnitTypes::Terran_Barracks), train_of(UnitTypes::Zerg_Zergling),
           train_of(UnitTypes::Protoss_Nexus), train_of(UnitTypes::Protoss_Interceptor),
           build_of(UnitType(9999)), upgrade_of(BWAPI::UpgradeTypes::Terran_Infantry_Weapons),
           upgrade_of(BWAPI::UpgradeType(999)), scout()}},
         {"Scout"},
         {"WARNING: Build Terran Barracks is nothing the agent makes, left out",
          "WARNING: Train Zerg Zergling is nothing the agent makes, left out",
          "WARNING: Train Protoss Nexus is nothing the agent makes, left out",
          "WARNING: Train Protoss Interceptor is nothing the agent makes, left out",
          "WARNING: Build Unknown is nothing the agent makes, left out",
          "WARNING: Upgrade Terran Infantry Weapons is nothing the agent makes, left out",
          "WARNING: Upgrade Unknown is nothing the agent makes, left out"}},
        {"Archons and Scarabs never enter, nor a Build item of the unit they come from",
         {1, 0, archon_and_scarab_tech},
         {{train_of(UnitTypes::Protoss_Archon, 2), train_of(UnitTypes::Protoss_Scarab), scout()}},
         {"Scout"}},
    };
}

TEST(PlanPreprocessing, SmallPlansInSmallGames) {
    for (const Case& c : cases()) {
        // Each case gets its own game and executor, so nothing listed in one case reaches the
        // next.
        Preprocessing game(c.side);
        game.list(train_of(UnitTypes::Protoss_Zealot), c.listed_zealots);
        game.list(train_of(UnitTypes::Protoss_Probe), c.listed_probes);
        // Appended items start at this index; describe and the id check look only from here on.
        const size_t listed = game.executor.items().size();
        // Read after listing, so the listed items' ids are already used and the appended ones must
        // follow this value.
        const int counter = WorldState::instance().behaviour_counter();
        for (const Plan& plan : c.plans) {
            game.executor.preprocess_plan(plan);
        }
        EXPECT_EQ(game.describe(listed), c.expected) << c.what;
        for (const std::string& line : c.printed) {
            EXPECT_TRUE(contains(printed_texts(game.tiny.game), line)) << c.what << ": " << line;
        }
        // Every item that entered took the next id; nothing else took one.
        std::vector<int> expected_ids;
        // Skipped or left-out items take no id. In the left-out case only the Scout enters, with
        // counter + 1.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            expected_ids.push_back(counter + 1 + static_cast<int>(i));
        }
        const std::vector<int> all_ids = ids_of(game.executor.items());
        EXPECT_EQ(std::vector<int>(all_ids.begin() + static_cast<long>(listed), all_ids.end()), expected_ids)
            << c.what;
    }
}

TEST(PlanPreprocessing, CopiesKeepTheirWaitAndTheClosingAttackIsItsOwn) {
    // Creates the log directory in a scoped work directory so that agent_log_messages can read the
    // agent log back for the last check.
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    Preprocessing game(Side{});
    PlanItem probes = train_of(UnitTypes::Protoss_Probe, 2);
    probes.wait_until = 77;
    game.executor.preprocess_plan({probes});

    ASSERT_EQ(game.executor.items().size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game.executor.items()[i].train.count, 1);
        EXPECT_EQ(game.executor.items()[i].wait_until, 77);
    }
    const PlanItem& attack = game.executor.items()[2];
    EXPECT_EQ(attack.kind, PlanItem::ATTACK);
    EXPECT_EQ(attack.attack.value, 0) << "unequal to a plan's own Attack item";
    EXPECT_NE(attack, item_of(PlanItem::ATTACK));
    // The closing Attack does not take the wait_until of the items it follows.
    EXPECT_EQ(attack.wait_until, 0);
    // The side's Nexus already stands, so the Probe's requirement is logged as removed rather than
    // added.
    EXPECT_TRUE(contains(agent_log_messages(dir), "Removing dependency Protoss Nexus [DONE]"));
}

TEST(PlanPreprocessing, AnItemThatCannotBeTrainedLeavesTheListAndTheErrorGoesOn) {
    Preprocessing game(Side{0});
    game.executor.preprocess_plan({scout()});
    // Preprocessing leaves such an item out before it is added; added directly, a Nexus needs
    // a probe to make it, and no item builds probes.
    try {
        game.executor.add_item(train_of(UnitTypes::Protoss_Nexus), 1);
        FAIL() << "expected the error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot train: Protoss Nexus");
    }
    // The failed add leaves the list as it was.
    EXPECT_EQ(game.describe(0), std::vector<std::string>{"Scout"});

    const size_t before = game.executor.items().size();
    // An empty plan throws std::out_of_range and appends nothing, not even a closing Attack.
    EXPECT_THROW(game.executor.preprocess_plan({}), std::out_of_range);
    EXPECT_EQ(game.executor.items().size(), before);
}

TEST(PlanPreprocessing, AnItemOfMoreUnitsThanTheSupplyCapHoldsIsCutThere) {
    Preprocessing game(Side{});
    // A count of INT_MAX is cut instead of being expanded into that many items; the warning names
    // both the requested count and 400.
    game.executor.preprocess_plan({train_of(UnitTypes::Protoss_Zealot, std::numeric_limits<int>::max())});

    const auto zealots =
        std::count_if(game.executor.items().begin(), game.executor.items().end(), [](const PlanItem& item) {
            return item.kind == PlanItem::TRAIN && item.train.type == UnitTypes::Protoss_Zealot.getID();
        });
    EXPECT_GT(zealots, 0);
    EXPECT_LE(zealots, 400);
    EXPECT_TRUE(contains(
        printed_texts(game.tiny.game),
        "WARNING: Train Protoss Zealot x2147483647 is more than the supply cap holds, only 400 planned"));
}

TEST(PlanPreprocessing, ArchonsAndScarabsTakeNoId) {
    Preprocessing game(Side{});
    const int counter = WorldState::instance().behaviour_counter();
    // Neither item enters and behaviour_counter stays where it was, so they are left out before
    // any id is taken.
    game.executor.add_item(train_of(UnitTypes::Protoss_Archon), 0);
    game.executor.add_item(train_of(UnitTypes::Protoss_Scarab), 0);
    EXPECT_TRUE(game.executor.items().empty());
    EXPECT_EQ(WorldState::instance().behaviour_counter(), counter);
}

} // namespace
