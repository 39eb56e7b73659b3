// bench_play: how a game's process hands its record over, and what a failed process becomes.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

#include "GamePool.h"
#include "GameRecord.h"
#include "PlayReport.h"

#include "support/TempDir.h"

namespace {

// A finished game with two timeline samples, used as the reference record in each test.
playbench::GameRecord played_game() {
    playbench::GameRecord record;
    record.map = "cinder-ford";
    record.style = opponent::Style::Passive;
    record.seed = 7;
    record.outcome = playbench::Outcome::Won;
    record.frames = 9200;
    record.first_attack = 7400;
    record.peak_army = 40;
    record.commands = 800;
    record.timeline = {{500, 0, 8, 9, 10, 50, 0, 0, 8, 9, 10}, {1000, 2, 12, 15, 18, 120, 0, 0, 11, 12, 18}};
    return record;
}

std::string text_of(const playbench::GameRecord& record) {
    std::ostringstream out;
    playbench::write_record(out, record);
    return out.str();
}

// The map is given as a path; game lines show only its stem, with the style as a word.
const playbench::GameJob job{"/somewhere/maps/quartet-basin.map", opponent::Style::Attacking, 12};

} // namespace

TEST(BenchPlayRecord, ARecordReadsBackAsItWasWritten) {
    // Compares the written text of the record read back with the original's, so every field that
    // is written must survive the trip.
    std::istringstream in(text_of(played_game()));
    const playbench::GameRecord read = playbench::read_record(in);
    EXPECT_EQ(text_of(read), text_of(played_game()));
    // Two timeline fields are also checked directly, since equal text alone could hide a reader
    // and a writer that swap them alike.
    EXPECT_EQ(read.timeline.at(1).enemy_supply_used, 12);
    EXPECT_EQ(read.timeline.at(1).enemy_supply_total, 18);
}

TEST(BenchPlayRecord, AnEmptyOrCutRecordIsRefused) {
    const std::string whole = text_of(played_game());
    // Three ways a record can fall short, each with the exact message read_record must throw; the
    // second keeps the written text only up to its error entry.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the game's record is empty"},
        {whole.substr(0, whole.find("error ")), "the game's record is cut short"},
        {"map cinder-ford\nseed 7\n", "the game's record is cut short"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        try {
            playbench::read_record(in);
            // Reached only when read_record returned instead of throwing.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.text;
        }
    }
}

TEST(BenchPlayRecord, AFailedGameProcessIsAnErrorWithItsMapAndSeed) {
    testsupport::ScopedWorkDir dir;
    dir.write("whole.record", text_of(played_game()));
    dir.write("empty.record", "");
    dir.make_dirs("folder.record");
    // Each file is paired with a raw wait status built by W_EXITCODE, as waitpid would report it.
    const struct {
        std::string file;
        int wait_status;
        std::string error; // empty: the record as written
    } cases[] = {
        {"whole.record", W_EXITCODE(0, 0), ""},
        {"empty.record", W_EXITCODE(0, 0), "the game's record is empty"},
        {"missing.record", W_EXITCODE(0, 0), "the game's process wrote no record"},
        {"folder.record", W_EXITCODE(0, 0), "the game's record is a folder, not a regular file"},
        {"empty.record", W_EXITCODE(1, 0), "the game's process could not write its record (exit status 1)"},
        {"whole.record", W_EXITCODE(3, 0), "the game's process failed with exit status 3"},
        {"whole.record", W_EXITCODE(0, SIGKILL), "the game's process died: Killed"},
    };
    for (const auto& c : cases) {
        // The wait status is weighed together with the file. A clean exit with a readable record
        // gives that record. Exit 1 with an empty record reads as a failed write. Any other
        // nonzero status is an error even with a whole record, and a signal is named by its
        // description.
        const playbench::GameRecord record = playbench::record_of_game(job, c.file, c.wait_status);
        if (c.error.empty()) {
            EXPECT_EQ(text_of(record), text_of(played_game())) << c.file;
            continue;
        }
        EXPECT_EQ(record.outcome, playbench::Outcome::Error) << c.file;
        EXPECT_EQ(record.error, c.error) << c.file;
        // An error game's line keeps the job's map stem, style and seed, with the reason in
        // parentheses.
        EXPECT_EQ(playbench::game_line(record), "quartet-basin attack seed 12: error (" + c.error + ")");
    }
}
