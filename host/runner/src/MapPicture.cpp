/*
 * Paints a simulated game onto a Canvas: terrain tile by tile, then units, then the map-space
 * shapes the plug-in asked to draw. MapView divides game pixel coordinates by one divisor, so
 * every layer is scaled alike; with divisor 8, a 32-pixel tile becomes 4 picture pixels. Layers
 * are painted in order, so later ones cover earlier ones: terrain, then buildings and resources,
 * ground units, flyers and finally draw calls. draw_units clears the game's acting player while it
 * collects units and puts the previous one back before drawing.
 */
#include "MapPicture.h"

#include <vector>

namespace runner {

namespace {

// Game pixels per map tile.
constexpr int tile = 32;

// Game coordinates to picture coordinates; rounds down, negative ones too.
class MapView {
public:
    MapView(Canvas& canvas, int divisor) : canvas_(canvas), divisor_(divisor) {}

    // Floor division for either sign: with divisor 8, at(-1) is -((1 + 7) / 8) = -1, where plain
    // division would give 0, and at(15) is 1.
    int at(int game) const { return game >= 0 ? game / divisor_ : -((-game + divisor_ - 1) / divisor_); }
    Canvas& canvas() const { return canvas_; }
    // A rectangle of game pixels, corners included, as the picture pixels it covers.
    void fill(int left, int top, int right, int bottom, Rgb colour) const {
        canvas_.fill_rect(at(left), at(top), at(right), at(bottom), colour);
    }

private:
    Canvas& canvas_;
    int divisor_;
};

// Ground: darker low ground, lighter high ground; unbuildable tiles a shade darker than
// buildable ones of their level.
Rgb terrain_colour(const sim::Map& map, int x, int y) {
    if (!map.is_walkable(x, y)) {
        return {28, 28, 36};
    }
    static const Rgb buildable[] = {{78, 84, 52}, {112, 108, 72}, {144, 136, 96}};
    static const Rgb unbuildable[] = {{62, 68, 42}, {94, 90, 58}, {124, 116, 80}};
    int level = map.level(x, y);
    // Levels are clamped to 0..2, so any other level takes the nearest of the three shades.
    level = level < 0 ? 0 : level > 2 ? 2 : level;
    return map.is_buildable(x, y) ? buildable[level] : unbuildable[level];
}

void draw_terrain(const MapView& view, const sim::Map& map) {
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            // Tile x spans game pixels x*32 to x*32+31 inclusive, so neighbouring tiles meet
            // without overlapping.
            view.fill(x * tile, y * tile, x * tile + tile - 1, y * tile + tile - 1,
                      terrain_colour(map, x, y));
        }
    }
}

Rgb darker(Rgb c) {
    return {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
            static_cast<std::uint8_t>(c.b / 2)};
}

Rgb unit_colour(const BWAPI::Unit* unit) {
    BWAPI::UnitType type = unit->getType();
    if (type.isMineralField()) {
        return mineral_colour;
    }
    if (type == BWAPI::UnitTypes::Resource_Vespene_Geyser) {
        return geyser_colour;
    }
    return player_colour(unit->getPlayer());
}

// Buildings and resources cover their footprint of tiles; other units their own extent.
void draw_unit(const MapView& view, const BWAPI::Unit* unit) {
    BWAPI::UnitType type = unit->getType();
    BWAPI::Position at = unit->getPosition();
    int left, top, right, bottom;
    if (type.isBuilding() || type.isResourceContainer()) {
        // The footprint is centred on the position. A 4 by 3 tile building at (100, 80) covers x
        // from 36 to 163 and y from 32 to 127.
        left = at.x() - type.tileWidth() * tile / 2;
        top = at.y() - type.tileHeight() * tile / 2;
        right = left + type.tileWidth() * tile - 1;
        bottom = top + type.tileHeight() * tile - 1;
    } else {
        // Other units use their type's extents from the centre, and both edges are inclusive.
        left = at.x() - type.dimensionLeft();
        top = at.y() - type.dimensionUp();
        right = at.x() + type.dimensionRight();
        bottom = at.y() + type.dimensionDown();
    }
    left = view.at(left);
    top = view.at(top);
    right = view.at(right);
    bottom = view.at(bottom);
    Canvas& canvas = view.canvas();
    Rgb colour = unit_colour(unit);
    if (unit->isCompleted()) {
        canvas.fill_rect(left, top, right, bottom, colour);
        // The darker outline is drawn only when the box spans at least four picture pixels each
        // way, so tiny units stay a solid colour.
        if (right - left >= 3 && bottom - top >= 3) {
            canvas.outline_rect(left, top, right, bottom, darker(colour));
        }
    } else {
        // Under construction: hatched in the player's colour.
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                // Diagonal hatching: every third diagonal gets the full colour and the rest get
                // the darker shade.
                canvas.set(x, y, ((x - left) + (y - top)) % 3 == 0 ? colour : darker(colour));
            }
        }
        canvas.outline_rect(left, top, right, bottom, colour);
    }
}

