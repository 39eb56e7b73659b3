/*
 * Tests keep_best, which keeps a short list of best scores with their indices, and select_case
 * over both a Database and a CaseIndex. Each SelectCase test runs in a scoped work directory that
 * holds a logs folder, because select_case writes vorn.log there. Tests that draw at random seed
 * std::rand with std::srand, so repeating a seed repeats the draw.
 */
#include "retrieval/CaseSelection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"

using vorn::BestList;
using vorn::Case;
using vorn::CompositeCase;
using vorn::Database;
using vorn::Gamestate;

namespace {

// Indices count up from 0 in the order given, so each entry's index is its starting position.
BestList scored(std::initializer_list<float> scores) {
    BestList list;
    int index = 0;
    for (float score : scores) {
        list.emplace_back(score, index++);
    }
    return list;
}

std::vector<float> scores_of(const BestList& list) {
    std::vector<float> scores;
    for (const auto& entry : list) {
        scores.push_back(entry.first);
    }
    return scores;
}

// Only minerals is set, so in these tests minerals alone separates one state from another.
Case named(const std::string& name, int minerals) {
    Case c;
    c.name = name;
    c.state.minerals = minerals;
    return c;
}

// Every child carries 0 minerals, so only the composite's own state can decide how it scores.
CompositeCase composite(const std::string& name, int minerals, std::vector<std::string> children) {
    CompositeCase c;
    c.name = name;
    c.state.minerals = minerals;
    for (const std::string& child : children) {
        c.children.push_back(named(child, 0));
    }
    return c;
}

Gamestate with_minerals(int minerals) {
    Gamestate state;
    state.minerals = minerals;
    return state;
}

struct KeepBestCase {
    BestList before;
    float score;
    std::vector<float> after;
};

// A list shorter than five takes any offered score at its end. A full list of five takes a higher
// score at the front and ends as listed, while a score equal to or below its entries leaves it
// unchanged.
TEST(KeepBest, Examples) {
    const KeepBestCase cases[] = {
        {scored({}), 0.4f, {0.4f}},
        {scored({0.9f, 0.1f, 0.2f, 0.3f}), 0.05f, {0.9f, 0.1f, 0.2f, 0.3f, 0.05f}},
        {scored({0.5f, 0.1f, 0.9f, 0.3f, 0.2f}), 0.6f, {0.6f, 0.5f, 0.9f, 0.1f, 0.3f}},
        {scored({0.7f, 0.7f, 0.7f, 0.7f, 0.7f}), 0.7f, {0.7f, 0.7f, 0.7f, 0.7f, 0.7f}},
        {scored({0.5f, 0.6f, 0.7f, 0.8f, 0.9f}), 0.1f, {0.5f, 0.6f, 0.7f, 0.8f, 0.9f}},
    };
    for (const KeepBestCase& c : cases) {
        BestList list = c.before;
        vorn::keep_best(list, c.score, 99);
        EXPECT_EQ(scores_of(list), c.after) << "offered " << c.score;
    }
}

// The 0.6 arrives with its index 7, and every kept score keeps the index it started with.
TEST(KeepBest, IndicesTravelWithTheirScores) {
    BestList list = scored({0.5f, 0.1f, 0.9f, 0.3f, 0.2f});
    vorn::keep_best(list, 0.6f, 7);
    BestList expected{{0.6f, 7}, {0.5f, 0}, {0.9f, 2}, {0.1f, 1}, {0.3f, 3}};
    EXPECT_EQ(list, expected);
}

class SelectCase : public ::testing::Test {
protected:
    // select_case writes to bwapi-data/logs/vorn.log under the work directory, so that folder must
    // exist before any test runs.
    void SetUp() override { dir_.make_dirs("bwapi-data/logs"); }
    testsupport::ScopedWorkDir dir_;
};

// With no cases and no composites there is no candidate, and the exception's message is checked
// word for word.
TEST_F(SelectCase, EmptyCaseBaseThrows) {
    Database empty;
    float score = -1.0f;
    try {
        vorn::select_case(empty, Gamestate(), score);
        FAIL() << "expected an exception";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "No matches found!");
    }
}

