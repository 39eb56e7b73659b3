#pragma once
// A picture in memory, 8-bit RGB, row by row from the top-left pixel, with the few shapes the
// game screen needs. Everything drawn outside the picture is clipped.
#include <cstdint>
#include <vector>

namespace runner {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Rgb at(int x, int y) const;

    void set(int x, int y, Rgb colour);
    // Corners included; left > right or top > bottom are swapped.
    void fill_rect(int left, int top, int right, int bottom, Rgb colour);
    void outline_rect(int left, int top, int right, int bottom, Rgb colour);
    void line(int from_x, int from_y, int to_x, int to_y, Rgb colour);
    void circle(int cx, int cy, int radius, Rgb colour, bool solid);
    // Copies the source with its top-left pixel at (left, top), each of its pixels a square of
    // `scale` by `scale` pixels here.
    void paste(const Canvas& source, int left, int top, int scale);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace runner
