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

const std::pair<float, int>& draw(const BestList& list) {
    return list[static_cast<std::size_t>(std::rand()) % list.size()];
}

Case draw_child(const CompositeCase& composite) {
    return composite.children[static_cast<std::size_t>(std::rand()) % composite.children.size()];
}

} // namespace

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

Case pick_case_or_composite(const Database& database, const BestList& cases, const BestList& composites,
                            float& score) {
    const std::pair<float, int>& best_case = draw(cases);
    const std::pair<float, int>& best_composite = draw(composites);
    if (best_composite.first < best_case.first) {
        score = best_case.first;
        return database.cases[static_cast<std::size_t>(best_case.second)];
    }
    score = best_composite.first;
    return draw_child(database.composites[static_cast<std::size_t>(best_composite.second)]);
}

Case select_case(const CaseIndex& index, const Gamestate& current, float& score) {
    long long first_reading = steady_milliseconds();
    long long second_reading = steady_milliseconds();
    log_info("Time to copy = %d", static_cast<int>(second_reading - first_reading));

    long long start = steady_milliseconds();
    const Database& database = index.database();
    CaseIndex::Query query(current);
    BestList best_cases;
    for (std::size_t i = 0; i < index.case_count(); ++i) {
        keep_best(best_cases, index.case_similarity(i, query, 0.0f), static_cast<int>(i));
    }
    BestList best_composites;
    for (std::size_t j = 0; j < index.composite_count(); ++j) {
        // A composite without children has nothing to hand out.
        if (!database.composites[j].children.empty()) {
            keep_best(best_composites, index.composite_similarity(j, query, 0.0f), static_cast<int>(j));
        }
    }
    log_info("Time to select = %d", static_cast<int>(steady_milliseconds() - start));

    if (!best_cases.empty() && !best_composites.empty()) {
        return pick_case_or_composite(database, best_cases, best_composites, score);
    }
    if (!best_cases.empty()) {
        const std::pair<float, int>& chosen = draw(best_cases);
        score = chosen.first;
        return database.cases[static_cast<std::size_t>(chosen.second)];
    }
    if (!best_composites.empty()) {
        const std::pair<float, int>& chosen = draw(best_composites);
        score = chosen.first;
        return draw_child(database.composites[static_cast<std::size_t>(chosen.second)]);
    }
    throw std::runtime_error("No matches found!");
}

Case select_case(const Database& database, const Gamestate& current, float& score) {
    CaseIndex index(database);
    return select_case(index, current, score);
}

} // namespace vorn
