/*
 * Tests the reader for the case source text. It checks that every state field and every kind of
 * plan item is read, and that unset fields keep the Gamestate defaults. A parameterized suite
 * checks the exact SourceError message for each kind of bad input. A last test covers loading from
 * a file. Inputs are built by joining the fixed fragments head and plan, so the faulty line always
 * lands on a known line number. error_of turns the thrown error into a string, so each bad case
 * compares as plain text.
 */
#include "CaseSource.h"

#include <gtest/gtest.h>

#include <BWAPI/Race.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

using casemaker::parse_case_source;
using casemaker::Situation;
using casemaker::SourceError;
using vorn::Gamestate;
using vorn::PlanItem;
namespace Types = BWAPI::UnitTypes;
namespace Upgrades = BWAPI::UpgradeTypes;

namespace {

// Returns the SourceError message, or "(no error)" when the text parses. A source that wrongly
// parses then shows up as a string mismatch instead of an uncaught path. Any other exception type
// escapes and fails the test.
std::string error_of(const std::string& text) {
    try {
        parse_case_source(text, "x.cases");
    } catch (const SourceError& e) {
        return e.what();
    }
    return "(no error)";
}

// Lines 1-3: a situation with its races.
const std::string head = "situation a\n race Protoss\n enemy_race Zerg\n";
// Two lines: a plan with one item.
const std::string plan = "plan p\n attack\n";

// An expected list entry. The type is kept as a BWAPI type and compared through its id.
struct Entry {
    bool flag;
    int count;
    BWAPI::UnitType type;
};

// Checks the size with ASSERT first, so the loop never indexes past either vector. Each failing
// field streams its index.
void expect_entries(const std::vector<Gamestate::Units>& list, const std::vector<Entry>& expected) {
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].flag, expected[i].flag) << i;
        EXPECT_EQ(list[i].count, expected[i].count) << i;
        EXPECT_EQ(list[i].type, expected[i].type.getID()) << i;
    }
}

} // namespace

// Exercises the lenient parts of the syntax in one source. It uses comment lines, a blank line, a
// trailing comment after the name, indentation by spaces, tab or none, a CRLF ending, and
// multi-word names such as "Lost Temple" and "Siege Tank Tank Mode". It also has a plan item with
// no indentation. Repeated unit lines stay separate entries in file order, not merged.
TEST(CaseSource, ReadsEveryFieldOfAState) {
    const std::string text = "# a comment line\n"
                             "\n"
                             "situation middle-vs-terran.2   # trailing comment\n"
                             "    map Lost Temple\n"
                             "\tframe 6000\n"
                             "race Protoss\n"
                             "enemy_race Terran\n"
                             "minerals 150\n"
                             "gas 75\n"
                             "mineral_rate 0.62\n"
                             "gas_rate 0.25\n"
                             "unit 18 Protoss Probe\r\n"
                             "unit 4 Protoss Dragoon\n"
                             "unit 2 Protoss Probe\n"
                             "building 2 Protoss Nexus\n"
                             "building 1 Protoss Gateway\n"
                             "enemy_unit 6 Terran SCV\n"
                             "enemy_unit 3 Terran Siege Tank Tank Mode\n"
                             "enemy_building 1 Terran Command Center\n"
                             "research 1 Singularity Charge\n"
                             "research 2 Protoss Ground Weapons\n"
                             "enemy_research 1 Ion Thrusters\n"
                             "plan p\n"
                             "attack\n";
    std::vector<Situation> situations = parse_case_source(text, "x.cases");
    ASSERT_EQ(situations.size(), 1u);
    const Gamestate& state = situations[0].state;
    // The name may hold '-' and '.'; the trailing comment is not part of it.
    EXPECT_EQ(situations[0].name, "middle-vs-terran.2");
    EXPECT_EQ(state.map_name, "Lost Temple");
    EXPECT_EQ(state.frame, 6000);
    EXPECT_EQ(state.race, BWAPI::Races::Protoss.getID());
    EXPECT_EQ(state.enemy_race, BWAPI::Races::Terran.getID());
    EXPECT_EQ(state.minerals, 150);
    EXPECT_EQ(state.gas, 75);
    // Rates are floats, so they are compared with FLOAT_EQ.
    EXPECT_FLOAT_EQ(state.mineral_rate, 0.62f);
    EXPECT_FLOAT_EQ(state.gas_rate, 0.25f);
    // Flags as the agent's capture sets them: false only for enemy units.
    expect_entries(state.units, {{true, 18, Types::Protoss_Probe},
                                 {true, 4, Types::Protoss_Dragoon},
                                 {true, 2, Types::Protoss_Probe}});
    // Own buildings carry flag true, like own units.
    expect_entries(state.buildings, {{true, 2, Types::Protoss_Nexus}, {true, 1, Types::Protoss_Gateway}});
    expect_entries(state.enemy_units,
                   {{false, 6, Types::Terran_SCV}, {false, 3, Types::Terran_Siege_Tank_Tank_Mode}});
    // Enemy buildings keep flag true; only enemy units get false.
    expect_entries(state.enemy_buildings, {{true, 1, Types::Terran_Command_Center}});
    // Research maps each upgrade id to its level. Two lines for different upgrades give two keys.
    EXPECT_EQ(state.research, (std::map<int, int>{{Upgrades::Singularity_Charge.getID(), 1},
                                                  {Upgrades::Protoss_Ground_Weapons.getID(), 2}}));
    EXPECT_EQ(state.enemy_research, (std::map<int, int>{{Upgrades::Ion_Thrusters.getID(), 1}}));
    // Counted from the lists, as the capture counts them.
    EXPECT_EQ(state.harvesters, 20);
    EXPECT_EQ(state.enemy_harvesters, 6);
    // "building 2 Protoss Nexus" yields two bases flagged true. The single enemy Command Center
    // yields one base with flag false.
    ASSERT_EQ(state.bases.size(), 2u);
    EXPECT_TRUE(state.bases[0].flag);
    ASSERT_EQ(state.enemy_bases.size(), 1u);
    EXPECT_FALSE(state.enemy_bases[0].flag);
}

