// gamehost end to end: a copy of the game folder template, test plug-ins, and the executable.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <runner/HostConfig.h>
#include <runner/ReplayMaker.h>

#include "support/GameFolder.h"
#include "support/Maps.h"

namespace {

namespace fs = std::filesystem;

using testsupport::GameFolder;
using testsupport::HostRun;

// Writes a replay of a game with nobody acting, on the small map.
void write_scripted_replay(const GameFolder& folder, const std::string& relative, int end_frame) {
    sim::Map map = testsupport::project_map(testsupport::small_map);
    // Both players are Protoss on the small map; end_frame sets how long the replay runs, as the
    // frames= values expected below show.
    runner::Replay replay = runner::scripted_replay(
        map, testsupport::small_map, {{"Ann", BWAPI::Races::Protoss}, {"Bob", BWAPI::Races::Protoss}},
        end_frame, 0);
    // Makes the replay's parent folders first, so replays/ or mixed/ need not exist yet.
    fs::create_directories(fs::path(folder.path(relative)).parent_path());
    runner::write_replay(folder.path(relative), replay);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The first line of the output that starts so; empty when there is none.
std::string line_starting(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // rfind at position 0 only matches at the start of the line.
        if (line.rfind(start, 0) == 0) {
            return line;
        }
    }
    return "";
}

// The number after "name=" in a line; -1 when it is missing.
double value_of(const std::string& line, const std::string& name) {
    // Looks for the name with a space before it and = after it, so a name cannot match inside a
    // longer key; for " p50=0.03" the parse starts 5 characters after the space (space, p50, =),
    // and stod stops at the first character that is not part of the number.
    auto at = line.find(" " + name + "=");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + name.size() + 2));
}

