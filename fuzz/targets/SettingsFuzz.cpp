// The agent's settings.txt reader: any text gives a settings record.
#include <sstream>

#include "../FuzzSupport.h"
#include "experiment/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::settings config;
    config.read(fuzzsupport::text_of(data, size));
    fuzzsupport::expect(config.test_file.find('\\') == std::string::npos, "folders are separated by '/'");
    return 0;
}
