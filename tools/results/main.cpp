// show_results: prints an experiment's results file (results/NAME.res) as readable text, or as CSV.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "ResultsCsv.h"
#include "ResultsReport.h"
#include "experiment/ResultsArchive.h"

namespace {

constexpr const char* usage = "usage: show_results [--csv] FILE\n"
                              "Prints the games that an experiment recorded in its results file.\n"
                              "  --csv  as CSV, one row per case selection (a game without one: one row)\n";

} // namespace

int main(int argc, char** argv) {
    // The program name is left out, so args holds only the user's arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage;
        return 0;
    }
    // --csv is recognised only as the first argument; "FILE --csv" has two arguments without the
    // flag and fails the count check below.
    const bool csv = !args.empty() && args[0] == "--csv";
    // Rejects a missing or extra argument and a last argument starting with "-", so a bare "--csv"
    // or an unknown option is never opened as a file.
    if (args.size() != (csv ? 2u : 1u) || args.back().rfind("-", 0) == 0) {
        std::cerr << usage;
        return 2;
    }
    const std::string& file = args.back();
    try {
        std::vector<vorn::TestRunner::TestData> games;
        // A false return is reported as a file that cannot be opened, exit 1; anything that throws
        // is caught below, also exit 1.
        if (!vorn::read_results_file(file, games)) {
            std::cerr << "show_results: cannot open " << file << "\n";
            return 1;
        }
        // The whole text is built before anything is written, so a failure while reading leaves
        // stdout empty.
        std::cout << (csv ? resultsreport::results_csv(games) : resultsreport::describe_results(games));
    } catch (const std::exception& e) {
        std::cerr << "show_results: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
