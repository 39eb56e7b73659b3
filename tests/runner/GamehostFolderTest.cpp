// A game folder continued by later runs and shared by several gamehosts: every game and replay
// takes a number of its own, every file it leaves keeps its own name, the tables get a row each,
// and each replay is seen to its end once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <runner/ReplayMaker.h>

#include "support/GameFolder.h"
#include "support/HostProcess.h"
#include "support/Maps.h"

namespace {

namespace fs = std::filesystem;

using testsupport::GameFolder;
using testsupport::HostProcess;
using testsupport::HostRun;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// getline drops each newline, and a final newline adds no empty line, so a table with a header and
// 5 rows gives 6 lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The rows of a table below its header, each split at its commas (the rows of these tests
// quote nothing).
std::vector<std::vector<std::string>> table_rows(const GameFolder& folder, const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = lines_of(folder.read(table));
    // Starts at 1 to skip the header line.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        std::istringstream in(lines[i]);
        // getline with ',' yields no field after a trailing comma, so "a,b," gives only a and b.
        for (std::string field; std::getline(in, field, ',');) {
            fields.push_back(field);
        }
        // Adds back the empty last field, so a row without a replay still has 22 fields and
        // row[21] is empty.
        if (!lines[i].empty() && lines[i].back() == ',') {
            fields.emplace_back();
        }
        rows.push_back(fields);
    }
    return rows;
}

