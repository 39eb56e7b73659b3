#pragma once
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <utility>
#include <vector>

#include "casebase/Gamestate.h"
#include "casebase/ScannedCase.h"
#include "retrieval/Similarity.h"
#include "util/BlockArena.h"

namespace vorn {

// Stored states prepared for fast scoring: whatever depends only on a stored state (per-type
// unit counts, list prices, the research component against a state without research) is
// worked out once, when its profile is added. Scores are bit-identical to `similarity` of the
// stored state and the current one.
//
// A profile has a fixed size; its per-type counts and research levels lie in large blocks
// shared by all profiles, so adding one allocates nothing of its own.
class StateProfiles {
public:
    class Query;

    // The stored states themselves, for the rare state whose counts are too large for the
    // exact integer sums of a profile: that one is scored by `similarity` on the state.
    class StoredStates {
    public:
        virtual Gamestate state(std::size_t profile) const = 0;

    protected:
        ~StoredStates() = default;
    };

    StateProfiles();

    // Room for this many profiles, allocated once.
    void reserve(std::size_t profiles) { profiles_.reserve(profiles); }
    void add(const ScannedState& state);
    std::size_t size() const { return profiles_.size(); }
    // What a profile takes beside its per-type counts and research levels.
    static constexpr std::size_t profile_bytes() { return sizeof(StateProfile); }

    // How alike the stored state of a profile is to the query's state.
    float score(std::size_t profile, const Query& query, float threshold, const StoredStates& states) const;

private:
    static constexpr int list_count = 4;

    // Summed count of one unit type in one list. Types and sums that do not fit make the list
    // one that is scored on the stored state.
    struct TypeCount {
        std::int16_t type;
        std::int16_t count;
    };
    struct ListProfile {
        std::uint32_t length = 0; // type counts, one for each type in the list
        int cost = 0;
        int count_sum = 0; // meaningful while magnitude is within the exact bound
        // Sum of |count|, which bounds every partial sum of the counts; past the exact bound
        // (or when the per-type counts could not be kept) it stays just above it.
        std::uint32_t magnitude = 0;
    };
    struct StateProfile {
        const TypeCount* type_counts = nullptr;  // the four lists' counts, one list after another
        const ResearchLevel* research = nullptr; // own levels then the enemy's, each ascending by key
        std::uint32_t research_length = 0;
        std::uint32_t enemy_research_length = 0;
        int minerals = 0;
        int gas = 0;
        float mineral_rate = 0;
        float gas_rate = 0;
        int harvesters = 0;
        int enemy_harvesters = 0;
        int bases = 0;
        int enemy_bases = 0;
        float research_alone = 1.0f; // the research component against a state without research
        // Of both research maps together, as for the unit lists: the levels' sum, twice the part
        // of each level below 0 (the overlap with empty maps), and the sum of |level|.
        int research_sum = 0;
        int research_overlap_alone = 0;
        std::uint32_t research_magnitude = 0;
        ListProfile lists[list_count];
    };

    // Appends the list's per-type counts to packed_.
    ListProfile profile_list(const std::vector<UnitCount>& list);
    // The list's counts summed per type into summed_, each type once.
    void sum_per_type(const std::vector<UnitCount>& list);
    float research_component(std::size_t index, const StateProfile& profile, const Query& query,
                             const StoredStates& states) const;
    float list_component(std::size_t index, const StateProfile& profile, const TypeCount* type_counts,
                         int list, const Query& query, const StoredStates& states) const;

    std::pmr::vector<StateProfile> profiles_;
    // The blocks that hold the type counts and research levels.
    BlockArena blocks_;
    // While a profile is made: one list's per-type sums, its entries of types beyond the
    // table, where each type of the table has its sum in summed_ (-1: none yet), and the
    // state's per-type counts.
    static constexpr int table_types = 256;
    std::vector<std::pair<int, long long>> summed_;
    std::vector<std::pair<int, long long>> others_;
    int slot_of_type_[table_types];
    std::vector<TypeCount> packed_;
};

// The current state prepared once for scoring many stored states against it.
class StateProfiles::Query {
public:
    explicit Query(const Gamestate& current);

private:
    friend class StateProfiles;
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
