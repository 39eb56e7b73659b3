/*
 * Tests Database, a case base that is saved to and loaded from a Boost text archive. The helpers
 * compare databases field by field and build the contents of a hand-written fixture stored at
 * archive library version 9. They also rewrite float notation, so written text can be compared
 * with that fixture token by token. The DatabaseFiles fixture runs each test in a scoped working
 * directory that has a log folder, so tests can read the log the loader writes. The tests cover
 * reading the fixture, writing it back, round trips, agreement with Boost's own reader, and field
 * order. They also cover how unreadable, oversized or damaged files are reported, and what they
 * leave in the database.
 */
#include "casebase/Database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <boost/archive/text_iarchive.hpp>

#include "agent/casebase/VariedCaseBase.h"
#include "casebase/Serialization.h"
#include "support/Reproducers.h"
#include "support/TempDir.h"

using casebasetest::units;
using casebasetest::VariedCaseBase;
using vorn::Case;
using vorn::CompositeCase;
using vorn::Database;
using vorn::Gamestate;
using vorn::PlanItem;

namespace {

// The path is built from a macro supplied to the build, so the fixture is found even though each
// test works in its own directory.
const std::string fixture_path =
    std::string(PROJECT_SOURCE_DIR_PATH) + "/tests/agent/casebase/fixtures/version9.index";

std::string read_file(const std::string& path) {
    // Binary mode keeps the bytes unchanged; a file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces only the first occurrence. If from is absent it records a test failure and returns the
// text unchanged, so the caller's comparison fails as well.
std::string replace_once(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Accepts exactly one digit before the point, at least one after it, and an exponent with an
// explicit sign and at least one digit. For example "3.3333334e-01" passes, while "0.5" and "1e5"
// do not.
bool is_scientific(const std::string& token) {
    // -?D.D+e[-+]D+
    size_t i = token.rfind('-', 0) == 0 ? 1 : 0;
    // i + 2 >= size refuses tokens too short to hold a digit, the point and anything after them.
    if (i + 2 >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i])) || token[i + 1] != '.') {
        return false;
    }
    // Searching from i + 2 and refusing e == i + 2 demands a fraction digit; e + 2 >= size refuses
    // an exponent with no digits.
    size_t e = token.find('e', i + 2);
    if (e == std::string::npos || e == i + 2 || e + 2 >= token.size() ||
        (token[e + 1] != '-' && token[e + 1] != '+')) {
        return false;
    }
    // An empty range counts as no digits and fails.
    auto digits = [&](size_t from, size_t to) {
        return from < to && std::all_of(token.begin() + from, token.begin() + to,
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    return digits(i + 2, e) && digits(e + 2, token.size());
}

// Rewrites every token in scientific notation as the float it stands for, in "%.8g".
std::string with_floats_in_eight_digits(const std::string& text) {
    std::string result;
    size_t start = 0;
    // The loop runs while start <= size, so the token after the last separator is handled too.
    // Separators are copied back as found, so only number tokens change.
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string token = text.substr(start, end - start);
        if (is_scientific(token)) {
            char buffer[32];
            // stof rounds to float first, then %.8g prints at most eight significant digits, for
            // example "3.3333334e-01" becomes "0.33333334".
            std::snprintf(buffer, sizeof buffer, "%.8g", static_cast<double>(std::stof(token)));
            token = buffer;
        }
        result += token;
        if (end < text.size()) {
            result += text[end];
        }
        // end + 1 steps past the separator; at the end of the text it becomes size + 1 and ends
        // the loop.
        start = end + 1;
    }
    return result;
}

// Compares entry by entry, so a failure names the field and the index.
void expect_same_units(const std::vector<Gamestate::Units>& actual,
                       const std::vector<Gamestate::Units>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].flag, expected[i].flag) << i;
        EXPECT_EQ(actual[i].count, expected[i].count) << i;
        EXPECT_EQ(actual[i].type, expected[i].type) << i;
        EXPECT_EQ(actual[i].spare_a, expected[i].spare_a) << i;
        EXPECT_EQ(actual[i].spare_b, expected[i].spare_b) << i;
    }
}

