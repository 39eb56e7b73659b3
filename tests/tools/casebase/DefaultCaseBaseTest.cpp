// The shipped default case base: equal to its source, sound, and chosen well as a game goes on.
#include <gtest/gtest.h>

#include <BWAPI/Race.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CaseBaseBuilder.h"
#include "CaseSource.h"
#include "casebase/Database.h"
#include "retrieval/CaseSelection.h"

#include "ShippedCaseBase.h"

#include "support/TempDir.h"

using BWAPI::UnitType;
using vorn::Case;
using vorn::CompositeCase;
using vorn::Database;
using vorn::Gamestate;
using vorn::PlanItem;
namespace Types = BWAPI::UnitTypes;

namespace {

using shipped_cases::all_plans;
using shipped_cases::case_lib;
using shipped_cases::Label;
using shipped_cases::label_of;
using shipped_cases::phase_rank;

// Reads the whole file byte for byte. Binary mode keeps line endings unchanged for an exact
// comparison. A missing file yields an empty string, so a comparison against it fails instead of
// throwing.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The database from shipped_cases, shared by the selection tests below.
const Database& shipped() {
    return shipped_cases::database();
}

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives the race name in the lower-case form that labels use. For example, Terran's id gives
// "terran".
std::string race_word(int race_id) {
    return lower(BWAPI::Race(race_id).getName());
}

// Adds the count of each entry whose type passes which. Because which is a plain function pointer,
// both the named predicates and captureless lambdas can be passed.
int count_of(const std::vector<Gamestate::Units>& list, bool (*which)(UnitType)) {
    int count = 0;
    for (const Gamestate::Units& entry : list) {
        count += which(UnitType(entry.type)) ? entry.count : 0;
    }
    return count;
}

bool is_worker(UnitType type) {
    return type.isWorker();
}

// Depots of all three races count as bases. For Zerg that includes Lair and Hive as well as
// Hatchery.
bool is_base(UnitType type) {
    return type == Types::Protoss_Nexus || type == Types::Terran_Command_Center ||
           type == Types::Zerg_Hatchery || type == Types::Zerg_Lair || type == Types::Zerg_Hive;
}

// --- Game states as the agent's capture produces them ------------------------------------------

using Counts = std::vector<std::pair<UnitType, int>>;

// Expands each total into that many entries of count 1. For example, {Probe, 4} becomes four
// entries, matching one entry per unit.
void add_captured(std::vector<Gamestate::Units>& list, const Counts& counts, bool flag) {
    for (const auto& [type, count] : counts) {
        for (int i = 0; i < count; ++i) {
            Gamestate::Units entry;
            entry.flag = flag;
            entry.count = 1;
            entry.type = type.getID();
            list.push_back(entry);
        }
    }
}

// One entry per unit, workers counted again, a base per depot; no research, no map name.
Gamestate captured(int frame, int minerals, int gas, float mineral_rate, float gas_rate, const Counts& units,
                   const Counts& buildings, const Counts& enemy_units = {},
                   const Counts& enemy_buildings = {}) {
    Gamestate state;
    // Both races are set to Protoss whatever enemy lists are passed. Units in sight are the only
    // difference between enemy races in these states.
    state.frame = frame;
    state.race = BWAPI::Races::Protoss.getID();
    state.enemy_race = BWAPI::Races::Protoss.getID();
    state.minerals = minerals;
    state.gas = gas;
    state.mineral_rate = mineral_rate;
    state.gas_rate = gas_rate;
    add_captured(state.units, units, true);
    add_captured(state.buildings, buildings, true);
    add_captured(state.enemy_units, enemy_units, false);
    // Enemy buildings are flagged true and enemy units false, the same flags the source reader
    // sets.
    add_captured(state.enemy_buildings, enemy_buildings, true);
    // Harvesters and bases are derived from the lists, so they always agree with them. For
    // example, late_buildings with 3 Nexus gives three own bases flagged true. Enemy bases are
    // left default-constructed.
    state.harvesters = count_of(state.units, is_worker);
    state.enemy_harvesters = count_of(state.enemy_units, is_worker);
    state.bases.resize(static_cast<std::size_t>(count_of(state.buildings, is_base)), Gamestate::Bases{true});
    state.enemy_bases.resize(static_cast<std::size_t>(count_of(state.enemy_buildings, is_base)));
    return state;
}

// The own side at a few points of a game.
const Counts start_units = {{Types::Protoss_Probe, 4}};
const Counts start_buildings = {{Types::Protoss_Nexus, 1}};
const Counts early_units = {{Types::Protoss_Probe, 10}};
const Counts early_buildings = {
    {Types::Protoss_Nexus, 1}, {Types::Protoss_Pylon, 1}, {Types::Protoss_Gateway, 1}};
const Counts middle_units = {
    {Types::Protoss_Probe, 20}, {Types::Protoss_Dragoon, 6}, {Types::Protoss_Zealot, 1}};
const Counts middle_buildings = {{Types::Protoss_Nexus, 1},
                                 {Types::Protoss_Pylon, 4},
                                 {Types::Protoss_Gateway, 3},
                                 {Types::Protoss_Assimilator, 1},
                                 {Types::Protoss_Cybernetics_Core, 1}};
// With 34 Probes and 3 Nexus this is the largest own state, used for the late-game rows.
const Counts late_units = {{Types::Protoss_Probe, 34},
                           {Types::Protoss_Dragoon, 12},
                           {Types::Protoss_Reaver, 3},
                           {Types::Protoss_Zealot, 4},
                           {Types::Protoss_Archon, 1}};
const Counts late_buildings = {{Types::Protoss_Nexus, 3},
                               {Types::Protoss_Pylon, 9},
                               {Types::Protoss_Gateway, 4},
                               {Types::Protoss_Assimilator, 3},
                               {Types::Protoss_Cybernetics_Core, 1},
                               {Types::Protoss_Robotics_Facility, 1},
                               {Types::Protoss_Robotics_Support_Bay, 1},
                               {Types::Protoss_Citadel_of_Adun, 1},
                               {Types::Protoss_Templar_Archives, 1},
                               {Types::Protoss_Forge, 1}};
// The three Gateways of the opening and its Zealots, when the first attack goes.
const Counts zealot_units = {{Types::Protoss_Probe, 20}, {Types::Protoss_Zealot, 14}};
const Counts zealot_buildings = {
    {Types::Protoss_Nexus, 1}, {Types::Protoss_Pylon, 6}, {Types::Protoss_Gateway, 3}};
// A late game that went for Zealots and Archons instead of Robotics.
const Counts templar_units = {{Types::Protoss_Probe, 30},
                              {Types::Protoss_Zealot, 14},
                              {Types::Protoss_Archon, 2},
                              {Types::Protoss_Dragoon, 2}};
// Two Nexus and the Templar Archives path instead of the Robotics buildings of late_buildings.
const Counts templar_buildings = {{Types::Protoss_Nexus, 2},
                                  {Types::Protoss_Pylon, 7},
                                  {Types::Protoss_Gateway, 3},
                                  {Types::Protoss_Assimilator, 2},
                                  {Types::Protoss_Cybernetics_Core, 1},
                                  {Types::Protoss_Forge, 1},
                                  {Types::Protoss_Citadel_of_Adun, 1},
                                  {Types::Protoss_Templar_Archives, 1}};

// A captured state, a description for failure messages, and the phase and race label that any
// chosen plan must carry.
struct Typical {
    const char* what;
    Gamestate state;
    const char* phase;
    const char* race;
};

// The expected race is "unknown" exactly when no enemy units or buildings are passed. The phase
// follows the own side's development, from start_units up to late_buildings.
std::vector<Typical> typical_states() {
    return {
        {"game start", captured(1, 50, 0, 0.0f, 0.0f, start_units, start_buildings), "opening", "unknown"},
        {"gateway up, scout saw nothing",
         captured(2300, 160, 0, 0.38f, 0.0f, {{Types::Protoss_Probe, 9}}, early_buildings), "opening",
         "unknown"},
        {"scout in a Protoss main",
         captured(2000, 60, 0, 0.4f, 0.0f, early_units, early_buildings, {{Types::Protoss_Probe, 6}},
                  {{Types::Protoss_Nexus, 1}, {Types::Protoss_Pylon, 1}}),
         "opening", "protoss"},
        {"scout in a Terran main",
         captured(2000, 60, 0, 0.4f, 0.0f, early_units, early_buildings, {{Types::Terran_SCV, 7}},
                  {{Types::Terran_Command_Center, 1}, {Types::Terran_Supply_Depot, 2}}),
         "opening", "terran"},
        {"scout in a Zerg main",
         captured(2000, 60, 0, 0.4f, 0.0f, {{Types::Protoss_Probe, 12}}, early_buildings,
                  {{Types::Zerg_Drone, 6}, {Types::Zerg_Overlord, 1}},
                  {{Types::Zerg_Hatchery, 1}, {Types::Zerg_Spawning_Pool, 1}}),
         "opening", "zerg"},
        {"two Gateways and Dragoons, nothing in sight",
         captured(6500, 250, 80, 0.7f, 0.2f, middle_units, middle_buildings), "middle", "unknown"},
        {"one base, a few Dragoons and Zealots",
         captured(5200, 80, 200, 0.6f, 0.2f,
                  {{Types::Protoss_Probe, 16}, {Types::Protoss_Dragoon, 3}, {Types::Protoss_Zealot, 2}},
                  {{Types::Protoss_Nexus, 1},
                   {Types::Protoss_Pylon, 3},
                   {Types::Protoss_Gateway, 2},
                   {Types::Protoss_Assimilator, 1},
                   {Types::Protoss_Cybernetics_Core, 1}}),
         "middle", "unknown"},
        {"Dragoons attack the middle game",
         captured(6500, 250, 80, 0.7f, 0.2f, middle_units, middle_buildings, {{Types::Protoss_Dragoon, 4}}),
         "middle", "protoss"},
        {"Marines and a Tank attack the middle game",
         captured(6500, 250, 80, 0.7f, 0.2f, middle_units, middle_buildings,
                  {{Types::Terran_Marine, 5}, {Types::Terran_Siege_Tank_Tank_Mode, 1}}),
         "middle", "terran"},
        {"Zerglings and Hydralisks attack the middle game",
         captured(6500, 250, 80, 0.7f, 0.2f, middle_units, middle_buildings,
                  {{Types::Zerg_Zergling, 12}, {Types::Zerg_Hydralisk, 3}}),
         "middle", "zerg"},
        {"the first attack on its way, nothing in sight",
         captured(7400, 120, 0, 0.75f, 0.0f, zealot_units, zealot_buildings), "middle", "unknown"},
        {"the first attack lost",
         captured(9000, 300, 0, 0.75f, 0.0f, {{Types::Protoss_Probe, 20}, {Types::Protoss_Zealot, 2}},
                  zealot_buildings),
         "middle", "unknown"},
        {"the first attack in a Protoss main",
         captured(8000, 100, 0, 0.75f, 0.0f, zealot_units, zealot_buildings,
                  {{Types::Protoss_Dragoon, 4}, {Types::Protoss_Probe, 6}},
                  {{Types::Protoss_Nexus, 1}, {Types::Protoss_Gateway, 3}, {Types::Protoss_Pylon, 2}}),
         "middle", "protoss"},
        {"Zealots on two bases, nothing in sight",
         captured(13000, 300, 100, 1.0f, 0.2f,
                  {{Types::Protoss_Probe, 28}, {Types::Protoss_Zealot, 16}, {Types::Protoss_Dragoon, 4}},
                  {{Types::Protoss_Nexus, 2},
                   {Types::Protoss_Pylon, 11},
                   {Types::Protoss_Gateway, 5},
                   {Types::Protoss_Forge, 1},
                   {Types::Protoss_Assimilator, 1},
                   {Types::Protoss_Cybernetics_Core, 1}}),
         "late", "unknown"},
        {"three bases and a big army, nothing in sight",
         captured(14000, 500, 300, 1.2f, 0.5f, late_units, late_buildings), "late", "unknown"},
        {"late army lost, nothing in sight",
         captured(13000, 600, 400, 1.0f, 0.4f, {{Types::Protoss_Probe, 30}},
                  {{Types::Protoss_Nexus, 2},
                   {Types::Protoss_Pylon, 7},
                   {Types::Protoss_Gateway, 3},
                   {Types::Protoss_Assimilator, 2},
                   {Types::Protoss_Cybernetics_Core, 1},
                   {Types::Protoss_Robotics_Facility, 1},
                   {Types::Protoss_Robotics_Support_Bay, 1},
                   {Types::Protoss_Citadel_of_Adun, 1},
                   {Types::Protoss_Forge, 1}}),
         "late", "unknown"},
        {"Zealots and Archons, nothing in sight",
         captured(13000, 400, 150, 1.1f, 0.4f, templar_units, templar_buildings), "late", "unknown"},
        {"a late Protoss army in sight",
         captured(
             14000, 500, 300, 1.2f, 0.5f, late_units, late_buildings,
             {{Types::Protoss_Dragoon, 10}, {Types::Protoss_Zealot, 2}, {Types::Protoss_High_Templar, 2}}),
         "late", "protoss"},
        {"a late Terran army in sight",
         captured(14000, 500, 300, 1.2f, 0.5f, late_units, late_buildings,
                  {{Types::Terran_Marine, 12},
                   {Types::Terran_Siege_Tank_Siege_Mode, 3},
                   {Types::Terran_Vulture, 2}}),
         "late", "terran"},
        {"a late Zerg army in sight",
         captured(14000, 500, 300, 1.2f, 0.5f, late_units, late_buildings,
                  {{Types::Zerg_Zergling, 20}, {Types::Zerg_Hydralisk, 6}, {Types::Zerg_Mutalisk, 2}}),
         "late", "zerg"},
        {"Zerg meets Zealots and Archons",
         captured(13000, 400, 150, 1.1f, 0.4f, templar_units, templar_buildings,
                  {{Types::Zerg_Zergling, 8}, {Types::Zerg_Hydralisk, 8}}),
         "late", "zerg"},
    };
}

// --- What a plan leaves behind ------------------------------------------------------------------

// The state once every item of the plan is carried out and the enemy is out of sight: trained
// units and built buildings added, one Nexus per kept expansion, income from the workers.
Gamestate outcome(const Gamestate& before, const std::vector<PlanItem>& plan) {
    // Starts from the existing entries as totals, then appends what the plan adds. The lists are
    // rebuilt through captured, so the counts are expanded again.
    Counts units, buildings;
    for (const Gamestate::Units& entry : before.units) {
        units.emplace_back(UnitType(entry.type), entry.count);
    }
    for (const Gamestate::Units& entry : before.buildings) {
        buildings.emplace_back(UnitType(entry.type), entry.count);
    }
    bool skip_next_expand = false; // the executor keeps every second expansion
    for (const PlanItem& item : plan) {
        if (item.kind == PlanItem::TRAIN) {
            units.emplace_back(UnitType(item.train.type), item.train.count);
        } else if (item.kind == PlanItem::BUILD) {
            buildings.emplace_back(UnitType(item.build.type), 1);
        } else if (item.kind == PlanItem::EXPAND) {
            // Only every other expand item adds a Nexus. Two expands add one; three add two (add,
            // skip, add).
            if (!skip_next_expand) {
                buildings.emplace_back(Types::Protoss_Nexus, 1);
            }
            skip_next_expand = !skip_next_expand;
        }
    }
    // captured recounts harvesters and bases from the new lists. Minerals, gas and frame carry
    // over unchanged. Upgrade, scout, attack and defend items leave no trace, and the enemy lists
    // stay empty.
    Gamestate after = captured(before.frame, before.minerals, before.gas, 0.0f, 0.0f, units, buildings);
    int nexuses = count_of(after.buildings, [](UnitType t) { return t == Types::Protoss_Nexus; });
    int assimilators = count_of(after.buildings, [](UnitType t) { return t == Types::Protoss_Assimilator; });
    // Three workers per Assimilator go to gas; at most 20 per Nexus mine minerals. For example, 20
    // Probes, 1 Nexus and 1 Assimilator give min(20 - 3, 20) = 17 miners. That makes a
    // mineral_rate of 0.034 * 17 = 0.578 and a gas_rate of 0.21.
    int miners = std::min(after.harvesters - 3 * assimilators, 20 * nexuses);
    // max with 0 keeps the rate from going negative when Assimilators claim more workers than
    // there are.
    after.mineral_rate = 0.034f * static_cast<float>(std::max(miners, 0));
    after.gas_rate = 0.21f * static_cast<float>(assimilators);
    return after;
}

// --- Soundness of plans --------------------------------------------------------------------------

std::set<UnitType> building_types(const Gamestate& state) {
    // Only which building types stand matters here; counts are dropped.
    std::set<UnitType> types;
    for (const Gamestate::Units& entry : state.buildings) {
        types.insert(UnitType(entry.type));
    }
    return types;
}

// A Protoss building placed by a Probe.
bool agent_builds(UnitType type) {
    return type.getRace() == BWAPI::Races::Protoss && type.isBuilding() &&
           type.whatBuilds().first == Types::Protoss_Probe;
}

// Trained by a building: not the Archon (merged from High Templar by the executive), nor what
// Reavers and Carriers build themselves.
bool agent_trains(UnitType type) {
    return type.getRace() == BWAPI::Races::Protoss && !type.isBuilding() &&
           type.whatBuilds().first.isBuilding();
}

// The researching building must itself be a Protoss building.
bool agent_researches(BWAPI::UpgradeType upgrade) {
    BWAPI::UnitType building = upgrade.whatUpgrades();
    return upgrade.getRace() == BWAPI::Races::Protoss && building.getRace() == BWAPI::Races::Protoss &&
           building.isBuilding();
}

// Walks the plan in order, keeping the set of building types that stand or are built. Each item is
// checked against what stands at that point, so the order of build items matters.
void expect_sound_plan(const Case& plan) {
    SCOPED_TRACE(plan.name);
    ASSERT_FALSE(plan.plan.empty());
    std::set<UnitType> present = building_types(plan.state);
    int high_templar = 0;
    // Length of the current run of consecutive expand items. It is checked to be even whenever a
    // run ends.
    int expand_run = 0;
    for (std::size_t i = 0; i < plan.plan.size(); ++i) {
        const PlanItem& item = plan.plan[i];
        SCOPED_TRACE("item " + std::to_string(i));
        if (item.kind != PlanItem::EXPAND) {
            EXPECT_EQ(expand_run % 2, 0)
                << "an odd run of expand items turns the every-second rule for later plans";
            expand_run = 0;
        }
        switch (item.kind) {
        case PlanItem::BUILD:
        case PlanItem::TRAIN: {
            UnitType type(item.kind == PlanItem::BUILD ? item.build.type : item.train.type);
            if (item.kind == PlanItem::BUILD) {
                EXPECT_TRUE(agent_builds(type)) << type.getName();
            } else {
                EXPECT_TRUE(agent_trains(type)) << type.getName();
                EXPECT_GE(item.train.count, 1);
                // Counts High Templar across all train items, to check at the end that they pair
                // up.
                high_templar += type == Types::Protoss_High_Templar ? item.train.count : 0;
            }
            // The executor inserts a missing prerequisite building, but several missing ones it
            // would queue before their own prerequisites; the plan must build those itself.
            std::vector<UnitType> missing;
            // Collects each requirement from shipped_cases::all_requirements that is not yet
            // present. For a Dragoon with only a Nexus standing, a missing Gateway and Cybernetics
            // Core would be two and fail.
            for (UnitType needed : shipped_cases::all_requirements(type)) {
                if (!present.count(needed)) {
                    missing.push_back(needed);
                }
            }
            EXPECT_LE(missing.size(), 1u) << type.getName() << " misses " << missing.size() << " buildings";
            // The one allowed missing building is counted as present from here on, so a later item
            // does not count it as missing again.
            present.insert(missing.begin(), missing.end());
            if (item.kind == PlanItem::BUILD) {
                present.insert(type);
            }
            break;
        }
        case PlanItem::UPGRADE: {
            BWAPI::UpgradeType upgrade(item.upgrade.type);
            EXPECT_TRUE(agent_researches(upgrade)) << upgrade.getName();
            // Nothing inserts an upgrade's building: it must stand or be built before.
            EXPECT_TRUE(present.count(upgrade.whatUpgrades())) << upgrade.getName();
            break;
        }
        case PlanItem::EXPAND:
            ++expand_run;
            break;
        case PlanItem::ATTACK:
        case PlanItem::SCOUT:
            break;
        default:
            // DEFEND has no case above, so it lands here too: shipped plans may not use defend
            // items.
            ADD_FAILURE() << "an item the agent does not carry out, kind " << item.kind;
        }
    }
    EXPECT_EQ(expand_run % 2, 0) << "an odd run of expand items turns the every-second rule for later plans";
    EXPECT_EQ(high_templar % 2, 0) << "High Templar come in pairs, merged into Archons";
}

} // namespace