// The files of a folder of the game folder, sorted; not the template's hidden ".gitkeep".
std::vector<std::string> files_in(const GameFolder& folder, const std::string& relative) {
    std::vector<std::string> names;
    // directory_iterator gives no fixed order, hence the sort below.
    for (const auto& entry : fs::directory_iterator(folder.path(relative))) {
        // Leaves out every name that starts with a dot.
        if (entry.path().filename().string()[0] != '.') {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What the Dice plug-in prints in a game of this seed.
std::string dice_log(std::uint64_t seed) {
    // Seeds the process's C generator, as the host does before each game, and takes its first
    // draw; this also resets the test process's own generator state.
    std::srand(static_cast<unsigned>(seed));
    return "[0] drew " + std::to_string(std::rand()) + "\n";
}

// Writes a two-player Protoss replay of the small map that ends at end_frame, making its parent
// folders first so nested names like replays/r101.rep can be written.
void write_scripted_replay(const GameFolder& folder, const std::string& relative, int end_frame) {
    sim::Map map = testsupport::project_map(testsupport::small_map);
    runner::Replay replay = runner::scripted_replay(
        map, testsupport::small_map, {{"Ann", BWAPI::Races::Protoss}, {"Bob", BWAPI::Races::Protoss}},
        end_frame, 0);
    fs::create_directories(fs::path(folder.path(relative)).parent_path());
    runner::write_replay(folder.path(relative), replay);
}

// Several gamehosts started together on the folder, each with these arguments; their exit codes
// once all have ended.
std::vector<int> run_together(const GameFolder& folder, int processes,
                              const std::vector<std::string>& arguments, std::string* outputs = nullptr) {
    // Every host is started before any is waited for, so they all work on the folder at the same
    // time.
    std::vector<std::unique_ptr<HostProcess>> hosts;
    for (int i = 0; i < processes; ++i) {
        // Each command line is --game-dir with the folder's root, followed by the shared
        // arguments.
        std::vector<std::string> line = {"--game-dir", folder.root().string()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        hosts.push_back(std::make_unique<HostProcess>(line));
    }
    std::vector<int> codes;
    for (auto& host : hosts) {
        // finish waits for that host to end; hosts are collected in start order, and each one's
        // stdout and then stderr are appended to outputs when it is given.
        codes.push_back(host->finish());
        if (outputs) {
            *outputs += host->out() + host->err();
        }
    }
    return codes;
}

// Without --seed a game's seed is its number in the folder, so the second run goes on with games 3
// and 4 and seeds 3 and 4.
TEST(GameFolderSeries, AContinuedSeriesGoesOnFromTheFolderAndRepeatsNoGame) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_Dice}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    const std::string options = "--frames 2 --opponent passive --quiet ";
    const HostRun first = folder.gamehost(options + "--games 2");
    const HostRun second = folder.gamehost(options + "--games 2");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    ASSERT_EQ(second.exit_code, 0) << second.err;
    ASSERT_EQ(first.result_lines().size(), 2u) << first.out;
    ASSERT_EQ(second.result_lines().size(), 2u) << second.out;
    EXPECT_EQ(first.result_lines()[1].rfind("game 2: seed=2 map=maps/test/open.map winner=none frames=2 ", 0),
              0u);
    EXPECT_EQ(second.result_lines()[0].rfind("game 3: seed=3 map=", 0), 0u) << second.out;
    EXPECT_EQ(second.result_lines()[1].rfind("game 4: seed=4 map=", 0), 0u) << second.out;
    // Each screen log must equal a fresh draw from seeds 1 to 4, which shows the seeds the four
    // games used.
    for (int game = 1; game <= 4; ++game) {
        EXPECT_EQ(folder.read("screen/game-" + std::to_string(game) + ".log"), dice_log(game)) << game;
    }
    // Replays are named after the map file and the seed: open.map with seed 3 gives open-3.rep.
    EXPECT_EQ(files_in(folder, "replays"),
              (std::vector<std::string>{"open-1.rep", "open-2.rep", "open-3.rep", "open-4.rep"}));

    // An explicit seed plays that seed again, as the next game of the folder, beside the first.
    const HostRun again = folder.gamehost(options + "--games 1 --seed 2");
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.result_lines().at(0).rfind("game 5: seed=2 map=", 0), 0u) << again.out;
    EXPECT_EQ(folder.read("screen/game-5.log"), dice_log(2));
    // open-2.rep is already taken, so the repeat of seed 2 is saved as open-2-2.rep and the
    // earlier file stays.
    EXPECT_TRUE(folder.exists("replays/open-2-2.rep"));
    // The same map and seed give a byte-identical replay.
    EXPECT_EQ(folder.read("replays/open-2-2.rep"), folder.read("replays/open-2.rep"));

    const auto rows = table_rows(folder, "games.csv");
    ASSERT_EQ(rows.size(), 5u) << folder.read("games.csv");
    EXPECT_EQ(
        lines_of(folder.read("games.csv"))[0],
        "game,seed,map,opponent,race,enemy_races,player,winner,result,frames,game_seconds,note,time_p50_ms,"
        "time_p99_ms,time_p99_9_ms,time_max_ms,over_55ms,over_1s,over_10s,onstart_ms,onend_ms,replay");
    // Game 5 reused seed 2, so there the seed column differs from the game number.
    const std::vector<std::string> seeds = {"1", "2", "3", "4", "2"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // 22 columns, the header's count, the replay column included.
        ASSERT_EQ(rows[i].size(), 22u) << i;
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i][1], seeds[i]);
        EXPECT_EQ(rows[i][3], "passive");
        EXPECT_EQ(rows[i][6], "Dice");
        // With --frames 2 nobody wins, so the result column reads none, as winner=none in the
        // result lines.
        EXPECT_EQ(rows[i][8], "none");
    }
    EXPECT_EQ(rows[4][21], "replays/open-2-2.rep");
}

