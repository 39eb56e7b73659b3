#include "GamePicture.h"

#include <algorithm>
#include <vector>

#include "BitmapFont.h"

namespace runner {

namespace {

constexpr int tile = 32;
const Rgb screen_background{24, 24, 32};
const Rgb screen_text{230, 230, 230};

// Ground: darker low ground, lighter high ground; unbuildable tiles a shade darker than
// buildable ones of their level.
Rgb terrain_colour(const sim::Map& map, int x, int y) {
    if (!map.is_walkable(x, y)) {
        return {28, 28, 36};
    }
    static const Rgb buildable[] = {{78, 84, 52}, {112, 108, 72}, {144, 136, 96}};
    static const Rgb unbuildable[] = {{62, 68, 42}, {94, 90, 58}, {124, 116, 80}};
    int level = map.level(x, y);
    level = level < 0 ? 0 : level > 2 ? 2 : level;
    return map.is_buildable(x, y) ? buildable[level] : unbuildable[level];
}

void draw_terrain(Canvas& canvas, const sim::Map& map) {
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            canvas.fill_rect(x * tile, y * tile, x * tile + tile - 1, y * tile + tile - 1,
                             terrain_colour(map, x, y));
        }
    }
}

// The players' colours in the game's order: player 0 red, 1 blue, 2 teal, ...
Rgb player_colour(const BWAPI::Player* player) {
    static const Rgb colours[] = {{244, 4, 4},    {12, 72, 204}, {44, 180, 148},  {136, 64, 156},
                                  {248, 140, 20}, {112, 48, 20}, {204, 224, 208}, {252, 252, 56}};
    if (!player || player->isNeutral()) {
        return {150, 150, 150};
    }
    int id = player->getID();
    return id >= 0 && id < 8 ? colours[id] : Rgb{220, 220, 220};
}

Rgb darker(Rgb c) {
    return {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
            static_cast<std::uint8_t>(c.b / 2)};
}

Rgb unit_colour(const BWAPI::Unit* unit) {
    BWAPI::UnitType type = unit->getType();
    if (type.isMineralField()) {
        return {60, 160, 240};
    }
    if (type == BWAPI::UnitTypes::Resource_Vespene_Geyser) {
        return {40, 150, 70};
    }
    return player_colour(unit->getPlayer());
}

// Buildings and resources cover their footprint of tiles; other units their own extent.
void draw_unit(Canvas& canvas, const BWAPI::Unit* unit) {
    BWAPI::UnitType type = unit->getType();
    BWAPI::Position at = unit->getPosition();
    int left, top, right, bottom;
    if (type.isBuilding() || type.isResourceContainer()) {
        left = at.x() - type.tileWidth() * tile / 2;
        top = at.y() - type.tileHeight() * tile / 2;
        right = left + type.tileWidth() * tile - 1;
        bottom = top + type.tileHeight() * tile - 1;
    } else {
        left = at.x() - type.dimensionLeft();
        top = at.y() - type.dimensionUp();
        right = at.x() + type.dimensionRight();
        bottom = at.y() + type.dimensionDown();
    }
    Rgb colour = unit_colour(unit);
    if (unit->isCompleted()) {
        canvas.fill_rect(left, top, right, bottom, colour);
        canvas.outline_rect(left, top, right, bottom, darker(colour));
    } else {
        // Under construction: hatched in the player's colour.
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                canvas.set(x, y, ((x - left) + (y - top)) % 6 == 0 ? colour : darker(colour));
            }
        }
        canvas.outline_rect(left, top, right, bottom, colour);
    }
}