// Rebuilds default.cases into a scratch dir and compares the result byte for byte with the
// committed default.index beside it.
TEST(DefaultCaseBase, IsBuiltFromItsSource) {
    testsupport::ScopedWorkDir dir;
    casemaker::build_case_base(casemaker::load_case_source(case_lib + "default.cases")).save("default.index");
    EXPECT_TRUE(dir.read("default.index") == read_file(case_lib + "default.index"))
        << "game/bwapi-data/caseLib/default.index differs from default.cases beside it; rebuild it with\n"
           "  cmake --build build --target default_casebase";
}

TEST(DefaultCaseBase, LoadsWithTheAgentsLoader) {
    const Database& database = shipped();
    ASSERT_FALSE(database.composites.empty());
    EXPECT_TRUE(database.cases.empty());
    // The builder stores each situation best_list_capacity times, so a sound index always holds a
    // multiple of it.
    EXPECT_EQ(database.composites.size() % vorn::best_list_capacity, 0u);
    for (const CompositeCase& composite : database.composites) {
        EXPECT_FALSE(composite.children.empty()) << composite.name;
    }
}

// The label read from each plan name must cover all twelve pairs of phase and enemy race, unknown
// included.
TEST(DefaultCaseBase, CoversEveryPhaseAgainstEveryRace) {
    std::set<std::pair<std::string, std::string>> covered;
    for (const Case& plan : all_plans()) {
        Label label = label_of(plan.name);
        covered.insert({label.phase, label.race});
    }
    for (const char* phase : {"opening", "middle", "late"}) {
        for (const char* race : {"protoss", "terran", "zerg", "unknown"}) {
            EXPECT_TRUE(covered.count({phase, race})) << phase << " against " << race;
        }
    }
}

