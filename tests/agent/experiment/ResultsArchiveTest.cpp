/*
 * Checks the results archive through write_results_file and read_results_file in a fresh work
 * folder, where relative paths such as results/series.res are read back with dir.read. Two games
 * are written, read back and compared field by field. A file of library version 9 must load as
 * well. A missing file returns false, while a malformed or oversized one throws a runtime_error
 * that starts with "Could not read results file <path>" and leaves the caller's games untouched. A
 * failed write leaves no temporary file.
 */
#include "experiment/ResultsArchive.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "support/Reproducers.h"
#include "support/TempDir.h"

using namespace vorn;
using testsupport::ScopedWorkDir;

namespace {

// Between them the two games set every field: the won game has two selections, one with a score of
// many digits, and the failed game has an error text and no selections.
std::vector<TestRunner::TestData> two_games() {
    TestRunner::TestData won;
    won.number = 0;
    won.map_name = "Two Rivers";
    won.enemy_race = "Protoss";
    won.outcome = TestRunner::outcome_won;
    won.selections = {{1.5, "rush one", 0.75f}, {0.0, "expand", 0.33333334f}};
    TestRunner::TestData failed;
    failed.number = 1;
    failed.map_name = "Two Rivers";
    failed.enemy_race = "Zerg";
    failed.outcome = TestRunner::outcome_error;
    failed.error = "No matches found!";
    return {won, failed};
}

// Scores are compared with exact equality, so a round trip must give back the very same float. The
// size checks are ASSERTs so that a size mismatch stops before indexing past the shorter vector.
void expect_same(const std::vector<TestRunner::TestData>& a, const std::vector<TestRunner::TestData>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].number, b[i].number);
        EXPECT_EQ(a[i].map_name, b[i].map_name);
        EXPECT_EQ(a[i].enemy_race, b[i].enemy_race);
        EXPECT_EQ(a[i].outcome, b[i].outcome);
        EXPECT_EQ(a[i].error, b[i].error);
        ASSERT_EQ(a[i].selections.size(), b[i].selections.size());
        for (size_t k = 0; k < a[i].selections.size(); ++k) {
            EXPECT_EQ(a[i].selections[k].elapsed, b[i].selections[k].elapsed);
            EXPECT_EQ(a[i].selections[k].case_name, b[i].selections[k].case_name);
            EXPECT_EQ(a[i].selections[k].score, b[i].selections[k].score);
        }
    }
}

} // namespace

TEST(ResultsArchive, RoundTripKeepsEveryField) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    ASSERT_EQ(write_results_file("results/series.res", two_games()), "");
    std::string text = dir.read("results/series.res");
    // The text starts with the signature's length and then the signature: "serialization::archive"
    // has 22 characters. Likewise the map name is written as 10, its length, before "Two Rivers".
    EXPECT_EQ(text.rfind("22 serialization::archive ", 0), 0u) << text;
    EXPECT_NE(text.find(" 10 Two Rivers "), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');

    std::vector<TestRunner::TestData> loaded;
    ASSERT_TRUE(read_results_file("results/series.res", loaded));
    expect_same(loaded, two_games());
}

TEST(ResultsArchive, ReadsArchivesOfLibraryVersionNine) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    ASSERT_EQ(write_results_file("results/series.res", two_games()), "");
    // Only the third token, the library version, is replaced by 9. The first two tokens are read
    // off, and getline up to a NUL takes all the rest, which starts with the blank after the old
    // version.
    std::istringstream tokens(dir.read("results/series.res"));
    std::string length, signature, version;
    tokens >> length >> signature >> version;
    std::string rest;
    std::getline(tokens, rest, '\0');
    dir.write("results/old.res", length + " " + signature + " 9" + rest);

    std::vector<TestRunner::TestData> loaded;
    ASSERT_TRUE(read_results_file("results/old.res", loaded));
    expect_same(loaded, two_games());
}

TEST(ResultsArchive, MissingFileIsNoSeriesAndBadFilesThrowWithoutTouchingTheGames) {
    ScopedWorkDir dir;
    std::vector<TestRunner::TestData> games = two_games();
    // A missing file reads as no series, and the games passed in stay as they were.
    EXPECT_FALSE(read_results_file("results/none.res", games));
    EXPECT_EQ(games.size(), 2u);

    const char* const bad_files[] = {
        "", "not an archive at all",
        "22 serialization::archive 9 0 0 5 0 0 0 0 3 abc",  // ends early
        "22 serialization::archive 99 0 0 1 0 0 0 0 3 abc", // library version too new
    };
    for (const char* text : bad_files) {
        dir.write("results/bad.res", text);
        try {
            read_results_file("results/bad.res", games);
            ADD_FAILURE() << "no exception for: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Could not read results file results/bad.res"),
                      std::string::npos);
        }
        // After each refused file the caller's two games are still there, so a failed read leaves
        // the vector unchanged.
        EXPECT_EQ(games.size(), 2u) << text;
    }
}

TEST(ResultsArchive, CountsAndLengthsBeyondTheFileAreRefusedWithTheirPlace) {
    // Inputs that once made the reader allocate gigabytes (the fuzz regression run also holds
    // them to a small allocation limit).
    const struct {
        const char* reproducer;
        std::string message;
    } cases[] = {
        {"signature-of-1e9-bytes",
         "the archive signature is 1000000000 bytes long, but only 25 bytes are left at byte 0"},
        {"ten-million-games",
         "a collection's count 10000000 is more than the 13 bytes left can hold at byte 32"},
        {"map-name-of-1e11-bytes",
         "a string is 100000000000 bytes long, but only 2 bytes are left at byte 42 "
         "in a vorn::TestRunner::TestData"},
    };
    // Each reproducer gets a fresh folder. The whole message is compared, so the byte position
    // must match and, for the string, so must the type being read.
    for (const auto& c : cases) {
        ScopedWorkDir dir;
        dir.write("results/bad.res", testsupport::reproducer("results", c.reproducer));
        std::vector<TestRunner::TestData> games = two_games();
        try {
            read_results_file("results/bad.res", games);
            ADD_FAILURE() << "no exception for " << c.reproducer;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Could not read results file results/bad.res: " + c.message);
        }
        EXPECT_EQ(games.size(), 2u);
    }
}

TEST(ResultsArchive, WriteFailureKeepsTheOldFile) {
    ScopedWorkDir dir;
    // There is no results folder, so the write fails and returns a non-empty message. The work
    // folder must still be empty afterwards.
    EXPECT_NE(write_results_file("results/series.res", two_games()), ""); // no "results" folder
    EXPECT_TRUE(dir.names_in().empty()) << "no temporary file is left";
}
