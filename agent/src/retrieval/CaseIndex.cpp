#include "retrieval/CaseIndex.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

namespace vorn {

namespace {

// While the counts of both lists add up to at most this magnitude, every partial sum of the
// counts and of the overlaps (each overlap term is at most twice a per-type sum) is an
// integer of at most 2^24, which a float holds exactly: summing in integers and converting
// once gives the very float that adding one term at a time gives.
constexpr long long exact_sum_bound = 1LL << 23;

// The unit lists in the order of the similarity's components.
const std::vector<Gamestate::Units>& unit_list(const Gamestate& state, int list) {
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

const Gamestate& own_state(const Case& stored) {
    return stored.state;
}

long long magnitude_of(const std::vector<Gamestate::Units>& list) {
    long long magnitude = 0;
    for (const Gamestate::Units& entry : list) {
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

} // namespace

CaseIndex::CaseIndex(const Database& database) : database_(database) {
    profiles_.reserve(database.cases.size() + database.composites.size());
    for (const Case& stored : database.cases) {
        add_profile(own_state(stored));
    }
    case_count_ = profiles_.size();
    for (const CompositeCase& composite : database.composites) {
        add_profile(own_state(composite));
    }
}

void CaseIndex::add_profile(const Gamestate& state) {
    StateProfile profile;
    profile.state = &state;
    profile.minerals = state.minerals;
    profile.gas = state.gas;
    profile.mineral_rate = state.mineral_rate;
    profile.gas_rate = state.gas_rate;
    profile.harvesters = state.harvesters;
    profile.enemy_harvesters = state.enemy_harvesters;
    profile.bases = static_cast<int>(state.bases.size());
    profile.enemy_bases = static_cast<int>(state.enemy_bases.size());
    static const Gamestate without_research;
    profile.research_alone = research_similarity(state, without_research);
    profile.research = profile_research(state.research);
    profile.enemy_research = profile_research(state.enemy_research);
    for (int list = 0; list < list_count; ++list) {
        profile.lists[list] = profile_list(unit_list(state, list));
    }
    profiles_.push_back(profile);
}

CaseIndex::ListProfile CaseIndex::profile_list(const std::vector<Gamestate::Units>& list) {
    ListProfile profile;
    profile.cost = unit_list_cost(list);
    profile.count_sum = sum_of_counts(list);
    profile.magnitude = magnitude_of(list);
    // Per-type sums, ascending by type: sorting a copy is much cheaper than a map per list.
    std::vector<std::pair<int, long long>> entries;
    entries.reserve(list.size());
    for (const Gamestate::Units& entry : list) {
        entries.emplace_back(entry.type, entry.count);
    }
    std::sort(entries.begin(), entries.end(),
              [](const std::pair<int, long long>& a, const std::pair<int, long long>& b) {
                  return a.first < b.first;
              });
    profile.first = static_cast<std::uint32_t>(type_counts_.size());
    for (std::size_t i = 0; i < entries.size();) {
        int type = entries[i].first;
        long long count = 0;
        for (; i < entries.size() && entries[i].first == type; ++i) {
            count += entries[i].second;
        }
        if (count < INT_MIN || count > INT_MAX) {
            profile.fits = false;
        }
        type_counts_.push_back({type, static_cast<int>(count)});
    }
    profile.length = static_cast<std::uint32_t>(type_counts_.size()) - profile.first;
    return profile;
}

CaseIndex::ResearchProfile CaseIndex::profile_research(const std::map<int, int>& levels) {
    ResearchProfile profile;
    profile.first = static_cast<std::uint32_t>(research_levels_.size());
    profile.length = static_cast<std::uint32_t>(levels.size());
    for (const auto& [key, level] : levels) {
        research_levels_.push_back({key, level});
        profile.sum += level;
        profile.magnitude += std::llabs(static_cast<long long>(level));
        profile.overlap_alone += 2 * static_cast<long long>(std::min(level, 0));
    }
    return profile;
}

CaseIndex::Query::Query(const Gamestate& current)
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
            if (entry.type >= 0 && entry.type < dense_types) {
                list.counts[entry.type] += entry.count;
                list.present[entry.type] = true;
            } else {
                sparse[entry.type] += entry.count;
            }
        }
        list.sparse.assign(sparse.begin(), sparse.end());
    }
}

float CaseIndex::case_similarity(std::size_t index, const Query& query, float threshold) const {
    return score(profiles_[index], query, threshold);
}

float CaseIndex::composite_similarity(std::size_t index, const Query& query, float threshold) const {
    return score(profiles_[case_count_ + index], query, threshold);
}

float CaseIndex::score(const StateProfile& profile, const Query& query, float threshold) const {
    const Gamestate& current = query.current_;
    SimilarityComponents c;
    c.resources =
        combine_resources(int_ratio(profile.minerals, current.minerals), int_ratio(profile.gas, current.gas),
                          float_ratio(profile.mineral_rate, current.mineral_rate),
                          float_ratio(profile.gas_rate, current.gas_rate));
    c.workers = combine_pair(int_ratio(profile.harvesters, current.harvesters),
                             int_ratio(profile.enemy_harvesters, current.enemy_harvesters));
    c.research = query.has_research_ ? research_component(profile, query) : profile.research_alone;
    c.units = list_component(profile, 0, query);
    c.enemy_units = list_component(profile, 1, query);
    c.buildings = list_component(profile, 2, query);
    c.enemy_buildings = list_component(profile, 3, query);
    c.bases = combine_pair(int_ratio(profile.bases, static_cast<int>(current.bases.size())),
                           int_ratio(profile.enemy_bases, static_cast<int>(current.enemy_bases.size())));
    return weigh_components(c, threshold);
}

float CaseIndex::research_component(const StateProfile& profile, const Query& query) const {
    long long magnitude =
        profile.research.magnitude + profile.enemy_research.magnitude + query.research_magnitude_;
    if (magnitude > exact_sum_bound) {
        return research_similarity(*profile.state, query.current_);
    }
    float total = static_cast<float>(profile.research.sum + profile.enemy_research.sum + query.research_sum_);
    long long overlap = profile.research.overlap_alone + profile.enemy_research.overlap_alone +
                        shared_research(profile.research, query.research_) +
                        shared_research(profile.enemy_research, query.enemy_research_);
    return research_from_sums(total, static_cast<float>(overlap));
}

// What the current levels change in the overlap of a stored map with an empty one.
long long CaseIndex::shared_research(const ResearchProfile& stored,
                                     const std::vector<ResearchLevel>& current) const {
    const ResearchLevel* first = research_levels_.data() + stored.first;
    const ResearchLevel* last = first + stored.length;
    long long change = 0;
    for (const ResearchLevel& level : current) {
        const ResearchLevel* found = std::lower_bound(
            first, last, level.key, [](const ResearchLevel& entry, int key) { return entry.key < key; });
        if (found != last && found->key == level.key) {
            change += 2 * static_cast<long long>(std::min(found->level, level.level)) -
                      2 * static_cast<long long>(std::min(found->level, 0));
        }
    }
    return change;
}

float CaseIndex::list_component(const StateProfile& profile, int list, const Query& query) const {
    const ListProfile& stored = profile.lists[list];
    const Query::List& current = query.lists_[list];
    if (!stored.fits || stored.magnitude + current.magnitude > exact_sum_bound) {
        // Counts too large for the integer sums below to equal the float sums.
        return unit_similarity(unit_list(*profile.state, list), *current.units);
    }
    float total = static_cast<float>(stored.count_sum + current.count_sum);
    long long overlap = 0;
    const TypeCount* entry = type_counts_.data() + stored.first;
    const TypeCount* end = entry + stored.length;
    for (; entry != end; ++entry) {
        long long count = entry->count;
        if (static_cast<unsigned int>(entry->type) < static_cast<unsigned int>(Query::dense_types)) {
            // Branch-free (a branch here mispredicts often): a type missing from the current
            // list adds nothing.
            long long shared = 2 * std::min(count, current.counts[entry->type]);
            overlap += shared * static_cast<long long>(current.present[entry->type]);
        } else {
            auto found =
                std::lower_bound(current.sparse.begin(), current.sparse.end(), entry->type,
                                 [](const std::pair<int, long long>& e, int type) { return e.first < type; });
            if (found != current.sparse.end() && found->first == entry->type) {
                overlap += 2 * std::min(count, found->second);
            }
        }
    }
    return combine_pair(float_ratio(static_cast<float>(overlap), total),
                        int_ratio(stored.cost, current.cost));
}

} // namespace vorn
