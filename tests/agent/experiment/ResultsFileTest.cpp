#include "experiment/ResultsFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "experiment/ResultsArchive.h"
#include "support/TempDir.h"
#include "support/WriteFailure.h"

using namespace vorn;
using testsupport::ScopedWorkDir;

namespace {

using TestData = TestRunner::TestData;

TestData game(int number, std::size_t selections, const std::string& error = "") {
    TestData result;
    result.number = number;
    result.map_name = "Two Rivers";
    result.enemy_race = number % 2 ? "Zerg" : "Protoss";
    result.outcome = error.empty() ? TestRunner::outcome_won : TestRunner::outcome_error;
    result.error = error;
    for (std::size_t i = 0; i < selections; ++i) {
        result.selections.push_back({0.25 * static_cast<double>(i), "case " + std::to_string(i), 0.1f * i});
    }
    return result;
}

// Adds the games one by one as a series does, each after a check of the whole file.
void append_all(const std::vector<TestData>& games) {
    for (const TestData& next : games) {
        const std::optional<ResultsFileSummary> summary = check_results_file("results/series.res");
        ASSERT_EQ(summary ? summary->games : 0u, static_cast<std::size_t>(next.number));
        ASSERT_EQ(append_to_results_file("results/series.res", summary, next), "");
    }
}

} // namespace

// The archive library writes a class's description before its first object only, so what an
// added game needs depends on what the file holds already: each series below reaches the
// places where it changes. Added one by one, the file is byte for byte what the library writes
// for all the games at once.
TEST(ResultsFile, GamesAddedOneByOneGiveTheTextOfTheWholeArchive) {
    const std::vector<std::vector<TestData>> series = {
        {game(0, 0)},
        {game(0, 2)},
        {game(0, 0), game(1, 0), game(2, 3), game(3, 1, "No matches found!")},
        {game(0, 1), game(1, 0), game(2, 2)},
        {game(0, 0, "an error with  two blanks"), game(1, 12)},
    };
    for (const auto& games : series) {
        ScopedWorkDir dir;
        dir.make_dirs("results");
        append_all(games);
        EXPECT_EQ(dir.read("results/series.res"), format_results(games)) << games.size() << " games";
    }
}

TEST(ResultsFile, AddsToAnEmptyArchiveAndToOneLongerThanAPieceOfTheCopy) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    ASSERT_EQ(write_results_file("results/series.res", {}), "");
    append_all({game(0, 1)});
    EXPECT_EQ(dir.read("results/series.res"), format_results({game(0, 1)}));

    std::vector<TestData> many;
    for (int i = 0; i < 30000; ++i) {
        many.push_back(game(i, static_cast<std::size_t>(i % 3)));
    }
    ASSERT_EQ(write_results_file("results/series.res", {many.begin(), many.end() - 1}), "");
    append_all({many.back()});
    EXPECT_EQ(dir.read("results/series.res"), format_results(many));
}

TEST(ResultsFile, TheCheckFindsTheGamesAndWhereTheCountStands) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    EXPECT_FALSE(check_results_file("results/series.res"));
    const std::vector<TestData> games = {game(0, 0), game(1, 2)};
    ASSERT_EQ(write_results_file("results/series.res", games), "");
    const std::string text = dir.read("results/series.res");

    const std::optional<ResultsFileSummary> summary = check_results_file("results/series.res");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->games, 2u);
    EXPECT_TRUE(summary->has_selection);
    EXPECT_EQ(summary->size, text.size());
    EXPECT_EQ(text.substr(summary->count_at, 2), "2 ");
    EXPECT_EQ(summary->games_end, text.size() - 1) << "only the end of line follows";
}

// An archive of an older library version is written anew in this one, with its games.
TEST(ResultsFile, AddsToAnArchiveOfLibraryVersionNine) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    const std::vector<TestData> games = {game(0, 1), game(1, 0)};
    std::istringstream tokens(format_results({games[0]}));
    std::string length, signature, version, rest;
    tokens >> length >> signature >> version;
    std::getline(tokens, rest, '\0');
    dir.write("results/series.res", length + " " + signature + " 9" + rest);

    append_all({games[1]});
    EXPECT_EQ(dir.read("results/series.res"), format_results(games));
}

TEST(ResultsFile, AFailedWriteLeavesTheFileAsItWas) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    append_all({game(0, 1)});
    const std::string before = dir.read("results/series.res");
    const std::optional<ResultsFileSummary> summary = check_results_file("results/series.res");
    {
        testsupport::InjectedWriteFailure full_disk("results/", ENOSPC);
        const std::string failure = append_to_results_file("results/series.res", summary, game(1, 2));
        EXPECT_NE(failure.find("No space left on device"), std::string::npos) << failure;
    }
    EXPECT_EQ(dir.read("results/series.res"), before);
    EXPECT_EQ(dir.names_in("results"), std::vector<std::string>{"series.res"}) << "no temporary file is left";

    // A file that changed under the lock (it must not) is not rewritten from a stale summary.
    dir.write("results/series.res", before + " ");
    EXPECT_EQ(append_to_results_file("results/series.res", summary, game(1, 2)),
              "results/series.res changed while it was locked");
    EXPECT_EQ(dir.read("results/series.res"), before + " ");
}
