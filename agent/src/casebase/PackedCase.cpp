#include "casebase/PackedCase.h"

#include <cstdint>
#include <cstring>

namespace vorn {

namespace {

void put_unsigned(unsigned long long value, std::vector<unsigned char>& out) {
    while (value >= 0x80) {
        out.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<unsigned char>(value));
}

// Zigzag: small magnitudes of either sign take few bytes.
void put_integer(int value, std::vector<unsigned char>& out) {
    const auto bits = static_cast<std::uint32_t>(value);
    put_unsigned((bits << 1) ^ (value < 0 ? 0xffffffffu : 0u), out);
}

void put_single(float value, std::vector<unsigned char>& out) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

void put_research(const std::vector<ResearchLevel>& levels, std::vector<unsigned char>& out) {
    put_unsigned(levels.size(), out);
    for (const ResearchLevel& level : levels) {
        put_integer(level.key, out);
        put_integer(level.level, out);
    }
}

void put_units(const std::vector<UnitCount>& list, std::vector<unsigned char>& out) {
    put_unsigned(list.size(), out);
    for (const UnitCount& entry : list) {
        put_integer(entry.count, out);
        put_integer(entry.type, out);
    }
}

void put_plan_item(const PlanItem& item, std::vector<unsigned char>& out) {
    for (int field : {static_cast<int>(item.kind), item.build.type, item.train.type, item.train.count,
                      item.upgrade.type, item.attack.value, item.defend.value, item.expand.value,
                      item.scout.value, item.id, item.wait_until, item.waits_for}) {
        put_integer(field, out);
    }
}

} // namespace

void pack_state(const ScannedState& state, std::vector<unsigned char>& out) {
    for (int field : {state.frame, state.race, state.enemy_race, state.minerals, state.gas}) {
        put_integer(field, out);
    }
    put_single(state.mineral_rate, out);
    put_single(state.gas_rate, out);
    put_integer(state.harvesters, out);
    put_integer(state.enemy_harvesters, out);
    put_research(state.research, out);
    put_research(state.enemy_research, out);
    put_units(state.units, out);
    put_units(state.buildings, out);
    put_units(state.enemy_units, out);
    put_units(state.enemy_buildings, out);
    put_unsigned(state.bases, out);
    put_unsigned(state.enemy_bases, out);
}

void pack_case(const ScannedCase& stored, std::vector<unsigned char>& out) {
    put_unsigned(stored.name.size(), out);
    out.insert(out.end(), stored.name.begin(), stored.name.end());
    pack_state(stored.state, out);
    put_unsigned(stored.plan.size(), out);
    for (const PlanItem& item : stored.plan) {
        put_plan_item(item, out);
    }
}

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

std::map<int, int> Unpacker::research() {
    std::map<int, int> levels;
    for (auto count = unsigned_number(); count > 0; --count) {
        const int key = integer();
        const int level = integer();
        levels.emplace_hint(levels.end(), key, level);
    }
    return levels;
}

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

std::string Unpacker::name() {
    const auto length = static_cast<std::size_t>(unsigned_number());
    const char* const first = reinterpret_cast<const char*>(next_);
    next_ += length;
    return std::string(first, length);
}

Gamestate Unpacker::case_state() {
    next_ += static_cast<std::size_t>(unsigned_number());
    return state();
}

Case Unpacker::stored_case() {
    Case stored;
    stored.name = name();
    stored.state = state();
    stored.plan.resize(static_cast<std::size_t>(unsigned_number()));
    for (PlanItem& item : stored.plan) {
        item = plan_item();
    }
    return stored;
}

} // namespace vorn
