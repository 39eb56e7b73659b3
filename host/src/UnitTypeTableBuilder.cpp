/*
 * Implements the chainable UnitRecord builder: each setter writes fields of one UnitTypeInfo and
 * returns the record, and put copies the finished record into the table slot for its id. Some
 * setters write more than their name says: speed adds CanMove, footprint adds Building, Large size
 * and a pixel extent, and extent derives the tile size. Since later calls overwrite earlier ones,
 * order matters; a size() after footprint() replaces Large, as the resource records rely on.
 */
#include "UnitTypeTableBuilder.h"

#include <BWAPI/Position.h>

#include <cassert>

namespace BWAPI {
namespace detail {

UnitRecord::UnitRecord(const char* name, Race race) {
    info_.name = name;
    info_.race = race.getID();
}

UnitRecord& UnitRecord::price(int minerals, int gas) {
    info_.mineral_price = minerals;
    info_.gas_price = gas;
    return *this;
}

UnitRecord& UnitRecord::build_time(int frames) {
    info_.build_time = frames;
    return *this;
}

// Kept in halves, so 4 means two supply.
UnitRecord& UnitRecord::supply(int required_halves) {
    info_.supply_required = required_halves;
    return *this;
}

UnitRecord& UnitRecord::provides_supply(int halves) {
    info_.supply_provided = halves;
    return *this;
}

UnitRecord& UnitRecord::durability(int hit_points, int shields, int armor) {
    info_.hit_points = hit_points;
    info_.shields = shields;
    info_.armor = armor;
    return *this;
}

UnitRecord& UnitRecord::size(UnitSizeType size) {
    info_.size = size.getID();
    return *this;
}

UnitRecord& UnitRecord::ground_weapon(int damage, int cooldown, int range, DamageType type, int hits) {
    info_.ground = {damage, hits, type.getID(), cooldown, range};
    return *this;
}

UnitRecord& UnitRecord::air_weapon(int damage, int cooldown, int range, DamageType type, int hits) {
    info_.air = {damage, hits, type.getID(), cooldown, range};
    return *this;
}

UnitRecord& UnitRecord::weapon(int damage, int cooldown, int range, DamageType type) {
    // Both sides get one hit per attack; a multi-hit weapon needs the separate setters.
    return ground_weapon(damage, cooldown, range, type).air_weapon(damage, cooldown, range, type);
}

UnitRecord& UnitRecord::speed(double top_speed) {
    info_.top_speed = top_speed;
    // Only a positive speed marks the type mobile, and nothing here ever clears CanMove once set.
    if (top_speed > 0) {
        info_.flags |= CanMove;
    }
    return *this;
}

UnitRecord& UnitRecord::sight(int pixels) {
    info_.sight_range = pixels;
    return *this;
}

UnitRecord& UnitRecord::extent(int left, int up, int right, int down) {
    info_.dim_left = left;
    info_.dim_up = up;
    info_.dim_right = right;
    info_.dim_down = down;
    // Whole tiles covering the extent, at least one.
    info_.tile_width = (left + right + 1 + TILE_SIZE - 1) / TILE_SIZE;
    info_.tile_height = (up + down + 1 + TILE_SIZE - 1) / TILE_SIZE;
    return *this;
}

UnitRecord& UnitRecord::footprint(int tiles_wide, int tiles_high) {
    info_.tile_width = tiles_wide;
    info_.tile_height = tiles_high;
    // The centre sits mid-footprint: 4 by 3 tiles at 32 pixels gives left 64, right 63, up 48,
    // down 47, so left + right + 1 is the full 128-pixel width.
    info_.dim_left = tiles_wide * TILE_SIZE / 2;
    info_.dim_up = tiles_high * TILE_SIZE / 2;
    info_.dim_right = tiles_wide * TILE_SIZE / 2 - 1;
    info_.dim_down = tiles_high * TILE_SIZE / 2 - 1;
    info_.flags |= Building;
    info_.size = UnitSizeTypes::Large.getID();
    return *this;
}

UnitRecord& UnitRecord::built_by(UnitType producer, int count) {
    info_.what_builds = producer.getID();
    info_.what_builds_count = count;
    return *this;
}

UnitRecord& UnitRecord::requires_units(std::initializer_list<UnitType> types) {
    for (UnitType t : types) {
        info_.required.push_back(t.getID());
    }
    return *this;
}

UnitRecord& UnitRecord::flags(unsigned more) {
    info_.flags |= more;
    return *this;
}

void put(std::vector<UnitTypeInfo>& table, UnitType type, const UnitRecord& record) {
    auto& slot = table[static_cast<size_t>(type.getID())];
    // An unwritten slot is recognised by its empty name; in builds with NDEBUG the check vanishes
    // and a second write replaces the first.
    assert(slot.name.empty() && "each unit type id is written once");
    slot = record.info();
}

} // namespace detail
} // namespace BWAPI
