// One seed, one game: gamehost plays libOmbrafel.so on the same seed twice (the second time
// reading the terrain analysis from the cache the first one wrote) and once as the second game of
// a series, and the games are the same frame for frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SeriesSupport.h"
#include "casebase/Database.h"

#include "support/GameFolder.h"
#include "support/Maps.h"

namespace {

using testsupport::GameFolder;
using testsupport::HostRun;

// Long enough for the terrain analysis to be read and for several plans, short under ASan.
const char* const frame_limit = "4000";

// Cases whose states are all alike and whose plans differ, so that every selection draws its plan
// from the C runtime's generator: a game that drew differently would build differently.
void write_case_base_of_draws(const GameFolder& folder) {
    const BWAPI::UnitType second_buildings[] = {
        BWAPI::UnitTypes::Protoss_Gateway, BWAPI::UnitTypes::Protoss_Forge,
        BWAPI::UnitTypes::Protoss_Assimilator, BWAPI::UnitTypes::Protoss_Pylon};
    vorn::Database database;
    for (BWAPI::UnitType second : second_buildings) {
        vorn::Case option;
        option.name = "pylon then " + second.getName();
        option.plan = {testsupport::build_of(BWAPI::UnitTypes::Protoss_Pylon), testsupport::build_of(second),
                       testsupport::train_of(BWAPI::UnitTypes::Protoss_Probe)};
        database.cases.push_back(option);
    }
    database.save(folder.path("bwapi-data/caseLib/default.index"));
}

void install_agent(const GameFolder& folder, const std::string& auto_menu) {
    folder.configure({{"ai", "bwapi-data/AI/libOmbrafel.so"},
                      {"map", testsupport::two_player_map},
                      {"auto_menu", auto_menu},
                      {"save_replay", "replays/"}});
    write_case_base_of_draws(folder);
}

HostRun play(const GameFolder& folder, int seed, int games) {
    return folder.gamehost("--quiet --opponent attack --frames " + std::string(frame_limit) + " --seed " +
                           std::to_string(seed) + " --games " + std::to_string(games));
}

// A result line without its game number ("game N: ").
std::string result_of(const HostRun& run, std::size_t game) {
    const std::string line = run.result_lines().at(game);
    return line.substr(line.find(": ") + 2);
}

} // namespace

TEST(ReproducibleGames, OneSeedPlaysTheSameGameAgainAloneAndInASeries) {
    GameFolder alone(OMBRAFEL_PATH);
    install_agent(alone, "OFF");
    const HostRun first = play(alone, 7, 1);
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    ASSERT_EQ(first.result_lines().size(), 1u) << first.out;
    const std::string replay = alone.read("replays/cinder-ford-7.rep");
    const std::string screen = alone.read("screen/game-1.log");
    // The game covers what could tell two runs apart: the analysis read, and draws of plans.
    EXPECT_NE(screen.find("[1] END:   Analyzing map... this may take a minute\n"), std::string::npos)
        << screen;
    EXPECT_GE(
        seriestest::count_lines_with(alone.read("bwapi-data/logs/vorn.log"), "Logging for case with name"), 3)
        << screen;

    ASSERT_EQ(std::filesystem::directory_iterator(alone.path("bwapi-data/BWTA"))->path().extension(),
              ".terrain")
        << "the first game wrote the analysis to the cache; the next one reads it";
    const HostRun again = play(alone, 7, 1);
    ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
    EXPECT_EQ(result_of(again, 0), result_of(first, 0));
    EXPECT_EQ(alone.read("replays/cinder-ford-7-2.rep"), replay) << "every command and the final state hash";
    EXPECT_EQ(alone.read("screen/game-1.log"), screen);

    // Game 2 of a series plays with seed 7 after a game with seed 6 in the same process. (Its
    // screen log may differ from the one above in the ids of plan items, which count on through a
    // series.)
    GameFolder series(OMBRAFEL_PATH);
    install_agent(series, "SINGLE_PLAYER");
    const HostRun two = play(series, 6, 2);
    ASSERT_EQ(two.exit_code, 0) << two.out << two.err;
    ASSERT_EQ(two.result_lines().size(), 2u) << two.out;
    EXPECT_EQ(result_of(two, 1), result_of(first, 0));
    EXPECT_EQ(series.read("replays/cinder-ford-7.rep"), replay);
}
