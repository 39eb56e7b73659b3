#pragma once
// A small simulated game on an open map for tests of agent code that asks the host.
#include <string>
#include <utility>
#include <vector>

#include <BWAPI.h>
#include <sim/Map.h>
#include <sim/SimGame.h>

#include "support/Maps.h"

namespace testsupport {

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

// The lines printed on the game's screen so far, oldest first.
inline std::vector<std::string> printed_texts(const sim::SimGame& game) {
    std::vector<std::string> texts;
    for (const sim::ScreenLine& line : game.printed_lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

} // namespace testsupport
