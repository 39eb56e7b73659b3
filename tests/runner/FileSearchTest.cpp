/*
 * Builds a scratch tree with a game folder and a shipped folder, then checks runner::FileSearch.
 * Patterns must expand to sorted paths relative to the folders. A game folder's match stands in
 * for shipped ones, and resolve falls back into the game folder for names found nowhere. The last
 * test checks runner::replay_file_name's handling of folder values, placeholders and copy numbers.
 */
#include <gtest/gtest.h>

#include <runner/FileSearch.h>
#include <runner/Series.h>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class FileSearchTest : public testing::Test {
protected:
    FileSearchTest() {
        dir.write("game/replays/b.rep", "");
        dir.write("game/replays/a.rep", "");
        // These decoys, a .tmp suffix, a hidden name and a directory ending in .rep, must stay out
        // of every expansion below.
        dir.write("game/replays/a.rep.tmp", "");
        dir.write("game/replays/.hidden.rep", "");
        dir.make_dirs("game/replays/folder.rep");
        dir.write("game/maps/own.map", "");
        dir.write("shipped/maps/one.map", "");
        dir.write("shipped/maps/two.map", "");
    }

    testsupport::ScopedWorkDir dir;
    runner::FileSearch search{dir.path() / "game", {dir.path() / "shipped"}};
};

TEST_F(FileSearchTest, APatternGivesTheMatchingFilesInOrder) {
    EXPECT_EQ(search.expand("replays/*.rep"), (std::vector<std::string>{"replays/a.rep", "replays/b.rep"}));
    // A question mark stands for one character, so it matches the same two one-letter replays.
    EXPECT_EQ(search.expand("replays/?.rep"), (std::vector<std::string>{"replays/a.rep", "replays/b.rep"}));
    EXPECT_TRUE(search.expand("replays/*.none").empty());
    EXPECT_TRUE(search.expand("nowhere/*.rep").empty());
}

TEST_F(FileSearchTest, TheGameFolderComesBeforeTheShippedOne) {
    // The pattern finds own.map in the game folder and lists no shipped map. A plain name that
    // exists only in the shipped folder is still found.
    EXPECT_EQ(search.expand("maps/*.map"), (std::vector<std::string>{"maps/own.map"}));
    EXPECT_EQ(search.expand("maps/two.map"), (std::vector<std::string>{"maps/two.map"}));
    EXPECT_EQ(search.resolve("maps/two.map"), dir.path() / "shipped/maps/two.map");
    EXPECT_EQ(search.resolve("maps/own.map"), dir.path() / "game/maps/own.map");
    // A name found in neither folder resolves into the game folder.
    EXPECT_EQ(search.resolve("maps/missing.map"), dir.path() / "game/maps/missing.map");
    EXPECT_TRUE(search.expand("maps/missing.map").empty());
}

TEST_F(FileSearchTest, ReplayNamesComeFromTheSaveReplayValue) {
    fs::path game = dir.path() / "game";
    // With or without a trailing slash the value is a folder, and the name is the map's stem plus
    // the fourth argument: x-3. The template shows %SEED% takes that fourth argument (3) and
    // %GAME% the fifth (9).
    EXPECT_EQ(runner::replay_file_name(game, "replays/", "maps/x.map", 3, 1, 1), game / "replays/x-3.rep");
    EXPECT_EQ(runner::replay_file_name(game, "replays", "maps/x.map", 3, 1, 1), game / "replays/x-3.rep");
    EXPECT_EQ(runner::replay_file_name(game, "out/%MAP%_%GAME%_%SEED%.rep", "x.map", 3, 9, 1),
              game / "out/x_9_3.rep");
    // The copies a replay falls back to when the name is taken.
    EXPECT_EQ(runner::replay_file_name(game, "replays/a.rep", "x.map", 1, 1, 2), game / "replays/a-2.rep");
    // A copy number above 1 is appended after the seed, giving x-3-12 for copy 12.
    EXPECT_EQ(runner::replay_file_name(game, "replays/", "maps/x.map", 3, 1, 12),
              game / "replays/x-3-12.rep");
}

} // namespace
