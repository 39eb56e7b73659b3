#include "files/TraceFile.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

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
    // A folder where the temporary file should go makes the write fail even for root.
    dir.make_dirs("traces/duel.trace.tmp");

    const std::string error = vorn::write_trace_file("traces/duel.trace", small_trace());

    EXPECT_NE(error.find("duel.trace.tmp"), std::string::npos) << error;
    EXPECT_EQ(dir.read("traces/duel.trace"), "earlier trace");
}

} // namespace
