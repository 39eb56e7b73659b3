#pragma once
#include <vector>

#include "casebase/Gamestate.h"
#include "casebase/ScannedCase.h"

namespace vorn {

// Ratios of two quantities, from 0 to 1 for two non-negative values (1 when equal). A zero on
// either side shifts both values by one, so that zero compares with small numbers sensibly.
// Inline: case retrieval calls them some twenty times for every stored state.
inline float int_ratio(int a, int b) {
    long long x = a, y = b;
    if (x == 0 || y == 0) {
        ++x;
        ++y;
    }
    double ratio = x < y ? static_cast<double>(x) / static_cast<double>(y)
                         : static_cast<double>(y) / static_cast<double>(x);
    return static_cast<float>(ratio);
}

inline float float_ratio(float a, float b) {
    if (a == 0.0f || b == 0.0f) {
        a += 1.0f;
        b += 1.0f;
    }
    if (a < 0.0f) {
        if (b < 0.0f) {
            return 1.0f;
        }
        b += 1.0f;
        a = 1.0f;
    }
    if (b < 0.0f) {
        a += 1.0f;
        b = 1.0f;
    }
    return b <= a ? b / a : a / b;
}

// The components of the similarity of two game states, each from 0 to 1.
float resource_similarity(const Gamestate& a, const Gamestate& b);
float worker_similarity(const Gamestate& a, const Gamestate& b);
float research_similarity(const Gamestate& a, const Gamestate& b);
float unit_similarity(const std::vector<Gamestate::Units>& a, const std::vector<Gamestate::Units>& b);
float base_similarity(const Gamestate& a, const Gamestate& b);

// The eight components in the order resources, workers, research, own units, enemy units,
// own buildings, enemy buildings, bases.
struct SimilarityComponents {
    float resources;
    float workers;
    float research;
    float units;
    float enemy_units;
    float buildings;
    float enemy_buildings;
    float bases;
};

// The weighted mean of the components (the four unit lists weigh four times); a component
// below the threshold, or not a number, counts 0.
float weigh_components(const SimilarityComponents& components, float threshold);

// How alike a stored game state is to the current one: 1 for identical states. Neither the
// map, the frame nor the races take part.
float similarity(const Gamestate& stored, const Gamestate& current, float threshold);

// Shared by the plain and the indexed similarity so that both give bit-identical results.
inline float combine_resources(float minerals, float gas, float mineral_rate, float gas_rate) {
    return (minerals + gas + mineral_rate + gas_rate) * 0.25f;
}
inline float combine_pair(float own, float enemy) {
    return (own + enemy) * 0.5f;
}
// The summed prices (minerals and gas) of a unit list; 32-bit arithmetic that wraps on overflow.
int unit_list_cost(const std::vector<Gamestate::Units>& list);
int unit_list_cost(const std::vector<UnitCount>& list);
// The research component from its summed levels and their summed overlap.
float research_from_sums(float total, float overlap);

} // namespace vorn
