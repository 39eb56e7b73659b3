// make_casebase, the executable, end to end.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "casebase/Database.h"

#include "support/TempDir.h"

namespace {

// Outcome of one run of the tool: exit_code stays -1 when the process did not exit normally, and
// out and err hold what it wrote to each stream.
struct ToolRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

ToolRun make_casebase(const testsupport::ScopedWorkDir& dir, const std::string& arguments) {
    // The shell redirects are relative, so out.txt and err.txt land in the current working
    // directory, which the given ScopedWorkDir is read from; the tool path is quoted so that a
    // space in it survives.
    std::string command = "\"" + std::string(MAKE_CASEBASE_PATH) + "\" " + arguments + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    ToolRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = dir.read("out.txt");
    run.err = dir.read("err.txt");
    return run;
}

const std::string good = "situation a\n race Protoss\n enemy_race Unknown\n unit 4 Protoss Probe\n"
                         " plan p\n  train 2 Protoss Probe\n";

} // namespace

TEST(MakeCasebase, WritesTheArchiveOfASource) {
    testsupport::ScopedWorkDir dir;
    dir.write("a.cases", good);
    ToolRun run = make_casebase(dir, "a.cases a.index");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "make_casebase: wrote a.index: 1 situation, 1 plan\n");
    EXPECT_EQ(run.err, "");
    vorn::Database loaded("a.index");
    ASSERT_FALSE(loaded.composites.empty());
    // The child's name joins the situation name and the plan name with a slash.
    EXPECT_EQ(loaded.composites[0].children.at(0).name, "a/p");
}

TEST(MakeCasebase, BadSourceIsReportedWithItsLineAndWritesNothing) {
    testsupport::ScopedWorkDir dir;
    // An existing output file that a failed run must leave untouched.
    dir.write("a.index", "the old file");
    dir.write("bad.cases", good + "  train 2 Protoss Dragon\n");
    ToolRun run = make_casebase(dir, "bad.cases a.index");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err,
              "make_casebase: bad.cases:7: unknown unit type 'Protoss Dragon' (write the game's name, "
              "such as 'Protoss Zealot')\n");
    EXPECT_EQ(dir.read("a.index"), "the old file");

    run = make_casebase(dir, "missing.cases a.index");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "make_casebase: missing.cases: does not exist\n");
}

TEST(MakeCasebase, UnwritableOutputIsAnError) {
    testsupport::ScopedWorkDir dir;
    dir.write("a.cases", good);
    ToolRun run = make_casebase(dir, "a.cases no-such-folder/a.index");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "make_casebase: Could not write file: no-such-folder/a.index\n");
}

TEST(MakeCasebase, WrongArgumentsShowTheUsage) {
    testsupport::ScopedWorkDir dir;
    ToolRun run = make_casebase(dir, "only-one");
    EXPECT_EQ(run.exit_code, 2);
    // Wrong arguments exit with 2 and --help with 0; rfind(text, 0) == 0 checks that the stream
    // starts with the usage line.
    EXPECT_EQ(run.err.rfind("usage: make_casebase SOURCE OUTPUT\n", 0), 0u) << run.err;
    run = make_casebase(dir, "--help");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.rfind("usage: make_casebase SOURCE OUTPUT\n", 0), 0u) << run.out;
}