// Both candidates score 1.0. The composite wins the tie, and what comes back is its child, not the
// composite itself.
TEST_F(SelectCase, CompositeWinsATie) {
    Database database;
    database.cases.push_back(named("case", 100));
    database.composites.push_back(composite("composite", 100, {"child"}));
    float score = -1.0f;
    Case chosen = vorn::select_case(database, with_minerals(100), score);
    EXPECT_EQ(chosen.name, "child");
    EXPECT_EQ(score, 1.0f);
}

// The composite's 400 minerals against the current 100 pull its score below the case's exact 1.0.
TEST_F(SelectCase, HigherCaseBeatsComposite) {
    Database database;
    database.cases.push_back(named("case", 100));
    database.composites.push_back(composite("composite", 400, {"child"}));
    float score = -1.0f;
    Case chosen = vorn::select_case(database, with_minerals(100), score);
    EXPECT_EQ(chosen.name, "case");
    EXPECT_EQ(score, 1.0f);
}

// Over 40 seeds each composite is picked at some point, yet only the children a, b and c are ever
// returned, never a composite's own name.
TEST_F(SelectCase, CompositesOnlyHandOutTheirChildren) {
    Database database;
    database.composites.push_back(composite("first", 100, {"a", "b"}));
    database.composites.push_back(composite("second", 120, {"c"}));
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        float score = -1.0f;
        Case chosen = vorn::select_case(database, with_minerals(100), score);
        seen.insert(chosen.name);
        EXPECT_GT(score, 0.0f);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

// A composite with no children is skipped. Left alone it makes select_case throw, and beside it
// even a weaker case at 50 minerals is chosen.
TEST_F(SelectCase, CompositeWithoutChildrenIsNoCandidate) {
    Database only_childless;
    only_childless.composites.push_back(composite("empty", 100, {}));
    float score = -1.0f;
    EXPECT_THROW(vorn::select_case(only_childless, with_minerals(100), score), std::runtime_error);

    Database with_case = only_childless;
    with_case.cases.push_back(named("case", 50));
    EXPECT_EQ(vorn::select_case(with_case, with_minerals(100), score).name, "case");
}

// Against 100 minerals, the five cases from 100 to 104 score highest, and over 60 seeds 900 and
// 950 are never drawn.
TEST_F(SelectCase, DrawsAmongTheBestFive) {
    Database database;
    for (int minerals : {100, 101, 102, 103, 104, 900, 950}) {
        database.cases.push_back(named(std::to_string(minerals), minerals));
    }
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::srand(seed);
        float score = -1.0f;
        seen.insert(vorn::select_case(database, with_minerals(100), score).name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"100", "101", "102", "103", "104"}));
}

// Seeding again before each call lets both forms use the same rand sequence, so the chosen name
// and the score must match.
TEST_F(SelectCase, IndexAndDatabaseGiveTheSameChoice) {
    Database database;
    for (int minerals = 0; minerals < 30; ++minerals) {
        database.cases.push_back(named("case" + std::to_string(minerals), minerals * 7));
    }
    database.composites.push_back(composite("composite", 40, {"x", "y", "z"}));
    vorn::CaseIndex index(database);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        float from_index = 0, from_database = 0;
        std::srand(seed);
        std::string a = vorn::select_case(index, with_minerals(44), from_index).name;
        std::srand(seed);
        std::string b = vorn::select_case(database, with_minerals(44), from_database).name;
        EXPECT_EQ(a, b);
        EXPECT_EQ(from_index, from_database);
    }
}

TEST_F(SelectCase, LogsBothTimings) {
    Database database;
    database.cases.push_back(named("case", 1));
    float score = 0;
    vorn::select_case(database, Gamestate(), score);
    std::string log = dir_.read("bwapi-data/logs/vorn.log");
    EXPECT_NE(log.find("Time to copy = "), std::string::npos) << log;
    EXPECT_NE(log.find("Time to select = "), std::string::npos) << log;
}

} // namespace