// Three hosts of three games each share one folder, without --seed.
TEST(GameFolderSeries, GamehostsSharingAFolderTakeNumbersSeedsAndFilesOfTheirOwn) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_Dice}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    std::string outputs;
    const std::vector<int> codes = run_together(
        folder, 3, {"--games", "3", "--frames", "2", "--opponent", "passive", "--quiet"}, &outputs);
    EXPECT_EQ(codes, std::vector<int>(3, 0)) << outputs;

    const auto rows = table_rows(folder, "games.csv");
    // Nine rows, one for each game played by any host.
    ASSERT_EQ(rows.size(), 9u) << folder.read("games.csv");
    std::set<std::string> numbers, seeds, replays;
    for (const auto& row : rows) {
        numbers.insert(row[0]);
        seeds.insert(row[1]);
        replays.insert(row[21]);
        // Each game's screen log is its own game's, whoever played the game.
        EXPECT_EQ(folder.read("screen/game-" + row[0] + ".log"), dice_log(std::stoull(row[1]))) << row[0];
    }
    // Numbers 1 to 9 each appear once, so no two hosts took the same number.
    EXPECT_EQ(numbers, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // Seeds equal numbers here, since without --seed each game's seed is its number.
    EXPECT_EQ(seeds, numbers);
    // Nine distinct replay paths and nine files, so no host overwrote another's replay.
    EXPECT_EQ(replays.size(), 9u);
    EXPECT_EQ(files_in(folder, "replays").size(), 9u);
    // The state file's second line records the highest game number taken, 9.
    EXPECT_EQ(lines_of(folder.read("series.state"))[1], "last_game 9");
}

// Two hosts of four games each save every replay as replays/same.rep: one keeps that name and the
// other seven take the suffixes -2 to -8.
TEST(GameFolderSeries, GamehostsSavingReplaysUnderOneNameKeepEveryReplay) {
    GameFolder folder;
    folder.configure({{"ai", ""},
                      {"auto_menu", "SINGLE_PLAYER"},
                      {"map", testsupport::small_map},
                      {"save_replay", "replays/same.rep"}});
    std::string outputs;
    const std::vector<int> codes =
        run_together(folder, 2, {"--games", "4", "--frames", "2", "--quiet"}, &outputs);
    EXPECT_EQ(codes, std::vector<int>(2, 0)) << outputs;
    EXPECT_EQ(files_in(folder, "replays"),
              (std::vector<std::string>{"same-2.rep", "same-3.rep", "same-4.rep", "same-5.rep", "same-6.rep",
                                        "same-7.rep", "same-8.rep", "same.rep"}));
}

TEST(GameFolderSeries, AReplayThatCannotBeSavedIsAnErrorOfItsGame) {
    GameFolder folder;
    // A plain file named blocker stands where save_replay needs a folder, so no replay can be
    // saved.
    folder.write("blocker", "a file where the replays' folder should be\n");
    folder.configure({{"ai", ""},
                      {"auto_menu", "SINGLE_PLAYER"},
                      {"map", testsupport::small_map},
                      {"save_replay", "blocker/x.rep"}});
    const HostRun run = folder.gamehost("--games 2 --frames 2 --quiet");
    // Each game is still played and reported, but the failed saves make the run exit with 1.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err, "gamehost: game 1: its replay cannot be saved: ")) << run.err;
    EXPECT_TRUE(contains(run.err, "gamehost: game 2: its replay cannot be saved: ")) << run.err;
    EXPECT_EQ(run.result_lines().size(), 2u) << run.out;
    const auto rows = table_rows(folder, "games.csv");
    ASSERT_EQ(rows.size(), 2u);
    // The game's row still goes into games.csv, with its replay column empty.
    EXPECT_EQ(rows[0][21], "") << "no replay";
}

