/*
 * Measures how alike two game states are, as the weighted mean of eight components. The components
 * cover resources, workers, research, four unit lists and bases. Each one comes from the ratio
 * helpers or from summed overlaps. Float addition is not associative, so the order in which each
 * sum adds its terms fixes the result bit for bit. StateProfiles reproduces exactly this order
 * through the shared combine helpers and research_from_sums.
 */
#include "retrieval/Similarity.h"

#include <BWAPI/UnitType.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace vorn {

namespace {

// Adds the levels of a research map, in key order, to a running float sum.
void add_levels(float& total, const std::map<int, int>& levels) {
    // std::map visits keys in ascending order, so the rounding of the running sum is fixed.
    for (const auto& [key, level] : levels) {
        total += static_cast<float>(level);
    }
}

// Twice the shared levels of a's entries, looked up in b (a missing entry counts level 0).
void add_overlap(float& overlap, const std::map<int, int>& a, const std::map<int, int>& b) {
    // Only a's keys are visited. A key missing from b adds 2 * min(level, 0): nothing for a
    // positive level, and -6 for a level of -3.
    for (const auto& [key, level] : a) {
        auto other = b.find(key);
        int other_level = other == b.end() ? 0 : other->second;
        overlap += static_cast<float>(2 * static_cast<long long>(std::min(level, other_level)));
    }
}

// Entries of the same type are added together into a long long.
std::map<int, long long> counts_by_type(const std::vector<Gamestate::Units>& list) {
    std::map<int, long long> counts;
    for (const Gamestate::Units& entry : list) {
        counts[entry.type] += entry.count;
    }
    return counts;
}

float at_least(float component, float threshold) {
    // A NaN fails the comparison and so counts 0.
    return component >= threshold ? component : 0.0f;
}

} // namespace

namespace {

// Unsigned arithmetic: an absurd archive wraps around instead of being undefined.
template <class Entry>
int summed_price(const std::vector<Entry>& list) {
    std::uint32_t cost = 0;
    for (const Entry& entry : list) {
        BWAPI::UnitType type(entry.type);
        std::uint32_t price =
            static_cast<std::uint32_t>(type.mineralPrice()) + static_cast<std::uint32_t>(type.gasPrice());
        // Wraps modulo 2^32 instead of overflowing a signed int.
        cost += price * static_cast<std::uint32_t>(entry.count);
    }
    return static_cast<int>(cost);
}

} // namespace

int unit_list_cost(const std::vector<Gamestate::Units>& list) {
    return summed_price(list);
}

int unit_list_cost(const std::vector<UnitCount>& list) {
    return summed_price(list);
}

float resource_similarity(const Gamestate& a, const Gamestate& b) {
    // The four ratios weigh equally: a quarter each.
    return combine_resources(int_ratio(a.minerals, b.minerals), int_ratio(a.gas, b.gas),
                             float_ratio(a.mineral_rate, b.mineral_rate),
                             float_ratio(a.gas_rate, b.gas_rate));
}

float worker_similarity(const Gamestate& a, const Gamestate& b) {
    return combine_pair(int_ratio(a.harvesters, b.harvesters),
                        int_ratio(a.enemy_harvesters, b.enemy_harvesters));
}

float research_from_sums(float total, float overlap) {
    // Neither state has research, so they count as identical.
    if (total == 0.0f) {
        return 1.0f;
    }
    if (overlap == 0.0f) {
        // No shared research still ranks lower as research grows: a total of 3 gives 0.25.
        return 1.0f / (total + 1.0f);
    }
    // For example, {5: 2} against {5: 1} gives a total of 3 and an overlap of 2, so 2/3.
    return overlap / total;
}

float research_similarity(const Gamestate& a, const Gamestate& b) {
    float total = 0.0f;
    // Own levels of both states first, then enemy levels; the profile code adds in this same
    // order.
    add_levels(total, a.research);
    add_levels(total, b.research);
    add_levels(total, a.enemy_research);
    add_levels(total, b.enemy_research);
    float overlap = 0.0f;
    add_overlap(overlap, a.research, b.research);
    add_overlap(overlap, a.enemy_research, b.enemy_research);
    return research_from_sums(total, overlap);
}

float unit_similarity(const std::vector<Gamestate::Units>& a, const std::vector<Gamestate::Units>& b) {
    float total = 0.0f;
    // b's counts are summed before a's; StateProfiles matches this order.
    for (const Gamestate::Units& entry : b) {
        total += static_cast<float>(entry.count);
    }
    for (const Gamestate::Units& entry : a) {
        total += static_cast<float>(entry.count);
    }
    std::map<int, long long> counts_a = counts_by_type(a);
    std::map<int, long long> counts_b = counts_by_type(b);
    float overlap = 0.0f;
    // A type counts toward the overlap only if b has it. For example, a {1: 4} against b {1: 2, 3:
    // 1} gives 4/7, and the cost ratio then averages in.
    for (const auto& [type, count] : counts_a) {
        auto other = counts_b.find(type);
        if (other != counts_b.end()) {
            overlap += static_cast<float>(2 * std::min(count, other->second));
        }
    }
    return combine_pair(float_ratio(overlap, total), int_ratio(unit_list_cost(a), unit_list_cost(b)));
}

float base_similarity(const Gamestate& a, const Gamestate& b) {
    return combine_pair(
        int_ratio(static_cast<int>(a.bases.size()), static_cast<int>(b.bases.size())),
        int_ratio(static_cast<int>(a.enemy_bases.size()), static_cast<int>(b.enemy_bases.size())));
}

float weigh_components(const SimilarityComponents& c, float threshold) {
    // Weights add to 1+1+1+16+1 = 20, so the sum divided by 20 lies in 0..1. A dropped component
    // is not renormalised: all ones except research 0.4 under threshold 0.5 give 19/20 = 0.95.
    float sum = at_least(c.resources, threshold) + at_least(c.workers, threshold) +
                at_least(c.research, threshold) + 4.0f * at_least(c.units, threshold) +
                4.0f * at_least(c.enemy_units, threshold) + 4.0f * at_least(c.buildings, threshold) +
                4.0f * at_least(c.enemy_buildings, threshold) + at_least(c.bases, threshold);
    return sum / 20.0f;
}

float similarity(const Gamestate& stored, const Gamestate& current, float threshold) {
    SimilarityComponents c;
    c.resources = resource_similarity(stored, current);
    c.workers = worker_similarity(stored, current);
    c.research = research_similarity(stored, current);
    // The stored state is always the first argument, which fixes the summation order the profiles
    // reproduce.
    c.units = unit_similarity(stored.units, current.units);
    c.enemy_units = unit_similarity(stored.enemy_units, current.enemy_units);
    c.buildings = unit_similarity(stored.buildings, current.buildings);
    c.enemy_buildings = unit_similarity(stored.enemy_buildings, current.enemy_buildings);
    c.bases = base_similarity(stored, current);
    return weigh_components(c, threshold);
}

} // namespace vorn