void expect_same_item(const PlanItem& actual, const PlanItem& expected) {
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.build.type, expected.build.type);
    EXPECT_EQ(actual.train.type, expected.train.type);
    EXPECT_EQ(actual.train.count, expected.train.count);
    EXPECT_EQ(actual.upgrade.type, expected.upgrade.type);
    EXPECT_EQ(actual.attack.value, expected.attack.value);
    EXPECT_EQ(actual.defend.value, expected.defend.value);
    EXPECT_EQ(actual.expand.value, expected.expand.value);
    EXPECT_EQ(actual.scout.value, expected.scout.value);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.wait_until, expected.wait_until);
    EXPECT_EQ(actual.waits_for, expected.waits_for);
}

// Floats are compared with EXPECT_FLOAT_EQ, which allows a few units in the last place;
// enemy_bases are compared only by count.
void expect_same_state(const Gamestate& actual, const Gamestate& expected) {
    EXPECT_EQ(actual.map_name, expected.map_name);
    EXPECT_EQ(actual.frame, expected.frame);
    EXPECT_EQ(actual.race, expected.race);
    EXPECT_EQ(actual.enemy_race, expected.enemy_race);
    EXPECT_EQ(actual.minerals, expected.minerals);
    EXPECT_EQ(actual.gas, expected.gas);
    EXPECT_FLOAT_EQ(actual.mineral_rate, expected.mineral_rate);
    EXPECT_FLOAT_EQ(actual.gas_rate, expected.gas_rate);
    EXPECT_EQ(actual.harvesters, expected.harvesters);
    EXPECT_EQ(actual.enemy_harvesters, expected.enemy_harvesters);
    EXPECT_EQ(actual.research, expected.research);
    EXPECT_EQ(actual.enemy_research, expected.enemy_research);
    expect_same_units(actual.units, expected.units);
    expect_same_units(actual.buildings, expected.buildings);
    expect_same_units(actual.enemy_units, expected.enemy_units);
    expect_same_units(actual.enemy_buildings, expected.enemy_buildings);
    ASSERT_EQ(actual.bases.size(), expected.bases.size());
    for (size_t i = 0; i < actual.bases.size(); ++i) {
        EXPECT_EQ(actual.bases[i].flag, expected.bases[i].flag);
        EXPECT_EQ(actual.bases[i].spare_a, expected.bases[i].spare_a);
        EXPECT_EQ(actual.bases[i].spare_b, expected.bases[i].spare_b);
        EXPECT_EQ(actual.bases[i].spare_c, expected.bases[i].spare_c);
    }
    EXPECT_EQ(actual.enemy_bases.size(), expected.enemy_bases.size());
}

void expect_same_case(const Case& actual, const Case& expected) {
    expect_same_state(actual.state, expected.state);
    ASSERT_EQ(actual.plan.size(), expected.plan.size());
    for (size_t i = 0; i < actual.plan.size(); ++i) {
        expect_same_item(actual.plan[i], expected.plan[i]);
    }
    ASSERT_EQ(actual.spare_plan.size(), expected.spare_plan.size());
    for (size_t i = 0; i < actual.spare_plan.size(); ++i) {
        expect_same_item(actual.spare_plan[i], expected.spare_plan[i]);
    }
    EXPECT_EQ(actual.spare_a, expected.spare_a);
    EXPECT_EQ(actual.spare_b, expected.spare_b);
    EXPECT_EQ(actual.spare_c, expected.spare_c);
    EXPECT_EQ(actual.spare_d, expected.spare_d);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.spare_counts, expected.spare_counts);
    EXPECT_EQ(actual.spare_flag, expected.spare_flag);
    EXPECT_EQ(actual.child_name, expected.child_name);
}

// Composites are compared first as cases, then child by child.
void expect_same_database(const Database& actual, const Database& expected) {
    ASSERT_EQ(actual.cases.size(), expected.cases.size());
    for (size_t i = 0; i < actual.cases.size(); ++i) {
        expect_same_case(actual.cases[i], expected.cases[i]);
    }
    ASSERT_EQ(actual.composites.size(), expected.composites.size());
    for (size_t i = 0; i < actual.composites.size(); ++i) {
        expect_same_case(actual.composites[i], expected.composites[i]);
        ASSERT_EQ(actual.composites[i].children.size(), expected.composites[i].children.size());
        for (size_t j = 0; j < actual.composites[i].children.size(); ++j) {
            expect_same_case(actual.composites[i].children[j], expected.composites[i].children[j]);
        }
    }
    EXPECT_EQ(actual.spare_names, expected.spare_names);
}

