#pragma once
// A small simulated game on an open map for tests of agent code that asks the host.
#include <string>
#include <utility>
#include <vector>

#include <BWAPI.h>
#include <sim/Map.h>
#include <sim/SimGame.h>

namespace testsupport {

// Every tile walkable and buildable, flat, no resources; two start locations in the corners.
inline sim::Map open_map(int width, int height) {
    sim::Map map;
    map.name = "Tiny Open";
    map.file_name = "tiny-open.map";
    map.path = "maps/tiny-open.map";
    map.width = width;
    map.height = height;
    const size_t tiles = static_cast<size_t>(width) * static_cast<size_t>(height);
    map.walkable.assign(tiles, 1);
    map.buildable.assign(tiles, 1);
    map.ground_level.assign(tiles, 0);
    map.start_locations = {BWAPI::TilePosition(0, 0), BWAPI::TilePosition(width > 4 ? width - 4 : 0, 0)};
    return map;
}

inline sim::GameOptions bare_options(bool replay = false) {
    sim::GameOptions options;
    options.start_units = false;
    options.replay = replay;
    return options;
}

// A game of two players (Protoss "me", Terran "them") that is BWAPI::Broodwar while it lives.
class TinyGame {
public:
    explicit TinyGame(sim::Map map, sim::GameOptions options = bare_options())
        : game(std::move(map), {{"me", BWAPI::Races::Protoss}, {"them", BWAPI::Races::Terran}}, options) {
        previous_ = BWAPI::Broodwar;
        BWAPI::Broodwar = &game;
    }
    TinyGame(int width, int height, sim::GameOptions options = bare_options())
        : TinyGame(open_map(width, height), options) {}
    ~TinyGame() { BWAPI::Broodwar = previous_; }
    TinyGame(const TinyGame&) = delete;
    TinyGame& operator=(const TinyGame&) = delete;

    BWAPI::Player* me() const { return game.player(0); }
    BWAPI::Player* them() const { return game.player(1); }
    BWAPI::Player* neutral() const { return game.neutral(); }

    // A non-building unit standing on the tile's centre.
    BWAPI::Unit* unit_on_tile(BWAPI::Player* owner, BWAPI::UnitType type, int x, int y) {
        return game.spawn(owner, type, BWAPI::Position(x * 32 + 16, y * 32 + 16));
    }
    BWAPI::Unit* building(BWAPI::Player* owner, BWAPI::UnitType type, int x, int y, bool completed = true) {
        return game.spawn_building(owner, type, BWAPI::TilePosition(x, y), completed);
    }

    sim::SimGame game;

private:
    BWAPI::Game* previous_ = nullptr;
};

} // namespace testsupport