void draw_units(Canvas& canvas, sim::SimGame& game) {
    // With no acting player every unit is accessible.
    BWAPI::Player* acting = game.acting_player();
    game.set_acting_player(nullptr);
    std::vector<BWAPI::Unit*> ground, air;
    for (BWAPI::Unit* unit : game.getAllUnits()) {
        BWAPI::UnitType type = unit->getType();
        if (!type.isBuilding() && !unit->isCompleted()) {
            continue; // still inside its producer
        }
        (type.isFlyer() ? air : ground).push_back(unit);
    }
    game.set_acting_player(acting);
    // Buildings and resources under the units that walk over them, flyers on top.
    for (BWAPI::Unit* unit : ground) {
        if (unit->getType().isBuilding() || unit->getType().isResourceContainer()) {
            draw_unit(canvas, unit);
        }
    }
    for (BWAPI::Unit* unit : ground) {
        if (!unit->getType().isBuilding() && !unit->getType().isResourceContainer()) {
            draw_unit(canvas, unit);
        }
    }
    for (BWAPI::Unit* unit : air) {
        draw_unit(canvas, unit);
    }
}

void draw_map_calls(Canvas& canvas, const std::vector<sim::DrawCall>& calls) {
    for (const sim::DrawCall& call : calls) {
        Rgb colour = palette_colour(call.color);
        switch (call.kind) {
        case sim::DrawCall::LineMap:
            canvas.line(call.x1, call.y1, call.x2, call.y2, colour);
            break;
        case sim::DrawCall::CircleMap:
            canvas.circle(call.x1, call.y1, call.x2, colour, call.solid);
            break;
        case sim::DrawCall::BoxMap:
            if (call.solid) {
                canvas.fill_rect(call.x1, call.y1, call.x2, call.y2, colour);
            } else {
                canvas.outline_rect(call.x1, call.y1, call.x2, call.y2, colour);
            }
            break;
        case sim::DrawCall::TextScreen:
            break;
        }
    }
}

// The game's screen with the screen text drawn this frame, one pixel per screen pixel; what
// lies off the screen is cut off, as in the game.
Canvas draw_screen(const std::vector<sim::DrawCall>& calls) {
    Canvas screen(screen_width, screen_height, screen_background);
    for (const sim::DrawCall& call : calls) {
        if (call.kind == sim::DrawCall::TextScreen) {
            draw_text(screen, call.x1, call.y1, call.text, screen_text);
        }
    }
    return screen;
}

} // namespace

Rgb palette_colour(BWAPI::Color colour) {
    switch (colour.getID()) {
    case 111:
        return {244, 4, 4}; // Red
    case 165:
        return {12, 72, 204}; // Blue
    case 159:
        return {44, 180, 148}; // Teal
    case 164:
        return {136, 64, 156}; // Purple
    case 179:
        return {248, 140, 20}; // Orange
    case 19:
        return {112, 48, 20}; // Brown
    case 255:
        return {255, 255, 255}; // White
    case 135:
        return {252, 252, 56}; // Yellow
    case 117:
        return {24, 252, 24}; // Green
    case 128:
        return {0, 228, 252}; // Cyan
    case 0:
        return {0, 0, 0}; // Black
    case 74:
        return {128, 128, 128}; // Grey
    default:
        return {255, 0, 255}; // an index of no named colour stands out
    }
}

int screen_scale(int map_height) {
    return std::max(4, map_height / screen_height);
}

Canvas draw_game_picture(sim::SimGame& game) {
    const sim::Map& map = game.map();
    const int map_width = map.width * tile, map_height = map.height * tile;
    const int scale = screen_scale(map_height);
    const int width = map_width + screen_width * scale, height = std::max(map_height, screen_height * scale);
    Canvas canvas(width, height, Rgb{});
    draw_terrain(canvas, map);
    draw_units(canvas, game);
    draw_map_calls(canvas, game.draw_calls());
    // What was drawn beyond the map's edges does not belong to the picture.
    canvas.fill_rect(map_width, 0, width - 1, height - 1, Rgb{});
    canvas.fill_rect(0, map_height, map_width - 1, height - 1, Rgb{});
    canvas.paste(draw_screen(game.draw_calls()), map_width, 0, scale);
    return canvas;
}

} // namespace runner