void draw_units(const MapView& view, sim::SimGame& game) {
    // With no acting player every unit is accessible.
    BWAPI::Player* acting = game.acting_player();
    game.set_acting_player(nullptr);
    std::vector<BWAPI::Unit*> ground, air;
    for (BWAPI::Unit* unit : game.getAllUnits()) {
        BWAPI::UnitType type = unit->getType();
        // Incomplete buildings are kept and drawn hatched; incomplete non-buildings are skipped.
        if (!type.isBuilding() && !unit->isCompleted()) {
            continue; // still inside its producer
        }
        (type.isFlyer() ? air : ground).push_back(unit);
    }
    game.set_acting_player(acting);
    // Buildings and resources under the units that walk over them, flyers on top.
    for (BWAPI::Unit* unit : ground) {
        if (unit->getType().isBuilding() || unit->getType().isResourceContainer()) {
            draw_unit(view, unit);
        }
    }
    // Second pass over the same list, so walking units are painted over the buildings and
    // resources from the first pass.
    for (BWAPI::Unit* unit : ground) {
        if (!unit->getType().isBuilding() && !unit->getType().isResourceContainer()) {
            draw_unit(view, unit);
        }
    }
    for (BWAPI::Unit* unit : air) {
        draw_unit(view, unit);
    }
}

void draw_map_calls(const MapView& view, const std::vector<sim::DrawCall>& calls) {
    Canvas& canvas = view.canvas();
    for (const sim::DrawCall& call : calls) {
        Rgb colour = palette_colour(call.color);
        switch (call.kind) {
        case sim::DrawCall::LineMap:
            // The circle's radius, held in x2, is scaled by the same divisor as its centre.
            canvas.line(view.at(call.x1), view.at(call.y1), view.at(call.x2), view.at(call.y2), colour);
            break;
        case sim::DrawCall::CircleMap:
            canvas.circle(view.at(call.x1), view.at(call.y1), view.at(call.x2), colour, call.solid);
            break;
        case sim::DrawCall::BoxMap:
            if (call.solid) {
                // Solid boxes go through view.fill; outlines have each corner converted
                // separately.
                view.fill(call.x1, call.y1, call.x2, call.y2, colour);
            } else {
                canvas.outline_rect(view.at(call.x1), view.at(call.y1), view.at(call.x2), view.at(call.y2),
                                    colour);
            }
            break;
        // Screen-space text has no place on the map, so it is not drawn.
        case sim::DrawCall::TextScreen:
            break;
        }
    }
}

} // namespace

void draw_map(Canvas& canvas, sim::SimGame& game, int divisor) {
    const MapView view(canvas, divisor);
    draw_terrain(view, game.map());
    draw_units(view, game);
    draw_map_calls(view, game.draw_calls());
}

Rgb player_colour(const BWAPI::Player* player) {
    static const Rgb colours[] = {{244, 4, 4},    {12, 72, 204}, {44, 180, 148},  {136, 64, 156},
                                  {248, 140, 20}, {112, 48, 20}, {204, 224, 208}, {252, 252, 56}};
    // A null or neutral player gets grey.
    if (!player || player->isNeutral()) {
        return {150, 150, 150};
    }
    int id = player->getID();
    // Ids 0 to 7 index the table; any other id gets light grey.
    return id >= 0 && id < 8 ? colours[id] : Rgb{220, 220, 220};
}

Rgb palette_colour(BWAPI::Color colour) {
    // Every named colour except White has the same RGB as an entry of player_colour's table, so a
    // shape drawn in such a colour matches that player's units.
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

} // namespace runner
