#pragma once
// The game screen as a picture of the whole map, one pixel per game pixel: the terrain, the
// resources, every unit in its player's colour, then what was drawn this frame on the map and on
// the screen. The screen's drawings are placed as if the screen showed the map's top-left corner.
#include <sim/SimGame.h>

#include "Canvas.h"

namespace runner {

// Reads every unit of the game, whatever the acting player could see.
Canvas draw_game_picture(sim::SimGame& game);

// The colour of a palette index of the draw calls (BWAPI::Colors).
Rgb palette_colour(BWAPI::Color colour);

} // namespace runner
