// The reader of an experiment's results: any text is a list of games or an error, and what the
// archive library writes for the games reads back to the same text.
#include <exception>

#include "../FuzzSupport.h"
#include "experiment/ResultsArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<vorn::TestRunner::TestData> games;
    try {
        games = vorn::parse_results(fuzzsupport::text_of(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    const std::string text = vorn::format_results(games);
    try {
        fuzzsupport::expect(vorn::format_results(vorn::parse_results(text)) == text,
                            "written results read back the same");
    } catch (const std::exception&) {
        fuzzsupport::broken("written results read back");
    }
    return 0;
}
