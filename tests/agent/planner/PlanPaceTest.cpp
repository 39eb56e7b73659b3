/*
 * Checks how PlanPace spaces plans out. The caller reports each plan's start with plan_made and
 * its end with plan_finished, both with the frame and the own holdings, and may_plan(frame)
 * answers whether a new plan may begin. A plan that ends with the same holdings it started with
 * counts as idle, and a run of idle plans makes the wait grow.
 */
#include "planner/PlanPace.h"

#include <gtest/gtest.h>

using vorn::PlanPace;

namespace {

TEST(PlanPaceTest, PlansThatCarryNothingOutInARowWaitLongerAndLongerUntilTheOwnSideChanges) {
    const PlanPace::Holdings base{{154, 1}, {64, 12}};
    const PlanPace::Holdings grown{{154, 1}, {64, 13}};
    PlanPace pace;
    EXPECT_TRUE(pace.may_plan(0));

    pace.plan_made(100, base);
    pace.plan_finished(110, base);
    EXPECT_TRUE(pace.may_plan(110)) << "one plan that did nothing is followed at once";

    // Worked waits: the first idle plan is followed at once, then the wait doubles with each
    // further idle plan (240, 480, 960 frames), counted from the frame the plan finished.
    struct Step {
        int finished_at;
        int next_at;
    } steps[] = {{120, 120 + 240}, {400, 400 + 480}, {900, 900 + 960}};
    for (const Step& step : steps) {
        pace.plan_made(step.finished_at, base);
        pace.plan_finished(step.finished_at, base);
        EXPECT_FALSE(pace.may_plan(step.next_at - 1));
        EXPECT_TRUE(pace.may_plan(step.next_at));
    }
    for (int i = 0; i < 20; ++i) {
        pace.plan_made(5000, base);
        pace.plan_finished(5000, base);
    }
    EXPECT_TRUE(pace.may_plan(5000 + PlanPace::longest_wait)) << "the wait has a bound";

    // The holdings grow from 12 to 13 in the 64 entry, so this plan is not idle and the idle count
    // drops back to zero.
    pace.plan_made(9000, base);
    pace.plan_finished(9100, grown);
    EXPECT_EQ(pace.idle_plans(), 0);
    EXPECT_TRUE(pace.may_plan(9100)) << "a plan that changed something is followed at once";
}

} // namespace
