/*
 * Tests the parts of the similarity measure one by one: the integer and float ratios, research,
 * unit lists, resources, workers and bases. It also tests how weigh_components and similarity
 * combine them, with unit lists weighing four and any component under the threshold or not a
 * number counting zero. Each expected value is worked out by hand from the stated inputs.
 */
#include "retrieval/Similarity.h"

#include <BWAPI/UnitType.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using vorn::Gamestate;

namespace {

Gamestate::Units entry(int type, int count) {
    Gamestate::Units units;
    units.type = type;
    units.count = count;
    return units;
}

// A state of a middle game with every field set.
Gamestate busy_state() {
    Gamestate state;
    state.minerals = 350;
    state.gas = 120;
    state.mineral_rate = 0.75f;
    state.gas_rate = 0.25f;
    state.harvesters = 14;
    state.enemy_harvesters = 11;
    state.research = {{13, 1}, {34, 1}};
    state.enemy_research = {{3, 2}};
    state.units = {entry(64, 1), entry(65, 3), entry(66, 2)};
    state.buildings = {entry(154, 1), entry(160, 2), entry(156, 4)};
    state.enemy_units = {entry(37, 12), entry(41, 9)};
    state.enemy_buildings = {entry(131, 1), entry(142, 1)};
    state.bases.resize(1);
    state.enemy_bases.resize(2);
    return state;
}

struct IntRatioCase {
    int a, b;
    float expected;
};

// The cases show a symmetric smaller-over-larger ratio. Zero against 50 gives 1/51, and two zeros
// give 1.
TEST(Similarity, IntRatio) {
    const IntRatioCase cases[] = {
        {0, 50, 1.0f / 51.0f}, {30, 60, 0.5f}, {60, 30, 0.5f},
        {0, 0, 1.0f},          {7, 7, 1.0f},   {50, 0, 1.0f / 51.0f},
    };
    for (const IntRatioCase& c : cases) {
        EXPECT_FLOAT_EQ(vorn::int_ratio(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
}

struct FloatRatioCase {
    float a, b;
    float expected;
};

// The float ratio is symmetric too. -1 against 3 gives 0.25, two negatives give 1, zero against -1
// gives 0, and two zeros give 1.
TEST(Similarity, FloatRatio) {
    const FloatRatioCase cases[] = {
        {0, 5, 1.0f / 6.0f}, {-1, 3, 0.25f}, {3, -1, 0.25f}, {-1, -2, 1.0f},
        {0, -1, 0.0f},       {2, 4, 0.5f},   {4, 2, 0.5f},   {0, 0, 1.0f},
    };
    for (const FloatRatioCase& c : cases) {
        EXPECT_FLOAT_EQ(vorn::float_ratio(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
}

// A stored state with no research matches an empty capture fully. Levels 2 and 1 against nothing
// give 1 / (3 + 1).
TEST(Similarity, ResearchOfAStoredStateAgainstACapturedOne) {
    Gamestate captured; // a capture leaves both research maps empty
    Gamestate without_research;
    EXPECT_FLOAT_EQ(vorn::research_similarity(without_research, captured), 1.0f);
    Gamestate with_research;
    with_research.research = {{13, 2}};
    with_research.enemy_research = {{5, 1}};
    EXPECT_FLOAT_EQ(vorn::research_similarity(with_research, captured), 0.25f) << "1 / (3 + 1)";
}

TEST(Similarity, ResearchSharedLevels) {
    Gamestate a, b;
    a.research = {{1, 2}, {2, 1}};
    b.research = {{1, 1}};
    // total 2 + 1 + 1 = 4; overlap 2 * min(2, 1) = 2
    EXPECT_FLOAT_EQ(vorn::research_similarity(a, b), 0.5f);
}

// Counts of the same type are summed before comparing, so two entries of 1 match one entry of 2.
TEST(Similarity, UnitListsAddCountsPerType) {
    std::vector<Gamestate::Units> one_entry{entry(64, 2)};
    std::vector<Gamestate::Units> two_entries{entry(64, 1), entry(64, 1)};
    EXPECT_FLOAT_EQ(vorn::unit_similarity(one_entry, two_entries), 1.0f);
}

TEST(Similarity, UnitListsCompareCountsAndPrices) {
    // Two zealots (100 minerals each) against one dragoon (125 + 50).
    std::vector<Gamestate::Units> zealots{entry(BWAPI::UnitTypes::Protoss_Zealot.getID(), 2)};
    std::vector<Gamestate::Units> dragoon{entry(BWAPI::UnitTypes::Protoss_Dragoon.getID(), 1)};
    int zealot_price =
        BWAPI::UnitTypes::Protoss_Zealot.mineralPrice() + BWAPI::UnitTypes::Protoss_Zealot.gasPrice();
    int dragoon_price =
        BWAPI::UnitTypes::Protoss_Dragoon.mineralPrice() + BWAPI::UnitTypes::Protoss_Dragoon.gasPrice();
    // The two zealots cost 200 against the dragoon's 175. The next assertion pins the count term
    // at 0.25 and the price term at 175/200.
    float expected =
        (vorn::float_ratio(0.0f, 3.0f) + vorn::int_ratio(2 * zealot_price, dragoon_price)) * 0.5f;
    EXPECT_FLOAT_EQ(vorn::unit_similarity(zealots, dragoon), expected);
    EXPECT_FLOAT_EQ(expected, (0.25f + 175.0f / 200.0f) * 0.5f);
}

// Resources average four ratios: minerals 30/60 = 0.5, gas 0 against 50 = 1/51, mineral rate 0.5,
// and both gas rates zero = 1. Workers average 0.5 with 1 for the equal enemy counts. Bases
// average one against two (0.5) with zero against one (0.5).
TEST(Similarity, ResourcesWorkersAndBases) {
    Gamestate a, b;
    a.minerals = 30;
    b.minerals = 60;
    a.gas = 0;
    b.gas = 50;
    a.mineral_rate = 2.0f;
    b.mineral_rate = 4.0f;
    EXPECT_FLOAT_EQ(vorn::resource_similarity(a, b), (0.5f + 1.0f / 51.0f + 0.5f + 1.0f) * 0.25f);
    a.harvesters = 30;
    b.harvesters = 60;
    EXPECT_FLOAT_EQ(vorn::worker_similarity(a, b), (0.5f + 1.0f) * 0.5f);
    a.bases.resize(1);
    b.bases.resize(2);
    b.enemy_bases.resize(1);
    EXPECT_FLOAT_EQ(vorn::base_similarity(a, b), (0.5f + 0.5f) * 0.5f);
}

// This uses exact equality, not a float tolerance, for both the busy and the default state.
TEST(Similarity, IdenticalAndDefaultStatesScoreOne) {
    EXPECT_EQ(vorn::similarity(busy_state(), busy_state(), 0.0f), 1.0f);
    EXPECT_EQ(vorn::similarity(Gamestate(), Gamestate(), 0.0f), 1.0f);
}

// Only the enemy unit lists differ, so every other component stays 1 and carries 16 of the 20
// total weight.
TEST(Similarity, UnitListsWeighFourTimes) {
    Gamestate stored = busy_state();
    Gamestate current = busy_state();
    current.enemy_units.clear();
    float units = vorn::unit_similarity(stored.enemy_units, current.enemy_units);
    EXPECT_FLOAT_EQ(vorn::similarity(stored, current, 0.0f), (16.0f + 4.0f * units) / 20.0f);
}

TEST(Similarity, ComponentsBelowTheThresholdCountZero) {
    // The last component weighs 1, so 0.5 costs half a point, and below a threshold of 0.6 it
    // costs the whole point. A NaN units component drops its full weight of 4.
    vorn::SimilarityComponents c{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f};
    EXPECT_FLOAT_EQ(vorn::weigh_components(c, 0.0f), 19.5f / 20.0f);
    EXPECT_FLOAT_EQ(vorn::weigh_components(c, 0.6f), 19.0f / 20.0f);
    c.units = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(vorn::weigh_components(c, 0.0f), 15.5f / 20.0f) << "not a number counts 0";
}

} // namespace
