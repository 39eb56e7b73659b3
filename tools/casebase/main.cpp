// make_casebase: writes a case base archive from its readable source.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "CaseBaseBuilder.h"
#include "CaseSource.h"

namespace {

constexpr const char* usage = "usage: make_casebase SOURCE OUTPUT\n"
                              "Reads the case source SOURCE and writes the case base archive OUTPUT.\n";

// Joins a count and a noun, adding "s" unless the count is exactly 1: counted(0, "plan") gives "0
// plans", counted(1, "plan") gives "1 plan".
std::string counted(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace

// Exit codes: 0 for help or success, 2 for a wrong number of arguments (usage goes to stderr), 1
// when loading, building or saving throws.
int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << usage;
        return 2;
    }
    try {
        std::vector<casemaker::Situation> situations = casemaker::load_case_source(argv[1]);
        vorn::Database database = casemaker::build_case_base(situations);
        database.save(argv[2]);
        // The summary's plan count is the total number of variants over all situations, each
        // variant counting as one plan.
        std::size_t plans = 0;
        for (const casemaker::Situation& situation : situations) {
            plans += situation.variants.size();
        }
        std::cout << "make_casebase: wrote " << argv[2] << ": " << counted(situations.size(), "situation")
                  << ", " << counted(plans, "plan") << "\n";
    } catch (const std::exception& e) {
        // The program name is prefixed to whatever message the exception carries, such as a
        // SourceError's "file:line: " text.
        std::cerr << "make_casebase: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
