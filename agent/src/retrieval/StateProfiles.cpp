/*
 * Prepares each stored state once as a compact profile, so that scoring it against a Query gives
 * exactly what similarity gives while skipping its maps. add copies the scalar fields and puts the
 * research levels and per-type unit counts into shared blocks. It also keeps integer sums while
 * their magnitudes stay within exact_sum_bound. Beyond that bound, score unpacks the full state
 * through StoredStates and calls the plain component functions. Profiles are indexed in the order
 * of their add calls. Each profile's type counts for its four lists lie back to back in list
 * order, and score walks them in that order.
 */
#include "retrieval/StateProfiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "util/LargeBlocks.h"

namespace vorn {

namespace {

// While the counts of both lists add up to at most this magnitude, every partial sum of the
// counts and of the overlaps (each overlap term is at most twice a per-type sum) is an
// integer of at most 2^24, which a float holds exactly: summing in integers and converting
// once gives the very float that adding one term at a time gives.
constexpr long long exact_sum_bound = 1LL << 23;
// A stored magnitude past the bound: the sums are then worked out on the state itself.
constexpr std::uint32_t beyond_exact = static_cast<std::uint32_t>(exact_sum_bound) + 1;

// A TypeCount stores its type and count as int16, so only values in that range can be packed.
bool fits_int16(long long value) {
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

std::uint32_t saturated(long long magnitude) {
    // Any larger magnitude collapses to one marker above the bound, for example 2^30 becomes 2^23
    // + 1. Because the marker alone already exceeds the bound, adding the query's magnitude still
    // triggers the fallback.
    return magnitude > exact_sum_bound ? beyond_exact : static_cast<std::uint32_t>(magnitude);
}

// The unit lists of a state, as stored or as scanned, in the order of the similarity's
// components.
template <class State>
const auto& unit_list(const State& state, int list) {
    // Index 0 to 3 matches units, enemy units, buildings and enemy buildings; any other index
    // reads enemy buildings.
    switch (list) {
    case 0:
        return state.units;
    case 1:
        return state.enemy_units;
    case 2:
        return state.buildings;
    default:
        return state.enemy_buildings;
    }
}

long long magnitude_of(const std::vector<Gamestate::Units>& list) {
    long long magnitude = 0;
    for (const Gamestate::Units& entry : list) {
        // Absolute values, so counts of opposite sign cannot hide large partial sums.
        magnitude += std::llabs(static_cast<long long>(entry.count));
    }
    return magnitude;
}

long long sum_of_counts(const std::vector<Gamestate::Units>& list) {
    long long sum = 0;
    for (const Gamestate::Units& entry : list) {
        sum += entry.count;
    }
    return sum;
}

// The research component of a state against one without research, added up term by term as
// research_similarity does.
float research_alone(const std::vector<ResearchLevel>& own, const std::vector<ResearchLevel>& enemy) {
    // Each stored level is added as research_similarity adds the stored map, with the empty
    // current maps adding nothing. This relies on the levels being in ascending key order, as
    // lower_bound below also does.
    float total = 0.0f;
    for (const std::vector<ResearchLevel>* levels : {&own, &enemy}) {
        for (const ResearchLevel& level : *levels) {
            total += static_cast<float>(level.level);
        }
    }
    float overlap = 0.0f;
    for (const std::vector<ResearchLevel>* levels : {&own, &enemy}) {
        for (const ResearchLevel& level : *levels) {
            overlap += static_cast<float>(2 * static_cast<long long>(std::min(level.level, 0)));
        }
    }
    return research_from_sums(total, overlap);
}

// What the current levels change in the overlap of stored levels with empty maps.
long long shared_research(const ResearchLevel* first, const ResearchLevel* last,
                          const std::vector<ResearchLevel>& current) {
    // The stored overlap assumes each stored key is absent from the current state, where it adds 2
    // * min(level, 0). For each current key also stored, that term is swapped for 2 * min(stored,
    // current). For example, stored {7: 3} against current {7: 1} changes the overlap by 2 - 0 =
    // 2. Keys present only in the current state add nothing, as in add_overlap.
    long long change = 0;
    for (const ResearchLevel& level : current) {
        // The binary search requires the stored range to be sorted by key.
        const ResearchLevel* found = std::lower_bound(
            first, last, level.key, [](const ResearchLevel& entry, int key) { return entry.key < key; });
        if (found != last && found->key == level.key) {
            change += 2 * static_cast<long long>(std::min(found->level, level.level)) -
                      2 * static_cast<long long>(std::min(found->level, 0));
        }
    }
    return change;
}

} // namespace

StateProfiles::StateProfiles() : profiles_(large_blocks()) {
    // -1 marks a type with no slot in summed_; sum_per_type restores this after each list.
    std::fill(std::begin(slot_of_type_), std::end(slot_of_type_), -1);
}

void StateProfiles::add(const ScannedState& state) {
    StateProfile profile;
    profile.minerals = state.minerals;
    profile.gas = state.gas;
    profile.mineral_rate = state.mineral_rate;
    profile.gas_rate = state.gas_rate;
    profile.harvesters = state.harvesters;
    profile.enemy_harvesters = state.enemy_harvesters;
    profile.bases = static_cast<int>(state.bases);
    profile.enemy_bases = static_cast<int>(state.enemy_bases);

    profile.research_alone = research_alone(state.research, state.enemy_research);
    // Sums are kept in long long so that huge levels cannot overflow before the bound check.
    long long sum = 0, overlap_alone = 0, magnitude = 0;
    for (const std::vector<ResearchLevel>* levels : {&state.research, &state.enemy_research}) {
        for (const ResearchLevel& level : *levels) {
            sum += level.level;
            magnitude += std::llabs(static_cast<long long>(level.level));
            overlap_alone += 2 * static_cast<long long>(std::min(level.level, 0));
        }
    }
    profile.research_magnitude = saturated(magnitude);
    // Past the bound these sums are never read, because research_component falls back to the
    // stored state.
    if (profile.research_magnitude != beyond_exact) {
        profile.research_sum = static_cast<int>(sum);
        profile.research_overlap_alone = static_cast<int>(overlap_alone);
    }
    profile.research_length = static_cast<std::uint32_t>(state.research.size());
    profile.enemy_research_length = static_cast<std::uint32_t>(state.enemy_research.size());
    if (const std::size_t levels = state.research.size() + state.enemy_research.size()) {
        // Own levels come first and enemy levels follow in the same block; research_component
        // finds the enemy levels by offsetting with research_length.
        auto* room = static_cast<ResearchLevel*>(
            blocks_.allocate(levels * sizeof(ResearchLevel), alignof(ResearchLevel)));
        std::copy(state.research.begin(), state.research.end(), room);
        std::copy(state.enemy_research.begin(), state.enemy_research.end(), room + state.research.size());
        profile.research = room;
    }

    // Collects the type counts of all four lists for this state, so one allocation holds them.
    packed_.clear();
    for (int list = 0; list < list_count; ++list) {
        profile.lists[list] = profile_list(unit_list(state, list));
    }
    if (!packed_.empty()) {
        auto* room =
            static_cast<TypeCount*>(blocks_.allocate(packed_.size() * sizeof(TypeCount), alignof(TypeCount)));
        std::copy(packed_.begin(), packed_.end(), room);
        profile.type_counts = room;
    }
    profiles_.push_back(profile);
}

StateProfiles::ListProfile StateProfiles::profile_list(const std::vector<UnitCount>& list) {
    ListProfile profile;
    profile.cost = unit_list_cost(list);
    long long count_sum = 0, magnitude = 0;
    for (const UnitCount& entry : list) {
        count_sum += entry.count;
        magnitude += std::llabs(static_cast<long long>(entry.count));
    }
    profile.magnitude = saturated(magnitude);
    // Keeps no type counts for this list; list_component always falls back before reading any.
    if (profile.magnitude == beyond_exact) {
        return profile;
    }
    profile.count_sum = static_cast<int>(count_sum);
    sum_per_type(list);
    const std::size_t first = packed_.size();
    for (const auto& [type, count] : summed_) {
        // A type or per-type total outside the int16 range, such as a count of 40000, cannot be
        // packed.
        if (!fits_int16(type) || !fits_int16(count)) {
            // Kept nowhere: the list is scored on the stored state.
            packed_.resize(first);
            profile.magnitude = beyond_exact;
            return profile;
        }
        packed_.push_back({static_cast<std::int16_t>(type), static_cast<std::int16_t>(count)});
    }
    profile.length = static_cast<std::uint32_t>(packed_.size() - first);
    return profile;
}

// Produces the table types in first-seen order, then the other types in ascending order, with one
// total per type.
void StateProfiles::sum_per_type(const std::vector<UnitCount>& list) {
    // The scores add the overlap of every type in integers, in any order: the sums need no
    // sorting. The game's own types are summed through a table, others sorted apart.
    summed_.clear();
    others_.clear();
    for (const UnitCount& entry : list) {
        // The unsigned cast also sends negative types to others_.
        if (static_cast<unsigned int>(entry.type) < static_cast<unsigned int>(table_types)) {
            int& slot = slot_of_type_[entry.type];
            if (slot < 0) {
                slot = static_cast<int>(summed_.size());
                summed_.emplace_back(entry.type, 0);
            }
            summed_[static_cast<std::size_t>(slot)].second += entry.count;
        } else {
            others_.emplace_back(entry.type, entry.count);
        }
    }
    // Resets only the slots this list touched, so the whole table never needs clearing.
    for (const auto& [type, count] : summed_) {
        slot_of_type_[type] = -1;
    }
    std::sort(others_.begin(), others_.end(),
              [](const std::pair<int, long long>& a, const std::pair<int, long long>& b) {
                  return a.first < b.first;
              });
    const std::size_t first_other = summed_.size();
    for (const auto& [type, count] : others_) {
        // After sorting, equal types are adjacent and merge into one total.
        if (summed_.size() > first_other && summed_.back().first == type) {
            summed_.back().second += count;
        } else {
            summed_.emplace_back(type, count);
        }
    }
}

// Converts the current state once into the forms score reads. Research maps become key-ordered
// vectors with their sum and magnitude. Each unit list gets its cost, count sum and magnitude,
// plus a dense per-type table for small types and a sorted sparse list for the rest. Each list's
// units field points into the Gamestate passed in.
StateProfiles::Query::Query(const Gamestate& current)
    : current_(current), has_research_(!current.research.empty() || !current.enemy_research.empty()),
      lists_(list_count) {
    for (const auto& [key, level] : current.research) {
        research_.push_back({key, level});
    }
    for (const auto& [key, level] : current.enemy_research) {
        enemy_research_.push_back({key, level});
    }
    for (const std::map<int, int>* levels : {&current.research, &current.enemy_research}) {
        for (const auto& [key, level] : *levels) {
            research_sum_ += level;
            research_magnitude_ += std::llabs(static_cast<long long>(level));
        }
    }
    for (int index = 0; index < list_count; ++index) {
        List& list = lists_[index];
        list.units = &unit_list(current, index);
        list.cost = unit_list_cost(*list.units);
        list.count_sum = sum_of_counts(*list.units);
        list.magnitude = magnitude_of(*list.units);
        std::map<int, long long> sparse;
        for (const Gamestate::Units& entry : *list.units) {
            // present separates a type summing to 0 from an absent one: against a present 0, a
            // stored count of -2 adds -4 to the overlap, while against an absent type it adds
            // nothing, as in unit_similarity.
            if (entry.type >= 0 && entry.type < dense_types) {
                list.counts[entry.type] += entry.count;
                list.present[entry.type] = true;
            } else {
                sparse[entry.type] += entry.count;
            }
        }
        // The map has already summed and sorted the sparse types, ready for binary search.
        list.sparse.assign(sparse.begin(), sparse.end());
    }
}

float StateProfiles::score(std::size_t index, const Query& query, float threshold,
                           const StoredStates& states) const {
    // Mirrors similarity through the same helpers and argument order, with the profile in the
    // stored role and the current state second.
    const StateProfile& profile = profiles_[index];
    const Gamestate& current = query.current_;
    SimilarityComponents c;
    c.resources =
        combine_resources(int_ratio(profile.minerals, current.minerals), int_ratio(profile.gas, current.gas),
                          float_ratio(profile.mineral_rate, current.mineral_rate),
                          float_ratio(profile.gas_rate, current.gas_rate));
    c.workers = combine_pair(int_ratio(profile.harvesters, current.harvesters),
                             int_ratio(profile.enemy_harvesters, current.enemy_harvesters));
    c.research =
        query.has_research_ ? research_component(index, profile, query, states) : profile.research_alone;
    const TypeCount* type_counts = profile.type_counts;
    float* const lists[list_count] = {&c.units, &c.enemy_units, &c.buildings, &c.enemy_buildings};
    for (int list = 0; list < list_count; ++list) {
        *lists[list] = list_component(index, profile, type_counts, list, query, states);
        // Each list's type counts follow the previous list's counts, so the pointer advances by
        // each list's length.
        type_counts += profile.lists[list].length;
    }
    c.bases = combine_pair(int_ratio(profile.bases, static_cast<int>(current.bases.size())),
                           int_ratio(profile.enemy_bases, static_cast<int>(current.enemy_bases.size())));
    return weigh_components(c, threshold);
}

float StateProfiles::research_component(std::size_t index, const StateProfile& profile, const Query& query,
                                        const StoredStates& states) const {
    // For example, a stored magnitude of 2^22 plus a current one of 2^22 + 1 exceeds 2^23 and
    // falls back.
    const long long magnitude = profile.research_magnitude + query.research_magnitude_;
    if (magnitude > exact_sum_bound) {
        return research_similarity(states.state(index), query.current_);
    }
    // Within the bound, the integer sum converts to the very float that adding term by term gives.
    const float total = static_cast<float>(profile.research_sum + query.research_sum_);
    const ResearchLevel* own = profile.research;
    const ResearchLevel* enemy = own + profile.research_length;
    const long long overlap =
        profile.research_overlap_alone + shared_research(own, enemy, query.research_) +
        shared_research(enemy, enemy + profile.enemy_research_length, query.enemy_research_);
    return research_from_sums(total, static_cast<float>(overlap));
}

float StateProfiles::list_component(std::size_t index, const StateProfile& profile,
                                    const TypeCount* type_counts, int list, const Query& query,
                                    const StoredStates& states) const {
    const ListProfile& stored = profile.lists[list];
    const Query::List& current = query.lists_[list];
    // Both magnitudes count because the totals and overlaps mix stored and current counts.
    if (stored.magnitude + current.magnitude > exact_sum_bound) {
        // Counts too large for the integer sums below to equal the float sums.
        return unit_similarity(unit_list(states.state(index), list), *current.units);
    }
    // The integer sum is exact within the bound, so this equals the float total that
    // unit_similarity builds.
    const float total = static_cast<float>(stored.count_sum + current.count_sum);
    long long overlap = 0;
    const TypeCount* const end = type_counts + stored.length;
    for (const TypeCount* entry = type_counts; entry != end; ++entry) {
        const long long count = entry->count;
        if (static_cast<unsigned int>(entry->type) < static_cast<unsigned int>(Query::dense_types)) {
            // Branch-free (a branch here mispredicts often): a type missing from the current
            // list adds nothing.
            const long long shared = 2 * std::min(count, current.counts[entry->type]);
            // The multiplication by present zeroes the term for absent types.
            overlap += shared * static_cast<long long>(current.present[entry->type]);
        } else {
            const int type = entry->type;
            // Types outside the dense table are looked up in the sorted sparse list.
            auto found =
                std::lower_bound(current.sparse.begin(), current.sparse.end(), type,
                                 [](const std::pair<int, long long>& e, int t) { return e.first < t; });
            if (found != current.sparse.end() && found->first == type) {
                overlap += 2 * std::min(count, found->second);
            }
        }
    }
    // Same ratios and combination as unit_similarity, with the stored side first.
    return combine_pair(float_ratio(static_cast<float>(overlap), total),
                        int_ratio(stored.cost, current.cost));
}

} // namespace vorn
