#pragma once
// Stored and current game states for the scoring tests.
#include <climits>
#include <map>
#include <random>
#include <vector>

#include "casebase/Gamestate.h"

namespace retrievaltest {

using vorn::Gamestate;

// Random states over a range of values wide enough to reach every path of the index: unknown
// and negative type ids, repeated types, counts beyond a float's exact integers and beyond an
// int when summed, research on either side, zeros and negative stocks.
class StateMaker {
public:
    explicit StateMaker(unsigned seed) : random_(seed) {}

    Gamestate make(bool extreme) {
        Gamestate state;
        state.minerals = pick(-5, 2000);
        state.gas = pick(0, 3) == 0 ? 0 : pick(-5, 1000);
        state.mineral_rate = static_cast<float>(pick(-10, 400)) / 100.0f;
        state.gas_rate = pick(0, 2) == 0 ? 0.0f : static_cast<float>(pick(0, 200)) / 100.0f;
        state.harvesters = pick(0, 40);
        state.enemy_harvesters = pick(0, 40);
        fill_research(state.research);
        fill_research(state.enemy_research);
        fill_units(state.units, extreme);
        fill_units(state.buildings, extreme);
        fill_units(state.enemy_units, extreme);
        fill_units(state.enemy_buildings, extreme);
        state.bases.resize(static_cast<size_t>(pick(0, 3)));
        state.enemy_bases.resize(static_cast<size_t>(pick(0, 3)));
        return state;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void fill_research(std::map<int, int>& research) {
        int entries = pick(0, 2) == 0 ? pick(1, 4) : 0;
        for (int i = 0; i < entries; ++i) {
            research[pick(0, 20)] = pick(-1, 3);
        }
    }

    void fill_units(std::vector<Gamestate::Units>& list, bool extreme) {
        int entries = pick(0, 25);
        for (int i = 0; i < entries; ++i) {
            Gamestate::Units units;
            int kind = pick(0, 20);
            units.type = kind == 0 ? pick(-3, -1) : kind == 1 ? pick(234, 300) : pick(60, 75);
            units.count = pick(0, 10) == 0 ? pick(-2, 0) : pick(1, 4);
            if (extreme && pick(0, 3) == 0) {
                units.count = pick(0, 1) ? INT_MAX - pick(0, 5) : (1 << 24) + pick(1, 9);
            }
            list.push_back(units);
        }
    }

    std::mt19937 random_;
};

} // namespace retrievaltest
