#include "files/TraceStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <boost/archive/text_iarchive.hpp>
#include <cerrno>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "files/TraceFile.h"
#include "files/TraceIndex.h"
#include "support/TempDir.h"
#include "support/WriteFailure.h"

namespace {

using Keys = std::vector<std::string>;

// A trace that says which replay it is the trace of.
vorn::Trace trace_of(const std::string& key) {
    vorn::Trace trace;
    trace.game.map_name = "Open Ground";
    trace.winner = key;
    return trace;
}

std::string winner_in(const std::string& file) {
    std::ifstream in(file);
    vorn::Trace trace;
    boost::archive::text_iarchive archive(in);
    archive >> trace;
    return trace.winner;
}

Keys index_of(const std::string& path) {
    Keys keys;
    EXPECT_EQ(vorn::read_trace_index(path, keys), "");
    return keys;
}

TEST(StoreTrace, ReplaysOfOneFileNameInTwoFoldersKeepBothTracesAndBothEntries) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");

    const vorn::StoredTrace first =
        vorn::store_trace("traces/traces", "replays/a/duel.rep", "duel.rep", trace_of("replays/a/duel.rep"));
    const vorn::StoredTrace second =
        vorn::store_trace("traces/traces", "replays/b/duel.rep", "duel.rep", trace_of("replays/b/duel.rep"));

    EXPECT_EQ(first.trace_file, "traces/duel.rep.trace");
    EXPECT_EQ(second.trace_file, "traces/duel.rep-2.trace");
    EXPECT_EQ(first.trace_error + second.trace_error + first.index_error + second.index_error, "");
    EXPECT_EQ(winner_in("traces/duel.rep.trace"), "replays/a/duel.rep");
    EXPECT_EQ(winner_in("traces/duel.rep-2.trace"), "replays/b/duel.rep");
    EXPECT_EQ(index_of("traces/traces"), (Keys{"replays/a/duel.rep", "replays/b/duel.rep"}));
    EXPECT_EQ(second.index, index_of("traces/traces"));
}

TEST(StoreTrace, AKeyTheIndexHoldsAlreadyKeepsItsPlaceAndItsFile) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    ASSERT_EQ(vorn::write_trace_index("traces/traces", {"a/x.rep", "b/x.rep", "c/y.rep"}), "");

    const vorn::StoredTrace again =
        vorn::store_trace("traces/traces", "b/x.rep", "x.rep", trace_of("b/x.rep"));

    EXPECT_EQ(again.trace_file, "traces/x.rep-2.trace");
    EXPECT_EQ(index_of("traces/traces"), (Keys{"a/x.rep", "b/x.rep", "c/y.rep"}));
}

TEST(StoreTrace, AnUnwritableTraceStillEntersTheIndexAndSaysWhy) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    testsupport::InjectedWriteFailure full_disk("traces/duel", ENOSPC);

    const vorn::StoredTrace stored =
        vorn::store_trace("traces/traces", "replays/duel.rep", "duel.rep", trace_of("replays/duel.rep"));

    EXPECT_NE(stored.trace_error.find("No space left on device"), std::string::npos) << stored.trace_error;
    EXPECT_EQ(stored.index_error, "");
    EXPECT_EQ(index_of("traces/traces"), Keys{"replays/duel.rep"});
    EXPECT_EQ(dir.names_in("traces"), (std::vector<std::string>{"traces", "traces.lock"}));
}

// Two recorders at once in one folder, storing replays whose file names collide: every trace
// keeps its own file and every replay its entry.
TEST(StoreTrace, TwoProcessesAtOnceLoseNothing) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    constexpr int per_process = 25;
    auto key_of = [](int process, int i) {
        return "replays/p" + std::to_string(process) + "/" + std::to_string(i) + "/game-" +
               std::to_string(i % 5) + ".rep";
    };
    auto file_name_of = [](int i) { return "game-" + std::to_string(i % 5) + ".rep"; };

    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < per_process; ++i) {
                const std::string key = key_of(process, i);
                const vorn::StoredTrace stored =
                    vorn::store_trace("traces/traces", key, file_name_of(i), trace_of(key));
                ok = ok && stored.trace_error.empty() && stored.index_error.empty();
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const Keys index = index_of("traces/traces");
    ASSERT_EQ(index.size(), 2u * per_process);
    EXPECT_EQ(std::set<std::string>(index.begin(), index.end()).size(), index.size());
    std::set<std::string> files;
    for (const std::string& key : index) {
        const std::string file_name = key.substr(key.rfind('/') + 1);
        const std::string file = vorn::trace_file_for(index, key, file_name);
        EXPECT_EQ(winner_in(file), key) << file;
        files.insert(file);
    }
    EXPECT_EQ(files.size(), index.size());
    EXPECT_EQ(dir.names_in("traces").size(), index.size() + 2) << "the traces, the index and its lock";
}

} // namespace