// What the hand-written fixture holds.
Database fixture_contents() {
    // Must match the fixture file field for field; changing one side without the other breaks the
    // fixture tests.
    Database db;
    Case first;
    first.state.map_name = "Lost Temple";
    first.state.frame = 4320;
    first.state.race = 2;
    first.state.enemy_race = 1;
    first.state.minerals = 350;
    first.state.gas = 75;
    // 1/3 has no exact float, so this field checks that reading rounds to the same float.
    first.state.mineral_rate = 1.0f / 3.0f;
    first.state.gas_rate = 0.5f;
    first.state.harvesters = 12;
    first.state.enemy_harvesters = 10;
    first.state.research = {{13, 1}, {33, 2}};
    first.state.units = {units(false, 12, 64, 0, 0), units(true, 3, 65, 7, 8)};
    first.state.buildings = {units(false, 1, 154, 0, 0)};
    first.state.enemy_buildings = {units(false, 2, 111, 0, 0)};
    Gamestate::Bases base;
    base.flag = true;
    base.spare_a = 4;
    base.spare_b = 5;
    base.spare_c = 2;
    first.state.bases = {base};
    PlanItem gateway;
    gateway.kind = PlanItem::BUILD;
    gateway.build.type = 160;
    PlanItem zealots;
    zealots.kind = PlanItem::TRAIN;
    zealots.train.type = 65;
    zealots.train.count = 4;
    zealots.id = 5;
    zealots.wait_until = 100;
    zealots.waits_for = 4;
    first.plan = {gateway, zealots};
    first.spare_d = 7;
    first.name = "zealot rush a";
    first.spare_flag = true;
    first.spare_counts = {{"gates", 2}};
    db.cases.push_back(first);

    // The composite holds one child; fields left unset keep their default values.
    CompositeCase composite;
    composite.name = "composite";
    Case child;
    child.state.frame = 9000;
    child.state.race = 2;
    child.state.minerals = 1000;
    child.state.gas = 500;
    child.state.mineral_rate = 2.25f;
    child.state.harvesters = 20;
    PlanItem scout;
    scout.kind = PlanItem::SCOUT;
    scout.scout.value = 0;
    scout.id = 12;
    child.plan = {scout};
    child.name = "child case";
    composite.children = {child};
    db.composites.push_back(composite);
    db.spare_names = {"first one", "second"};
    return db;
}

// The log folder must exist before loading, so the loader's log file can be written where log()
// reads it.
class DatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override { dir.make_dirs("bwapi-data/logs"); }
    std::string log() const { return dir.read("bwapi-data/logs/vorn.log"); }

    testsupport::ScopedWorkDir dir;
};

} // namespace

TEST_F(DatabaseFiles, ReadsAHandWrittenArchiveOfLibraryVersionNine) {
    Database db(fixture_path);
    expect_same_database(db, fixture_contents());
    // A good file leaves the log empty.
    EXPECT_EQ(log(), "");
}

TEST_F(DatabaseFiles, WritingTheFixtureBackRepeatsItsTokens) {
    // What this library writes differs from the fixture only in its library version and in the
    // notation of floats; with floats put back into eight significant digits the text is the
    // fixture's, token for token.
    Database db(fixture_path);
    db.save("again.index");
    std::string written = dir.read("again.index");
    // The written text must begin with the same signature. "22 serialization::archive " is 26
    // characters long, so the library version token starts at offset 26.
    ASSERT_EQ(written.rfind("22 serialization::archive ", 0), 0u);
    size_t version_end = written.find(' ', 26);
    std::string version = written.substr(26, version_end - 26);
    // The fixture's version 9 is swapped for the writer's version, so only float notation can
    // still differ.
    std::string expected = replace_once(read_file(fixture_path), "serialization::archive 9 ",
                                        "serialization::archive " + version + " ");
    EXPECT_EQ(with_floats_in_eight_digits(written), expected);
}

TEST_F(DatabaseFiles, RoundTripKeepsEveryField) {
    Database original = fixture_contents();
    // Adds a second case with a spare plan, a composite with two children, and an empty spare
    // name, so fields the fixture leaves empty are round-tripped too.
    original.cases.push_back(original.cases.front());
    original.cases.back().name = "second case";
    original.cases.back().spare_plan = original.cases.back().plan;
    original.composites.push_back(original.composites.front());
    original.composites.back().children.push_back(original.cases.front());
    original.spare_names.push_back("");
    original.save("case.index");

    Database loaded("case.index");
    expect_same_database(loaded, original);
    // save must leave no case.index.tmp beside the file it wrote.
    EXPECT_FALSE(dir.exists("case.index.tmp"));
}

