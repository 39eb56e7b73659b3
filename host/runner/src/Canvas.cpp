/*
 * Draws into a flat buffer of three bytes per pixel, where pixel (x, y) starts at byte (y * width
 * + x) * 3. Every shape clips itself against the picture. set and at ignore a point outside it, or
 * answer black for one. fill_rect clamps its corners. line first cuts its segment with clip, then
 * steps over it. circle either sets single points or fills spans through fill_rect. paste enlarges
 * another canvas into square blocks, building each enlarged row once and copying it down.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace runner {

// A negative size becomes 0. With a width or height of 0, the fill below clamps to an empty range
// and draws nothing. The buffer starts at zero bytes and is then painted with the background.
Canvas::Canvas(int width, int height, Rgb background)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {
    fill_rect(0, 0, width_ - 1, height_ - 1, background);
}

// A point outside the picture answers the default Rgb, black (0, 0, 0).
Rgb Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
}

void Canvas::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

// Example: on a 10x10 picture, (-5, 3, 20, 3) is clamped to (0, 3, 9, 3), which is one row of ten
// pixels.
void Canvas::fill_rect(int left, int top, int right, int bottom, Rgb colour) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom) {
        return; // all of it off the picture
    }
    for (int y = top; y <= bottom; ++y) {
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + left) * 3];
        for (int x = left; x <= right; ++x, p += 3) {
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
}

// Each side goes through line, so a rectangle partly off the picture still draws its visible
// sides.
void Canvas::outline_rect(int left, int top, int right, int bottom, Rgb colour) {
    line(left, top, right, top, colour);
    line(left, bottom, right, bottom, colour);
    line(left, top, left, bottom, colour);
    line(right, top, right, bottom, colour);
}

namespace {

// Liang-Barsky: cuts the segment to the box [0, w-1] x [0, h-1]; false when nothing is left.
bool clip(double& x1, double& y1, double& x2, double& y2, int width, int height) {
    // t0 and t1 bound the part of the segment kept, as fractions from start to end. Each edge test
    // narrows them, and p == 0 means the segment runs parallel to that edge. Example: (-10, 5) to
    // (10, 5) on width 10 gives t0 = 10/20 = 0.5 and t1 = 19/20 = 0.95, so x runs from 0 to 9.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, width - 1 - x1, y1, height - 1 - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    // x2 and y2 are set first because they are computed from the unclipped x1 and y1. Moving x1
    // first would shift the end point.
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = x1 + t0 * dx;
    y1 = y1 + t0 * dy;
    return true;
}

} // namespace

void Canvas::line(int from_x, int from_y, int to_x, int to_y, Rgb colour) {
    // Clipped first, so that a line reaching far off the picture costs only its visible part.
    double fx1 = from_x, fy1 = from_y, fx2 = to_x, fy2 = to_y;
    // A zero-sized picture is left before clip, whose box would otherwise be [0, -1].
    if (width_ == 0 || height_ == 0 || !clip(fx1, fy1, fx2, fy2, width_, height_)) {
        return;
    }
    // Bresenham over the rounded, clipped ends. error tracks the offset from the ideal line, and
    // dy is kept negative so that one sum serves both axes. A step may move x, y or both, and the
    // loop ends on reaching the end point exactly.
    int x = static_cast<int>(std::lround(fx1)), y = static_cast<int>(std::lround(fy1));
    const int x2 = static_cast<int>(std::lround(fx2)), y2 = static_cast<int>(std::lround(fy2));
    const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
    const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        set(x, y, colour);
        if (x == x2 && y == y2) {
            break;
        }
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void Canvas::circle(int cx, int cy, int radius, Rgb colour, bool solid) {
    // Nothing of such a circle could be on a map's picture; the bounds keep the sums in range.
    const int far = 1 << 20;
    // With coordinates and radius at most 2^20, the sums below such as cx + x and 2 * (y - x) stay
    // well inside int.
    if (radius < 0 || radius > far || cx < -far || cx > far || cy < -far || cy > far) {
        return;
    }
    // Midpoint circle: eight symmetric points per step, or the spans between them when solid.
    int x = radius, y = 0, error = 1 - radius;
    while (x >= y) {
        if (solid) {
            // Solid circles fill four spans per step: rows cy ± y with half-width x and rows cy ±
            // x with half-width y. Rows repeated across steps are only painted again.
            fill_rect(cx - x, cy + y, cx + x, cy + y, colour);
            fill_rect(cx - x, cy - y, cx + x, cy - y, colour);
            fill_rect(cx - y, cy + x, cx + y, cy + x, colour);
            fill_rect(cx - y, cy - x, cx + y, cy - x, colour);
        } else {
            const int points[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
            for (const auto& p : points) {
                set(cx + p[0], cy + p[1], colour);
            }
        }
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

void Canvas::paste(const Canvas& source, int left, int top, int scale) {
    if (scale < 1) {
        return;
    }
    // One enlarged row is made once and copied into each of its `scale` rows here.
    const int first_x = std::max(0, left), last_x = std::min(width_, left + source.width() * scale);
    if (first_x >= last_x) {
        return;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(last_x - first_x) * 3);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = first_x; x < last_x; ++x) {
            const Rgb colour = source.at((x - left) / scale, y);
            std::uint8_t* p = &row[static_cast<std::size_t>(x - first_x) * 3];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
        // Rows above or below the picture are skipped by the clamped bounds of this loop.
        for (int at_y = std::max(0, top + y * scale); at_y < std::min(height_, top + (y + 1) * scale);
             ++at_y) {
            std::copy(row.begin(), row.end(),
                      &pixels_[(static_cast<std::size_t>(at_y) * width_ + first_x) * 3]);
        }
    }
}

} // namespace runner