TEST(GameFolderSeries, AFolderRecordThatCannotBeUsedIsASetupErrorAndStaysAsItWas) {
    GameFolder folder;
    folder.configure({{"ai", ""}, {"map", testsupport::small_map}});
    // A directory at the lock file's path makes opening the lock fail; the message ends with the
    // system's error text.
    fs::create_directories(folder.path("series.state.lock"));
    HostRun run = folder.gamehost("--games 1 --frames 2 --quiet");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err, "gamehost: cannot open the lock file series.state.lock: Is a directory"))
        << run.err;
    // A setup error stops the run before any game.
    EXPECT_TRUE(run.result_lines().empty()) << run.out;
    fs::remove(folder.path("series.state.lock"));

    // A state file whose last_game is not a number stops the run, which leaves that file as it was
    // and never creates games.csv.
    folder.write("series.state", "gamehost-series 1\nlast_game two\n");
    run = folder.gamehost("--games 1 --frames 2 --quiet");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err, "gamehost: series.state:2: \"two\" is not a whole number")) << run.err;
    EXPECT_EQ(folder.read("series.state"), "gamehost-series 1\nlast_game two\n");
    EXPECT_FALSE(folder.exists("games.csv"));
}

TEST(GameFolderSeries, ATableThatIsNotGamehostsIsLeftAsItWasAndTheGameSaysSo) {
    GameFolder folder;
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    ASSERT_EQ(folder.gamehost("--games 1 --frames 2 --quiet").exit_code, 0);
    // After one good game, games.csv is overwritten with text that lacks gamehost's header.
    folder.write("games.csv", "my own notes\n");
    const HostRun run = folder.gamehost("--games 1 --frames 2 --quiet");
    // Game 2 is played and its replay saved, but its row is refused: the run exits with 1 and
    // games.csv keeps the foreign text unchanged.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err,
                         "gamehost: game 2: its row of games.csv cannot be added: games.csv does not "
                         "begin with the header of gamehost's table"))
        << run.err;
    EXPECT_EQ(folder.read("games.csv"), "my own notes\n");
    EXPECT_TRUE(folder.exists("replays/open-2.rep"));
}