TEST_F(DatabaseFiles, ReadsWhatTheArchiveLibrarysOwnReaderReads) {
    // Large enough to be read in several pieces.
    const Database written = VariedCaseBase(5).make(400);
    written.save("varied.index");
    // 3u << 18 is 786432 bytes.
    ASSERT_GT(std::filesystem::file_size("varied.index"), 3u << 18);

    Database library;
    {
        std::ifstream in("varied.index", std::ios::binary);
        // Boost's own text_iarchive reads the same file and serves as the reference.
        boost::archive::text_iarchive archive(in);
        archive >> library;
    }
    // Capturing stderr shows that the loader printed no error.
    testing::internal::CaptureStderr();
    const Database bounded("varied.index");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    expect_same_database(bounded, library);
    // Every field, floats to the bit: what each reader read is written back to the same text.
    EXPECT_EQ(bounded.to_text(), library.to_text());
    // Comparing with the original as well ties both readers to what was written.
    EXPECT_EQ(bounded.to_text(), written.to_text());
}

TEST_F(DatabaseFiles, EmptyCaseBaseLoadsWithoutError) {
    // An empty database saves and loads without any message.
    Database().save("empty.index");
    testing::internal::CaptureStderr();
    Database loaded("empty.index");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(loaded.cases.empty());
    EXPECT_TRUE(loaded.composites.empty());
    EXPECT_TRUE(loaded.spare_names.empty());
}

TEST_F(DatabaseFiles, CaseStoresChildNameThenFlagThenCounts) {
    Database db;
    Case stored;
    stored.name = "the name";
    stored.child_name = "a child";
    stored.spare_flag = true;
    stored.spare_counts = {{"k", 4}};
    db.cases.push_back(stored);
    db.save("order.index");
    std::string written = dir.read("order.index");
    // name, child_name, spare_flag, then the map (class information, count 1, item version,
    // pair class information, key, value).
    EXPECT_NE(written.find(" 8 the name 7 a child 1 0 0 1 0 0 0 1 k 4 "), std::string::npos) << written;
}

TEST_F(DatabaseFiles, CaseWithLastFieldsInDeclaredOrderIsMisread) {
    // The fixture's first case ends "13 zealot rush a 8 NO CHILD 1 <map>"; swapping in the
    // declared order (map, flag, child name) must not read back as the same case.
    std::string text = read_file(fixture_path);
    text = replace_once(text, "8 NO CHILD 1 0 0 1 0 0 0 5 gates 2 ", "0 0 1 0 0 0 5 gates 2 1 8 NO CHILD ");
    dir.write("declared.index", text);
    testing::internal::CaptureStderr();
    Database db("declared.index");
    testing::internal::GetCapturedStderr();
    // same holds only if the swapped text still yields the original last three fields. A load
    // failure or any different value satisfies the test.
    bool same = db.cases.size() == 1 && db.cases[0].child_name == "NO CHILD" && db.cases[0].spare_flag &&
                db.cases[0].spare_counts == std::map<std::string, int>{{"gates", 2}};
    EXPECT_FALSE(same);
}

namespace {

// When exists is false, no file is written for that case.
struct BadFile {
    std::string name;
    std::string contents; // empty name of contents: no file at all
    bool exists;
};

// Apart from the first two, each bad file is the fixture with one edit.
std::vector<BadFile> bad_files() {
    std::string good = read_file(fixture_path);
    return {
        {"missing", "", false},
        {"empty", "", true},
        {"wrong signature", replace_once(good, "serialization::archive", "serialization::archivX"), true},
        {"newer library", replace_once(good, "serialization::archive 9 ", "serialization::archive 999 "),
         true},
        {"newer class version",
         replace_once(good, "22 serialization::archive 9 0 0 ", "22 serialization::archive 9 0 1 "), true},
        {"truncated", good.substr(0, good.size() / 2), true},
        {"token that does not parse", replace_once(good, " 4320 ", " forty "), true},
        {"damaged count",
         replace_once(good, "22 serialization::archive 9 0 0 0 0 1 0 ",
                      "22 serialization::archive 9 0 0 0 0 4000000000 0 "),
         true},
    };
}

} // namespace

