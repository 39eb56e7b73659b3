#pragma once
// Screen text in a 5x7 bitmap font, one character every 6 pixels, a line every 8. Control bytes
// below 0x20 switch the colour as the game's text does (0x06 red, 0x07 green, 0x03 yellow, ...);
// the text starts in the given colour.
#include <string>
#include <vector>

#include "Canvas.h"

namespace runner {

inline constexpr int glyph_advance = 6;
inline constexpr int line_advance = 8;

// Draws the text with its top-left corner at (x, y), each glyph with a dark shadow so that it
// reads on any ground. A newline starts a line below. A line that runs past the canvas's right
// edge is cut inside it: its last glyph that fits becomes an ellipsis (three dots), so that a
// cut line shows that it was cut.
void draw_text(Canvas& canvas, int x, int y, const std::string& text, Rgb colour);

// The text in lines of at most `columns` glyphs, broken at spaces (a longer word is broken
// where the line is full).
std::vector<std::string> wrap_text(const std::string& text, int columns);

} // namespace runner
