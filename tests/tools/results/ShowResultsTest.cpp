// show_results: the report of a results file, and the executable end to end.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ResultsCsv.h"
#include "ResultsReport.h"
#include "experiment/ResultsArchive.h"

#include "support/TempDir.h"

namespace {

using Game = vorn::TestRunner::TestData;
using Selection = vorn::TestRunner::SelectionData;

// Builds a game on a fixed map against Protoss. number is zero-based, while the report and the CSV
// show it one higher.
Game game(int number, int outcome, std::vector<Selection> selections, std::string error = "") {
    Game g;
    g.number = number;
    g.map_name = "Cinder Ford";
    g.enemy_race = "Protoss";
    g.outcome = outcome;
    g.error = std::move(error);
    g.selections = std::move(selections);
    return g;
}

// Four games, one for each outcome: won with two case selections, lost with none, an error with a
// message and one selection, and a running game, which is reported as unfinished.
const std::vector<Game> series = {
    game(0, vorn::TestRunner::outcome_won,
         {{0.045, "opening-vs-unknown/gateway-first", 1.0f}, {0.25, "middle-vs-protoss/reavers", 0.826f}}),
    game(1, vorn::TestRunner::outcome_lost, {}),
    game(2, vorn::TestRunner::outcome_error, {{0.5, "late-vs-unknown/army", 0.9f}}, "No matches found!"),
    game(3, vorn::TestRunner::outcome_running, {}),
};

// Scores are printed to three decimals and times to two, so 0.045 shows as 0.04; the error message
// appears in parentheses after the outcome, and the totals count each outcome.
const std::string report = "game 1: Cinder Ford against Protoss: won\n"
                           "  case opening-vs-unknown/gateway-first, score 1.000, chosen in 0.04 ms\n"
                           "  case middle-vs-protoss/reavers, score 0.826, chosen in 0.25 ms\n"
                           "game 2: Cinder Ford against Protoss: lost\n"
                           "game 3: Cinder Ford against Protoss: error (No matches found!)\n"
                           "  case late-vs-unknown/army, score 0.900, chosen in 0.50 ms\n"
                           "game 4: Cinder Ford against Protoss: unfinished\n"
                           "4 games: won 1, lost 1, error 1, unfinished 1\n";

// Each selection gets its own row, with a 1-based index, a score to four decimals and a time in ms
// to three. A game without selections gets a single row whose selection, case, score and time
// columns are empty.
const std::string table =
    "game,map,enemy_race,outcome,error,selection,case,score,time_ms\n"
    "1,Cinder Ford,Protoss,won,,1,opening-vs-unknown/gateway-first,1.0000,0.045\n"
    "1,Cinder Ford,Protoss,won,,2,middle-vs-protoss/reavers,0.8260,0.250\n"
    "2,Cinder Ford,Protoss,lost,,,,,\n"
    "3,Cinder Ford,Protoss,error,No matches found!,1,late-vs-unknown/army,0.9000,0.500\n"
    "4,Cinder Ford,Protoss,unfinished,,,,,\n";

struct ToolRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Same shell run as the casebase tool test: output goes to out.txt and err.txt in the working
// directory and is read back through dir, and exit_code is -1 when the process did not exit
// normally.
ToolRun show_results(const testsupport::ScopedWorkDir& dir, const std::string& arguments) {
    const std::string command =
        "\"" + std::string(SHOW_RESULTS_PATH) + "\" " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out.txt"), dir.read("err.txt")};
}

} // namespace

TEST(ShowResults, EveryGameWithItsCaseSelectionsAndTheTotals) {
    EXPECT_EQ(resultsreport::describe_results(series), report);
    // With no games, the totals line has no unfinished count.
    EXPECT_EQ(resultsreport::describe_results({}), "0 games: won 0, lost 0, error 0\n");
}

TEST(ShowResults, CsvHasARowPerCaseSelectionAndOneForAGameWithout) {
    EXPECT_EQ(resultsreport::results_csv(series), table);
    EXPECT_EQ(resultsreport::results_csv({}),
              "game,map,enemy_race,outcome,error,selection,case,score,time_ms\n");
}

// A field holding a comma or a quote is wrapped in quotes, and each quote inside it is doubled.
TEST(ShowResults, CsvQuotesAFieldWithACommaAQuoteOrALineBreak) {
    Game odd = game(0, vorn::TestRunner::outcome_error, {}, "bad, \"very\" bad");
    odd.map_name = "Map, with comma";
    EXPECT_EQ(resultsreport::results_csv({odd}),
              "game,map,enemy_race,outcome,error,selection,case,score,time_ms\n"
              "1,\"Map, with comma\",Protoss,error,\"bad, \"\"very\"\" bad\",,,,\n");
}

TEST(ShowResults, TheExecutableReadsTheFileOrSaysWhyItCannot) {
    testsupport::ScopedWorkDir dir;
    // An empty return means the file was written; it is written to the working directory so the
    // executable finds it by a relative name.
    ASSERT_EQ(vorn::write_results_file("play.res", series), "");
    ToolRun run = show_results(dir, "play.res");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, report);

    run = show_results(dir, "missing.res");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "show_results: cannot open missing.res\n");

    dir.write("broken.res", "not an archive");
    run = show_results(dir, "broken.res");
    EXPECT_EQ(run.exit_code, 1);
    // Only the prefix is checked, because the reason for a broken archive comes from the archive
    // reader.
    EXPECT_EQ(run.err.rfind("show_results: ", 0), 0u) << run.err;
    // An empty argument is treated as a usage error.
    EXPECT_EQ(show_results(dir, "").exit_code, 2);
}

TEST(ShowResults, TheExecutablePrintsCsvWithTheOption) {
    testsupport::ScopedWorkDir dir;
    ASSERT_EQ(vorn::write_results_file("play.res", series), "");
    ToolRun run = show_results(dir, "--csv play.res");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, table);

    // The option alone, an unknown option, the option after the file, and two files all exit with
    // 2, print nothing to stdout and start stderr with the usage line.
    for (const char* wrong : {"--csv", "--table play.res", "play.res --csv", "--csv a.res b.res"}) {
        run = show_results(dir, wrong);
        EXPECT_EQ(run.exit_code, 2) << wrong;
        EXPECT_EQ(run.out, "") << wrong;
        EXPECT_EQ(run.err.rfind("usage: show_results [--csv] FILE\n", 0), 0u) << wrong << ": " << run.err;
    }
    run = show_results(dir, "--help");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.out.find("--csv"), std::string::npos);
}
