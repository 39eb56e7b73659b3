#include "files/TraceFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/WriteFailure.h"

namespace {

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

TEST(TraceFileName, ReplaysOfOneFileNameInDifferentFoldersEachGetTheirOwnTrace) {
    using Keys = std::vector<std::string>;
    const struct {
        const char* name;
        Keys index;
        std::string key;
        std::string file;
    } cases[] = {
        {"a name of its own keeps it", {"replays/other.rep"}, "replays/duel.rep", "traces/duel.rep.trace"},
        {"a name taken by an earlier replay",
         {"old/duel.rep"},
         "replays/duel.rep",
         "traces/duel.rep-2.trace"},
        {"two earlier ones", {"a/duel.rep", "b/duel.rep"}, "c/duel.rep", "traces/duel.rep-3.trace"},
        {"a key of the index keeps its place",
         {"a/duel.rep", "b/duel.rep", "c/duel.rep"},
         "b/duel.rep",
         "traces/duel.rep-2.trace"},
        {"the first of them keeps the plain name",
         {"a/duel.rep", "b/duel.rep"},
         "a/duel.rep",
         "traces/duel.rep.trace"},
        {"a replay named like a later copy",
         {"a/duel.rep", "b/duel.rep-2"},
         "c/duel.rep",
         "traces/duel.rep-3.trace"},
        {"a copy that took a replay's own name",
         {"a/x.rep", "b/x.rep", "x.rep-2"},
         "x.rep-2",
         "traces/x.rep-2-2.trace"},
    };
    for (const auto& c : cases) {
        const std::string file_name = c.key.substr(c.key.find_last_of('/') + 1);
        EXPECT_EQ(vorn::trace_file_for(c.index, c.key, file_name), c.file) << c.name;
    }
}

vorn::Trace small_trace() {
    vorn::Trace trace;
    trace.game.map_name = "Twin Rivers";
    trace.winner = "Ann";
    return trace;
}

TEST(WriteTraceFile, EndsRightAfterTheWinnersNameAndLeavesNoTemporaryFile) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    dir.write("traces/duel.trace", "an older trace of the same map\n");

    EXPECT_EQ(vorn::write_trace_file("traces/duel.trace", small_trace()), "");

    const std::string text = dir.read("traces/duel.trace");
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(text.size() - 5), "3 Ann");
    EXPECT_EQ(text.rfind("22 serialization::archive ", 0), 0u);
    EXPECT_FALSE(dir.exists("traces/duel.trace.tmp"));
}

TEST(WriteTraceFile, MissingFolderIsReportedAndWritesNothing) {
    testsupport::ScopedWorkDir dir;
    EXPECT_NE(vorn::write_trace_file("traces/duel.trace", small_trace()), "");
    EXPECT_FALSE(dir.exists("traces"));
}

TEST(WriteTraceFile, FailedWriteKeepsTheEarlierTraceWhole) {
    testsupport::ScopedWorkDir dir;
    dir.write("traces/duel.trace", "earlier trace");
    testsupport::InjectedWriteFailure full_disk("traces/", ENOSPC);

    const std::string error = vorn::write_trace_file("traces/duel.trace", small_trace());

    EXPECT_EQ(error.rfind("cannot write traces/duel.trace.tmp-", 0), 0u) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(dir.read("traces/duel.trace"), "earlier trace");
    EXPECT_EQ(dir.names_in("traces"), std::vector<std::string>{"duel.trace"});
}

} // namespace
