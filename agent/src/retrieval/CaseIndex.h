#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "casebase/Database.h"
#include "retrieval/Similarity.h"

namespace vorn {

// The cases of a case base prepared for fast scoring: whatever depends only on a stored state
// (per-type unit counts, list prices, the research component against a state without
// research) is worked out once, when the index is built. Scores are bit-identical to
// `similarity` of the stored state and the current one. The index refers to the database,
// which must outlive it and stay unchanged.
class CaseIndex {
public:
    class Query;

    explicit CaseIndex(const Database& database);

    const Database& database() const { return database_; }
    std::size_t case_count() const { return case_count_; }
    std::size_t composite_count() const { return profiles_.size() - case_count_; }

    float case_similarity(std::size_t index, const Query& query, float threshold) const;
    float composite_similarity(std::size_t index, const Query& query, float threshold) const;

private:
    static constexpr int list_count = 4;

    // Summed count of one unit type in one list.
    struct TypeCount {
        int type;
        int count;
    };
    struct ListProfile {
        std::uint32_t first = 0; // into type_counts_, ascending type
        std::uint32_t length = 0;
        int cost = 0;
        long long count_sum = 0;
        long long magnitude = 0; // sum of |count|: bounds every partial sum of the counts
        bool fits = true;        // every per-type sum fits an int
    };
    struct ResearchLevel {
        int key;
        int level;
    };
    // One research map: its levels ascending by key in research_, their sum and magnitude,
    // and twice the part of each level below 0 (the overlap of the map with an empty one).
    struct ResearchProfile {
        std::uint32_t first = 0;
        std::uint32_t length = 0;
        long long sum = 0;
        long long magnitude = 0;
        long long overlap_alone = 0;
    };
    struct StateProfile {
        const Gamestate* state = nullptr;
        int minerals = 0;
        int gas = 0;
        float mineral_rate = 0;
        float gas_rate = 0;
        int harvesters = 0;
        int enemy_harvesters = 0;
        int bases = 0;
        int enemy_bases = 0;
        float research_alone = 1.0f; // the research component against a state without research
        ResearchProfile research;
        ResearchProfile enemy_research;
        ListProfile lists[list_count];
    };

    void add_profile(const Gamestate& state);
    ListProfile profile_list(const std::vector<Gamestate::Units>& list);
    ResearchProfile profile_research(const std::map<int, int>& levels);
    float research_component(const StateProfile& profile, const Query& query) const;
    long long shared_research(const ResearchProfile& stored, const std::vector<ResearchLevel>& current) const;
    float score(const StateProfile& profile, const Query& query, float threshold) const;
    float list_component(const StateProfile& profile, int list, const Query& query) const;

    const Database& database_;
    std::size_t case_count_ = 0;
    std::vector<StateProfile> profiles_; // the cases, then the composites
    std::vector<TypeCount> type_counts_;
    std::vector<ResearchLevel> research_levels_;
};

// The current state prepared once for scoring many stored states against it.
class CaseIndex::Query {
public:
    explicit Query(const Gamestate& current);

private:
    friend class CaseIndex;
    // Type ids below this bound are looked up in a table, others in a sorted list.
    static constexpr int dense_types = 256;

    struct List {
        long long counts[dense_types] = {};
        bool present[dense_types] = {};
        std::vector<std::pair<int, long long>> sparse; // other type ids, ascending
        int cost = 0;
        long long count_sum = 0;
        long long magnitude = 0;
        const std::vector<Gamestate::Units>* units = nullptr;
    };

    const Gamestate& current_;
    bool has_research_ = false;
    std::vector<ResearchLevel> research_; // ascending by key
    std::vector<ResearchLevel> enemy_research_;
    long long research_sum_ = 0;
    long long research_magnitude_ = 0;
    std::vector<List> lists_;
};

} // namespace vorn
