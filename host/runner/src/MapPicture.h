#pragma once
// The whole map as a picture, scaled down by a whole divisor (game pixels per picture pixel):
// the terrain, the resources, every unit in its player's colour, then what the plug-in drew on
// the map this frame.
#include <sim/SimGame.h>

#include "Canvas.h"

namespace runner {

// Draws onto the canvas from its top-left corner, map_width / divisor by map_height / divisor
// pixels (rounded up); reads every unit of the game, whatever the acting player could see.
void draw_map(Canvas& canvas, sim::SimGame& game, int divisor);

// The players' colours in the game's order: player 0 red, 1 blue, 2 teal, 3 purple, 4 orange,
// 5 brown, 6 white, 7 yellow; neutral grey.
Rgb player_colour(const BWAPI::Player* player);

inline const Rgb mineral_colour{60, 160, 240};
inline const Rgb geyser_colour{40, 150, 70};

// The colour of a palette index of the draw calls (BWAPI::Colors).
Rgb palette_colour(BWAPI::Color colour);

} // namespace runner