TEST(DefaultCaseBase, NamesAndRacesAgreeWithTheStates) {
    for (const Case& plan : all_plans()) {
        SCOPED_TRACE(plan.name);
        const Gamestate& state = plan.state;
        Label label = label_of(plan.name);
        // phase_rank gives -1 for a phase word it does not know, which means a name that does not
        // follow the pattern.
        EXPECT_NE(phase_rank(label.phase), -1) << "names read PHASE-vs-RACE[-DETAIL]/PLAN";
        EXPECT_EQ(state.race, BWAPI::Races::Protoss.getID());
        EXPECT_EQ(race_word(state.enemy_race), label.race);
        // Own lists must hold only Protoss types, and enemy lists only types of the stated enemy
        // race.
        for (const auto* list : {&state.units, &state.buildings}) {
            for (const Gamestate::Units& entry : *list) {
                EXPECT_EQ(UnitType(entry.type).getRace(), BWAPI::Races::Protoss)
                    << UnitType(entry.type).getName();
            }
        }
        for (const auto* list : {&state.enemy_units, &state.enemy_buildings}) {
            for (const Gamestate::Units& entry : *list) {
                EXPECT_EQ(UnitType(entry.type).getRace().getID(), state.enemy_race)
                    << UnitType(entry.type).getName();
            }
        }
        bool enemy_seen = !state.enemy_units.empty() || !state.enemy_buildings.empty();
        EXPECT_EQ(enemy_seen, state.enemy_race != BWAPI::Races::Unknown.getID())
            << "the race is unknown exactly when nothing of the enemy is in sight";
        // As the capture fills them, or a state could never be met exactly.
        EXPECT_EQ(state.harvesters, count_of(state.units, is_worker));
        EXPECT_EQ(state.enemy_harvesters, count_of(state.enemy_units, is_worker));
        EXPECT_EQ(static_cast<int>(state.bases.size()), count_of(state.buildings, is_base));
        EXPECT_EQ(static_cast<int>(state.enemy_bases.size()), count_of(state.enemy_buildings, is_base));
        EXPECT_TRUE(state.research.empty() && state.enemy_research.empty())
            << "the capture never fills research: stored levels would lower every score";
    }
}

