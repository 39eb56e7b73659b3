/*
 * Builds random case-base Databases for tests of reading case bases, drawing every field from one
 * seeded std::mt19937, so with the same standard library the same seed gives the same Database.
 * make fills plain cases first, then composites, then spare names, and make_case draws the fields
 * of a case in a fixed order. Every draw advances the one generator, so adding, removing or
 * reordering a draw changes every later value for a given seed. The helpers number, ratio and text
 * mix values at the limits of their types with ordinary ones.
 */
#pragma once
// Case bases for reading tests: entries made field by field, and many cases whose fields take
// values at the limits of their types.
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "casebase/Database.h"

namespace casebasetest {

using vorn::Case;
using vorn::CompositeCase;
using vorn::Database;
using vorn::Gamestate;
using vorn::PlanItem;

// Sets each of the five fields in turn and returns the entry; unit_list fills its entries through
// it with random values.
inline Gamestate::Units units(bool flag, int count, int type, int spare_a, int spare_b) {
    Gamestate::Units entry;
    entry.flag = flag;
    entry.count = count;
    entry.type = type;
    entry.spare_a = spare_a;
    entry.spare_b = spare_b;
    return entry;
}

// Case bases of many cases whose fields take values at the limits of their types: strings with
// blanks, line ends and bytes beyond ASCII, negative and extreme numbers, floats in every
// notation the library writes.
class VariedCaseBase {
public:
    explicit VariedCaseBase(unsigned seed) : random_(seed) {}

    Database make(int cases) {
        Database db;
        for (int i = 0; i < cases; ++i) {
            db.cases.push_back(make_case());
        }
        // One composite per ten cases, rounded down: make(25) gives 25 plain cases and 2
        // composites, while make(9) gives none.
        for (int i = 0; i < cases / 10; ++i) {
            CompositeCase composite;
            // Assigning through the Case base sets the composite's own case fields; the 0 to 3
            // children are further random cases.
            static_cast<Case&>(composite) = make_case();
            for (int child = pick(0, 3); child > 0; --child) {
                composite.children.push_back(make_case());
            }
            db.composites.push_back(composite);
        }
        for (int i = pick(0, 5); i > 0; --i) {
            db.spare_names.push_back(text());
        }
        return db;
    }

private:
    // Both bounds are inclusive, so pick(0, 3) yields one of four values.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    int number() {
        static const int limits[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 0,
                                     1};
        // One draw in four (pick(0, 3) == 0) returns one of the five limits, chosen by a second
        // pick, so each limit comes about one time in twenty; the rest are uniform in
        // -100000..100000.
        return pick(0, 3) == 0 ? limits[pick(0, 4)] : pick(-100000, 100000);
    }
    float ratio() {
        static const float values[] = {0.0f,     -0.0f,   1.0f / 3.0f, 1e-05f,
                                       2.5e-38f, 3.4e38f, -2.25f,      123456.79f};
        return values[pick(0, 7)];
    }
    std::string text() {
        static const char characters[] = {'a', 'Z', '0', '9', ' ', '\n', '\t', '-', '\xff', '\x80'};
        std::string result;
        for (int i = pick(0, 30); i > 0; --i) {
            // sizeof gives the 10 characters of the array, so the index runs 0..9 and a string has
            // 0 to 30 characters.
            result += characters[pick(0, sizeof characters - 1)];
        }
        return result;
    }
    std::vector<Gamestate::Units> unit_list() {
        std::vector<Gamestate::Units> list(static_cast<std::size_t>(pick(0, 25)));
        for (Gamestate::Units& entry : list) {
            entry = units(pick(0, 1) == 1, number(), number(), number(), number());
        }
        return list;
    }
    std::map<int, int> levels() {
        std::map<int, int> result;
        for (int i = pick(0, 4); i > 0; --i) {
            result[number()] = number();
        }
        return result;
    }
    std::vector<PlanItem> plan() {
        std::vector<PlanItem> items(static_cast<std::size_t>(pick(0, 14)));
        for (PlanItem& item : items) {
            // The kind comes from number, so it usually lies far outside the named kinds, and
            // every record is filled whatever the kind, so stored items carry values in records
            // their kind does not use.
            item.kind = static_cast<PlanItem::Kind>(number());
            item.build.type = number();
            item.train = {number(), number()};
            item.upgrade.type = number();
            item.attack.value = number();
            item.defend.value = number();
            item.expand.value = number();
            item.scout.value = number();
            item.id = number();
            item.wait_until = number();
            item.waits_for = number();
        }
        return items;
    }
    Case make_case() {
        Case stored;
        Gamestate& state = stored.state;
        state.map_name = text();
        state.frame = number();
        state.race = number();
        state.enemy_race = number();
        state.minerals = number();
        state.gas = number();
        state.mineral_rate = ratio();
        state.gas_rate = ratio();
        state.harvesters = number();
        state.enemy_harvesters = number();
        state.research = levels();
        state.enemy_research = levels();
        state.units = unit_list();
        state.buildings = unit_list();
        state.enemy_units = unit_list();
        state.enemy_buildings = unit_list();
        state.bases.resize(static_cast<std::size_t>(pick(0, 3)));
        for (Gamestate::Bases& base : state.bases) {
            base.flag = pick(0, 1) == 1;
            base.spare_a = number();
            base.spare_b = number();
            base.spare_c = number();
        }
        state.enemy_bases.resize(static_cast<std::size_t>(pick(0, 3)));
        stored.plan = plan();
        stored.spare_plan = plan();
        stored.spare_a = number();
        stored.spare_b = number();
        stored.spare_c = number();
        stored.spare_d = number();
        stored.name = text();
        stored.child_name = text();
        stored.spare_flag = pick(0, 1) == 1;
        for (int i = pick(0, 3); i > 0; --i) {
            stored.spare_counts[text()] = number();
        }
        return stored;
    }

    std::mt19937 random_;
};

} // namespace casebasetest
