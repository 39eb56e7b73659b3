#pragma once
// Maps for tests: open ground of any size, maps drawn as rows of terrain characters, two rooms
// joined by a corridor, and the project's own map files; and the options of a bare game.
#include <string>
#include <utility>
#include <vector>

#include <BWAPI/Position.h>
#include <sim/Map.h>
#include <sim/SimGame.h>

namespace testsupport {

// The shipped two-player map and a small two-base test map (paths from the project folder).
inline const std::string two_player_map = "maps/cinder-ford.map";
inline const std::string small_map = "maps/test/open.map";

// A map file of the project, named from the project folder ("maps/test/open.map").
inline sim::Map project_map(const std::string& path) {
    return sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + path);
}

// Every tile walkable and buildable, flat low ground, no resources, the start locations given.
inline sim::Map open_map(int width, int height, std::vector<BWAPI::TilePosition> start_locations) {
    sim::Map map;
    map.name = "Open Ground";
    map.file_name = "open-ground.map";
    map.path = "maps/open-ground.map";
    map.width = width;
    map.height = height;
    const std::size_t tiles = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    map.walkable.assign(tiles, 1);
    map.buildable.assign(tiles, 1);
    map.ground_level.assign(tiles, 0);
    map.start_locations = std::move(start_locations);
    return map;
}

// Open ground with two start locations in the top corners.
inline sim::Map open_map(int width, int height) {
    return open_map(width, height,
                    {BWAPI::TilePosition(0, 0), BWAPI::TilePosition(width > 4 ? width - 4 : 0, 0)});
}

// A map from rows of the map format's terrain characters ('.' open ground, ',' walkable but
// not buildable, '#' and '~' neither), all rows of equal length; no start locations.
inline sim::Map drawn_map(const std::vector<std::string>& rows) {
    std::string text = "name Drawn\nsize " + std::to_string(rows.front().size()) + " " +
                       std::to_string(rows.size()) + "\nterrain\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return sim::parse_map(text, "drawn.map");
}

// Two rooms of 20 x 20 tiles joined by a corridor three tiles wide: two terrain regions and the
// chokepoint between them.
inline sim::Map two_rooms_map() {
    std::vector<std::string> rows;
    for (int y = 0; y < 22; ++y) {
        const bool room_row = y >= 1 && y <= 20;
        const bool corridor_row = y >= 10 && y <= 12;
        std::string row;
        for (int x = 0; x < 50; ++x) {
            const bool in_room = room_row && ((x >= 1 && x <= 20) || (x >= 29 && x <= 48));
            const bool in_corridor = corridor_row && x >= 21 && x <= 28;
            row += in_room || in_corridor ? '.' : '#';
        }
        rows.push_back(row);
    }
    return drawn_map(rows);
}

// The pixel at the centre of the tile.
inline BWAPI::Position tile_centre(int x, int y) {
    return BWAPI::Position(x * 32 + 16, y * 32 + 16);
}

// A game without start units.
inline sim::GameOptions bare_options(bool replay = false) {
    sim::GameOptions options;
    options.start_units = false;
    options.replay = replay;
    return options;
}

} // namespace testsupport
