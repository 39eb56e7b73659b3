/*
 * Checks that a CaseIndex built once from a database reproduces vorn::similarity bit for bit, for
 * every stored case and every composite. StateMaker fills 300 cases and 50 composites, with every
 * tenth one extreme. Each of 20 rounds then builds a Query from a fresh current state and compares
 * both scorers at thresholds 0 and 0.5.
 */
#include "retrieval/CaseIndex.h"

#include <gtest/gtest.h>

#include <cstring>

#include "agent/retrieval/StateMaker.h"

using retrievaltest::StateMaker;
using vorn::CaseIndex;
using vorn::Gamestate;

namespace {

// Compares the stored bits rather than using ==, so +0.0 and -0.0 count as different while two
// NaNs with the same bits count as equal.
bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CaseIndex, ScoresAreBitIdenticalToTheSimilarity) {
    StateMaker maker(7);
    vorn::Database database;
    for (int i = 0; i < 300; ++i) {
        vorn::Case stored;
        stored.state = maker.make(i % 10 == 0);
        database.cases.push_back(stored);
    }
    for (int i = 0; i < 50; ++i) {
        vorn::CompositeCase composite;
        composite.state = maker.make(i % 10 == 0);
        database.composites.push_back(composite);
    }
    CaseIndex index(database);
    for (int round = 0; round < 20; ++round) {
        // Rounds 0, 5, 10 and 15 use an extreme current state.
        Gamestate current = maker.make(round % 5 == 0);
        if (round % 2 == 0) {
            current.research.clear(); // as the agent's own capture leaves it
            current.enemy_research.clear();
        }
        // The Query is built after the clearing, so it sees the research maps as they will be
        // scored.
        CaseIndex::Query query(current);
        for (float threshold : {0.0f, 0.5f}) {
            for (size_t i = 0; i < database.cases.size(); ++i) {
                float expected = vorn::similarity(database.cases[i].state, current, threshold);
                float actual = index.case_similarity(i, query, threshold);
                ASSERT_TRUE(same_bits(expected, actual))
                    << "case " << i << ": " << expected << " vs " << actual;
            }
            for (size_t j = 0; j < database.composites.size(); ++j) {
                float expected = vorn::similarity(database.composites[j].state, current, threshold);
                float actual = index.composite_similarity(j, query, threshold);
                ASSERT_TRUE(same_bits(expected, actual)) << "composite " << j;
            }
        }
    }
}

} // namespace
