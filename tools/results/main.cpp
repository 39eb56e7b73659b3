// show_results: prints an experiment's results file (results/NAME.res) as readable text.
#include <cstring>
#include <exception>
#include <iostream>
#include <vector>

#include "ResultsReport.h"
#include "experiment/ResultsArchive.h"

namespace {

constexpr const char* usage = "usage: show_results FILE\n"
                              "Prints the games that an experiment recorded in its results file.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    if (argc != 2) {
        std::cerr << usage;
        return 2;
    }
    try {
        std::vector<vorn::TestRunner::TestData> games;
        if (!vorn::read_results_file(argv[1], games)) {
            std::cerr << "show_results: cannot open " << argv[1] << "\n";
            return 1;
        }
        std::cout << resultsreport::describe_results(games);
    } catch (const std::exception& e) {
        std::cerr << "show_results: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
