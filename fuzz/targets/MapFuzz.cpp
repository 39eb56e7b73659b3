// The map parser: any text is a map or a MapError, and no resource holds more than the game allows.
#include <sim/Map.h>

#include "../FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const sim::Map map = sim::parse_map(fuzzsupport::text_of(data, size), "fuzz.map");
        const std::size_t cells = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
        fuzzsupport::expect(map.walkable.size() == cells && map.buildable.size() == cells &&
                                map.ground_level.size() == cells,
                            "a map has one entry per tile in each grid");
        for (const auto* spots : {&map.minerals, &map.geysers}) {
            for (const sim::ResourceSpot& spot : *spots) {
                fuzzsupport::expect(spot.amount >= 1 && spot.amount <= sim::max_resource_amount,
                                    "a resource holds 1 to 65535");
            }
        }
        map.content_hash();
    } catch (const sim::MapError&) {
    }
    return 0;
}
