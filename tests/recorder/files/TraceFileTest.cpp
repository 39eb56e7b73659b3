/*
 * Tests how a replay's file name becomes a trace path and how a new trace is written there.
 * `trace_file_name` keeps only the last component after a slash or backslash, and turns empty,
 * dot-only, separator-ended or NUL-holding names into "unnamed". `TraceNames`, seeded with index
 * keys, adds "-N" so each call returns a name that no key or earlier call holds.
 * `write_new_trace_file` takes names from it, skips files already in traces/ and writes through a
 * temporary file. Each test runs in its own scoped work directory, some with injected write
 * failures.
 */
#include "files/TraceFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/WriteFailure.h"

namespace {

// Since only the last component counts, "../../x" and "/etc/passwd" still land inside traces/, a
// backslash path gives "duel.rep", and blanks stay as they are.
TEST(TraceFileName, KeepsOnlyTheLastPathComponentInsideTraces) {
    const struct {
        std::string map_file_name;
        std::string file;
    } cases[] = {
        {"duel-1.rep", "traces/duel-1.rep.trace"},
        {"replays/duel-1.rep", "traces/duel-1.rep.trace"},
        {"../../x", "traces/x.trace"},
        {"C:\\games\\replays\\duel.rep", "traces/duel.rep.trace"},
        {"/etc/passwd", "traces/passwd.trace"},
        {"", "traces/unnamed.trace"},
        {".", "traces/unnamed.trace"},
        {"..", "traces/unnamed.trace"},
        {"replays/..", "traces/unnamed.trace"},
        {"replays/", "traces/unnamed.trace"},
        {std::string("a\0b", 3), "traces/unnamed.trace"},
        {"two words.rep", "traces/two words.rep.trace"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vorn::trace_file_name(c.map_file_name), c.file) << c.map_file_name;
    }
}

// Keys compete by their last component: for {"a/duel.rep", "b/duel.rep-2"}, "duel.rep" is taken by
// the first and "duel.rep-2" by the second's own name, so the answer is "-3". Both "a/.." and "b/"
// count as "unnamed", so "" becomes "unnamed-3".
TEST(TraceNames, ReplaysOfOneFileNameInDifferentFoldersEachGetTheirOwnTrace) {
    using Keys = std::vector<std::string>;
    const struct {
        const char* name;
        Keys index;
        std::string file_name;
        std::string file;
    } cases[] = {
        {"a name of its own keeps it", {"replays/other.rep"}, "duel.rep", "traces/duel.rep.trace"},
        {"a name taken by an earlier replay", {"old/duel.rep"}, "duel.rep", "traces/duel.rep-2.trace"},
        {"two earlier ones", {"a/duel.rep", "b/duel.rep"}, "duel.rep", "traces/duel.rep-3.trace"},
        {"a replay named like a later copy",
         {"a/duel.rep", "b/duel.rep-2"},
         "duel.rep",
         "traces/duel.rep-3.trace"},
        {"a copy that took a replay's own name", {"a/x.rep", "b/x.rep"}, "x.rep-2", "traces/x.rep-2-2.trace"},
        {"names that are no file names", {"a/..", "b/"}, "", "traces/unnamed-3.trace"},
    };
    for (const auto& c : cases) {
        vorn::TraceNames names(c.index);
        EXPECT_EQ(names.next(c.file_name), c.file) << c.name;
    }
}

// Handed-out names are taken too: "-2" goes to the first call, "-3" is in the index so the second
// gets "-4", and "x.rep-2" is now taken, so its own name gets "-2" added again.
TEST(TraceNames, EachNameIsHandedOutOnce) {
    vorn::TraceNames names({"a/x.rep", "x.rep-3"});
    EXPECT_EQ(names.next("x.rep"), "traces/x.rep-2.trace");
    EXPECT_EQ(names.next("b/x.rep"), "traces/x.rep-4.trace");
    EXPECT_EQ(names.next("x.rep-2"), "traces/x.rep-2-2.trace");
    EXPECT_EQ(names.next("y.rep"), "traces/y.rep.trace");
}

vorn::Trace small_trace() {
    vorn::Trace trace;
    trace.game.map_name = "Twin Rivers";
    trace.winner = "Ann";
    return trace;
}

TEST(WriteNewTraceFile, EndsRightAfterTheWinnersNameAndLeavesNoTemporaryFile) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    vorn::TraceNames names({});

