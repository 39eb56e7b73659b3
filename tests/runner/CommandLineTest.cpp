/*
 * Feeds runner::parse_command_line argument lists and checks where each value lands. A full option
 * set fills the series and report settings. An empty list leaves the game count and seed unset and
 * picks the attacking opponent. The words analyze and help switch the action, and each malformed
 * list in the parameterised suite must throw UsageError.
 */
#include <gtest/gtest.h>

#include <runner/CommandLine.h>

namespace {

using runner::CommandLine;
using runner::UsageError;

TEST(CommandLine, ReadsEveryOption) {
    CommandLine line = runner::parse_command_line({"--game-dir", "g", "--games", "3", "--seed", "42",
                                                   "--frames", "900", "--opponent", "passive", "--quiet"});
    EXPECT_EQ(line.action, CommandLine::Action::Series);
    EXPECT_EQ(line.series.game_dir, "g");
    EXPECT_EQ(line.series.games, 3);
    EXPECT_EQ(line.series.seed, 42u);
    EXPECT_EQ(line.series.frame_limit, 900);
    EXPECT_EQ(line.series.style, opponent::Style::Passive);
    EXPECT_TRUE(line.report.quiet);
}

TEST(CommandLine, DefaultsPlayUntilTheConfigurationStops) {
    CommandLine line = runner::parse_command_line({});
    // Games and seed are optionals, not default numbers, so their absence means no count was
    // given.
    EXPECT_FALSE(line.series.games.has_value());
    EXPECT_FALSE(line.series.seed.has_value()); // the folder's next seed
    EXPECT_EQ(line.series.style, opponent::Style::Attacking);
}

TEST(CommandLine, AnalyzeAndHelp) {
    CommandLine analyze = runner::parse_command_line({"analyze", "maps/x.map"});
    EXPECT_EQ(analyze.action, CommandLine::Action::Analyze);
    EXPECT_EQ(analyze.analyze_map, "maps/x.map");
    EXPECT_EQ(runner::parse_command_line({"--help"}).action, CommandLine::Action::Help);
}

class BadCommandLine : public testing::TestWithParam<std::vector<std::string>> {};

// Any parse that returns instead of throwing fails the case, whichever field it filled.
TEST_P(BadCommandLine, IsAUsageError) {
    EXPECT_THROW(runner::parse_command_line(GetParam()), UsageError);
}

// The cases are a missing value, zero games, trailing characters after a number, a negative seed,
// a non-numeric frame limit, an unknown opponent style, an unknown flag, analyze without its map,
// and a bare map name with no action.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadCommandLine,
    testing::Values(std::vector<std::string>{"--games"}, std::vector<std::string>{"--games", "0"},
                    std::vector<std::string>{"--games", "2x"}, std::vector<std::string>{"--seed", "-1"},
                    std::vector<std::string>{"--frames", "many"},
                    std::vector<std::string>{"--opponent", "angry"}, std::vector<std::string>{"--fast"},
                    std::vector<std::string>{"analyze"}, std::vector<std::string>{"map.map"}));

} // namespace
