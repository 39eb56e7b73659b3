// The agent's settings.txt reader: any text gives a settings record or a bad value error.
#include <sstream>
#include <stdexcept>

#include "../FuzzSupport.h"
#include "experiment/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::settings config;
    try {
        config.read(fuzzsupport::text_of(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    fuzzsupport::expect(config.test_file.find('\\') == std::string::npos, "folders are separated by '/'");
    return 0;
}
