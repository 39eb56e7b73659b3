/*
 * Turns parsed situations into the agent's case database. Each situation becomes a composite case
 * whose children are one case per plan, each named "situation/plan" and each carrying a copy of
 * the situation's state.
 */
#include "CaseBaseBuilder.h"

#include "retrieval/CaseSelection.h"

namespace casemaker {

std::string case_name(const Situation& situation, const Variant& variant) {
    return situation.name + "/" + variant.name;
}

vorn::Database build_case_base(const std::vector<Situation>& situations) {
    vorn::Database database;
    for (const Situation& situation : situations) {
        vorn::CompositeCase composite;
        composite.state = situation.state;
        composite.name = situation.name;
        for (const Variant& variant : situation.variants) {
            vorn::Case child;
            child.state = situation.state;
            child.plan = variant.plan;
            child.name = case_name(situation, variant);
            composite.children.push_back(child);
        }
        // Inserting best_list_capacity copies keeps them next to each other in composites, with
        // situations in the order they were given.
        database.composites.insert(database.composites.end(), vorn::best_list_capacity, composite);
    }
    return database;
}

} // namespace casemaker