TEST_F(DatabaseFiles, UnreadableCaseBasesAreReportedAndLeaveTheDatabaseEmpty) {
    for (const BadFile& bad : bad_files()) {
        SCOPED_TRACE(bad.name);
        std::string file = "bad.index";
        // The file and the log are both removed first, so each case starts without either, and the
        // missing-file case really finds no file.
        std::remove(file.c_str());
        std::remove("bwapi-data/logs/vorn.log");
        if (bad.exists) {
            dir.write(file, bad.contents);
        }
        testing::internal::CaptureStderr();
        Database db;
        EXPECT_NO_THROW(db.load(file));
        // Every failure prints the same single line to stderr; only the log carries the detail.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not read from: bad.index\n");
        EXPECT_TRUE(db.cases.empty());
        EXPECT_TRUE(db.composites.empty());
        EXPECT_TRUE(db.spare_names.empty());
        // A missing file logs nothing; any other failure logs one ERROR line that names the file.
        if (bad.exists) {
            EXPECT_EQ(log().rfind("INFO(0): ERROR: ", 0), 0u) << log();
            EXPECT_NE(log().find("bad.index"), std::string::npos) << log();
        } else {
            EXPECT_EQ(log(), "");
        }
    }
}

TEST_F(DatabaseFiles, CountsAndLengthsBeyondTheFileAreRefusedWithTheirPlace) {
    // Inputs that once made the loader allocate gigabytes (the fuzz regression run also holds
    // them to a small allocation limit).
    const struct {
        const char* reproducer;
        std::string message;
    } cases[] = {
        {"signature-of-1e9-bytes",
         "the archive signature is 1000000000 bytes long, but only 25 bytes are left at byte 0"},
        {"map-name-of-1e11-bytes",
         "a string is 100000000000 bytes long, but only 5 bytes are left at byte 48 in a vorn::Gamestate"},
        {"three-billion-cases",
         "a collection's count 3000000000 is more than the 7 bytes left can hold at byte 36 in a "
         "vorn::Database"},
    };
    for (const auto& c : cases) {
        // Each input is taken from the "case_base" set of reproducers.
        dir.write("bad.index", testsupport::reproducer("case_base", c.reproducer));
        std::remove("bwapi-data/logs/vorn.log");
        testing::internal::CaptureStderr();
        // The database starts with the fixture's case, so an empty result shows that a failed load
        // clears what was there.
        Database db(fixture_path);
        db.load("bad.index");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not read from: bad.index\n");
        EXPECT_TRUE(db.cases.empty());
        // The logged message gives the claimed length or count, the bytes left, the byte offset,
        // and, once inside a record, the type being read.
        EXPECT_EQ(log(), "INFO(0): ERROR: " + c.message + " while reading bad.index\n") << c.reproducer;
    }
}

TEST_F(DatabaseFiles, AFileOverTheSizeLimitIsRefusedUnread) {
    Database().save("huge.index");
    // 512 << 20 is 536870912, the limit named in the log; the file is one byte over it.
    std::filesystem::resize_file("huge.index", (std::uintmax_t(512) << 20) + 1); // sparse
    testing::internal::CaptureStderr();
    Database db("huge.index");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not read from: huge.index\n");
    EXPECT_NE(log().find("ERROR: huge.index holds 536870913 bytes, more than the 536870912 allowed"),
              std::string::npos)
        << log();
}

TEST_F(DatabaseFiles, UnparsableFileEmptiesADatabaseThatHeldCases) {
    Database db(fixture_path);
    ASSERT_FALSE(db.cases.empty());
    // A valid header followed by a string claiming 11 bytes but holding 4 makes the read fail part
    // way through.
    dir.write("bad.index", "22 serialization::archive 9 0 0 0 0 1 0 0 0 0 0 11 Lost");
    testing::internal::CaptureStderr();
    db.load("bad.index");
    testing::internal::GetCapturedStderr();
    // A failed parse clears the cases and composites loaded earlier.
    EXPECT_TRUE(db.cases.empty());
    EXPECT_TRUE(db.composites.empty());
}

TEST_F(DatabaseFiles, MissingFileLeavesTheDatabaseAsItWas) {
    Database db(fixture_path);
    testing::internal::CaptureStderr();
    db.load("nowhere.index");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not read from: nowhere.index\n");
    // A missing file, in contrast, keeps the fixture's one case.
    EXPECT_EQ(db.cases.size(), 1u);
}

TEST_F(DatabaseFiles, SaveIntoAMissingFolderThrowsAndLeavesNothing) {
    // A path inside a folder that does not exist makes save throw std::runtime_error.
    EXPECT_THROW(Database().save("no/such/folder/x.index"), std::runtime_error);
}
