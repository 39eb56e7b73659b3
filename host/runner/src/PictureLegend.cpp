/*
 * Builds a game picture's legend as wrapped text lines, each of which may start with a colour
 * swatch, and then paints them. legend_lines gathers the frame and game time, the map and scale,
 * each non-neutral player, the resource and construction colours, and two notes on the picture. It
 * passes each through add, which wraps it to the width left after the swatch room. legend_height
 * and draw_legend both step down by the same line_height, so the measured height matches what is
 * drawn. Swatch colours come from the map picture's functions, so the legend and the map agree.
 */
#include "PictureLegend.h"

#include <cstdio>

#include "BitmapFont.h"
#include "MapPicture.h"

namespace runner {

namespace {

// Rows are three pixels further apart than the font's own advance.
constexpr int line_height = line_advance + 3;
constexpr int swatch_size = 7;
constexpr int swatch_room = 12; // the swatch and the space after it
const Rgb legend_text{220, 220, 220};

// The text as lines of the legend, the swatch before the first one.
void add(std::vector<LegendLine>& lines, int width, const std::string& text, std::optional<Rgb> swatch = {},
         bool hatched = false) {
    // Every line's text starts after the swatch room, so only the rest of the width holds glyphs;
    // with a glyph advance of 6 and width 300 that is (300 - 12) / 6 = 48 columns.
    const int columns = (width - swatch_room) / glyph_advance;
    bool first = true;
    for (const std::string& part : wrap_text(text, columns)) {
        // Only the first wrapped part carries the swatch and its hatching; continuation lines get
        // the same indent but no square.
        lines.push_back({first ? swatch : std::nullopt, first && hatched, part});
        first = false;
    }
}

void draw_swatch(Canvas& canvas, int left, int top, Rgb colour, bool hatched) {
    // The hatching's background is the colour at half brightness in each channel.
    const Rgb dark{static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
                   static_cast<std::uint8_t>(colour.b / 2)};
    for (int y = 0; y < swatch_size; ++y) {
        for (int x = 0; x < swatch_size; ++x) {
            // Cells where (x + y) % 3 == 0 keep the full colour, giving diagonal stripes every
            // third pixel; an unhatched swatch is solid.
            canvas.set(left + x, top + y, !hatched || (x + y) % 3 == 0 ? colour : dark);
        }
    }
}

} // namespace

std::string game_time(int frame) {
    // Computed in long long so large frame counts cannot overflow int; the division truncates,
    // e.g. frame 8000 gives 336000 / 1000 = 336 seconds.
    const long long seconds = static_cast<long long>(frame) * 42 / 1000;
    char text[32];
    // From 3600 seconds on, hours lead and minutes wrap at 60: 3629 seconds gives 1, 00, 29.
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}

std::vector<LegendLine> legend_lines(sim::SimGame& game, int divisor, int width) {
    std::vector<LegendLine> lines;
    const int frame = game.getFrameCount();
    add(lines, width,
        "frame " + std::to_string(frame) + ", game time " + game_time(frame) + " (42 ms a frame)");
    const sim::Map& map = game.map();
    add(lines, width,
        "map " + game.mapName() + " (" + game.mapFileName() + "), " + std::to_string(map.width) + "x" +
            std::to_string(map.height) + " tiles; " +
            (divisor == 1 ? std::string("one pixel here is one game pixel")
                          : "one pixel here is " + std::to_string(divisor) + "x" + std::to_string(divisor) +
                                " game pixels"));
    // The neutral player gets no line, though player_colour has a grey for it.
    for (const BWAPI::Player* player : game.getPlayers()) {
        if (player->isNeutral()) {
            continue;
        }
        add(lines, width,
            "player " + std::to_string(player->getID()) + ": " + player->getName() + " (" +
                player->getRace().getName() + ")" + (player->leftGame() ? ", left the game" : ""),
            player_colour(player));
    }
    add(lines, width, "mineral field", mineral_colour);
    add(lines, width, "vespene geyser", geyser_colour);
    // One grey hatched swatch stands for every player's unfinished buildings.
    add(lines, width, "building under construction, in its player's colour", Rgb{150, 150, 150}, true);
    add(lines, width, "Lines, circles and boxes on the map: what the plug-in drew there this frame.");
    add(lines, width,
        "Above: the game's 640x480 screen with the text the plug-in drew on it this frame; a line that "
        "runs past the screen's edge is cut there and ends in an ellipsis.");
    return lines;
}

int legend_height(const std::vector<LegendLine>& lines) {
    // One line_height per line, the same step draw_legend takes.
    return static_cast<int>(lines.size()) * line_height;
}

void draw_legend(Canvas& canvas, int left, int top, const std::vector<LegendLine>& lines) {
    int y = top;
    for (const LegendLine& line : lines) {
        if (line.swatch) {
            draw_swatch(canvas, left, y, *line.swatch, line.hatched);
        }
        // Text always starts at swatch_room, with or without a swatch, so wrapped continuation
        // lines line up under the first.
        draw_text(canvas, left + swatch_room, y, line.text, legend_text);
        y += line_height;
    }
}

} // namespace runner
