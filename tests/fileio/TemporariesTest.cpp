#include "fileio/Temporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

using fileio::remove_stale_temporaries;
using testsupport::ScopedWorkDir;

namespace {

// The id of a process that has ended.
pid_t gone_process() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(RemoveStaleTemporaries, RemovesOnlyTheTemporariesOfTheNamedFilesWhoseWriterIsGone) {
    ScopedWorkDir dir;
    const std::string gone = std::to_string(gone_process());
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> stale = {"x.rep.tmp-" + gone + "-0", "bwapi.ini.tmp-" + gone + "-12"};
    const std::vector<std::string> kept = {
        "x.rep.tmp-" + running + "-0",  // its writer still runs
        "notes.txt.tmp-" + gone + "-0", // not a file the system writes here
        "x.rep.tmp-" + gone + "-a",     // not the system's name
        "x.rep.tmp-" + gone,            // nor this
        ".tmp-" + gone + "-0",          // no file name before the marker
        "x.rep",
    };
    for (const std::string& name : stale) {
        dir.write(name, "left");
    }
    for (const std::string& name : kept) {
        dir.write(name, "mine");
    }
    dir.make_dirs("y.rep.tmp-" + gone + "-1"); // a folder of that name is not a file the system wrote

    std::vector<std::string> removed = remove_stale_temporaries(".", {"*.rep", "bwapi.ini"});
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed,
              (std::vector<std::string>{"./bwapi.ini.tmp-" + gone + "-12", "./x.rep.tmp-" + gone + "-0"}));
    for (const std::string& name : kept) {
        EXPECT_TRUE(dir.exists(name)) << name;
    }
    EXPECT_TRUE(dir.exists("y.rep.tmp-" + gone + "-1"));
    EXPECT_TRUE(remove_stale_temporaries("absent", {"*"}).empty());
}
