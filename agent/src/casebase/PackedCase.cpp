/*
 * Packs the fields of scanned states and cases that the agent reads into a compact byte form, and
 * unpacks them again. Whole numbers go out as groups of seven bits, with zigzag for signed ints;
 * floats go out as their raw bytes, and names as a length and their bytes. The packers write into
 * a caller's buffer sized by the bound functions and return the end pointer, so calls chain. The
 * Unpacker moves one cursor through the same fields in exactly the order pack_state and pack_case
 * write them, so both sides must change together.
 */
#include "casebase/PackedCase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vorn {

namespace {

// The most bytes a number takes: seven bits a byte.
constexpr std::size_t most_number_bytes = 10;
// One number per field that put_plan_item writes; it must match the length of that field list.
constexpr std::size_t plan_item_fields = 12;

// Seven bits a byte, low bits first, with the top bit set on every byte but the last: 300 goes out
// as 0xAC and then 0x02.
unsigned char* put_unsigned(unsigned long long value, unsigned char* out) {
    while (value >= 0x80) {
        *out++ = static_cast<unsigned char>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<unsigned char>(value);
    return out;
}

// Zigzag: small magnitudes of either sign take few bytes.
unsigned char* put_integer(int value, unsigned char* out) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Shifting the unsigned bits maps 0 to 0, -1 to 1, 1 to 2 and -2 to 3, so a small negative
    // value also fits in one byte.
    return put_unsigned((bits << 1) ^ (value < 0 ? 0xffffffffu : 0u), out);
}

// The four bytes as memory holds them, copied with memcpy so that any position in the buffer will
// do.
unsigned char* put_single(float value, unsigned char* out) {
    std::memcpy(out, &value, sizeof value);
    return out + sizeof value;
}

// A count, then key and level for each entry.
unsigned char* put_research(const std::vector<ResearchLevel>& levels, unsigned char* out) {
    out = put_unsigned(levels.size(), out);
    for (const ResearchLevel& level : levels) {
        out = put_integer(level.key, out);
        out = put_integer(level.level, out);
    }
    return out;
}

unsigned char* put_units(const std::vector<UnitCount>& list, unsigned char* out) {
    out = put_unsigned(list.size(), out);
    for (const UnitCount& entry : list) {
        out = put_integer(entry.count, out);
        out = put_integer(entry.type, out);
    }
    return out;
}

// All twelve fields are written whatever the kind, in the order that Unpacker::plan_item reads
// them back.
unsigned char* put_plan_item(const PlanItem& item, unsigned char* out) {
    for (int field : {static_cast<int>(item.kind), item.build.type, item.train.type, item.train.count,
                      item.upgrade.type, item.attack.value, item.defend.value, item.expand.value,
                      item.scout.value, item.id, item.wait_until, item.waits_for}) {
        out = put_integer(field, out);
    }
    return out;
}

} // namespace

// Counts numbers and allows the widest encoding for each. The 17 fixed ones are the nine scalars,
// two research counts, four list counts and two base counts. Two more come per research level and
// per unit entry. Floats need only four of their ten bytes.
std::size_t packed_state_bound(const ScannedState& state) {
    const std::size_t numbers = 9 + 2 + state.research.size() * 2 + 2 + state.enemy_research.size() * 2 + 4 +
                                (state.units.size() + state.buildings.size() + state.enemy_units.size() +
                                 state.enemy_buildings.size()) *
                                    2 +
                                2;
    return numbers * most_number_bytes;
}

// Name length, name bytes, the state, the plan length and twelve numbers per plan item.
std::size_t packed_case_bound(const ScannedCase& stored) {
    return most_number_bytes + stored.name.size() + packed_state_bound(stored.state) + most_number_bytes +
           stored.plan.size() * plan_item_fields * most_number_bytes;
}

// This field order is the one Unpacker::state reads; base lists travel only as their counts.
unsigned char* pack_state(const ScannedState& state, unsigned char* out) {
    for (int field : {state.frame, state.race, state.enemy_race, state.minerals, state.gas}) {
        out = put_integer(field, out);
    }
    out = put_single(state.mineral_rate, out);
    out = put_single(state.gas_rate, out);
    out = put_integer(state.harvesters, out);
    out = put_integer(state.enemy_harvesters, out);
    out = put_research(state.research, out);
    out = put_research(state.enemy_research, out);
    out = put_units(state.units, out);
    out = put_units(state.buildings, out);
    out = put_units(state.enemy_units, out);
    out = put_units(state.enemy_buildings, out);
    out = put_unsigned(state.bases, out);
    return put_unsigned(state.enemy_bases, out);
}

