// The agent's case base against the Database that tools and tests read: the same cases, the
// same scores to the bit, the same choices, and the same texts refused.
#include "retrieval/CaseBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "agent/casebase/VariedCaseBase.h"
#include "agent/retrieval/StateMaker.h"
#include "casebase/Database.h"
#include "pluginlib/ArchiveTokens.h"
#include "retrieval/CaseSelection.h"
#include "retrieval/Similarity.h"
#include "support/Reproducers.h"
#include "support/TempDir.h"

using vorn::Case;
using vorn::CaseBase;
using vorn::CompositeCase;
using vorn::Database;
using vorn::Gamestate;
using vorn::PlanItem;

namespace {

// PROJECT_SOURCE_DIR_PATH is a build-time macro, so the fixture is found from any working
// directory.
const std::string fixture_path =
    std::string(PROJECT_SOURCE_DIR_PATH) + "/tests/agent/casebase/fixtures/version9.index";

// Reads the file whole in binary; a file that cannot be opened gives an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte comparison, unlike ==, tells 0.0f from -0.0f and treats NaNs with equal bits as equal, so
// scores must match to the bit.
bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The size ASSERT returns from this helper alone, and the caller goes on.
void expect_same_units(const std::vector<Gamestate::Units>& actual,
                       const std::vector<Gamestate::Units>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].count, expected[i].count) << i;
        EXPECT_EQ(actual[i].type, expected[i].type) << i;
    }
}

// What the agent reads of a case: its name, its plan's every field, and its state but for the
// map's name and the entries' flags and spare fields.
void expect_same_read_fields(const Case& actual, const Case& expected) {
    EXPECT_EQ(actual.name, expected.name);
    const Gamestate& a = actual.state;
    const Gamestate& e = expected.state;
    EXPECT_EQ(a.frame, e.frame);
    EXPECT_EQ(a.race, e.race);
    EXPECT_EQ(a.enemy_race, e.enemy_race);
    EXPECT_EQ(a.minerals, e.minerals);
    EXPECT_EQ(a.gas, e.gas);
    // Rates are floats and are compared by their bits, like the scores.
    EXPECT_TRUE(same_bits(a.mineral_rate, e.mineral_rate));
    EXPECT_TRUE(same_bits(a.gas_rate, e.gas_rate));
    EXPECT_EQ(a.harvesters, e.harvesters);
    EXPECT_EQ(a.enemy_harvesters, e.enemy_harvesters);
    EXPECT_EQ(a.research, e.research);
    EXPECT_EQ(a.enemy_research, e.enemy_research);
    expect_same_units(a.units, e.units);
    expect_same_units(a.buildings, e.buildings);
    expect_same_units(a.enemy_units, e.enemy_units);
    expect_same_units(a.enemy_buildings, e.enemy_buildings);
    // Bases are compared only by their number.
    EXPECT_EQ(a.bases.size(), e.bases.size());
    EXPECT_EQ(a.enemy_bases.size(), e.enemy_bases.size());
    ASSERT_EQ(actual.plan.size(), expected.plan.size());
    for (size_t i = 0; i < actual.plan.size(); ++i) {
        const PlanItem& x = actual.plan[i];
        const PlanItem& y = expected.plan[i];
        EXPECT_EQ(x.kind, y.kind) << i;
        EXPECT_EQ(x.build.type, y.build.type) << i;
        EXPECT_EQ(x.train.type, y.train.type) << i;
        EXPECT_EQ(x.train.count, y.train.count) << i;
        EXPECT_EQ(x.upgrade.type, y.upgrade.type) << i;
        EXPECT_EQ(x.attack.value, y.attack.value) << i;
        EXPECT_EQ(x.defend.value, y.defend.value) << i;
        EXPECT_EQ(x.expand.value, y.expand.value) << i;
        EXPECT_EQ(x.scout.value, y.scout.value) << i;
        EXPECT_EQ(x.id, y.id) << i;
        EXPECT_EQ(x.wait_until, y.wait_until) << i;
        EXPECT_EQ(x.waits_for, y.waits_for) << i;
    }
}

// Compares every stored case and every child of every composite; the composites' own states are
// checked only through their scores.
void expect_same_cases(const CaseBase& cases, const Database& database) {
    ASSERT_EQ(cases.case_count(), database.cases.size());
    for (size_t i = 0; i < database.cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        expect_same_read_fields(cases.stored_case(i), database.cases[i]);
    }
    ASSERT_EQ(cases.composite_count(), database.composites.size());
    for (size_t j = 0; j < database.composites.size(); ++j) {
        ASSERT_EQ(cases.child_count(j), database.composites[j].children.size());
        for (size_t k = 0; k < database.composites[j].children.size(); ++k) {
            SCOPED_TRACE("child " + std::to_string(k) + " of composite " + std::to_string(j));
            expect_same_read_fields(cases.child(j, k), database.composites[j].children[k]);
        }
    }
}

