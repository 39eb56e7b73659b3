/*
 * Tests the builder that turns parsed situations into a Database. Each situation becomes a
 * composite case that holds the state, and each of its plans becomes a child named
 * "situation/plan". Each composite is stored best_list_capacity times in a row. The second test
 * saves the result to a file, loads it back with Database's file constructor and compares the
 * fields. The third seeds rand and checks that select_case only ever returns plans of the
 * situation nearest in Probe count.
 */
#include "CaseBaseBuilder.h"

#include <gtest/gtest.h>

#include <BWAPI/Race.h>
#include <BWAPI/UnitType.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "casebase/Database.h"
#include "retrieval/CaseSelection.h"

#include "support/TempDir.h"

using casemaker::build_case_base;
using casemaker::parse_case_source;
using casemaker::Situation;
using vorn::Case;
using vorn::CompositeCase;
using vorn::Database;
using vorn::Gamestate;

namespace {

// Three situations told apart by their Probes; the last one has two plans.
const std::string source = "situation few\n race Protoss\n enemy_race Unknown\n unit 4 Protoss Probe\n"
                           " plan only\n  train 1 Protoss Probe\n"
                           "situation some\n race Protoss\n enemy_race Unknown\n unit 12 Protoss Probe\n"
                           " plan only\n  build Protoss Gateway\n"
                           "situation many\n race Protoss\n enemy_race Zerg\n unit 30 Protoss Probe\n"
                           " minerals 400\n"
                           " plan first\n  train 2 Protoss Zealot\n  attack\n"
                           " plan second\n  expand\n  expand\n";

// Parses the fixed source again on each call, so every test gets its own copy. "x.cases" is only
// the file name that error messages would carry.
std::vector<Situation> situations() {
    return parse_case_source(source, "x.cases");
}

// Lists Probes the way the agent's capture does: one entry per Probe with count 1 and flag true,
// and harvesters set to the total. For example, probes(5) gives five entries and harvesters 5.
// Every other field keeps its Gamestate default.
Gamestate probes(int count) {
    Gamestate state;
    for (int i = 0; i < count; ++i) {
        Gamestate::Units probe;
        probe.flag = true;
        probe.count = 1;
        probe.type = BWAPI::UnitTypes::Protoss_Probe.getID();
        state.units.push_back(probe);
    }
    state.harvesters = count;
    return state;
}

} // namespace

// Composites are laid out situation by situation, each repeated best_list_capacity times. Index i
// therefore belongs to situation i / best_list_capacity. With a capacity of 3, indices 3 to 5
// would be "some".
TEST(CaseBaseBuilder, EachSituationIsAComposite_StoredAsOftenAsSelectionKeepsCandidates) {
    std::vector<Situation> parsed = situations();
    Database database = build_case_base(parsed);
    // Everything lives in composites. The flat case list and spare_names stay empty.
    EXPECT_TRUE(database.cases.empty());
    EXPECT_TRUE(database.spare_names.empty());
    ASSERT_EQ(database.composites.size(), 3 * vorn::best_list_capacity);
    for (std::size_t i = 0; i < database.composites.size(); ++i) {
        const CompositeCase& composite = database.composites[i];
        const Situation& situation = parsed[i / vorn::best_list_capacity];
        EXPECT_EQ(composite.name, situation.name);
        EXPECT_EQ(composite.state.units.size(), situation.state.units.size());
        EXPECT_EQ(composite.state.harvesters, situation.state.harvesters);
        // The composite itself has no plan. Each child copies the situation's state and holds
        // exactly one of its plans, in source order.
        EXPECT_TRUE(composite.plan.empty());
        ASSERT_EQ(composite.children.size(), situation.variants.size());
        for (std::size_t j = 0; j < composite.children.size(); ++j) {
            const Case& child = composite.children[j];
            EXPECT_EQ(child.name, situation.name + "/" + situation.variants[j].name);
            EXPECT_EQ(child.state.harvesters, situation.state.harvesters);
            EXPECT_EQ(child.state.minerals, situation.state.minerals);
            EXPECT_EQ(child.plan, situation.variants[j].plan);
        }
    }
}

// Writes into a scoped work dir, so x.index lands in a scratch directory. The last composite is a
// copy of "many", the last situation in the source.
TEST(CaseBaseBuilder, TheAgentsLoaderReadsWhatTheBuilderWrites) {
    testsupport::ScopedWorkDir dir;
    Database built = build_case_base(situations());
    built.save("x.index");
    Database loaded("x.index");
    ASSERT_EQ(loaded.composites.size(), built.composites.size());
    const CompositeCase& many = loaded.composites.back();
    EXPECT_EQ(many.name, "many");
    EXPECT_EQ(many.state.enemy_race, BWAPI::Races::Zerg.getID());
    EXPECT_EQ(many.state.minerals, 400);
    // 30 is counted from the "unit 30 Protoss Probe" line; the source never states harvesters
    // directly.
    EXPECT_EQ(many.state.harvesters, 30);
    ASSERT_EQ(many.children.size(), 2u);
    EXPECT_EQ(many.children[0].name, "many/first");
    EXPECT_EQ(many.children[0].plan, built.composites.back().children[0].plan);
    EXPECT_EQ(many.children[1].plan, built.composites.back().children[1].plan);
}

// Stored once each, situations share the random draw among the kept candidates with their
// neighbours; stored as the builder stores them, the closest situation is always the one.
TEST(CaseBaseBuilder, SelectionAlwaysPlaysAPlanOfTheClosestSituation) {
    // 5 Probes lie closest to "few" (4), 11 to "some" (12) and 26 to "many" (30). Only "many" has
    // two plans, and both must turn up across the seeds.
    Database database = build_case_base(situations());
    const struct {
        int probes;
        std::set<std::string> plans;
    } expected[] = {{5, {"few/only"}}, {11, {"some/only"}}, {26, {"many/first", "many/second"}}};
    for (const auto& row : expected) {
        std::set<std::string> drawn;
        // Forty seeds give forty draws, enough to collect every plan that can come out for each
        // Probe count.
        for (unsigned seed = 1; seed <= 40; ++seed) {
            // Selection draws from rand, so each seed may pick a different candidate among those
            // kept.
            std::srand(seed);
            float score = 0.0f;
            drawn.insert(vorn::select_case(database, probes(row.probes), score).name);
        }
        EXPECT_EQ(drawn, row.plans) << row.probes << " probes";
    }
}
