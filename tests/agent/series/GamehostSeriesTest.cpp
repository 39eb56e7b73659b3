// An experiment series end to end: gamehost plays games with libOmbrafel.so in a copy of the
// game folder template until the agent's runner turns the automatic menu off.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../support/TempDir.h"
#include "SeriesSupport.h"
#include "config/Ini.h"

#if defined(GAMEHOST_PATH) && defined(OMBRAFEL_PATH)

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means the process did not exit normally.
struct HostRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

class GameFolder {
public:
    // Copies the game template from the source tree into a fresh scoped directory, then puts the
    // built plugin at the AI path the games are set to load, replacing any copy from the template.
    GameFolder() {
        fs::copy(fs::path(PROJECT_SOURCE_DIR_PATH) / "game", root(), fs::copy_options::recursive);
        fs::copy_file(OMBRAFEL_PATH, root() / "bwapi-data/AI/libOmbrafel.so",
                      fs::copy_options::overwrite_existing);
    }

    // Every path points into the copy under the scoped directory, which is why read and write
    // prefix "game/".
    fs::path root() const { return dir_.path() / "game"; }
    std::string path(const std::string& relative) const { return (root() / relative).string(); }
    std::string read(const std::string& relative) const { return dir_.read("game/" + relative); }
    void write(const std::string& relative, const std::string& text) const {
        dir_.write("game/" + relative, text);
    }

    // The ini is loaded afresh on each call, so it shows what gamehost or the agent wrote back
    // during the run.
    vorn::ini host_config() const {
        vorn::ini config;
        config.load(path("bwapi-data/bwapi.ini"));
        return config;
    }

    // The agent against the built-in player on the small open map, automatic menu on.
    void configure_agent_games() const {
        vorn::ini config = host_config();
        config.ai = "bwapi-data/AI/libOmbrafel.so";
        config.auto_menu = "SINGLE_PLAYER";
        config.map = "maps/test/open.map";
        config.save_replay = "";
        config.save(path("bwapi-data/bwapi.ini"));
    }

    // Runs gamehost through the shell with the paths quoted. Its stdout and stderr go to files
    // beside the game folder, not inside it, and are read back afterwards.
    HostRun gamehost(const std::string& arguments) const {
        const std::string out = (dir_.path() / "out.txt").string();
        const std::string err = (dir_.path() / "err.txt").string();
        const std::string command = "\"" + std::string(GAMEHOST_PATH) + "\" --game-dir \"" + root().string() +
                                    "\" --quiet " + arguments + " >\"" + out + "\" 2>\"" + err + "\"";
        const int status = std::system(command.c_str());
        HostRun run;
        // WEXITSTATUS is read only after WIFEXITED confirms a normal exit, so a process killed by
        // a signal reports -1.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = dir_.read("out.txt");
        run.err = dir_.read("err.txt");
        return run;
    }

private:
    testsupport::ScopedWorkDir dir_;
};

} // namespace

TEST(GamehostSeries, ThreeGamesAreRecordedAndThenTheHostStops) {
    GameFolder folder;
    folder.configure_agent_games();
    // settings.txt names the series file by a backslash path, followed by two lines of 0, with
    // CRLF line endings.
    folder.write("settings.txt", "tests\\series.txt\r\n0\r\n0\r\n");
    folder.write("tests/series.txt",
                 "games: 3\nsetting: plain\ncase base: bwapi-data\\caseLib\\series.index\n"
                 "note: end to end\n");
    // The case base sits at the path the series file names, so every game chooses its one case.
    seriestest::write_case_base(folder.path("bwapi-data/caseLib/series.index"), "two buildings");

    // --games only guards against a series that never stops.
    HostRun run = folder.gamehost("--frames 240 --games 6 --opponent passive");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    // Host output has one ": map=" line per game. Only 3 of the allowed 6 games are played,
    // because the runner turns the automatic menu OFF while leaving the AI path in place.
    EXPECT_EQ(seriestest::count_lines_with(run.out, ": map="), 3) << run.out;
    EXPECT_EQ(folder.host_config().auto_menu, "OFF");
    EXPECT_EQ(folder.host_config().ai, "bwapi-data/AI/libOmbrafel.so");

    // Results are recorded under a name taken from the series file, with games numbered from 0.
    auto games = seriestest::recorded(folder.path("results/series.res"));
    ASSERT_EQ(games.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& game = games[static_cast<size_t>(i)];
        EXPECT_EQ(game.number, i);
        EXPECT_EQ(game.map_name, "Test Open Field");
        EXPECT_EQ(game.enemy_race, "Protoss");
        EXPECT_EQ(game.outcome, vorn::TestRunner::outcome_lost)
            << "the frame limit ends a game without a winner";
        EXPECT_EQ(game.error, "");
        ASSERT_EQ(game.selections.size(), 1u) << "no executive finishes the plan yet";
        EXPECT_EQ(game.selections[0].case_name, "two buildings");
        EXPECT_GE(game.selections[0].elapsed, 0.0);
    }

    const std::string log = folder.read("bwapi-data/logs/vorn.log");
    EXPECT_EQ(seriestest::count_lines_with(log, "-------------- NEW GAME ---------------"), 3);
    EXPECT_EQ(seriestest::count_lines_with(log, "....ran tests"), 3);
    // Two games log outcome 0 and one logs outcome 1. No game falls back to the default database,
    // which shows the series case base was loaded each time.
    EXPECT_EQ(seriestest::count_lines_with(log, "Testrunner did run with outcome 0"), 2);
    EXPECT_EQ(seriestest::count_lines_with(log, "Testrunner did run with outcome 1"), 1);
    EXPECT_EQ(seriestest::count_lines_with(log, "Logging for case with name two buildings"), 3);
    EXPECT_EQ(seriestest::count_lines_with(log, "Creating planner with default database"), 0);
}

#else

// When the host or the plugin path is not defined, the test reports itself as skipped rather than
// as passed.
TEST(GamehostSeries, NeedsGamehostAndThePlugin) {
    GTEST_SKIP() << "gamehost or libOmbrafel.so is not built";
}

#endif
