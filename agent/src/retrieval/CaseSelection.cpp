/*
 * Picks a case for the current game state. Each case, and each composite that has children, is
 * scored; keep_best holds up to five candidates of each kind, and one is drawn with std::rand. The
 * templates select_from and pick_from work on any source that offers the same members. Three
 * sources fill that role: CaseBase itself, IndexedDatabase (scores from a CaseIndex, records from
 * its Database) and PlainDatabase (records only). The draws therefore follow the C runtime's rand
 * state.
 */
#include "retrieval/CaseSelection.h"

#include "pluginlib/Log.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace vorn {

namespace {

long long steady_milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The list must not be empty, since the index is rand() modulo its size.
const std::pair<float, int>& draw(const BestList& list) {
    return list[static_cast<std::size_t>(std::rand()) % list.size()];
}

// The candidate's index was stored as int by keep_best and turns back into a size here.
std::size_t at(const std::pair<float, int>& entry) {
    return static_cast<std::size_t>(entry.second);
}

// A Database's cases as selection reads them, through its index.
class IndexedDatabase {
public:
    using Query = CaseIndex::Query;

    // Scores come from the index, while the child counts and the records are read straight from
    // the database.
    explicit IndexedDatabase(const CaseIndex& index) : index_(index), database_(index.database()) {}

    std::size_t case_count() const { return index_.case_count(); }
    std::size_t composite_count() const { return index_.composite_count(); }
    std::size_t child_count(std::size_t composite) const {
        return database_.composites[composite].children.size();
    }
    float case_similarity(std::size_t i, const Query& query, float threshold) const {
        return index_.case_similarity(i, query, threshold);
    }
    float composite_similarity(std::size_t j, const Query& query, float threshold) const {
        return index_.composite_similarity(j, query, threshold);
    }
    Case stored_case(std::size_t i) const { return database_.cases[i]; }
    Case child(std::size_t composite, std::size_t child) const {
        return database_.composites[composite].children[child];
    }

private:
    const CaseIndex& index_;
    const Database& database_;
};

// A plain Database, for drawing among candidates already scored.
class PlainDatabase {
public:
    // Has only what pick_from reads, without a Query or scoring, because its candidates were
    // already scored.
    explicit PlainDatabase(const Database& database) : database_(database) {}

    std::size_t child_count(std::size_t composite) const {
        return database_.composites[composite].children.size();
    }
    Case stored_case(std::size_t i) const { return database_.cases[i]; }
    Case child(std::size_t composite, std::size_t child) const {
        return database_.composites[composite].children[child];
    }

private:
    const Database& database_;
};

template <class Cases>
Case draw_child(const Cases& cases, std::size_t composite) {
    // child_count must be nonzero; select_from lists only composites that have children, and
    // pick_case_or_composite relies on its caller for this.
    return cases.child(composite, static_cast<std::size_t>(std::rand()) % cases.child_count(composite));
}

template <class Cases>
Case pick_from(const Cases& cases, const BestList& best_cases, const BestList& best_composites,
               float& score) {
    const std::pair<float, int>& best_case = draw(best_cases);
    const std::pair<float, int>& best_composite = draw(best_composites);
    // A tie goes to the composite: a drawn case at 0.8 against a drawn composite at 0.8 yields one
    // of the composite's children.
    if (best_composite.first < best_case.first) {
        score = best_case.first;
        return cases.stored_case(at(best_case));
    }
    score = best_composite.first;
    return draw_child(cases, at(best_composite));
}

template <class Cases>
Case select_from(const Cases& cases, const Gamestate& current, float& score) {
    long long first_reading = steady_milliseconds();
    long long second_reading = steady_milliseconds();
    log_info("Time to copy = %d", static_cast<int>(second_reading - first_reading));

    long long start = steady_milliseconds();
    // Built once and shared by every scoring call of this selection.
    typename Cases::Query query(current);
    BestList best_cases;
    for (std::size_t i = 0; i < cases.case_count(); ++i) {
        // With threshold 0, each component counts unless it is negative or not a number.
        keep_best(best_cases, cases.case_similarity(i, query, 0.0f), static_cast<int>(i));
    }
    BestList best_composites;
    for (std::size_t j = 0; j < cases.composite_count(); ++j) {
        // A composite without children has nothing to hand out.
        if (cases.child_count(j) > 0) {
            keep_best(best_composites, cases.composite_similarity(j, query, 0.0f), static_cast<int>(j));
        }
    }
    log_info("Time to select = %d", static_cast<int>(steady_milliseconds() - start));

    // Both kinds are compared only when both have candidates; otherwise the nonempty kind is drawn
    // directly.
    if (!best_cases.empty() && !best_composites.empty()) {
        return pick_from(cases, best_cases, best_composites, score);
    }
    if (!best_cases.empty()) {
        const std::pair<float, int>& chosen = draw(best_cases);
        score = chosen.first;
        return cases.stored_case(at(chosen));
    }
    if (!best_composites.empty()) {
        const std::pair<float, int>& chosen = draw(best_composites);
        score = chosen.first;
        return draw_child(cases, at(chosen));
    }
    throw std::runtime_error("No matches found!");
}

} // namespace

// Traced for a full list [0.5, 0.9, 0.3, 0.7, 0.6] and candidate 0.8. The candidate replaces 0.5,
// then 0.5 replaces 0.3, 0.3 replaces 0.7 and 0.7 replaces 0.6. The result is [0.8, 0.9, 0.5, 0.3,
// 0.7], and 0.6 is dropped. Each comparison is against the candidate's score, not the carried
// pair, and an equal score displaces nothing.
void keep_best(BestList& list, float score, int index) {
    if (list.size() < best_list_capacity) {
        list.emplace_back(score, index);
        return;
    }
    std::pair<float, int> carried(score, index);
    for (std::pair<float, int>& entry : list) {
        if (entry.first < score) {
            std::swap(entry, carried);
        }
    }
}

// Both lists must be nonempty, and each composite in composites must have children.
Case pick_case_or_composite(const Database& database, const BestList& cases, const BestList& composites,
                            float& score) {
    return pick_from(PlainDatabase(database), cases, composites, score);
}

Case select_case(const CaseBase& cases, const Gamestate& current, float& score) {
    return select_from(cases, current, score);
}

Case select_case(const CaseIndex& index, const Gamestate& current, float& score) {
    return select_from(IndexedDatabase(index), current, score);
}

Case select_case(const Database& database, const Gamestate& current, float& score) {
    // Scans every stored state on each call; a kept CaseIndex avoids that.
    CaseIndex index(database);
    return select_case(index, current, score);
}

} // namespace vorn