unsigned char* pack_case(const ScannedCase& stored, unsigned char* out) {
    out = put_unsigned(stored.name.size(), out);
    out = std::copy(stored.name.begin(), stored.name.end(), out);
    out = pack_state(stored.state, out);
    out = put_unsigned(stored.plan.size(), out);
    for (const PlanItem& item : stored.plan) {
        out = put_plan_item(item, out);
    }
    return out;
}

// Collects seven bits from each byte, lowest group first, until a byte without the top bit: 0xAC
// 0x02 gives 44 + 2·128 = 300.
unsigned long long Unpacker::unsigned_number() {
    unsigned long long value = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = *next_++;
        value |= static_cast<unsigned long long>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

// Undoes the zigzag, with the low bit giving the sign: 1 gives -1, 2 gives 1, 3 gives -2.
int Unpacker::integer() {
    const auto bits = static_cast<std::uint32_t>(unsigned_number());
    return static_cast<int>((bits >> 1) ^ (0u - (bits & 1u)));
}

float Unpacker::single() {
    float value = 0.0f;
    std::memcpy(&value, next_, sizeof value);
    next_ += sizeof value;
    return value;
}

// The levels were packed in ascending key order, so each one is hinted in at the end of the map.
std::map<int, int> Unpacker::research() {
    std::map<int, int> levels;
    for (auto count = unsigned_number(); count > 0; --count) {
        const int key = integer();
        const int level = integer();
        levels.emplace_hint(levels.end(), key, level);
    }
    return levels;
}

// Only count and type were packed, so each entry's flag and spare fields keep their defaults.
std::vector<Gamestate::Units> Unpacker::units() {
    std::vector<Gamestate::Units> list(static_cast<std::size_t>(unsigned_number()));
    for (Gamestate::Units& entry : list) {
        entry.count = integer();
        entry.type = integer();
    }
    return list;
}

Gamestate Unpacker::state() {
    Gamestate state;
    state.frame = integer();
    state.race = integer();
    state.enemy_race = integer();
    state.minerals = integer();
    state.gas = integer();
    state.mineral_rate = single();
    state.gas_rate = single();
    state.harvesters = integer();
    state.enemy_harvesters = integer();
    state.research = research();
    state.enemy_research = research();
    state.units = units();
    state.buildings = units();
    state.enemy_units = units();
    state.enemy_buildings = units();
    // Only the counts were packed, so the base lists are filled with default entries.
    state.bases.resize(static_cast<std::size_t>(unsigned_number()));
    state.enemy_bases.resize(static_cast<std::size_t>(unsigned_number()));
    return state;
}

PlanItem Unpacker::plan_item() {
    PlanItem item;
    item.kind = static_cast<PlanItem::Kind>(integer());
    item.build.type = integer();
    item.train.type = integer();
    item.train.count = integer();
    item.upgrade.type = integer();
    item.attack.value = integer();
    item.defend.value = integer();
    item.expand.value = integer();
    item.scout.value = integer();
    item.id = integer();
    item.wait_until = integer();
    item.waits_for = integer();
    return item;
}

// The name's bytes follow its length number directly.
std::string Unpacker::name() {
    const auto length = static_cast<std::size_t>(unsigned_number());
    const char* const first = reinterpret_cast<const char*>(next_);
    next_ += length;
    return std::string(first, length);
}

// Moves past the name's length and bytes without building a string.
Gamestate Unpacker::case_state() {
    next_ += static_cast<std::size_t>(unsigned_number());
    return state();
}

Case Unpacker::stored_case() {
    Case stored;
    stored.name = name();
    stored.state = state();
    // Sized from the packed count first, then each item is filled in place.
    stored.plan.resize(static_cast<std::size_t>(unsigned_number()));
    for (PlanItem& item : stored.plan) {
        item = plan_item();
    }
    return stored;
}

} // namespace vorn
