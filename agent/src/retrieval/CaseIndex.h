#pragma once
#include <cstddef>

#include "casebase/Database.h"
#include "retrieval/StateProfiles.h"

namespace vorn {

// The cases of a Database prepared for fast scoring (see StateProfiles); scores are
// bit-identical to `similarity` of the stored state and the current one. The index refers to
// the database, which must outlive it and stay unchanged. The agent itself plans with a
// CaseBase; this serves selection on a Database, for tools and tests.
class CaseIndex : private StateProfiles::StoredStates {
public:
    using Query = StateProfiles::Query;

    explicit CaseIndex(const Database& database);

    const Database& database() const { return database_; }
    std::size_t case_count() const { return case_count_; }
    std::size_t composite_count() const { return profiles_.size() - case_count_; }

    float case_similarity(std::size_t index, const Query& query, float threshold) const {
        return profiles_.score(index, query, threshold, *this);
    }
    float composite_similarity(std::size_t index, const Query& query, float threshold) const {
        return profiles_.score(case_count_ + index, query, threshold, *this);
    }

private:
    Gamestate state(std::size_t profile) const override;

    const Database& database_;
    std::size_t case_count_ = 0;
    StateProfiles profiles_; // the cases, then the composites
};

} // namespace vorn