// Stored states from StateMaker (extreme counts, unknown and negative types, research on
// either side), named, with composites of zero to three children.
Database made_of_states(unsigned seed, int cases) {
    retrievaltest::StateMaker maker(seed);
    Database database;
    for (int i = 0; i < cases; ++i) {
        Case stored;
        stored.name = "case " + std::to_string(i);
        // Cases 0, 10, 20 and so on are made with the flag set to true.
        stored.state = maker.make(i % 10 == 0);
        // Plans of 0, 1, 2 or 3 default items, cycling.
        stored.plan.resize(static_cast<size_t>(i % 4));
        database.cases.push_back(stored);
    }
    // Makes cases / 6 composites, so 50 for 300 cases, composite j getting j % 4 children.
    for (int j = 0; j < cases / 6; ++j) {
        CompositeCase composite;
        composite.name = "composite " + std::to_string(j);
        composite.state = maker.make(j % 10 == 0);
        for (int k = 0; k < j % 4; ++k) {
            Case child;
            child.name = "child " + std::to_string(k) + " of " + std::to_string(j);
            child.state = maker.make(false);
            composite.children.push_back(child);
        }
        database.composites.push_back(composite);
    }
    return database;
}

// The scores of the CaseBase of the database's text against `similarity` of the Database that
// the same text reads as.
void expect_bit_identical_scores(const Database& written, unsigned seed) {
    // Both readers read the same text, so the comparison is with what the Database reads back
    // rather than with the database that was written.
    const std::string text = written.to_text();
    const Database database = Database::from_text(text);
    const CaseBase cases = CaseBase::from_text(text);
    retrievaltest::StateMaker maker(seed);
    for (int round = 0; round < 12; ++round) {
        // Rounds 0, 5 and 10 make their state with the flag set.
        Gamestate current = maker.make(round % 5 == 0);
        // Even rounds drop all research.
        if (round % 2 == 0) {
            current.research.clear(); // as the agent's own capture leaves it
            current.enemy_research.clear();
        }
        // One query per state serves every case, every composite and both thresholds.
        const CaseBase::Query query(current);
        for (float threshold : {0.0f, 0.5f}) {
            for (size_t i = 0; i < database.cases.size(); ++i) {
                const float expected = vorn::similarity(database.cases[i].state, current, threshold);
                const float actual = cases.case_similarity(i, query, threshold);
                // Stops at the first score that differs, printing both values.
                ASSERT_TRUE(same_bits(expected, actual))
                    << "case " << i << ": " << expected << " vs " << actual;
            }
            for (size_t j = 0; j < database.composites.size(); ++j) {
                const float expected = vorn::similarity(database.composites[j].state, current, threshold);
                const float actual = cases.composite_similarity(j, query, threshold);
                ASSERT_TRUE(same_bits(expected, actual)) << "composite " << j;
            }
        }
    }
}

// "accepted", or what the reader threw.
template <class Read>
std::string outcome(Read read) {
    // Only std::exception is caught; any other exception leaves this helper.
    try {
        read();
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
    return "accepted";
}

// Whether both readers accept the text, or both refuse it; where the Database's reader says
// what is wrong at which byte, the CaseBase says the same.
void expect_same_verdict(const std::string& text, const std::string& what) {
    const std::string database = outcome([&] { Database::from_text(text); });
    const std::string cases = outcome([&] { CaseBase::from_text(text); });
    // "refused: " and "accepted" both begin with 8 characters that name the verdict, so where no
    // byte is named only the verdicts are compared, and the messages may differ.
    if (database.find(" at byte ") != std::string::npos) {
        EXPECT_EQ(cases, database) << what;
    } else {
        EXPECT_EQ(cases.substr(0, 8), database.substr(0, 8)) << what << "\n" << cases << "\n" << database;
    }
}

class CaseBaseFiles : public ::testing::Test {
protected:
    // Creates the log directory so the readers' log at bwapi-data/logs/vorn.log can be written and
    // read back.
    void SetUp() override { dir.make_dirs("bwapi-data/logs"); }
    std::string log() const { return dir.read("bwapi-data/logs/vorn.log"); }

    testsupport::ScopedWorkDir dir;
};

} // namespace

