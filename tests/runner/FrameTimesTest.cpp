// The tournament's time accounting, fed with made-up callback times (no clock involved).
#include <gtest/gtest.h>

#include <functional>

#include <runner/FrameTimes.h>

namespace {

using runner::FrameTimes;

// A test case: the times one frame's callbacks are fed, and the frame at which the game must be
// lost, if at all.
struct RuleCase {
    std::string name;
    int last_frame;                             // frames 0..last_frame are played
    std::function<void(FrameTimes&, int)> feed; // the callbacks of one frame
    std::string verdict;                        // empty: the plug-in stays within the rule
    int loss_frame;                             // the frame whose judgement lost the game
};

class TimeRule : public testing::TestWithParam<RuleCase> {};

// Every frame is first fed its callbacks and then judged. judge must report a loss once, at the
// frame that crosses a limit, and never again.
TEST_P(TimeRule, LosesAtTheFrameThatCrossesALimit) {
    const RuleCase& rule = GetParam();
    FrameTimes times;
    int lost_at = -1;
    for (int frame = 0; frame <= rule.last_frame; ++frame) {
        rule.feed(times, frame);
        if (times.judge(frame)) {
            EXPECT_EQ(lost_at, -1) << "lost twice";
            lost_at = frame;
        }
    }
    EXPECT_EQ(times.verdict(), rule.verdict);
    EXPECT_EQ(lost_at, rule.verdict.empty() ? -1 : rule.loss_frame);
}

// Adds one callback of ms to each frame from first on, and none before.
auto every_frame_from(int first, double ms) {
    return [first, ms](FrameTimes& times, int frame) {
        if (frame >= first) {
            times.add(frame, ms);
        }
    };
}

// Judging starts at frame 10. The 320th frame over 55 ms is therefore frame 10 + 319 = 329. Ten
// frames over 1 s lose at frame 19, and one frame over 10 s loses at once. A frame of exactly
// 10000 ms is not over the limit.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, TimeRule,
    testing::Values(
        RuleCase{"ThreeHundredTwentyFramesOver55ms", 400, every_frame_from(10, 60), "320 frames over 55 ms",
                 329},
        RuleCase{"ThreeHundredNineteenFramesOver55msAreWithin", 328, every_frame_from(10, 60), "", -1},
        RuleCase{"TenFramesOverOneSecond", 100, every_frame_from(10, 1500), "10 frames over 1 s", 19},
        RuleCase{"OneFrameOverTenSeconds", 100, every_frame_from(50, 10001), "1 frame over 10 s", 50},
        RuleCase{"FramesBeforeTheTenthAreNotJudged", 9, every_frame_from(0, 60000), "", -1},
        RuleCase{"ALimitItselfIsWithin", 10, every_frame_from(10, 10000), "", -1},
        RuleCase{"TheCallbacksOfAFrameAddUp", 10,
                 [](FrameTimes& times, int frame) {
                     // Three 4000 ms callbacks in frame 10 add up to 12000 ms, which is over 10 s
                     // though none is alone.
                     for (int i = 0; i < 3 && frame == 10; ++i) {
                         times.add(frame, 4000);
                     }
                 },
                 "1 frame over 10 s", 10},
        RuleCase{"OnStartAndOnEndAreNotJudged", 20,
                 [](FrameTimes& times, int frame) {
                     if (frame == 15) {
                         // onStart and onEnd times are kept apart from the frames and never
                         // judged, however long.
                         times.add_start(60000);
                         times.add_end(60000);
                     }
                 },
                 "", -1}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

TEST(FrameTimes, SummarisesTheFramesInWhichThePluginWasCalled) {
    FrameTimes times;
    for (int frame = 1; frame <= 1000; ++frame) {
        // Two callbacks of frame * 0.5 ms each make frame n take n ms, so the percentiles can be
        // read off: the median is 500.
        times.add(frame, frame * 0.5);
        times.add(frame, frame * 0.5);
        times.judge(frame);
    }
    times.add_start(12.5);
    times.add_end(0.25);
    runner::TimeSummary summary = times.summary();
    EXPECT_EQ(summary.frames, 1000); // frame 0 had no callback
    EXPECT_DOUBLE_EQ(summary.p50, 500);
    EXPECT_DOUBLE_EQ(summary.p99, 990);
    EXPECT_DOUBLE_EQ(summary.p999, 999);
    EXPECT_DOUBLE_EQ(summary.max, 1000);
    // Frames 56..1000 are over 55 ms and all lie at or after frame 10: 945 of them.
    EXPECT_EQ(summary.over, (std::array<int, 3>{1000 - 55, 0, 0})); // frames 56..1000 of those from 10
    // The line shows each time with three decimals and names the limits through limit_text.
    EXPECT_EQ(runner::time_line("game 4", summary, times.limits()),
              "game 4: time ms p50=500.000 p99=990.000 p99.9=999.000 max=1000.000 over55ms=945 over1s=0 "
              "over10s=0 onStart=12.500 onEnd=0.250");
}

TEST(FrameTimes, NamesLimitsInTheirUnits) {
    // Limits of whole seconds are shown in s; 1500 and 2.5 are not whole seconds and stay in ms.
    EXPECT_EQ(runner::limit_text(55), "55 ms");
    EXPECT_EQ(runner::limit_text(1000), "1 s");
    EXPECT_EQ(runner::limit_text(10000), "10 s");
    EXPECT_EQ(runner::limit_text(2.5), "2.5 ms");
    EXPECT_EQ(runner::limit_text(1500), "1500 ms");
}

} // namespace