// A PNG file read back as 8-bit RGB with libpng.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool read(const std::string& path) {
        // The libpng simplified API needs the control structure zeroed and its version set before
        // reading begins.
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            return false;
        }
        // Asking for RGB makes libpng convert whatever the file holds into three bytes a pixel.
        image.format = PNG_FORMAT_RGB;
        // PNG_IMAGE_SIZE gives the buffer size for the chosen format, width × height × 3 here.
        rgb.resize(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means tightly packed rows; no background colour or colour map is
        // passed.
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
            return false;
        }
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        return true;
    }
    // Pixels are stored row by row, three bytes each, so (x, y) starts at byte (y × width + x) ×
    // 3; x and y must lie inside the picture.
    std::vector<int> at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Searches the rectangle, both corners included, for an exact colour match.
    bool has_in(int left, int top, int right, int bottom, const std::vector<int>& colour) const {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (at(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST(Gamehost, PlaysAGameToAWinnerAndItsReplayGivesTheSameResultLine) {
    GameFolder folder;
    folder.configure({{"ai", ""}});
    // The default map with an empty ai and seed 1: one result line whose winner is a computer
    // player.
    HostRun game = folder.gamehost("--games 1 --seed 1");
    ASSERT_EQ(game.exit_code, 0) << game.err;
    ASSERT_EQ(game.result_lines().size(), 1u) << game.out;
    std::string line = game.result_lines()[0];
    EXPECT_EQ(line.rfind("game 1: seed=1 map=" + testsupport::two_player_map + " winner=Computer-", 0), 0u)
        << line;

    std::vector<std::string> replays;
    // Collects the .rep files the game left in replays/; exactly one is expected.
    for (const auto& entry : fs::directory_iterator(folder.path("replays"))) {
        if (entry.path().extension() == ".rep") {
            replays.push_back("replays/" + entry.path().filename().string());
        }
    }
    ASSERT_EQ(replays.size(), 1u);

    // Pointing map at the replay file makes the next run play that replay.
    folder.configure({{"ai", ""}, {"map", replays[0]}});
    HostRun replay = folder.gamehost("--games 1");
    ASSERT_EQ(replay.exit_code, 0) << replay.err;
    EXPECT_TRUE(replay.result_lines().empty()) << replay.out;
    // Everything from " map=" on (map, winner, frames and the rest) must match the game's line;
    // only the prefix differs, game 1: seed=1 against replay 1: and its path.
    const std::string after_number = line.substr(line.find(" map="));
    ASSERT_EQ(replay.replay_lines(), std::vector<std::string>{"replay 1: " + replays[0] + after_number});
    // The series summary counts it as a replay, not a game.
    EXPECT_TRUE(contains(replay.out, "series over after 1 replay: --games 1 reached\n")) << replay.out;
    // No warning that the replay ended in a state other than the recorded one.
    EXPECT_FALSE(contains(replay.err, "another state")) << replay.err;
}

TEST(Gamehost, TheSeriesStopsAfterTheGameInWhichThePluginSwitchesTheAutoMenuOff) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_AutoMenuOff}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    // Asked for five games, the run stops after two because the plug-in switched auto_menu off,
    // and the game in which it did so is still finished and reported.
    HostRun run = folder.gamehost("--games 5 --frames 200 --opponent passive --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.result_lines().size(), 2u) << run.out;
    EXPECT_FALSE(contains(run.out, "screen lines")) << run.out;
    EXPECT_TRUE(contains(run.out, "series over after 2 games: auto_menu is OFF in bwapi-data/bwapi.ini\n"))
        << run.out;
    // The configuration file on disk now reads auto_menu OFF.
    EXPECT_TRUE(runner::load_host_config(folder.path("bwapi-data/bwapi.ini")).values.at("auto_menu") ==
                "OFF");
}

TEST(Gamehost, APluginThatThrowsLosesThatGameAndTheSeriesGoesOn) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_Throwing}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    HostRun run = folder.gamehost("--games 2 --frames 200 --opponent passive");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.result_lines().size(), 2u) << run.out;
    // Game 1: the throw at frame 5 loses the game to the computer; 0.2 seconds agrees with 42 ms a
    // frame, 5 × 0.042 = 0.21.
    EXPECT_TRUE(contains(run.result_lines()[0],
                         "winner=Computer frames=5 game_seconds=0.2 (Throwing left at frame 5)"))
        << run.result_lines()[0];
    // Game 2 runs its full 200 frames with no winner, so one throw does not end the series.
    EXPECT_TRUE(contains(run.result_lines()[1], "winner=none frames=200 ")) << run.result_lines()[1];
    EXPECT_EQ(folder.read("screen/game-1.log"), "[0] game 1 of the throwing module\n");

    // The loss is part of the game's replay.
    folder.configure({{"ai", ""}, {"map", "replays/open-1.rep"}});
    HostRun replay = folder.gamehost("--quiet");
    ASSERT_EQ(replay.replay_lines().size(), 1u) << replay.err;
    EXPECT_EQ(replay.replay_lines()[0],
              "replay 1: replays/open-1.rep" +
                  run.result_lines()[0].substr(run.result_lines()[0].find(" map=")));
    // Playing the replay leaves both games' screen logs unchanged.
    EXPECT_EQ(folder.read("screen/game-1.log"), "[0] game 1 of the throwing module\n");
    EXPECT_EQ(folder.read("screen/game-2.log"), "[0] game 2 of the throwing module\n");
    EXPECT_TRUE(contains(run.err, std::string("game 1: AI library ") + TEST_PLUGIN_Throwing +
                                      " threw in onFrame: broken at frame 5"))
        << run.err;
}

TEST(Gamehost, AFactoryThatMakesNoModuleStopsTheSeriesBeforeItsGame) {
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_FactoryThrow}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    // The plug-in's factory throws before game 1 can start: exit 1, no result line, no game 2 and
    // no replay.
    HostRun run = folder.gamehost("--games 2 --quiet");
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_TRUE(run.result_lines().empty()) << run.out;
    EXPECT_TRUE(contains(run.err, std::string("gamehost: game 1: AI library ") + TEST_PLUGIN_FactoryThrow +
                                      ": newAIModule threw: settings file missing"))
        << run.err;
    EXPECT_FALSE(contains(run.err, "game 2")) << run.err;
    EXPECT_FALSE(folder.exists("replays/open-1.rep"));
}

