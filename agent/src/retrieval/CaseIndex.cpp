/*
 * Builds one StateProfiles over a Database, with its cases first and its composites after them.
 * state maps a profile index back to the stored Gamestate for scoring fallbacks.
 */
#include "retrieval/CaseIndex.h"

namespace vorn {

CaseIndex::CaseIndex(const Database& database) : database_(database), case_count_(database.cases.size()) {
    profiles_.reserve(database.cases.size() + database.composites.size());
    // One ScannedState is reused for every scan; each add copies out what it needs.
    ScannedState scanned;
    for (const Case& stored : database.cases) {
        scan_state(stored.state, scanned);
        profiles_.add(scanned);
    }
    for (const CompositeCase& composite : database.composites) {
        scan_state(composite.state, scanned);
        profiles_.add(scanned);
    }
}

Gamestate CaseIndex::state(std::size_t profile) const {
    // Indices at or above case_count_ belong to composites: with 10 cases, profile 12 is composite
    // 2.
    return profile < case_count_ ? database_.cases[profile].state
                                 : database_.composites[profile - case_count_].state;
}

} // namespace vorn