TEST(GameFolderSeries, APlugInThatEndsTheSeriesPlaysNoGameAndTheSeriesEndsWell) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_Dice}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    // One finished game gives the folder a first row before the EndSeries plug-in is tried.
    ASSERT_EQ(folder.gamehost("--games 1 --frames 2 --quiet").exit_code, 0);

    folder.configure(
        {{"ai", TEST_PLUGIN_EndSeries}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    // No --games: the plug-in ends the series before its first game, and the run still exits with
    // 0 and writes nothing to stderr.
    const HostRun done = folder.gamehost("--frames 2 --quiet");
    EXPECT_EQ(done.exit_code, 0) << done.err;
    EXPECT_EQ(done.out, "series over after 0 games: the experiment holds 2 of 2 games\n");
    EXPECT_EQ(done.err, "");
    // Only the first game's row is there.
    EXPECT_EQ(table_rows(folder, "games.csv").size(), 1u);

    // The game it did not play took no number and no seed.
    folder.configure(
        {{"ai", TEST_PLUGIN_Dice}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    const HostRun next = folder.gamehost("--games 1 --frames 2 --quiet");
    ASSERT_EQ(next.result_lines().size(), 1u) << next.out;
    // The next game is numbered 2 with seed 2, since the declined game used neither.
    EXPECT_EQ(next.result_lines()[0].rfind("game 2: seed=2 ", 0), 0u) << next.out;
}

// Four hosts share a pattern of twelve 20-frame replays, r101 to r112.
TEST(GameFolderReplays, FourGamehostsSeeEachReplayToItsEndOnceAndALaterRunOnlyTheNewOnes) {
    GameFolder folder;
    std::set<std::string> replays;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "replays/r" + std::to_string(100 + i) + ".rep";
        write_scripted_replay(folder, name, 20);
        replays.insert(name);
    }
    folder.configure({{"ai", TEST_PLUGIN_Watch}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    std::string outputs;
    // Without --games each host plays replays until none is left, so the hosts must split the
    // twelve between them.
    EXPECT_EQ(run_together(folder, 4, {"--quiet"}, &outputs), std::vector<int>(4, 0)) << outputs;

    const std::vector<std::string> watched = lines_of(folder.read("watched.txt"));
    // Twelve lines whose set equals the twelve names, so each replay was watched exactly once
    // across all hosts.
    EXPECT_EQ(watched.size(), 12u) << folder.read("watched.txt");
    EXPECT_EQ(std::set<std::string>(watched.begin(), watched.end()), replays);
    const auto rows = table_rows(folder, "replays.csv");
    ASSERT_EQ(rows.size(), 12u);
    std::set<std::string> numbers;
    for (const auto& row : rows) {
        numbers.insert(row[0]);
        // Column 3 of replays.csv is the seed, 1 in every scripted replay here.
        EXPECT_EQ(row[3], "1") << "the seed the replay recorded";
    }
    EXPECT_EQ(numbers.size(), 12u);
    // replays.done has one line for each replay seen to its end.
    EXPECT_EQ(lines_of(folder.read("replays.done")).size(), 12u);

    // A further run finds every replay already done and plays none.
    HostRun again = folder.gamehost("--quiet");
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.out, "series over after 0 replays: no replay of replays/*.rep is left to play: 12 "
                         "skipped as already done\n");

    write_scripted_replay(folder, "replays/r201.rep", 20);
    write_scripted_replay(folder, "replays/r202.rep", 20);
    // Only the two new replays are played, numbered 13 and 14 after the twelve before them.
    again = folder.gamehost("--quiet");
    EXPECT_EQ(again.exit_code, 0) << again.err;
    const std::vector<std::string> lines = again.replay_lines();
    ASSERT_EQ(lines.size(), 2u) << again.out;
    EXPECT_EQ(lines[0].rfind("replay 13: replays/r201.rep map=", 0), 0u) << again.out;
    EXPECT_EQ(lines[1].rfind("replay 14: replays/r202.rep map=", 0), 0u) << again.out;
    EXPECT_TRUE(contains(again.out,
                         "series over after 2 replays: no replay of replays/*.rep is left to play: 2 "
                         "played in this run, 12 skipped as already done\n"))
        << again.out;
}

// The pattern matches a.rep, fail.rep and refuse.rep, played in that order as replays 1 to 3.
TEST(GameFolderReplays, AReplayThePlugInRefusedOrFailedIsLeftToALaterRun) {
    GameFolder folder;
    for (const char* name : {"replays/a.rep", "replays/fail.rep", "replays/refuse.rep"}) {
        write_scripted_replay(folder, name, 20);
    }
    folder.configure({{"ai", TEST_PLUGIN_Watch}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    const HostRun first = folder.gamehost("--quiet");
    // The plug-in's failure on fail.rep makes the run exit with 1, yet all three replays are
    // played.
    EXPECT_EQ(first.exit_code, 1) << "a reported failure";
    EXPECT_EQ(first.replay_lines().size(), 3u) << first.out;
    EXPECT_TRUE(
        contains(first.err, "replay 2: the plug-in could not do its work: the watcher could not note"))
        << first.err;
    // Only a.rep counts as done; each line is the plug-in's name, a tab, then the replay path.
    EXPECT_EQ(folder.read("replays.done"), "Watch\treplays/a.rep\n");

    // The second run retries only fail.rep and refuse.rep, numbered 4 and 5 after the first run's
    // three.
    const HostRun second = folder.gamehost("--quiet");
    const std::vector<std::string> lines = second.replay_lines();
    ASSERT_EQ(lines.size(), 2u) << second.out;
    EXPECT_EQ(lines[0].rfind("replay 4: replays/fail.rep ", 0), 0u) << second.out;
    EXPECT_EQ(lines[1].rfind("replay 5: replays/refuse.rep ", 0), 0u) << second.out;
    // refuse.rep ends with the plug-in leaving at frame 0, and that does not mark it done.
    EXPECT_TRUE(contains(lines[1], "(Watch left at frame 0)")) << lines[1];
    EXPECT_TRUE(contains(second.out, "2 played in this run, 1 skipped as already done")) << second.out;
}

} // namespace