TEST(Gamehost, ASeriesOfReplaysStopsWhenStopReplaysIsCopiedOverTheConfiguration) {
    GameFolder folder;
    for (const char* name : {"replays/a.rep", "replays/b.rep", "replays/c.rep"}) {
        // Three 90-frame replays, but the plug-in stops the series during the first.
        write_scripted_replay(folder, name, 90);
    }
    folder.configure(
        {{"ai", TEST_PLUGIN_ReplayWatch}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    HostRun run = folder.gamehost("--games 10 --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // --games 10 is not reached: there is only one replay line.
    EXPECT_EQ(run.replay_lines().size(), 1u) << run.out;
    // bwapi.ini now holds exactly the contents of stop_replays.ini.
    EXPECT_EQ(folder.read("bwapi-data/bwapi.ini"), folder.read("bwapi-data/stop_replays.ini"));
    EXPECT_EQ(folder.read("replay-facts.txt"),
              "replay=1 self=0 enemy=0 frames=90 players=3 file=a.rep path=replays/a.rep\n");
}

TEST(Gamehost, APatternOfReplaysPlaysThemInTurn) {
    GameFolder folder;
    write_scripted_replay(folder, "replays/a.rep", 30);
    write_scripted_replay(folder, "replays/b.rep", 60);
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    // Three turns over two replays wrap round: a, b, then a again, as the frame counts 30, 60 and
    // 30 show.
    HostRun run = folder.gamehost("--games 3 --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> lines = run.replay_lines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_TRUE(contains(lines[0], "frames=30 ")) << lines[0];
    EXPECT_TRUE(contains(lines[1], "frames=60 ")) << lines[1];
    EXPECT_TRUE(contains(lines[2], "frames=30 ")) << lines[2];
}

TEST(Gamehost, GamesAndReplaysOfOneSeriesAreNumberedApart) {
    GameFolder folder;
    fs::create_directories(folder.path("mixed"));
    fs::copy_file(fs::path(PROJECT_SOURCE_DIR_PATH) / testsupport::small_map, folder.path("mixed/a.map"));
    write_scripted_replay(folder, "mixed/b.rep", 30);
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "mixed/*"}});
    // The turns go a.map, b.rep, a.map: the third wraps back to the map.
    HostRun run = folder.gamehost("--games 3 --frames 20 --seed 5 --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> games = run.result_lines(), replays = run.replay_lines();
    ASSERT_EQ(games.size(), 2u) << run.out;
    ASSERT_EQ(replays.size(), 1u) << run.out;
    // Game 1 uses the given seed 5.
    EXPECT_EQ(games[0].rfind("game 1: seed=5 map=mixed/a.map ", 0), 0u) << run.out;
    // The replay reports the map it recorded, not a path in mixed/.
    EXPECT_EQ(replays[0].rfind("replay 1: mixed/b.rep map=" + testsupport::small_map + " ", 0), 0u)
        << run.out;
    // Game 2 has seed 6, not 7: the replay in between took no seed.
    EXPECT_EQ(games[1].rfind("game 2: seed=6 map=mixed/a.map ", 0), 0u) << run.out;
    EXPECT_TRUE(contains(run.out, "series over after 2 games and 1 replay: --games 3 reached\n")) << run.out;
    // Game N plays with seed S + N - 1, however many replays came between.
    EXPECT_TRUE(folder.exists("replays/a-5.rep"));
    EXPECT_TRUE(folder.exists("replays/a-6.rep"));
}

TEST(Gamehost, WithoutGamesEachReplayIsPlayedOnceAndTheSeriesSaysWhyItStopped) {
    GameFolder folder;
    write_scripted_replay(folder, "replays/a.rep", 30);
    write_scripted_replay(folder, "replays/b.rep", 60);
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    // No --games: each replay of the pattern is played once, then the series stops and says why.
    HostRun run = folder.gamehost("--quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.replay_lines().size(), 2u) << run.out;
    EXPECT_TRUE(contains(run.out,
                         "series over after 2 replays: no replay of replays/*.rep is left to play: 2 played "
                         "in this run\n"))
        << run.out;

    // With RANDOM iteration the run still plays each of the two replays once.
    folder.configure(
        {{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}, {"mapiteration", "RANDOM"}});
    run = folder.gamehost("--quiet");
    EXPECT_EQ(run.replay_lines().size(), 2u) << run.out;
}

TEST(Gamehost, ARandomMapOfThePatternIsDrawnFromTheGamesOwnSeed) {
    GameFolder folder;
    const std::string map =
        testsupport::read_text_file(fs::path(PROJECT_SOURCE_DIR_PATH) / testsupport::small_map);
    // Six copies of the same map, m1 to m6, so only the draw decides which one is played.
    for (int copy = 1; copy <= 6; ++copy) {
        folder.write("maps/m" + std::to_string(copy) + ".map", map);
    }
    folder.configure(
        {{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "maps/m*.map"}, {"mapiteration", "RANDOM"}});
    // Runs gamehost and returns the " map=..." part of each result line, up to " winner=".
    auto maps_played = [&](const std::string& options) {
        std::vector<std::string> maps;
        for (const std::string& line : folder.gamehost("--quiet --frames 2 " + options).result_lines()) {
            maps.push_back(line.substr(line.find(" map="), line.find(" winner=") - line.find(" map=")));
        }
        return maps;
    };
    // Three games from seed 20 use seeds 20, 21 and 22.
    const std::vector<std::string> series = maps_played("--games 3 --seed 20");
    ASSERT_EQ(series.size(), 3u);
    for (int game = 1; game <= 3; ++game) {
        // Each game alone, with 19 + game giving seeds 20 to 22, must draw the same map as in the
        // series, so the draw depends only on the game's seed.
        EXPECT_EQ(maps_played("--games 1 --seed " + std::to_string(19 + game)),
                  std::vector<std::string>{series[static_cast<std::size_t>(game - 1)]})
            << "game " << game;
    }
}

TEST(Gamehost, APluginThatLeavesAtOnceIsNamedInTheResultLine) {
    GameFolder folder;
    folder.configure({{"ai", TEST_PLUGIN_Leaving}, {"map", testsupport::small_map}});
    HostRun run = folder.gamehost("--games 1");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.result_lines().size(), 1u) << run.out;
    // The plug-in leaves at frame 0, so the computer wins after 0 frames and 0.0 game seconds, and
    // the line names the plug-in.
    EXPECT_TRUE(contains(run.result_lines()[0],
                         "winner=Computer frames=0 game_seconds=0.0 (Leaving left at frame 0)"))
        << run.result_lines()[0];
    EXPECT_TRUE(contains(run.out, "series over after 1 game: --games 1 reached\n")) << run.out;
}

TEST(Gamehost, TheTimeLineReportsThePluginsFrameTimes) {
    GameFolder folder;
    folder.configure({{"ai", TEST_PLUGIN_Slow}, {"map", testsupport::small_map}});
    HostRun run = folder.gamehost("--games 1 --frames 40 --opponent passive --quiet --time-limits 10,20,30");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.result_lines().size(), 1u) << run.out;
    EXPECT_TRUE(contains(run.result_lines()[0], "winner=none frames=40 ")) << run.out;
    std::string line = line_starting(run.out, "game 1: time ms ");
    ASSERT_FALSE(line.empty()) << run.out;
    // The percentiles must rise in order up to the maximum, and each must be at least 0.
    double p50 = value_of(line, "p50"), p99 = value_of(line, "p99"), p999 = value_of(line, "p99.9");
    double max = value_of(line, "max");
    EXPECT_LE(0, p50) << line;
    EXPECT_LE(p50, p99) << line;
    EXPECT_LE(p99, p999) << line;
    EXPECT_LE(p999, max) << line;
    EXPECT_GE(max, 200) << line; // the frame that slept
    // --time-limits 10,20,30 sets the thresholds; the frame that slept passes 30 ms, so over30ms
    // is at least 1.
    EXPECT_GE(value_of(line, "over30ms"), 1) << line;
    EXPECT_GE(value_of(line, "onStart"), 0) << line;
    EXPECT_GE(value_of(line, "onEnd"), 0) << line;
}

TEST(Gamehost, TheTimeRuleTakesTheGameFromAPluginOverTheLimits) {
    GameFolder folder;
    folder.configure({{"ai", TEST_PLUGIN_Slow}, {"map", testsupport::small_map}});
    HostRun run =
        folder.gamehost("--games 1 --frames 40 --opponent passive --time-rule --time-limits 10,20,30");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.result_lines().size(), 1u) << run.out;
    // Only the frame that slept is sure to pass a limit, and only the one-frame rule can be met by
    // then; a slow machine could at most make frame 10 or 11 the first over it.
    const std::string line = run.result_lines()[0];
    EXPECT_TRUE(contains(line, "winner=Computer")) << line;
    EXPECT_TRUE(contains(line, "(Slow lost on time at frame ")) << line;
    // The loss names the rule that was met: 1 frame over the 30 ms limit.
    EXPECT_TRUE(contains(line, ": 1 frame over 30 ms)")) << line;
    EXPECT_LE(value_of(line, "frames"), 12) << line;
}

