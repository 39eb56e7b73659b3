/*
 * Checks that IncomeHistory records only rises of the mineral and gas stocks as frame-stamped
 * gains, drops samples once they fall out of a 1440-frame window, and turns the kept gains into a
 * per-frame rate. record takes a frame and both stocks and compares them with last_minerals and
 * last_gas; update feeds it from the own player at the game's current frame.
 */
#include "world/IncomeHistory.h"

#include <gtest/gtest.h>

#include "support/TinyGame.h"

using vorn::IncomeHistory;

namespace {

// Pulls out only the gain sizes, so expectations can ignore the frames.
std::vector<int> amounts(const IncomeHistory::Samples& samples) {
    std::vector<int> result;
    for (const IncomeHistory::Sample& sample : samples) {
        result.push_back(sample.amount);
    }
    return result;
}

TEST(IncomeHistory, RateIsTheKeptGainsOverTheWindow) {
    EXPECT_EQ(IncomeHistory::rate({}), 0.0f);
    // 1000 plus 440 is 1440 kept over a 1440-frame window, so the rate is exactly 1.0 per frame.
    EXPECT_EQ(IncomeHistory::rate({{1, 1000}, {2, 440}}), 1.0f);
    EXPECT_FLOAT_EQ(IncomeHistory::rate({{5, 8}}), 8.0f / 1440.0f);
}

TEST(IncomeHistory, RecordsOnlyRisesOfTheStock) {
    IncomeHistory income;
    int frame = 0;
    for (int minerals : {50, 58, 50, 66}) {
        // 50 to 58 gains 8; the fall back to 50 records nothing but moves the base, so 66 gains 16
        // rather than 8.
        income.record(frame++, minerals, 0);
    }
    EXPECT_EQ(amounts(income.mineral_gains), (std::vector<int>{8, 16}));
    EXPECT_EQ(income.mineral_gains.back().frame, 3);
    EXPECT_EQ(income.last_minerals, 66);
    EXPECT_TRUE(income.gas_gains.empty());
}

TEST(IncomeHistory, FirstUpdateOfAGameAtTheStartingStockRecordsNothing) {
    IncomeHistory income;
    income.record(0, 50, 0);
    EXPECT_TRUE(income.mineral_gains.empty());
    EXPECT_TRUE(income.gas_gains.empty());
}

TEST(IncomeHistory, KeepsSamplesExactlyOneWindowOld) {
    IncomeHistory income;
    income.mineral_gains = {{559, 8}, {560, 8}};
    income.gas_gains = {{559, 8}, {560, 8}};
    // At frame 2000 the cutoff is 2000 - 1440 = 560: the sample at 559 goes and the one at 560
    // stays. Unchanged stocks add no new sample.
    income.record(2000, income.last_minerals, income.last_gas);
    ASSERT_EQ(income.mineral_gains.size(), 1u);
    EXPECT_EQ(income.mineral_gains.front().frame, 560);
    ASSERT_EQ(income.gas_gains.size(), 1u);
    EXPECT_EQ(income.gas_gains.front().frame, 560);
}

TEST(IncomeHistory, UpdateReadsTheOwnPlayer) {
    testsupport::TinyGame tiny(16, 16);
    IncomeHistory income;
    tiny.game.set_resources(tiny.me(), 70, 8);
    income.update();
    // Gains of 20 and 8 show that a fresh history compares against a stock of 50 minerals and 0
    // gas.
    EXPECT_EQ(amounts(income.mineral_gains), std::vector<int>{20});
    EXPECT_EQ(amounts(income.gas_gains), std::vector<int>{8});
    EXPECT_EQ(income.mineral_gains.front().frame, tiny.game.getFrameCount());
}

} // namespace
