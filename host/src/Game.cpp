/*
 * Variadic Game methods that wrap their arguments in a va_list and forward it to the matching
 * v-prefixed method.
 */
#include <BWAPI/Game.h>

namespace BWAPI {

// Null until a game sets it; Position's helpers check it before use.
Game* Broodwar = nullptr;

void Game::sendText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vSendText(format, args);
    va_end(args);
}

void Game::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vPrintf(format, args);
    va_end(args);
}

void Game::drawTextScreen(int x, int y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vDrawTextScreen(x, y, format, args);
    va_end(args);
}

} // namespace BWAPI