TEST(Gamehost, AnAnalysisBegunInACallbackHasEndedWhenTheCallbackReturnsToTheGame) {
    // However long the plug-in's analysis thread takes, the host waits for it at the end of the
    // callback that began it (onStart): the start units' onUnitCreate already sees the result.
    GameFolder folder;
    folder.configure({{"ai", TEST_PLUGIN_Analysis}, {"map", testsupport::small_map}});
    // The environment variable passed to the host sets a 300 ms delay for the plug-in's analysis.
    HostRun run = folder.gamehost("--games 1 --frames 3 --opponent passive --quiet",
                                  {{"OMBRAFEL_TERRAIN_DELAY_MS", "300"}});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The log line shows that onUnitCreate already saw the finished analysis.
    EXPECT_EQ(folder.read("screen/game-1.log"), "[0] analysed, seen in onUnitCreate\n");
}

TEST(Gamehost, EachGameDrawsFromTheCRuntimeGeneratorSeededWithItsOwnSeed) {
    // The generator's state is the process's, shared with the plug-in: the host seeds it before
    // every game, so game 2 of a series draws what its seed draws alone.
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_Dice}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    HostRun run = folder.gamehost("--games 2 --seed 41 --frames 2 --opponent passive --quiet");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    for (int game = 1; game <= 2; ++game) {
        // 40 + game gives 41 and 42, the seeds --seed 41 gives games 1 and 2.
        std::srand(static_cast<unsigned>(40 + game));
        EXPECT_EQ(folder.read("screen/game-" + std::to_string(game) + ".log"),
                  "[0] drew " + std::to_string(std::rand()) + "\n")
            << "game " << game;
    }
}