// head + plan sets only the two races, so every other field must keep the Gamestate default, such
// as the "NO MAP" map name.
TEST(CaseSource, UnsetFieldsKeepTheAgentsDefaults) {
    std::vector<Situation> situations = parse_case_source(head + plan, "x.cases");
    const Gamestate& state = situations[0].state;
    EXPECT_EQ(state.map_name, "NO MAP");
    EXPECT_EQ(state.frame, 0);
    EXPECT_EQ(state.minerals, 0);
    EXPECT_EQ(state.mineral_rate, 0.0f);
    EXPECT_TRUE(state.units.empty());
    EXPECT_TRUE(state.bases.empty());
    EXPECT_EQ(state.harvesters, 0);
}

// Plans are kept in source order within a situation. A new "situation" line closes the previous
// situation's last plan. The first plan covers all seven item kinds.
TEST(CaseSource, ReadsPlansInOrderWithEveryKindOfItem) {
    const std::string text = head +
                             "plan first\n"
                             " train 3 Protoss Zealot\n"
                             " build Protoss Cybernetics Core\n"
                             " upgrade Singularity Charge\n"
                             " expand\n"
                             " scout\n"
                             " defend\n"
                             " attack\n"
                             "plan second\n"
                             " train 1 Protoss Probe\n"
                             "situation b\n race Protoss\n enemy_race Unknown\n" +
                             plan;
    std::vector<Situation> situations = parse_case_source(text, "x.cases");
    ASSERT_EQ(situations.size(), 2u);
    EXPECT_EQ(situations[1].name, "b");
    // "Unknown" is a valid enemy race, stored as its own id.
    EXPECT_EQ(situations[1].state.enemy_race, BWAPI::Races::Unknown.getID());
    ASSERT_EQ(situations[0].variants.size(), 2u);
    EXPECT_EQ(situations[0].variants[0].name, "first");
    EXPECT_EQ(situations[0].variants[1].name, "second");

    const std::vector<PlanItem>& items = situations[0].variants[0].plan;
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].kind, PlanItem::TRAIN);
    EXPECT_EQ(items[0].train.type, Types::Protoss_Zealot.getID());
    EXPECT_EQ(items[0].train.count, 3);
    EXPECT_EQ(items[1].kind, PlanItem::BUILD);
    EXPECT_EQ(items[1].build.type, Types::Protoss_Cybernetics_Core.getID());
    EXPECT_EQ(items[2].kind, PlanItem::UPGRADE);
    EXPECT_EQ(items[2].upgrade.type, Upgrades::Singularity_Charge.getID());
    // The last four items carry only their kind; they take no values in the source.
    const PlanItem::Kind plain[] = {PlanItem::EXPAND, PlanItem::SCOUT, PlanItem::DEFEND, PlanItem::ATTACK};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[3 + i].kind, plain[i]);
    }
    for (const PlanItem& item : items) {
        // What an item of a plan carries before the executor gives it its id and links.
        EXPECT_EQ(item.id, -1);
        EXPECT_EQ(item.waits_for, -1);
        EXPECT_EQ(item.wait_until, 0);
        // Expected at 3 in every item, whatever its kind, even those that are not attacks,
        // expansions or scouts.
        EXPECT_EQ(item.attack.value, 3);
        EXPECT_EQ(item.expand.value, 3);
        EXPECT_EQ(item.scout.value, 3);
    }
    ASSERT_EQ(situations[0].variants[1].plan.size(), 1u);
    EXPECT_EQ(situations[0].variants[1].plan[0].train.type, Types::Protoss_Probe.getID());
}

