// gamehost end to end: a copy of the game folder template, test plug-ins, and the executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <runner/HostConfig.h>
#include <runner/ReplayMaker.h>

#include "../support/GameFolder.h"
#include "RunnerTestSupport.h"

namespace {

namespace fs = std::filesystem;

using testsupport::GameFolder;
using testsupport::HostRun;

// Writes a replay of a game with nobody acting, on the small map.
void write_scripted_replay(const GameFolder& folder, const std::string& relative, int end_frame) {
    sim::Map map = runnertest::load_shipped_map(runnertest::small_map);
    runner::Replay replay = runner::scripted_replay(
        map, runnertest::small_map, {{"Ann", BWAPI::Races::Protoss}, {"Bob", BWAPI::Races::Protoss}},
        end_frame, 0);
    fs::create_directories(fs::path(folder.path(relative)).parent_path());
    runner::write_replay(folder.path(relative), replay);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Gamehost, PlaysAGameToAWinnerAndItsReplayGivesTheSameResultLine) {
    GameFolder folder;
    folder.configure({{"ai", ""}});
    HostRun game = folder.gamehost("--games 1 --seed 1");
    ASSERT_EQ(game.exit_code, 0) << game.err;
    ASSERT_EQ(game.result_lines().size(), 1u) << game.out;
    std::string line = game.result_lines()[0];
    EXPECT_EQ(line.rfind("game 1: map=" + runnertest::two_player_map + " winner=Computer-", 0), 0u) << line;

    std::vector<std::string> replays;
    for (const auto& entry : fs::directory_iterator(folder.path("replays")))
        if (entry.path().extension() == ".rep")
            replays.push_back("replays/" + entry.path().filename().string());
    ASSERT_EQ(replays.size(), 1u);

    folder.configure({{"ai", ""}, {"map", replays[0]}});
    HostRun replay = folder.gamehost("--games 1");
    ASSERT_EQ(replay.exit_code, 0) << replay.err;
    ASSERT_EQ(replay.result_lines(), std::vector<std::string>{line});
    EXPECT_FALSE(contains(replay.err, "another state")) << replay.err;
}

TEST(Gamehost, TheSeriesStopsAfterTheGameInWhichThePluginSwitchesTheAutoMenuOff) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_AutoMenuOff}, {"auto_menu", "SINGLE_PLAYER"}, {"map", runnertest::small_map}});
    HostRun run = folder.gamehost("--games 5 --frames 200 --opponent passive --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.result_lines().size(), 2u) << run.out;
    EXPECT_FALSE(contains(run.out, "screen lines")) << run.out;
    EXPECT_TRUE(runner::load_host_config(folder.path("bwapi-data/bwapi.ini")).values.at("auto_menu") ==
                "OFF");
}

TEST(Gamehost, APluginThatThrowsLosesThatGameAndTheSeriesGoesOn) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_Throwing}, {"auto_menu", "SINGLE_PLAYER"}, {"map", runnertest::small_map}});
    HostRun run = folder.gamehost("--games 2 --frames 200 --opponent passive");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.result_lines().size(), 2u) << run.out;
    EXPECT_TRUE(contains(run.result_lines()[0], "winner=Computer frames=5 ")) << run.result_lines()[0];
    EXPECT_TRUE(contains(run.result_lines()[1], "winner=none frames=200 ")) << run.result_lines()[1];
    EXPECT_TRUE(contains(run.out, "[0] game 1 of the throwing module\n")) << run.out;

    // The loss is part of the game's replay.
    folder.configure({{"ai", ""}, {"map", "replays/open-1.rep"}});
    HostRun replay = folder.gamehost("--quiet");
    ASSERT_EQ(replay.result_lines().size(), 1u) << replay.err;
    EXPECT_EQ(replay.result_lines()[0], run.result_lines()[0]);
    EXPECT_TRUE(contains(run.out, "[0] game 2 of the throwing module\n")) << run.out;
    EXPECT_TRUE(contains(run.err, std::string("game 1: AI library ") + TEST_PLUGIN_Throwing +
                                      " threw in onFrame: broken at frame 5"))
        << run.err;
}

TEST(Gamehost, AFactoryThatThrowsLosesEachGame) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_FactoryThrow}, {"auto_menu", "SINGLE_PLAYER"}, {"map", runnertest::small_map}});
    HostRun run = folder.gamehost("--games 2 --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.result_lines().size(), 2u) << run.out;
    for (const std::string& line : run.result_lines())
        EXPECT_TRUE(contains(line, "winner=Computer frames=0 ")) << line;
    EXPECT_TRUE(contains(run.err, "newAIModule threw: settings file missing")) << run.err;
}