TEST(Gamehost, AScreenshotIsAPictureOfTheMapWithWhatThePluginDrewThatFrame) {
    GameFolder folder;
    folder.configure({{"ai", TEST_PLUGIN_Draw}, {"map", testsupport::small_map}});
    // Screenshots at frames 20 and 30 of a 40-frame game; their paths are announced and the screen
    // log is not echoed.
    HostRun run = folder.gamehost("--games 1 --frames 40 --opponent passive --screenshot 20,30");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "game 1: screenshot screen/game-1-frame-20.png\n")) << run.out;
    EXPECT_FALSE(contains(run.out, "drawn at")) << run.out;
    EXPECT_EQ(folder.read("screen/game-1.log"), "[20] drawn at frame 20\n");

    // The map, 48 by 24 tiles, at half size; beside it, 8 pixels apart, the 640x480 screen one
    // pixel a screen pixel, and the legend under it.
    const int map_width = 48 * 32 / 2, panel = map_width + 8;
    Picture drawn;
    ASSERT_TRUE(drawn.read(folder.path("screen/game-1-frame-20.png")));
    EXPECT_EQ(drawn.width, panel + 640);
    EXPECT_GT(drawn.height, 480 + 8);
    EXPECT_LT(drawn.height, 768);
    const std::vector<int> green = {24, 252, 24}, yellow = {252, 252, 56}, red = {244, 40, 40};
    // Row 100 is green at x 50, 100 and 150 while row 101 is not: a drawing one pixel high.
    for (int x : {50, 100, 150}) {
        EXPECT_EQ(drawn.at(x, 100), green) << x;
    }
    EXPECT_NE(drawn.at(100, 101), green);
    EXPECT_EQ(drawn.at(205, 55), yellow);
    // The text, coloured by its 0x06 byte, on the screen at (10, 300); not on the map.
    EXPECT_TRUE(drawn.has_in(panel + 10, 300, panel + 28, 307, red));
    // None of that red falls on the half-size map, the 768 × 384 area at the top left.
    EXPECT_FALSE(drawn.has_in(0, 0, map_width - 1, 24 * 32 / 2 - 1, red));
    // Units stand on the map: the plug-in's start depot is red, and so is player 0's swatch in
    // the legend.
    const std::vector<int> player_0 = {244, 4, 4};
    // (6 × 32 + 64) / 2 = 128 and (10 × 32 + 48) / 2 = 184: that pixel of the half-size map must
    // be player 0's red.
    EXPECT_EQ(drawn.at((6 * 32 + 64) / 2, (10 * 32 + 48) / 2), player_0);
    // The legend's swatch, 8 pixels wide at the panel's left edge, below the 480-pixel screen and
    // the 8-pixel gap.
    EXPECT_TRUE(drawn.has_in(panel, 488, panel + 7, drawn.height - 1, player_0));

    Picture later;
    ASSERT_TRUE(later.read(folder.path("screen/game-1-frame-30.png")));
    EXPECT_NE(later.at(100, 100), green); // drawings last one frame
    // No red text in the frame-30 screen area either.
    EXPECT_FALSE(later.has_in(panel, 0, later.width - 1, 479, red));

    // This run's game is game 2 of the folder; --screen sends its screen log to stdout, so no
    // screen/game-2.log is written.
    HostRun on_console = folder.gamehost("--games 1 --frames 40 --opponent passive --screen");
    EXPECT_TRUE(contains(on_console.out, "[20] drawn at frame 20\n")) << on_console.out;
    EXPECT_FALSE(folder.exists("screen/game-2.log"));
}

