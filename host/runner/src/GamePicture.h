#pragma once
// The game screen as one picture a person reads whole in an image viewer. On the left the whole
// map, scaled down to at most map_picture_limit pixels a side (see map_divisor): the terrain, the
// resources, every unit in its player's colour, then what was drawn this frame on the map. On
// its right, from the top, the game's 640x480 screen with the screen text drawn this frame, one
// pixel a screen pixel, and under it the legend: frame and game time, the map and the scale,
// the players with their colours and names, and what the marks mean.
#include <sim/SimGame.h>

#include "Canvas.h"
#include "MapPicture.h"

namespace runner {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
// The map's longer side in the picture at most, in pixels.
inline constexpr int map_picture_limit = 1024;
// Between the map and the panel, and between the screen and the legend.
inline constexpr int picture_gap = 8;

// Reads every unit of the game, whatever the acting player could see.
Canvas draw_game_picture(sim::SimGame& game);

// Game pixels per picture pixel for a map of these sizes in pixels: the least whole number that
// brings its longer side within map_picture_limit (1 for a map of up to 32 tiles a side, 4 for
// one of 128 by 128).
int map_divisor(int map_width, int map_height);

} // namespace runner
