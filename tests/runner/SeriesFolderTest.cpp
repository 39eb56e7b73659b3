// The game folder as the gamehosts playing in it share it: its lock, its record, its tables.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include <runner/GameTables.h>
#include <runner/SeriesFolder.h>

#include "support/TempDir.h"

namespace {

using runner::FolderError;
using runner::SeriesFolder;
using testsupport::ScopedWorkDir;

// Each test runs in its own ScopedWorkDir, and the folder is ".", so the folder files are made
// there. The console writes into out and err, and err is checked where nothing should be reported.
class SeriesFolderTest : public testing::Test {
protected:
    ScopedWorkDir dir;
    std::ostringstream out, err;
    runner::Console console{out, err};
    SeriesFolder folder{".", console};
};

TEST_F(SeriesFolderTest, TheRecordReadsBackWhatWasWritten) {
    const SeriesFolder::Lock lock = folder.lock();
    // With no record yet, read_state gives game 0 and an empty optional seed.
    runner::FolderState state = folder.read_state(lock);
    EXPECT_EQ(state.last_game, 0);
    EXPECT_FALSE(state.last_seed);
    state.last_game = 4;
    state.last_seed = 10;
    state.replay_claims = {{123, "replays/x.rep"}};
    folder.write_state(lock, state);
    const runner::FolderState back = folder.read_state(lock);
    EXPECT_EQ(back.last_game, 4);
    EXPECT_EQ(back.last_seed, 10u);
    ASSERT_EQ(back.replay_claims.size(), 1u);
    EXPECT_EQ(back.replay_claims[0].replay, "replays/x.rep");
    // The lock is a separate file beside series.state.
    EXPECT_TRUE(dir.exists("series.state.lock"));
    EXPECT_EQ(err.str(), "");
}

// With no series.state, the state comes from what the folder holds. last_game is 7 from
// screen/game-7.log, above games.csv's last game 5. game-99.log.bak is not counted, otherwise the
// result would be 99. The seed 9 comes from the last table row, whose quoted map name holds a
// comma. last_replay is 3 from replays.csv, above the 2 in the screenshot name.
TEST_F(SeriesFolderTest, AFolderWithoutARecordGoesOnAfterWhatItHolds) {
    dir.write("games.csv", runner::games_table_header() + "4,8,maps/a.map\n5,9,\"maps/b,c.map\"\n");
    dir.write("replays.csv", runner::replays_table_header() + "3,replays/x.rep\n");
    dir.write("screen/game-7.log", "[0] a game of an older run\n");
    dir.write("screen/replay-2-frame-10.png", "");
    dir.write("screen/game-99.log.bak", "");
    const runner::FolderState state = folder.read_state(folder.lock());
    EXPECT_EQ(state.last_game, 7);
    EXPECT_EQ(state.last_seed, 9u);
    EXPECT_EQ(state.last_replay, 3);
}

TEST_F(SeriesFolderTest, ARecordThatCannotBeReadStopsTheSeries) {
    const struct {
        const char* name;
        std::string state, games_table, error;
    } cases[] = {
        {"damaged record", "gamehost-series 1\nlast_game x\n", "",
         "series.state:2: \"x\" is not a whole number"},
        {"table without numbers", "", runner::games_table_header() + "one,two\n",
         "games.csv: its last row does not begin with 2 numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are cleared before each case so one case's file cannot produce another's
        // error. Removing a missing file is not an error.
        std::filesystem::remove("series.state");
        std::filesystem::remove("games.csv");
        if (!c.state.empty()) {
            dir.write("series.state", c.state);
        }
        if (!c.games_table.empty()) {
            dir.write("games.csv", c.games_table);
        }
        try {
            folder.read_state(folder.lock());
            ADD_FAILURE() << "read";
        } catch (const FolderError& e) {
            // This is a starts-with check; the message may go on past the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
    // A FIFO at the record's path must be refused with FolderError; reading it normally would
    // block until a writer opened it.
    ASSERT_EQ(::mkfifo("series.state", 0644), 0);
    EXPECT_THROW(folder.read_state(folder.lock()), FolderError);
}

TEST_F(SeriesFolderTest, ALockPathThatIsNotARegularFileIsAnError) {
    dir.make_dirs("series.state.lock");
    try {
        folder.lock();
        ADD_FAILURE() << "locked";
    } catch (const FolderError& e) {
        // The message adds the system error text to the path.
        EXPECT_EQ(std::string(e.what()), "cannot open the lock file series.state.lock: Is a directory");
    }
}

TEST_F(SeriesFolderTest, ATableGetsItsHeaderOnceAndAForeignFileIsLeftAsItIs) {
    const SeriesFolder::Lock lock = folder.lock();
    // The header is written only when the table is missing or empty. The second append, and the
    // append to the empty file, each add just their row.
    folder.append_row(lock, "games.csv", "a,b\n", "1,2\n");
    folder.append_row(lock, "games.csv", "a,b\n", "3,4\n");
    EXPECT_EQ(dir.read("games.csv"), "a,b\n1,2\n3,4\n");
    dir.write("empty.csv", "");
    folder.append_row(lock, "empty.csv", "a,b\n", "1,2\n");
    EXPECT_EQ(dir.read("empty.csv"), "a,b\n1,2\n");

    dir.write("mine.csv", "a,c\nmy own data\n");
    // "a," matches the start of the header but is shorter, and is still refused. Both foreign
    // files must be left byte for byte.
    dir.write("short.csv", "a,");
    for (const char* table : {"mine.csv", "short.csv"}) {
        const std::string before = dir.read(table);
        try {
            folder.append_row(lock, table, "a,b\n", "1,2\n");
            ADD_FAILURE() << table;
        } catch (const FolderError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string(table) + " does not begin with the header of gamehost's table (a,b); it "
                                           "is left as it is");
        }
        EXPECT_EQ(dir.read(table), before);
    }
    ASSERT_EQ(::mkfifo("pipe.csv", 0644), 0);
    // A FIFO table is refused rather than appended to.
    EXPECT_THROW(folder.append_row(lock, "pipe.csv", "a,b\n", "1,2\n"), FolderError);
}

TEST_F(SeriesFolderTest, TheDoneReplaysAreThoseOfThePlugInAndAnUnfinishedLineSpoilsNoOther) {
    const SeriesFolder::Lock lock = folder.lock();
    EXPECT_TRUE(folder.done_replays(lock, "Skarnel").empty());
    // The last line lacks its newline, so add_done_replay must end it before writing. Otherwise
    // "replays/c.rep" would be glued onto "replays/b.r".
    dir.write("replays.done", "Skarnel\treplays/a.rep\nSkarnel\treplays/b.r");
    folder.add_done_replay(lock, "Skarnel", "replays/c.rep");
    folder.add_done_replay(lock, "Other", "replays/d.rep");
    // The cut line is closed (its name, cut short, names no replay), so the next one stays whole.
    EXPECT_EQ(folder.done_replays(lock, "Skarnel"),
              (std::set<std::string>{"replays/a.rep", "replays/b.r", "replays/c.rep"}));
    // Entries are lines of plug-in name, tab and path, and done_replays keeps only those of the
    // name asked for.
    EXPECT_EQ(folder.done_replays(lock, "Other"), (std::set<std::string>{"replays/d.rep"}));
}

} // namespace