TEST(Gamehost, AReplayWritesItsScreenFilesBesideTheGamesAndNotOverThem) {
    GameFolder folder;
    folder.configure({{"ai", TEST_PLUGIN_Draw}, {"map", testsupport::small_map}});
    HostRun game = folder.gamehost("--games 1 --frames 40 --opponent passive --screenshot 20");
    ASSERT_EQ(game.exit_code, 0) << game.err;
    ASSERT_EQ(game.result_lines().size(), 1u) << game.out;
    // Marks game 1's log so that an overwrite by the replay would show.
    folder.write("screen/game-1.log", "the game's own\n");

    folder.configure({{"ai", TEST_PLUGIN_Draw}, {"map", "replays/open-1.rep"}});
    // No --games: the one replay is played once.
    HostRun replay = folder.gamehost("--screenshot 20");
    ASSERT_EQ(replay.exit_code, 0) << replay.err;
    EXPECT_TRUE(replay.result_lines().empty()) << replay.out;
    ASSERT_EQ(replay.replay_lines().size(), 1u) << replay.out;
    EXPECT_EQ(replay.replay_lines()[0].rfind("replay 1: replays/open-1.rep map=" + testsupport::small_map, 0),
              0u)
        << replay.out;
    // The replay's screen files are named replay-1, so they sit beside game 1's.
    EXPECT_TRUE(contains(replay.out, "replay 1: screen log screen/replay-1.log\n")) << replay.out;
    EXPECT_TRUE(contains(replay.out, "replay 1: screenshot screen/replay-1-frame-20.png\n")) << replay.out;
    EXPECT_TRUE(contains(replay.out, "series over after 1 replay: ")) << replay.out;
    // The replay is never reported as game 1.
    EXPECT_FALSE(contains(replay.out, "game 1")) << replay.out;

    EXPECT_EQ(folder.read("screen/game-1.log"), "the game's own\n");
    EXPECT_TRUE(folder.exists("screen/game-1-frame-20.png"));
    EXPECT_EQ(folder.read("screen/replay-1.log"), "[20] drawn at frame 20\n");
    EXPECT_TRUE(folder.exists("screen/replay-1-frame-20.png"));
}

TEST(Gamehost, ACorruptReplayIsReportedAndTheSeriesGoesOn) {
    GameFolder folder;
    write_scripted_replay(folder, "replays/b.rep", 40);
    std::string good = folder.read("replays/b.rep");
    // a.rep is the first half of a good replay, so it cannot be read.
    folder.write("replays/a.rep", good.substr(0, good.size() / 2));
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});
    HostRun run = folder.gamehost("--games 2 --quiet");
    // The broken replay makes the exit code 1, yet it still took number 1 and the series goes on
    // to b.rep as replay 2.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err, "gamehost: replay 1: replays/a.rep")) << run.err;
    ASSERT_EQ(run.replay_lines().size(), 1u) << run.out;
    EXPECT_EQ(run.replay_lines()[0].rfind(
                  "replay 2: replays/b.rep map=" + testsupport::small_map + " winner=Ann frames=40 ", 0),
              0u)
        << run.out;
}

