#include "GamePicture.h"

#include <algorithm>
#include <vector>

#include "BitmapFont.h"
#include "PictureLegend.h"

namespace runner {

namespace {

constexpr int tile = 32;
const Rgb screen_background{24, 24, 32};
const Rgb screen_text{230, 230, 230};

// The game's screen with the screen text drawn this frame, one pixel per screen pixel; a line
// that runs past its edge is cut there.
Canvas draw_screen(const std::vector<sim::DrawCall>& calls) {
    Canvas screen(screen_width, screen_height, screen_background);
    for (const sim::DrawCall& call : calls) {
        if (call.kind == sim::DrawCall::TextScreen) {
            draw_text(screen, call.x1, call.y1, call.text, screen_text);
        }
    }
    return screen;
}

int divided_up(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

} // namespace

int map_divisor(int map_width, int map_height) {
    return std::max(1, divided_up(std::max(map_width, map_height), map_picture_limit));
}

Canvas draw_game_picture(sim::SimGame& game) {
    const sim::Map& map = game.map();
    const int divisor = map_divisor(map.width * tile, map.height * tile);
    const int map_width = divided_up(map.width * tile, divisor);
    const int map_height = divided_up(map.height * tile, divisor);
    const int panel_left = map_width + picture_gap;
    const int legend_top = screen_height + picture_gap;
    const std::vector<LegendLine> legend = legend_lines(game, divisor, screen_width);
    const int width = panel_left + screen_width;
    const int height = std::max(map_height, legend_top + legend_height(legend));
    Canvas canvas(width, height, Rgb{});
    draw_map(canvas, game, divisor);
    // What was drawn beyond the map's edges does not belong to the picture.
    canvas.fill_rect(map_width, 0, width - 1, height - 1, Rgb{});
    canvas.fill_rect(0, map_height, map_width - 1, height - 1, Rgb{});
    canvas.paste(draw_screen(game.draw_calls()), panel_left, 0, 1);
    draw_legend(canvas, panel_left, legend_top, legend);
    return canvas;
}

} // namespace runner
