// The host's reader of bwapi.ini: any text is a configuration or a ConfigError.
#include <runner/HostConfig.h>

#include "../FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const runner::HostConfig config =
            runner::parse_host_config(fuzzsupport::text_of(data, size), "bwapi-data/bwapi.ini");
        fuzzsupport::expect(config.values.size() == runner::host_config_keys().size(),
                            "a configuration holds every key");
        fuzzsupport::expect(config.enemy_count >= 1 && config.enemy_count <= 7, "1 to 7 enemies");
    } catch (const runner::ConfigError&) {
    }
    return 0;
}
