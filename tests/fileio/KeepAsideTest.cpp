/*
 * Checks keep_aside, which keeps the current contents of a file under the first unused name of
 * path.damaged, path.damaged-2 and so on, leaving the file itself in place. It reports a failure
 * for anything that is not a regular file.
 */
#include "fileio/KeepAside.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/ReplaceFile.h"
#include "support/TempDir.h"

using fileio::keep_aside;
using testsupport::ScopedWorkDir;

TEST(KeepAside, KeepsEachDamagedVersionUnderANewNameThatSurvivesTheRewrite) {
    ScopedWorkDir dir;
    dir.write("traces/traces", "damaged once");
    const fileio::KeptAside first = keep_aside("traces/traces");
    ASSERT_TRUE(first.ok()) << first.failure;
    EXPECT_EQ(first.path, "traces/traces.damaged");
    // Rewriting the original through replace_file must not reach the kept version.
    ASSERT_EQ(fileio::replace_file("traces/traces", "damaged again"), "");
    EXPECT_EQ(dir.read("traces/traces.damaged"), "damaged once") << "the rewrite leaves the copy";

    const fileio::KeptAside second = keep_aside("traces/traces");
    // .damaged is taken, so the second version gets the -2 suffix.
    EXPECT_EQ(second.path, "traces/traces.damaged-2");
    EXPECT_EQ(dir.read("traces/traces.damaged"), "damaged once") << "an earlier copy is never replaced";
    EXPECT_EQ(dir.read("traces/traces.damaged-2"), "damaged again");
    EXPECT_EQ(dir.read("traces/traces"), "damaged again") << "the file itself stays";
}

TEST(KeepAside, WhatIsNotARegularFileCannotBeKept) {
    ScopedWorkDir dir;
    dir.make_dirs("traces/traces");
    EXPECT_EQ(keep_aside("traces/traces").failure, "traces/traces is not a regular file");
    EXPECT_EQ(keep_aside("absent").failure, "absent is not a regular file");
    // Neither failure leaves a new entry beside the directory.
    EXPECT_EQ(dir.names_in("traces"), std::vector<std::string>{"traces"});
}