TEST(CaseBase, HoldsWhatTheAgentReadsOfEveryCaseAndChild) {
    // A generated base of 300 cases and, below it, the stored fixture are both checked.
    const std::string text = casebasetest::VariedCaseBase(3).make(300).to_text();
    expect_same_cases(CaseBase::from_text(text), Database::from_text(text));
    expect_same_cases(CaseBase::from_text(read_file(fixture_path)),
                      Database::from_text(read_file(fixture_path)));
}

TEST(CaseBase, ScoresAreBitIdenticalToTheSimilarityOfTheDatabase) {
    // 300 cases from seed 7 are scored against states from seed 8.
    expect_bit_identical_scores(made_of_states(7, 300), 8);
    // Counts at the limits of an int, unknown and negative types, research at every extreme.
    expect_bit_identical_scores(casebasetest::VariedCaseBase(4).make(200), 9);
}

TEST(CaseBase, ResearchStoredOutOfOrderOrTwiceReadsAsTheDatabaseReadsIt) {
    Database written;
    Case stored;
    stored.name = "research";
    stored.state.research = {{41, 2}, {43, 1}};
    written.cases.push_back(stored);
    const std::string text = written.to_text();
    // The written research as it appears in the text; it is replaced below by the levels in
    // another order, or with one type given twice.
    const std::string in_order = " 41 2 43 1 ";
    const size_t at = text.find(in_order);
    ASSERT_NE(at, std::string::npos) << text;
    for (const std::string levels : {" 43 1 41 2 ", " 41 2 41 7 ", " 43 5 43 1 "}) {
        SCOPED_TRACE(levels);
        const std::string changed = std::string(text).replace(at, in_order.size(), levels);
        const Database database = Database::from_text(changed);
        const CaseBase cases = CaseBase::from_text(changed);
        expect_same_cases(cases, database);
        Gamestate current;
        // The current levels differ from every stored variant, so the research term takes part in
        // the score.
        current.research = {{41, 1}, {43, 3}};
        const CaseBase::Query query(current);
        EXPECT_TRUE(same_bits(cases.case_similarity(0, query, 0.0f),
                              vorn::similarity(database.cases[0].state, current, 0.0f)));
    }
}

TEST(CaseBase, RefusesExactlyTheTextsTheDatabaseRefuses) {
    // Every kind of object, each list short, so that every byte and token can be tried.
    Database small = made_of_states(5, 12);
    small.cases.resize(2);
    small.composites.erase(small.composites.begin());
    small.spare_names = {"spare name"};
    for (Gamestate* state : {&small.cases[0].state, &small.cases[1].state, &small.composites[0].state,
                             &small.composites[0].children[0].state}) {
        for (std::vector<Gamestate::Units>* list :
             {&state->units, &state->buildings, &state->enemy_units, &state->enemy_buildings}) {
            // At most two entries per unit list keep the texts short enough to try every prefix
            // and token.
            list->resize(std::min<size_t>(list->size(), 2));
        }
    }
    for (const std::string& text : {read_file(fixture_path), small.to_text()}) {
        // Every proper prefix, from the empty text up to one byte short.
        for (size_t length = 0; length < text.size(); ++length) {
            expect_same_verdict(text.substr(0, length), "the first " + std::to_string(length) + " bytes");
        }
        // Every token in turn replaced by one of these.
        for (const std::string replacement : {"x", "-1", "2", "1", "4294967296", "0.5"}) {
            for (size_t start = 0; start < text.size();) {
                // A token runs to the next space, or to the text's end when find gives npos.
                const size_t end = std::min(text.find(' ', start), text.size());
                std::string changed = text;
                changed.replace(start, end - start, replacement);
                expect_same_verdict(changed, "\"" + replacement + "\" at byte " + std::to_string(start));
                // Steps past the space to the next token.
                start = end + 1;
            }
        }
    }
    for (const char* name : {"signature-of-1e9-bytes", "map-name-of-1e11-bytes", "three-billion-cases"}) {
        expect_same_verdict(testsupport::reproducer("case_base", name), name);
    }
}

TEST(CaseBase, KnowsWhenSelectionWouldFindNothingToChoose) {
    // with_child holds two composites, the first without children and the second with one empty
    // child.
    Database nothing;
    Database childless;
    childless.composites.emplace_back();
    Database with_child = childless;
    with_child.composites.emplace_back().children.emplace_back();
    Database with_case;
    with_case.cases.emplace_back();
    const struct {
        const char* name;
        const Database& database;
        bool holds_no_case;
    } cases[] = {
        {"no case and no composite", nothing, true},
        {"only a composite without children", childless, true},
        {"a composite with a child", with_child, false},
        {"a case", with_case, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaseBase::from_text(c.database.to_text()).holds_no_case(), c.holds_no_case) << c.name;
    }
    // A default-built CaseBase holds no case either.
    EXPECT_TRUE(CaseBase().holds_no_case());
}