    const fileio::NewFileResult written = vorn::write_new_trace_file(names, "duel", small_trace());

    ASSERT_EQ(written.status, fileio::NewFileStatus::created) << written.reason;
    EXPECT_EQ(written.path, "traces/duel.trace");
    const std::string text = dir.read("traces/duel.trace");
    ASSERT_GE(text.size(), 5u);
    // The winner is written last, as its length and then its bytes, and nothing follows it.
    EXPECT_EQ(text.substr(text.size() - 5), "3 Ann");
    // `rfind` at position 0 is a starts-with check for the text archive signature.
    EXPECT_EQ(text.rfind("22 serialization::archive ", 0), 0u);
    EXPECT_EQ(dir.names_in("traces"), std::vector<std::string>{"duel.trace"});
}

// A trace whose key the index lost (a damaged index, a trace written before its key) still
// belongs to another replay: the new one goes under the next free name.
TEST(WriteNewTraceFile, NeverReplacesATraceThatIsThere) {
    testsupport::ScopedWorkDir dir;
    dir.write("traces/duel.trace", "a trace the index does not name");
    dir.write("traces/duel-2.trace", "another");
    vorn::TraceNames names({});

    // The index is empty, so the collisions come only from files on disk: "replays/duel" becomes
    // "duel", whose plain and "-2" names exist, giving "-3".
    const fileio::NewFileResult written = vorn::write_new_trace_file(names, "replays/duel", small_trace());

    ASSERT_EQ(written.status, fileio::NewFileStatus::created) << written.reason;
    EXPECT_EQ(written.path, "traces/duel-3.trace");
    EXPECT_EQ(dir.read("traces/duel.trace"), "a trace the index does not name");
    EXPECT_EQ(dir.read("traces/duel-2.trace"), "another");
}

TEST(WriteNewTraceFile, MissingFolderIsReportedAndWritesNothing) {
    testsupport::ScopedWorkDir dir;
    vorn::TraceNames names({});
    const fileio::NewFileResult written = vorn::write_new_trace_file(names, "duel", small_trace());
    EXPECT_EQ(written.status, fileio::NewFileStatus::failed);
    // The reason carries the system's error text for the missing folder.
    EXPECT_NE(written.reason.find("No such file or directory"), std::string::npos) << written.reason;
    // The write does not create the folder.
    EXPECT_FALSE(dir.exists("traces"));
}

TEST(WriteNewTraceFile, AFullDiskLeavesNothing) {
    testsupport::ScopedWorkDir dir;
    dir.write("traces/other.trace", "earlier trace");
    // The ENOSPC failure is injected for paths under "traces/", so the temporary file cannot be
    // written.
    testsupport::InjectedWriteFailure full_disk("traces/", ENOSPC);
    vorn::TraceNames names({});

    const fileio::NewFileResult written = vorn::write_new_trace_file(names, "duel", small_trace());

    EXPECT_EQ(written.status, fileio::NewFileStatus::failed);
    EXPECT_EQ(written.reason.rfind("cannot write traces/duel.trace.tmp-", 0), 0u) << written.reason;
    EXPECT_NE(written.reason.find("No space left on device"), std::string::npos) << written.reason;
    // The failed temporary file is gone, and the earlier trace is untouched.
    EXPECT_EQ(dir.names_in("traces"), std::vector<std::string>{"other.trace"});
}

} // namespace
