/*
 * Builds a hex digest of a map's playable content: its size, the three per-tile terrain arrays,
 * the start tiles, and then the resources, all in list order. The name, file name and path are
 * left out, so renaming a map keeps its hash.
 */
#include <sim/Map.h>

#include <common/Hash.h>

namespace sim {

std::string Map::content_hash() const {
    common::Fnv1a h;
    h.add_int(static_cast<std::int64_t>(width));
    h.add_int(static_cast<std::int64_t>(height));
    h.add_bytes(walkable.data(), walkable.size());
    h.add_bytes(buildable.data(), buildable.size());
    h.add_bytes(ground_level.data(), ground_level.size());
    for (const auto& s : start_locations) {
        h.add_int(static_cast<std::int64_t>(s.x()));
        h.add_int(static_cast<std::int64_t>(s.y()));
    }
    // Each list's length goes in first, so moving an entry from the minerals to the geysers
    // changes the hash.
    for (const auto* list : {&minerals, &geysers}) {
        h.add_int(static_cast<std::int64_t>(list->size()));
        for (const auto& r : *list) {
            h.add_int(static_cast<std::int64_t>(r.tile.x()));
            h.add_int(static_cast<std::int64_t>(r.tile.y()));
            h.add_int(static_cast<std::int64_t>(r.amount));
        }
    }
    return common::to_hex(h.mixed_value());
}

} // namespace sim