TEST(Gamehost, ASeriesOfReplaysStopsWhenStopReplaysIsCopiedOverTheConfiguration) {
    GameFolder folder;
    for (const char* name : {"replays/a.rep", "replays/b.rep", "replays/c.rep"})
        write_scripted_replay(folder, name, 90);
    folder.configure(
        {{"ai", TEST_PLUGIN_ReplayWatch}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    HostRun run = folder.gamehost("--games 10 --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.result_lines().size(), 1u) << run.out;
    EXPECT_EQ(folder.read("bwapi-data/bwapi.ini"), folder.read("bwapi-data/stop_replays.ini"));
    EXPECT_EQ(folder.read("replay-facts.txt"),
              "replay=1 self=0 enemy=0 frames=90 players=3 file=a.rep path=replays/a.rep\n");
}

TEST(Gamehost, APatternOfReplaysPlaysThemInTurn) {
    GameFolder folder;
    write_scripted_replay(folder, "replays/a.rep", 30);
    write_scripted_replay(folder, "replays/b.rep", 60);
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    HostRun run = folder.gamehost("--games 3 --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> lines = run.result_lines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_TRUE(contains(lines[0], "frames=30 ")) << lines[0];
    EXPECT_TRUE(contains(lines[1], "frames=60 ")) << lines[1];
    EXPECT_TRUE(contains(lines[2], "frames=30 ")) << lines[2];
}

TEST(Gamehost, ACorruptReplayIsReportedAndTheSeriesGoesOn) {
    GameFolder folder;
    write_scripted_replay(folder, "replays/b.rep", 40);
    std::string good = folder.read("replays/b.rep");
    folder.write("replays/a.rep", good.substr(0, good.size() / 2));
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    HostRun run = folder.gamehost("--games 2 --quiet");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err, "game 1: replays/a.rep")) << run.err;
    ASSERT_EQ(run.result_lines().size(), 1u) << run.out;
    EXPECT_EQ(
        run.result_lines()[0].rfind("game 2: map=" + runnertest::small_map + " winner=Ann frames=40 ", 0),
        0u);
}

struct SetupFailure {
    std::string name;
    std::map<std::string, std::string> config;
    std::string extra_line; // appended to bwapi.ini
    std::string arguments;
    int exit_code;
    std::string expected_error;
};

class GamehostSetupError : public testing::TestWithParam<SetupFailure> {};

TEST_P(GamehostSetupError, ExitsWithAClearMessage) {
    const SetupFailure& failure = GetParam();
    GameFolder folder;
    folder.configure(failure.config);
    if (!failure.extra_line.empty())
        folder.write("bwapi-data/bwapi.ini", folder.read("bwapi-data/bwapi.ini") + failure.extra_line);
    HostRun run = folder.gamehost(failure.arguments);
    EXPECT_EQ(run.exit_code, failure.exit_code) << run.err;
    EXPECT_TRUE(contains(run.err, failure.expected_error)) << run.err;
    EXPECT_TRUE(run.result_lines().empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Gamehost, GamehostSetupError,
    testing::Values(
        SetupFailure{
            "UnknownKey", {}, "speed = 3\n", "", 1, "bwapi-data/bwapi.ini:40: unknown key \"speed\""},
        SetupFailure{"BadValue",
                     {{"auto_menu", "SOMETIMES"}},
                     "",
                     "",
                     1,
                     "bwapi-data/bwapi.ini:6: bad value \"SOMETIMES\" for key auto_menu"},
        SetupFailure{"MissingPlugin",
                     {{"ai", "bwapi-data/AI/libMissing.so"}},
                     "",
                     "",
                     1,
                     "AI library bwapi-data/AI/libMissing.so: no such file"},
        SetupFailure{"NotAPlugin", {{"ai", TEST_PLUGIN_NoEntry}}, "", "", 1, "does not export newAIModule"},
        SetupFailure{"NoMap",
                     {{"ai", ""}, {"map", "maps/nothing-*.map"}},
                     "",
                     "",
                     1,
                     "map maps/nothing-*.map matches no file"},
        SetupFailure{"BuiltInTerran",
                     {{"ai", ""}, {"enemy_race", "Terran"}},
                     "",
                     "",
                     1,
                     "the built-in computer player plays Protoss only"},
        SetupFailure{"BadOption", {}, "", "--frames many", 2, "--frames needs a whole number"}),
    [](const testing::TestParamInfo<SetupFailure>& info) { return info.param.name; });

TEST(Gamehost, AnalyzesAShippedMap) {
    GameFolder folder;
    HostRun run = folder.gamehost_without_folder("analyze " + runnertest::two_player_map);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Map: Cinder Ford (cinder-ford.map)", 0), 0u) << run.out;
    EXPECT_TRUE(contains(run.out, "start location")) << run.out;
}

TEST(Gamehost, AMissingConfigurationIsASetupError) {
    GameFolder folder;
    fs::remove(folder.path("bwapi-data/bwapi.ini"));
    HostRun run = folder.gamehost("");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err, "bwapi-data/bwapi.ini: cannot be opened")) << run.err;
}

} // namespace