TEST_F(CaseBaseFiles, ChoosesTheCasesAndScoresThatTheDatabaseChooses) {
    const Database written = made_of_states(21, 240);
    written.save("states.index");
    const Database database("states.index");
    const CaseBase cases("states.index");
    retrievaltest::StateMaker maker(22);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const Gamestate current = maker.make(false);
        // Different starting values, so the bit comparison fails if either select_case leaves its
        // score unwritten.
        float from_cases = -1.0f, from_database = -2.0f;
        // Both selections start from the same rand() seed, so any random choice between them falls
        // the same way.
        std::srand(seed);
        const Case chosen = vorn::select_case(cases, current, from_cases);
        std::srand(seed);
        const Case expected = vorn::select_case(database, current, from_database);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + expected.name);
        expect_same_read_fields(chosen, expected);
        EXPECT_TRUE(same_bits(from_cases, from_database)) << from_cases << " vs " << from_database;
    }
}

TEST_F(CaseBaseFiles, AFileReadInPiecesHoldsWhatItsTextHolds) {
    // Large enough to be read through several windows.
    const Database written = casebasetest::VariedCaseBase(6).make(400);
    written.save("varied.index");
    // Loading a valid file, however many windows it is read through, prints nothing to stderr.
    testing::internal::CaptureStderr();
    const CaseBase cases("varied.index");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    expect_same_cases(cases, Database::from_text(written.to_text()));
}

TEST_F(CaseBaseFiles, UnreadableFilesAreReportedAsTheDatabaseReportsThem) {
    const std::string good = read_file(fixture_path);
    const struct {
        const char* name;
        std::string contents;
        bool exists;
        // Only a missing file leaves the case already loaded; every other bad file leaves none.
        bool keeps_earlier_cases;
    } files[] = {
        {"missing", "", false, true},
        {"empty", "", true, false},
        {"not an archive", "not a case base", true, false},
        {"truncated", good.substr(0, good.size() / 2), true, false},
        {"a count beyond the text", testsupport::reproducer("case_base", "three-billion-cases"), true, false},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Clears what the previous case left, so a missing file is truly missing and each log
        // holds one load.
        std::remove("bad.index");
        std::remove("bwapi-data/logs/vorn.log");
        if (file.exists) {
            dir.write("bad.index", file.contents);
        }
        // Starts from the fixture's single case to show what a failed load keeps.
        CaseBase cases(fixture_path);
        ASSERT_EQ(cases.case_count(), 1u);
        testing::internal::CaptureStderr();
        cases.load("bad.index");
        // Every bad file prints the same one line to stderr.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not read from: bad.index\n");
        EXPECT_EQ(cases.case_count(), file.keeps_earlier_cases ? 1u : 0u);
        EXPECT_EQ(cases.holds_no_case(), !file.keeps_earlier_cases);
        if (file.exists) {
            Database database;
            testing::internal::CaptureStderr();
            std::remove("bwapi-data/logs/vorn.log");
            // The Database's log for this file becomes the reference that the CaseBase's second
            // load must reproduce exactly.
            database.load("bad.index");
            testing::internal::GetCapturedStderr();
            const std::string database_log = log();
            std::remove("bwapi-data/logs/vorn.log");
            testing::internal::CaptureStderr();
            cases.load("bad.index");
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(log(), database_log);
            // The log must start with this prefix, as rfind at position 0 tests.
            EXPECT_EQ(log().rfind("INFO(0): ERROR: ", 0), 0u) << log();
        } else {
            // A missing file leaves no log at all.
            EXPECT_EQ(log(), "");
        }
    }
}

TEST_F(CaseBaseFiles, FromFileThrowsWhatTheDatabaseThrows) {
    EXPECT_EQ(outcome([] { CaseBase::from_file("nowhere.index"); }),
              outcome([] { Database::from_file("nowhere.index"); }));
    // A short header-like text that both readers refuse with the same message.
    dir.write("bad.index", "22 serialization::archive 9 0 0 7");
    EXPECT_EQ(outcome([] { CaseBase::from_file("bad.index"); }),
              outcome([] { Database::from_file("bad.index"); }));
}
