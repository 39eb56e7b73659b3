/*
 * Generates random Gamestates, cases and databases from one seeded mt19937. The same seed and the
 * same sequence of pick calls reproduce the same case base, so adding or moving a call shifts
 * every later value. state draws the scalar fields and the unit and building lists from the tables
 * below, make_case adds a name and a plan, and database makes its plain cases before its
 * composites.
 */
#include "CaseBaseMaker.h"

#include <string>

namespace benchsupport {

namespace {
// These tables are drawn from uniformly by position, so a value listed four times is four times as
// likely as one listed once.
const std::vector<int> own_units{64, 64, 64, 64, 65, 65, 66, 66, 67, 68, 69, 70, 72, 83, 84};
const std::vector<int> own_buildings{154, 156, 156, 156, 157, 160, 160, 162, 163, 164, 165, 166, 167, 171};
const std::vector<int> enemy_units{37, 37, 38, 41, 41, 42, 43, 45, 0, 1, 2, 3, 5, 7, 7, 65, 66};
const std::vector<int> enemy_buildings{131, 132, 135, 142, 143, 149, 106, 109, 111, 113, 160, 156};
} // namespace

// Appends entries items of count 1, each with a type drawn uniformly by position; types must not
// be empty, since pick(0, -1) would have no range.
void CaseBaseMaker::fill(std::vector<vorn::Gamestate::Units>& list, const std::vector<int>& types,
                         int entries, bool flag) {
    for (int i = 0; i < entries; ++i) {
        vorn::Gamestate::Units units;
        units.flag = flag;
        units.count = 1;
        units.type = types[static_cast<size_t>(pick(0, static_cast<int>(types.size()) - 1))];
        list.push_back(units);
    }
}

vorn::Gamestate CaseBaseMaker::state() {
    vorn::Gamestate state;
    state.frame = pick(0, 30000);
    state.race = 2;
    state.enemy_race = pick(0, 2);
    state.minerals = pick(0, 1500);
    state.gas = pick(0, 800);
    // Rates are in hundredths: a draw of 157 gives 1.57.
    state.mineral_rate = static_cast<float>(pick(0, 300)) / 100.0f;
    state.gas_rate = static_cast<float>(pick(0, 120)) / 100.0f;
    state.harvesters = pick(4, 40);
    state.enemy_harvesters = pick(4, 40);
    // Sets up to three own and two enemy research levels at drawn indices 0 to 60; a repeated
    // index overwrites the earlier level.
    for (int i = pick(0, 3); i > 0; --i) {
        state.research[pick(0, 60)] = pick(1, 3);
    }
    for (int i = pick(0, 2); i > 0; --i) {
        state.enemy_research[pick(0, 60)] = pick(1, 3);
    }
    fill(state.units, own_units, pick(16, 24), true);
    fill(state.buildings, own_buildings, pick(16, 24), true);
    fill(state.enemy_units, enemy_units, pick(16, 24), false);
    fill(state.enemy_buildings, enemy_buildings, pick(16, 24), true);
    state.bases.resize(static_cast<size_t>(pick(1, 3)));
    state.enemy_bases.resize(static_cast<size_t>(pick(1, 3)));
    return state;
}

vorn::Case CaseBaseMaker::make_case(int number) {
    vorn::Case stored;
    stored.state = state();
    stored.name = "case-" + std::to_string(number);
    for (int i = pick(8, 14); i > 0; --i) {
        vorn::PlanItem item;
        item.kind = static_cast<vorn::PlanItem::Kind>(pick(0, 6));
        item.build.type =
            own_buildings[static_cast<size_t>(pick(0, static_cast<int>(own_buildings.size()) - 1))];
        item.train.type = own_units[static_cast<size_t>(pick(0, static_cast<int>(own_units.size()) - 1))];
        item.train.count = pick(1, 4);
        item.upgrade.type = pick(0, 50);
        stored.plan.push_back(item);
    }
    return stored;
}

vorn::Database CaseBaseMaker::database(int stored_states) {
    vorn::Database database;
    // With 100,000 states this gives 5,000 composites and 95,000 plain cases named case-0 to
    // case-94999. Composite i is named case-(100000 + i) and its children case-(200000 + 2i) and
    // case-(200001 + 2i), so no two names collide.
    int composites = stored_states / 20;
    for (int i = 0; i < stored_states - composites; ++i) {
        database.cases.push_back(make_case(i));
    }
    for (int i = 0; i < composites; ++i) {
        vorn::CompositeCase composite;
        static_cast<vorn::Case&>(composite) = make_case(stored_states + i);
        composite.children.push_back(make_case(2 * stored_states + 2 * i));
        composite.children.push_back(make_case(2 * stored_states + 2 * i + 1));
        database.composites.push_back(composite);
    }
    return database;
}

} // namespace benchsupport
