/*
 * Checks create_new_file and NewFileWriter, which write a file only under a name nobody holds and
 * never replace one. A single path gives created or taken. A naming function is tried with
 * attempts 1, 2 and onward up to a limit, and the first free name wins. Failures come back as
 * failed with the system's reason, and the tests check that no temporary file is left behind.
 */
#include "fileio/NewFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "support/WriteFailure.h"

using fileio::create_new_file;
using fileio::NewFileStatus;
using testsupport::InjectedWriteFailure;
using testsupport::ScopedWorkDir;

namespace {

// Attempt 1 gives stem.rep and later attempts give stem-N.rep; for map-1 that is map-1.rep,
// map-1-2.rep, map-1-3.rep.
std::string numbered(const std::string& stem, int attempt) {
    return attempt == 1 ? stem + ".rep" : stem + "-" + std::to_string(attempt) + ".rep";
}

} // namespace

TEST(CreateNewFile, WritesAFileOnlyWhereNothingIs) {
    ScopedWorkDir dir;
    const fileio::NewFileResult made = create_new_file("game.rep", "replay");
    EXPECT_EQ(made.status, NewFileStatus::created);
    EXPECT_EQ(made.path, "game.rep");
    const fileio::NewFileResult again = create_new_file("game.rep", "another");
    EXPECT_EQ(again.status, NewFileStatus::taken);
    EXPECT_EQ(dir.read("game.rep"), "replay") << "an existing file is never replaced";
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"game.rep"}) << "no temporary file is left";
}

TEST(CreateNewFile, TakesTheFirstFreeNameOfASequence) {
    ScopedWorkDir dir;
    dir.write("map-1.rep", "first");
    dir.write("map-1-2.rep", "second");
    const auto name_for = [](int attempt) { return numbered("map-1", attempt); };
    // Attempts 1 and 2 find existing files, so the third name is used.
    const fileio::NewFileResult made = create_new_file("third", name_for, 10);
    EXPECT_EQ(made.status, NewFileStatus::created);
    EXPECT_EQ(made.path, "map-1-3.rep");
    EXPECT_EQ(dir.read("map-1-3.rep"), "third");
    // With a limit of 3, all three names now exist, so the result is taken, not failed.
    EXPECT_EQ(create_new_file("fourth", name_for, 3).status, NewFileStatus::taken);
}

TEST(CreateNewFile, AFailedWriteLeavesNothingAndSaysWhy) {
    ScopedWorkDir dir;
    dir.make_dirs("replays");
    // Writes under replays/ fail with ENOSPC while this object lives.
    InjectedWriteFailure failure("replays/", ENOSPC);
    const fileio::NewFileResult full = create_new_file("replays/game.rep", "replay");
    EXPECT_EQ(full.status, NewFileStatus::failed);
    EXPECT_NE(full.reason.find("No space left on device"), std::string::npos) << full.reason;
    EXPECT_TRUE(dir.names_in("replays").empty());
    // A missing directory is a failure, not a taken name.
    EXPECT_EQ(create_new_file("absent/game.rep", "replay").status, NewFileStatus::failed);
}

TEST(CreateNewFile, ProcessesThatChooseTheSameNamesAtOnceKeepEveryFile) {
    ScopedWorkDir dir;
    constexpr int processes = 4;
    constexpr int files_each = 40;
    std::vector<pid_t> children;
    // Four children race through one name sequence. Each content p/f is unique, so counting
    // distinct contents shows whether any file was overwritten.
    for (int p = 0; p < processes; ++p) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int f = 0; f < files_each; ++f) {
                const std::string content = std::to_string(p) + "/" + std::to_string(f);
                const auto made = create_new_file(
                    content, [](int a) { return numbered("map", a); }, 1000);
                // _exit ends the child without running the forked copy's exit handlers; its status
                // tells the parent how it went.
                if (made.status != NewFileStatus::created) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // Every child must have exited normally with 0, meaning all 40 of its files were created.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> contents;
    for (const std::string& name : dir.names_in()) {
        contents.insert(dir.read(name));
    }
    EXPECT_EQ(dir.names_in().size(), std::size_t(processes * files_each)) << "no temporary file is left";
    EXPECT_EQ(contents.size(), std::size_t(processes * files_each)) << "no file replaced another";
}

TEST(NewFileWriter, WritesInPiecesAndTakesTheFirstFreeName) {
    ScopedWorkDir dir;
    dir.write("map.rep", "first");
    fileio::NewFileWriter writer("map.rep");
    EXPECT_TRUE(writer.write("sec"));
    EXPECT_TRUE(writer.write("ond"));
    // map.rep exists, so attempt 2 gives map-2.rep, and the pieces arrive in order as one content.
    const fileio::NewFileResult made = writer.commit([](int a) { return numbered("map", a); }, 5);
    EXPECT_EQ(made.status, NewFileStatus::created);
    EXPECT_EQ(made.path, "map-2.rep");
    EXPECT_EQ(dir.read("map-2.rep"), "second");
    EXPECT_EQ(dir.read("map.rep"), "first") << "an existing file is never replaced";
    EXPECT_EQ(dir.names_in(), (std::vector<std::string>{"map-2.rep", "map.rep"}))
        << "no temporary file is left";
    // With no arguments, commit uses the constructor's path; a second commit fails.
    EXPECT_EQ(writer.commit().status, NewFileStatus::failed) << "a writer commits once";
}

TEST(NewFileWriter, LeavesNothingWhenNotCommittedOrWhenTheNameIsTaken) {
    ScopedWorkDir dir;
    {
        // Dropped without a commit, so its partial content must vanish.
        fileio::NewFileWriter abandoned("game.rep");
        EXPECT_TRUE(abandoned.write("half"));
    }
    EXPECT_TRUE(dir.names_in().empty());
    dir.write("game.rep", "kept");
    fileio::NewFileWriter writer("game.rep");
    writer.write("another");
    // The constructor's path is held, so the written content is discarded.
    EXPECT_EQ(writer.commit().status, NewFileStatus::taken);
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"game.rep"});
    EXPECT_EQ(dir.read("game.rep"), "kept");
}

TEST(NewFileWriter, AFailureIsKeptAndSaid) {
    ScopedWorkDir dir;
    dir.make_dirs("traces");
    InjectedWriteFailure failure("traces/", ENOSPC);
    fileio::NewFileWriter writer("traces/x.trace");
    EXPECT_FALSE(writer.write("bytes"));
    EXPECT_NE(writer.failure().find("No space left on device"), std::string::npos) << writer.failure();
    const fileio::NewFileResult made = writer.commit();
    EXPECT_EQ(made.status, NewFileStatus::failed);
    // The failure from the first write is kept and returned by commit instead of a fresh reason.
    EXPECT_EQ(made.reason, writer.failure());
    EXPECT_TRUE(dir.names_in("traces").empty());
}