// Crafted replays in a series: each is reported with its name (and line) and the series goes on
// with the next replay.
TEST(Gamehost, ACraftedReplayIsReportedWithItsNameAndTheSeriesGoesOn) {
    // Each case swaps one line of a good replay's text; the error names the replay and its line,
    // or the map path in the map case.
    const struct {
        const char* name;
        std::string from, to; // the replay's text with this line changed
        std::string error;
    } cases[] = {
        {"a seed of 19 digits", "seed 1\n", "seed 9999999999999999999\n",
         "gamehost: replay 1: replays/a.rep:4: 9999999999999999999 is out of range 0..4611686018427387904"},
        {"a device as its map", "map " + testsupport::small_map + "\n", "map /dev/zero\n",
         "gamehost: replay 1: /dev/zero:0:0: expected a readable map file, but it is not a regular file"},
        {"a command count beyond its lines", "commands 0\n", "commands 1099511627776\n",
         "gamehost: replay 1: replays/a.rep:13: a command has 8 fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        write_scripted_replay(folder, "replays/a.rep", 40);
        write_scripted_replay(folder, "replays/b.rep", 40);
        const std::string text = folder.read("replays/a.rep");
        ASSERT_TRUE(contains(text, c.from)) << text;
        // Splices the text: everything before from, then to, then everything after from.
        folder.write("replays/a.rep", text.substr(0, text.find(c.from)) + c.to +
                                          text.substr(text.find(c.from) + c.from.size()));
        folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});

        // The broken a.rep fails as replay 1; b.rep, as replay 2, reaches --games 2.
        HostRun run = folder.gamehost("--games 2 --quiet");

        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(contains(run.err, c.error)) << run.err;
        ASSERT_EQ(run.replay_lines().size(), 1u) << run.out;
        EXPECT_EQ(run.replay_lines()[0].rfind(
                      "replay 2: replays/b.rep map=" + testsupport::small_map + " winner=Ann frames=40 ", 0),
                  0u);
        EXPECT_TRUE(contains(run.out, "series over after 1 replay: --games 2 reached\n")) << run.out;
    }
}

