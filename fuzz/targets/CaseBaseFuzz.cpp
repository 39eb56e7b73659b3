// The case base loader: any text is a case base or an error, the same one whether the text is
// read whole or, as files are, through a window of a few bytes at a time; what the archive
// library writes for the case base reads back to the same text; and the agent's own case base
// reads exactly the texts the Database reads, with the same cases and the same scores.
#include <cstring>
#include <exception>
#include <optional>

#include "../FuzzSupport.h"
#include "casebase/Database.h"
#include "casebase/Serialization.h"
#include "pluginlib/BoundedArchive.h"
#include "retrieval/CaseBase.h"
#include "retrieval/Similarity.h"

namespace {

// The case base as text, or the error.
template <class Read>
std::string outcome(Read read) {
    try {
        return read().to_text();
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

vorn::Database through_window(const std::string& text) {
    vorn::ArchiveTokens tokens(vorn::text_source(text), text.size(), 5);
    vorn::BoundedArchive archive(tokens);
    vorn::Database database;
    archive >> database;
    return database;
}

std::optional<vorn::CaseBase> agent_case_base(const std::string& text) {
    try {
        return vorn::CaseBase::from_text(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A case as the agent reads it: the fields it does not read at their defaults.
vorn::Case read_fields(const vorn::Case& stored) {
    vorn::Case kept;
    kept.name = stored.name;
    kept.plan = stored.plan;
    vorn::Gamestate& state = kept.state;
    state = stored.state;
    state.map_name = vorn::Gamestate().map_name;
    for (std::vector<vorn::Gamestate::Units>* list :
         {&state.units, &state.buildings, &state.enemy_units, &state.enemy_buildings}) {
        for (vorn::Gamestate::Units& entry : *list) {
            const vorn::Gamestate::Units plain;
            entry.flag = plain.flag;
            entry.spare_a = plain.spare_a;
            entry.spare_b = plain.spare_b;
        }
    }
    state.bases.assign(state.bases.size(), vorn::Gamestate::Bases());
    state.enemy_bases.assign(state.enemy_bases.size(), vorn::Gamestate::Bases());
    return kept;
}

bool same_case(const vorn::Case& actual, const vorn::Case& expected) {
    vorn::Database a, b;
    a.cases.push_back(actual);
    b.cases.push_back(read_fields(expected));
    return a.to_text() == b.to_text();
}

bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The agent's case base holds the Database's cases and children and scores every stored
// state as the similarity does.
void expect_same_cases(const vorn::CaseBase& cases, const vorn::Database& database) {
    fuzzsupport::expect(cases.case_count() == database.cases.size() &&
                            cases.composite_count() == database.composites.size(),
                        "the agent's case base holds as many cases as the Database");
    vorn::Gamestate current;
    current.minerals = 50;
    current.units = {{false, 4, 64, 0, 0}, {false, 1, 65, 0, 0}};
    const vorn::CaseBase::Query query(current);
    for (std::size_t i = 0; i < database.cases.size(); ++i) {
        fuzzsupport::expect(same_case(cases.stored_case(i), database.cases[i]),
                            "the agent's case base holds the Database's case");
        fuzzsupport::expect(same_bits(cases.case_similarity(i, query, 0.0f),
                                      vorn::similarity(database.cases[i].state, current, 0.0f)),
                            "a case scores as the similarity of the Database's case");
    }
    for (std::size_t j = 0; j < database.composites.size(); ++j) {
        const vorn::CompositeCase& composite = database.composites[j];
        fuzzsupport::expect(cases.child_count(j) == composite.children.size(),
                            "a composite has as many children as in the Database");
        for (std::size_t k = 0; k < composite.children.size(); ++k) {
            fuzzsupport::expect(same_case(cases.child(j, k), composite.children[k]),
                                "the agent's case base holds the Database's child");
        }
        fuzzsupport::expect(same_bits(cases.composite_similarity(j, query, 0.0f),
                                      vorn::similarity(composite.state, current, 0.0f)),
                            "a composite scores as the similarity of the Database's composite");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzzsupport::text_of(data, size);
    fuzzsupport::expect(outcome([&] { return vorn::Database::from_text(input); }) ==
                            outcome([&] { return through_window(input); }),
                        "a text read through a window reads as the whole text");
    const std::optional<vorn::CaseBase> cases = agent_case_base(input);
    vorn::Database database;
    try {
        database = vorn::Database::from_text(input);
    } catch (const std::exception&) {
        fuzzsupport::expect(!cases, "the agent's case base refuses what the Database refuses");
        return 0;
    }
    fuzzsupport::expect(cases.has_value(), "the agent's case base reads what the Database reads");
    expect_same_cases(*cases, database);
    const std::string text = database.to_text();
    try {
        fuzzsupport::expect(vorn::Database::from_text(text).to_text() == text,
                            "a written case base reads back the same");
    } catch (const std::exception&) {
        fuzzsupport::broken("a written case base reads back");
    }
    return 0;
}
