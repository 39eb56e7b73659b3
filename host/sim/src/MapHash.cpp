#include <sim/Map.h>

#include "Hash.h"

#include <cstdio>

namespace sim {

std::string Map::content_hash() const {
    detail::Hasher h;
    h.add(static_cast<std::int64_t>(width));
    h.add(static_cast<std::int64_t>(height));
    h.add_bytes(walkable.data(), walkable.size());
    h.add_bytes(buildable.data(), buildable.size());
    h.add_bytes(ground_level.data(), ground_level.size());
    for (const auto& s : start_locations) {
        h.add(static_cast<std::int64_t>(s.x()));
        h.add(static_cast<std::int64_t>(s.y()));
    }
    for (const auto* list : {&minerals, &geysers}) {
        h.add(static_cast<std::int64_t>(list->size()));
        for (const auto& r : *list) {
            h.add(static_cast<std::int64_t>(r.tile.x()));
            h.add(static_cast<std::int64_t>(r.tile.y()));
            h.add(static_cast<std::int64_t>(r.amount));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.value()));
    return text;
}

} // namespace sim
