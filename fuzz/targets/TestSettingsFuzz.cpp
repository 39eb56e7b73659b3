// The reader of an experiment's test-settings file: any text gives the four values or an error,
// and a series it accepts has at least one game.
#include <sstream>
#include <stdexcept>

#include "../FuzzSupport.h"
#include "experiment/TestSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const vorn::TestSettings values =
            vorn::read_test_settings(fuzzsupport::text_of(data, size), "tests/series.txt");
        fuzzsupport::expect(values.games_to_play > 0, "a series has at least one game");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
