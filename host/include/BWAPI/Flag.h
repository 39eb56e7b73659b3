#pragma once

namespace BWAPI {
// Switches a plug-in turns on with Game::enableFlag, for the rest of the game. With complete map
// information it sees every unit; user input would let a person give orders beside it, and the
// simulated game, which has no person, only remembers it.
namespace Flag {
enum Enum { CompleteMapInformation = 0, UserInput = 1 };
}
} // namespace BWAPI