TEST(Gamehost, TheFrameLimitCutsAReplayThatRunsLonger) {
    GameFolder folder;
    write_scripted_replay(folder, "replays/long.rep", 200);
    std::string text = folder.read("replays/long.rep");
    // Both the frame_limit and end_frame lines are set to 1 << 30, which is 1073741824, so that
    // replay would run far past --frames 50.
    for (const std::string key : {"frame_limit ", "end_frame "}) {
        // Searching for the key after a newline matches it only at the start of a line; + 1 steps
        // past the newline, and the replacement runs to the end of that line.
        const auto at = text.find("\n" + key) + 1;
        text.replace(at, text.find('\n', at) - at, key + std::to_string(1 << 30));
    }
    folder.write("replays/endless.rep", text);
    folder.configure({{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", "replays/*.rep"}});

    // --frames 50 cuts both replays at frame 50, the 200-frame one too.
    HostRun run = folder.gamehost("--frames 50 --quiet");

    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a cut replay is not a replay that ended in another state";
    ASSERT_EQ(run.replay_lines().size(), 2u) << run.out;
    // Each cut line gives the frame the replay would have run to, 1073741824 for endless.rep and
    // 200 for long.rep; endless sorts before long.
    EXPECT_EQ(run.replay_lines()[0],
              "replay 1: replays/endless.rep map=" + testsupport::small_map +
                  " winner=none frames=50 game_seconds=2.1 (cut at the frame limit; the "
                  "replay runs to frame 1073741824)");
    EXPECT_EQ(run.replay_lines()[1],
              "replay 2: replays/long.rep map=" + testsupport::small_map +
                  " winner=none frames=50 game_seconds=2.1 (cut at the frame limit; the "
                  "replay runs to frame 200)");
}

// A run killed in the middle of a write leaves "NAME.tmp-PID-N"; the next run removes such files
// of processes that are gone, and only those.
TEST(Gamehost, TemporaryFilesOfAKilledRunAreRemovedAtTheNextStart) {
    GameFolder folder;
    // The child exits at once and is reaped, so its pid belongs to a process that is gone.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    // Stale names: each ends in .tmp-, the dead pid, a dash and a number, in four different
    // folders.
    const std::vector<std::string> stale = {
        "replays/game-1.rep.tmp-" + dead + "-0", "results/play.res.tmp-" + dead + "-12",
        "traces/traces.tmp-" + dead + "-3", "bwapi-data/bwapi.ini.tmp-" + dead + "-1"};
    // Kept names: one carries this live process's pid, one a pid that is not a number, one has no
    // pid after .tmp, and one has no marker at all.
    const std::vector<std::string> kept = {"replays/game-2.rep.tmp-" + alive + "-0", "replays/notes.tmp-x-1",
                                           "results/play.res.tmp", "traces/x.trace"};
    for (const std::string& file : stale) {
        folder.write(file, "half written");
    }
    for (const std::string& file : kept) {
        folder.write(file, "kept");
    }
    folder.configure({{"ai", ""}, {"map", testsupport::small_map}});

    HostRun run = folder.gamehost("--games 1 --frames 10 --quiet");

    EXPECT_EQ(run.exit_code, 0) << run.err;
    for (const std::string& file : stale) {
        EXPECT_FALSE(folder.exists(file)) << file;
        // Each removal is reported as a warning that names the file.
        EXPECT_TRUE(contains(run.err, "gamehost: warning: removed " + file +
                                          ", a temporary file left by a process that is gone"))
            << run.err;
    }
    for (const std::string& file : kept) {
        EXPECT_TRUE(folder.exists(file)) << file;
    }
}

// One setup failure: its name, the bwapi.ini values to set, a line to append to that file,
// gamehost's arguments, and the expected exit code and message.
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
    // The extra line goes at the end of the bwapi.ini that configure wrote.
    if (!failure.extra_line.empty()) {
        folder.write("bwapi-data/bwapi.ini", folder.read("bwapi-data/bwapi.ini") + failure.extra_line);
    }
    HostRun run = folder.gamehost(failure.arguments);
    EXPECT_EQ(run.exit_code, failure.exit_code) << run.err;
    EXPECT_TRUE(contains(run.err, failure.expected_error)) << run.err;
    // A setup error stops the run before any game.
    EXPECT_TRUE(run.result_lines().empty()) << run.out;
}

// Every case exits with 1 except BadOption, whose bad command-line value exits with 2.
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
    // analyze takes one map path and prints the map's name and file first, then its start
    // locations.
    HostRun run = folder.gamehost_without_folder("analyze " + testsupport::two_player_map);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Map: Cinder Ford (cinder-ford.map)", 0), 0u) << run.out;
    EXPECT_TRUE(contains(run.out, "start location")) << run.out;
}

TEST(Gamehost, AUsageErrorIsTheErrorAndWhereHelpIs) {
    GameFolder folder;
    const struct {
        std::string arguments, error;
    } cases[] = {
        {"--bogus", "unknown argument \"--bogus\""},
        {"--seed 99999999999999999999", "--seed needs a whole number from 0 to 4503599627370496, not "
                                        "\"99999999999999999999\""},
        {"--games", "--games needs a value"},
        {"analyze", "analyze takes exactly one map file"},
    };
    // Every usage error exits with 2, prints nothing on stdout, and writes the error and then a
    // pointer to --help on stderr.
    for (const auto& c : cases) {
        HostRun run = folder.gamehost_without_folder(c.arguments);
        EXPECT_EQ(run.exit_code, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, "gamehost: " + c.error + "\ntry gamehost --help\n") << c.arguments;
    }
    // --help alone exits with 0 and prints the usage on stdout.
    HostRun help = folder.gamehost_without_folder("--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.out.rfind("usage: gamehost [options]\n", 0), 0u) << help.out;
}

TEST(Gamehost, AMissingConfigurationIsASetupError) {
    GameFolder folder;
    // Without the configuration, even a run with no arguments is a setup error with exit code 1.
    fs::remove(folder.path("bwapi-data/bwapi.ini"));
    HostRun run = folder.gamehost("");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(contains(run.err, "bwapi-data/bwapi.ini: does not exist")) << run.err;
}

} // namespace
