#pragma once
// The game screen as one picture. On the left the whole map, one pixel per game pixel, so that a
// picture pixel is the map position of the same coordinates: the terrain, the resources, every
// unit in its player's colour, then what was drawn this frame on the map. On its right, from
// the top, the game's 640x480 screen with the screen text drawn this frame, enlarged (see
// screen_scale) so that the text reads when the whole picture is shown on a monitor: drawn one
// pixel a game pixel, it would be a few pixels high there.
#include <sim/SimGame.h>

#include "Canvas.h"

namespace runner {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;

// Reads every unit of the game, whatever the acting player could see.
Canvas draw_game_picture(sim::SimGame& game);

// Picture pixels a side of a screen pixel: the screen about as tall as the map (a height in
// pixels), and at least 4 (8 for a map of 128 by 128 tiles).
int screen_scale(int map_height);

// The colour of a palette index of the draw calls (BWAPI::Colors).
Rgb palette_colour(BWAPI::Color colour);

} // namespace runner