// One bad input. The field what becomes the test's name, text is the source, and message is the
// exact SourceError text expected.
struct BadSource {
    const char* what;
    std::string text;
    std::string message;
};

class CaseSourceErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(CaseSourceErrors, NameFileAndLine) {
    EXPECT_EQ(error_of(GetParam().text), GetParam().message);
}

// The prefix is empty, so the generated names carry only the fixture and the name built by the
// lambda below.
INSTANTIATE_TEST_SUITE_P(
    , CaseSourceErrors,
    ::testing::Values(
        BadSource{"empty", "# nothing\n\n", "x.cases: holds no situation"},
        BadSource{"unknown keyword", head + " colour red\n", "x.cases:4: unknown keyword 'colour'"},
        BadSource{"state outside a situation", "frame 3\n",
                  "x.cases:1: 'frame' outside a situation: begin one with 'situation NAME'"},
        BadSource{"plan outside a situation", "plan p\n",
                  "x.cases:1: 'plan' outside a situation: begin one with 'situation NAME'"},
        BadSource{"item before a plan", head + " attack\n",
                  "x.cases:4: 'attack' is a plan item: begin a plan with 'plan NAME' first"},
        BadSource{"state after a plan", head + plan + " minerals 50\n",
                  "x.cases:6: 'minerals' is a state line: the state comes before the situation's first plan"},
        BadSource{"no name", "situation\n",
                  "x.cases:1: 'situation' needs one name (letters, digits, '-', '_' or '.')"},
        BadSource{"two names", head + "plan a b\n",
                  "x.cases:4: 'plan' needs one name (letters, digits, '-', '_' or '.')"},
        BadSource{"slash in a name", "situation a/b\n",
                  "x.cases:1: 'a/b' is not a name: use letters, digits, '-', '_' or '.'"},
        BadSource{"situation twice", head + plan + "situation a\n",
                  "x.cases:6: situation 'a' is already defined on line 1"},
        BadSource{"plan twice", head + plan + plan, "x.cases:6: situation 'a' already has a plan 'p'"},
        BadSource{"missing race", "situation a\n race Protoss\n" + plan,
                  "x.cases:1: situation 'a' has no 'enemy_race' line"},
        BadSource{"no plan", head + "situation b\n", "x.cases:1: situation 'a' has no plan"},
        BadSource{"no plan at the end", head, "x.cases:1: situation 'a' has no plan"},
        BadSource{"empty plan", head + "plan p\nplan q\n attack\n", "x.cases:4: plan 'p' has no items"},
        BadSource{"empty plan at the end", head + plan + "plan q\n", "x.cases:6: plan 'q' has no items"},
        BadSource{"given twice", head + " frame 1\n frame 2\n",
                  "x.cases:5: 'frame' is given twice in situation 'a'"},
        BadSource{"race twice", head + " race Terran\n", "x.cases:4: 'race' is given twice in situation 'a'"},
        BadSource{"word for a number", head + " frame ten\n",
                  "x.cases:4: 'frame' needs a whole number of at least 0, not 'ten'"},
        BadSource{"negative number", head + " minerals -5\n",
                  "x.cases:4: 'minerals' needs a whole number of at least 0, not '-5'"},
        BadSource{"number with a tail", head + " gas 12k\n",
                  "x.cases:4: 'gas' needs a whole number of at least 0, not '12k'"},
        BadSource{"too large", head + " gas 99999999999\n",
                  "x.cases:4: 'gas' needs a whole number of at least 0, not '99999999999'"},
        BadSource{"two numbers", head + " gas 1 2\n", "x.cases:4: 'gas' needs one whole number"},
        BadSource{"bad rate", head + " mineral_rate fast\n",
                  "x.cases:4: 'mineral_rate' needs a number of at least 0 (such as 0.65), not 'fast'"},
        BadSource{"negative rate", head + " gas_rate -0.5\n",
                  "x.cases:4: 'gas_rate' needs a number of at least 0 (such as 0.65), not '-0.5'"},
        BadSource{"infinite rate", head + " gas_rate inf\n",
                  "x.cases:4: 'gas_rate' needs a number of at least 0 (such as 0.65), not 'inf'"},
        BadSource{"unknown race", "situation a\n race Protos\n",
                  "x.cases:2: unknown race 'Protos' (Protoss, Terran, Zerg, Random or Unknown)"},
        BadSource{"no count", head + " unit Protoss Probe\n",
                  "x.cases:4: 'unit' needs a whole number of at least 1, not 'Protoss'"},
        BadSource{"count without type", head + " unit 4\n",
                  "x.cases:4: 'unit' needs a count and a unit type, such as '4 Protoss Probe'"},
        BadSource{"count of zero", head + " enemy_unit 0 Zerg Drone\n",
                  "x.cases:4: 'enemy_unit' needs a whole number of at least 1, not '0'"},
        BadSource{"unknown unit type", head + " unit 2 Protoss Dragon\n",
                  "x.cases:4: unknown unit type 'Protoss Dragon' (write the game's name, such as 'Protoss "
                  "Zealot')"},
        BadSource{"the unknown type", head + " unit 2 Unknown\n",
                  "x.cases:4: unknown unit type 'Unknown' (write the game's name, such as 'Protoss Zealot')"},
        BadSource{"building as a unit", head + " unit 1 Protoss Nexus\n",
                  "x.cases:4: 'Protoss Nexus' is a building: list it with 'building'"},
        BadSource{"building as an enemy unit", head + " enemy_unit 1 Zerg Hatchery\n",
                  "x.cases:4: 'Zerg Hatchery' is a building: list it with 'enemy_building'"},
        BadSource{"unit as a building", head + " building 1 Protoss Probe\n",
                  "x.cases:4: 'Protoss Probe' is not a building: list it with 'unit'"},
        BadSource{"unit as an enemy building", head + " enemy_building 3 Zerg Zergling\n",
                  "x.cases:4: 'Zerg Zergling' is not a building: list it with 'enemy_unit'"},
        BadSource{"too many units", head + " unit 60000 Protoss Probe\n enemy_building 40001 Zerg Hatchery\n",
                  "x.cases:5: situation 'a' lists more than 100000 units and buildings"},
        BadSource{"research level zero", head + " research 0 Singularity Charge\n",
                  "x.cases:4: 'research' needs a whole number of at least 1, not '0'"},
        BadSource{"unknown upgrade", head + " enemy_research 1 Warp Speed\n",
                  "x.cases:4: unknown upgrade 'Warp Speed' (write the game's name, such as 'Singularity "
                  "Charge')"},
        BadSource{"research twice", head + " research 1 Singularity Charge\n research 1 Singularity Charge\n",
                  "x.cases:5: 'Singularity Charge' is listed twice in 'research'"},
        BadSource{"map without a name", head + " map\n", "x.cases:4: 'map' needs a map name"},
        BadSource{"build a unit", head + "plan p\n build Protoss Zealot\n",
                  "x.cases:5: 'build' needs a building; 'Protoss Zealot' is a unit: use 'train'"},
        BadSource{"build nothing", head + "plan p\n build\n",
                  "x.cases:5: 'build' needs a building, such as 'Protoss Gateway'"},
        BadSource{"train a building", head + "plan p\n train 1 Protoss Pylon\n",
                  "x.cases:5: 'train' needs a unit; 'Protoss Pylon' is a building: use 'build'"},
        BadSource{"train without a count", head + "plan p\n train Protoss Zealot\n",
                  "x.cases:5: 'train' needs a whole number of at least 1, not 'Protoss'"},
        BadSource{"unknown upgrade item", head + "plan p\n upgrade Singularity\n",
                  "x.cases:5: unknown upgrade 'Singularity' (write the game's name, such as 'Singularity "
                  "Charge')"},
        BadSource{"attack with a value", head + "plan p\n attack now\n",
                  "x.cases:5: 'attack' needs no values"}),
    [](const ::testing::TestParamInfo<BadSource>& info) {
        // Turns what into a valid test name: each character that is not a letter or digit becomes
        // '_', so "word for a number" becomes "word_for_a_number". The cast to unsigned char keeps
        // isalnum defined for bytes above 127.
        std::string name;
        for (char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// load_case_source reads the named file from the scoped work dir. Errors carry the given path in
// place of "x.cases". A file that does not exist gives a message with no line number.
TEST(CaseSource, LoadsAFileAndNamesItInErrors) {
    testsupport::ScopedWorkDir dir;
    dir.write("good.cases", head + plan);
    EXPECT_EQ(casemaker::load_case_source("good.cases").size(), 1u);

    dir.write("bad.cases", head + " colour red\n");
    try {
        casemaker::load_case_source("bad.cases");
        // Reached only if the load returns instead of throwing. Otherwise the catch below checks
        // the message.
        ADD_FAILURE() << "no error";
    } catch (const SourceError& e) {
        EXPECT_STREQ(e.what(), "bad.cases:4: unknown keyword 'colour'");
    }
    try {
        casemaker::load_case_source("missing.cases");
        ADD_FAILURE() << "no error";
    } catch (const SourceError& e) {
        EXPECT_STREQ(e.what(), "missing.cases: does not exist");
    }
}