TEST(DefaultCaseBase, PlansAreProtossPlayTheAgentCanCarryOut) {
    for (const Case& plan : all_plans()) {
        expect_sound_plan(plan);
    }
}

// Twelve seeds per state. Every draw, not only a likely one, must land on the expected phase and
// race.
TEST(DefaultCaseBase, TypicalStatesGetAPlanOfTheirPhaseAndRace) {
    for (const Typical& typical : typical_states()) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            std::srand(seed);
            float score = 0.0f;
            Case chosen = vorn::select_case(shipped(), typical.state, score);
            Label label = label_of(chosen.name);
            EXPECT_EQ(label.phase, typical.phase) << typical.what << ": " << chosen.name;
            EXPECT_EQ(label.race, typical.race) << typical.what << ": " << chosen.name;
        }
    }
}

// A plan carried out leads to a plan of a later phase (or, late in the game, of the same one):
// the game goes on instead of replaying its opening.
TEST(DefaultCaseBase, APlanCarriedOutLeadsOn) {
    // Seeds rand with 7 for every plan, so a failure repeats. outcome leaves nothing of the enemy
    // in sight, so the next plan must be an "unknown" one. Before the late phase it must also come
    // from a different situation.
    for (const Case& plan : all_plans()) {
        Label before = label_of(plan.name);
        std::srand(7);
        float score = 0.0f;
        Case next = vorn::select_case(shipped(), outcome(plan.state, plan.plan), score);
        Label after = label_of(next.name);
        EXPECT_GE(phase_rank(after.phase), phase_rank(before.phase)) << plan.name << " -> " << next.name;
        if (before.phase != "late") {
            EXPECT_NE(after.situation, before.situation) << plan.name << " -> " << next.name;
        }
        EXPECT_EQ(after.race, "unknown") << plan.name << " -> " << next.name;
    }
}
