#pragma once
// The legend of a game picture: the frame and its game time, the map and the picture's scale,
// every player with its colour and name, what the marks on the map are, and what the screen
// beside it shows. It is drawn in the picture's panel under the game screen.
#include <optional>
#include <string>
#include <vector>

#include <sim/SimGame.h>

#include "Canvas.h"

namespace runner {

struct LegendLine {
    std::optional<Rgb> swatch; // a square of this colour before the text
    bool hatched = false;      // the swatch hatched, as a building under construction
    std::string text;
};

// The legend's lines, wrapped to `width` pixels. `divisor`: game pixels per picture pixel.
std::vector<LegendLine> legend_lines(sim::SimGame& game, int divisor, int width);

// Height in pixels of the legend drawn from these lines.
int legend_height(const std::vector<LegendLine>& lines);

void draw_legend(Canvas& canvas, int left, int top, const std::vector<LegendLine>& lines);

// "5:36" for frame 8000 (42 ms a frame); hours when there are any ("1:00:29").
std::string game_time(int frame);

} // namespace runner
