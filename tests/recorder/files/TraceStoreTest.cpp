/*
 * Tests `store_trace`, which stores a replay's trace and adds its key to the index, locking
 * through traces/traces.lock. A key the index already holds is not stored again. A damaged or
 * oversized index is first copied to the next free traces.damaged name, then rewritten with the
 * keys that could be read. An index that is not a regular file, or cannot be copied aside, stops
 * the store. Any failure leaves no new trace and the old index. Trace names come from the index
 * keys and the files already in traces/. Forked processes check that parallel stores lose nothing.
 */
#include "files/TraceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/archive/basic_archive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/TraceIndex.h"
#include "support/TempDir.h"
#include "support/WriteFailure.h"

namespace {

using Keys = std::vector<std::string>;
using Names = std::vector<std::string>;

const std::string index_path = "traces/traces";

// A trace that says which replay it is the trace of.
vorn::Trace trace_of(const std::string& key) {
    vorn::Trace trace;
    trace.game.map_name = "Open Ground";
    trace.winner = key;
    return trace;
}

// Each test trace stores its key as the winner, so reading it back shows which replay a file
// belongs to.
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

vorn::StoredTrace store(const std::string& key) {
    // `rfind` gives npos when there is no '/', and npos + 1 wraps to 0, so the whole key is used.
    // For example, "elsewhere/lost" gives "lost".
    const std::string file_name = key.substr(key.rfind('/') + 1);
    return vorn::store_trace(index_path, key, file_name, trace_of(key));
}

std::string header() {
    return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION()) + " ";
}

TEST(StoreTrace, ReplaysOfOneFileNameInTwoFoldersKeepBothTracesAndBothEntries) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");

    const vorn::StoredTrace first = store("replays/a/duel.rep");
    const vorn::StoredTrace second = store("replays/b/duel.rep");

    // Joining the two failure strings checks in one expectation that both are empty.
    EXPECT_EQ(first.failure + second.failure, "");
    EXPECT_EQ(first.trace_file, "traces/duel.rep.trace");
    EXPECT_EQ(second.trace_file, "traces/duel.rep-2.trace");
    EXPECT_EQ(winner_in("traces/duel.rep.trace"), "replays/a/duel.rep");
    EXPECT_EQ(winner_in("traces/duel.rep-2.trace"), "replays/b/duel.rep");
    EXPECT_EQ(index_of(index_path), (Keys{"replays/a/duel.rep", "replays/b/duel.rep"}));
    // The returned index equals the one on disk after the second store.
    EXPECT_EQ(second.index, index_of(index_path));
}

// Another recorder traced the replay while this one played it: its trace stays as it is.
TEST(StoreTrace, AKeyTheIndexHoldsAlreadyIsNotStoredAgain) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    ASSERT_EQ(store("a/x.rep").failure, "");
    ASSERT_EQ(store("b/x.rep").failure, "");
    const std::string index_before = dir.read(index_path);

    // Same key "b/x.rep" with a different trace: `traced_before` is set, the index bytes are
    // unchanged, x.rep-2.trace still names "b/x.rep", and no third trace file appears.
    const vorn::StoredTrace again =
        vorn::store_trace(index_path, "b/x.rep", "x.rep", trace_of("a later one"));

    EXPECT_TRUE(again.traced_before);
    EXPECT_EQ(again.failure, "");
    EXPECT_EQ(winner_in("traces/x.rep-2.trace"), "b/x.rep");
    EXPECT_EQ(dir.read(index_path), index_before);
    // The lock file stays in the folder after a store.
    EXPECT_EQ(dir.names_in("traces"), (Names{"traces", "traces.lock", "x.rep-2.trace", "x.rep.trace"}));
}

// The index names a replay only with its whole trace: whatever fails leaves the replay out of
// the index, for the next run, and no trace without its key.
TEST(StoreTrace, AFailedStepStoresNothing) {
    const struct {
        const char* name;
        std::string failing_prefix;
        int error;
        std::string failure;
    } cases[] = {
        {"the trace on a full disk", "traces/duel", ENOSPC,
         "The trace was not written: cannot write traces/duel.rep.trace.tmp-"},
        {"the index in a read-only folder", "traces/traces", EROFS,
         "The index of traced replays was not written: cannot write traces/traces.tmp-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedWorkDir dir;
        dir.make_dirs("traces");
        ASSERT_EQ(store("replays/first.rep").failure, "");
        const std::string index_before = dir.read(index_path);
        // One prefix hits the trace's temporary file and the other the index's, so each case fails
        // at a different step.
        testsupport::InjectedWriteFailure failing(c.failing_prefix, c.error);

        const vorn::StoredTrace stored = store("replays/duel.rep");

        EXPECT_EQ(stored.failure.rfind(c.failure, 0), 0u) << stored.failure;
        EXPECT_EQ(stored.trace_file, "");
        EXPECT_EQ(dir.read(index_path), index_before);
        // No duel.rep.trace and no temporary file is left, only what the first store made.
        EXPECT_EQ(dir.names_in("traces"), (Names{"first.rep.trace", "traces", "traces.lock"}));
    }
}

TEST(StoreTrace, AnIndexThatCannotBeLockedStoresNothing) {
    testsupport::ScopedWorkDir dir;
    // A folder where the lock file belongs makes locking fail.
    dir.make_dirs("traces/traces.lock");

    const vorn::StoredTrace stored = store("replays/duel.rep");

    EXPECT_EQ(stored.failure.rfind("The index of traced replays could not be locked: ", 0), 0u)
        << stored.failure;
    // Not even the index is created.
    EXPECT_EQ(dir.names_in("traces"), Names{"traces.lock"});
}

// Every kind of damage: the damaged bytes are kept aside before the index is rewritten with the
// keys that could be read, and the new trace never replaces one of a key the damage lost.
TEST(StoreTrace, ADamagedIndexIsKeptAsideBeforeItIsRewritten) {
    const struct {
        const char* name;
        std::string text;
        Keys kept;
    } cases[] = {
        {"wrong signature", "22 serialization::archivX 18 0 0 2 0 1 a 12 replays/lost", {}},
        {"cut in the middle", header() + "0 0 3 0 1 a 12 replays/lo", {"a"}},
        {"count larger than the keys", header() + "0 0 9 0 1 a 12 replays/lost\n", {"a", "replays/lost"}},
        {"count smaller than the keys", header() + "0 0 1 0 1 a 12 replays/lost\n", {"a"}},
        {"trailing garbage", header() + "0 0 1 0 1 a\n12 replays/lost\n", {"a"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedWorkDir dir;
        dir.write(index_path, c.text);
        // A trace whose key the damage may have lost: the new key "elsewhere/lost" must not
        // overwrite it.
        dir.write("traces/lost.trace", "the trace of replays/lost");
        // traces.damaged is taken by an older copy, so this damage goes to "-2".
        dir.write("traces/traces.damaged", "kept in an earlier game");

        const vorn::StoredTrace stored = store("elsewhere/lost");

        EXPECT_EQ(stored.failure, "");
        EXPECT_NE(stored.index_damage, "");
        EXPECT_EQ(stored.kept_aside, "traces/traces.damaged-2");
        EXPECT_EQ(dir.read("traces/traces.damaged-2"), c.text);
        EXPECT_EQ(dir.read("traces/traces.damaged"), "kept in an earlier game");
        // The rewritten index is the readable keys plus the new key.
        Keys expected = c.kept;
        expected.push_back("elsewhere/lost");
        EXPECT_EQ(index_of(index_path), expected);
        EXPECT_EQ(dir.read("traces/lost.trace"), "the trace of replays/lost");
        // lost.trace exists on disk, so the new trace becomes lost-2.
        EXPECT_EQ(stored.trace_file, "traces/lost-2.trace");
        EXPECT_EQ(winner_in(stored.trace_file), "elsewhere/lost");
    }
}

TEST(StoreTrace, AnIndexOverTheSizeBoundIsKeptAsideUnread) {
    testsupport::ScopedWorkDir dir;
    dir.write(index_path, header() + "0 0 1 0 1 a\n");
    std::filesystem::resize_file(index_path, (std::uintmax_t(64) << 20) + 1); // sparse

    const vorn::StoredTrace stored = store("replays/duel.rep");

    EXPECT_EQ(stored.failure, "");
    EXPECT_EQ(stored.index_damage, "traces/traces holds 67108865 bytes, more than the 67108864 allowed");
    EXPECT_EQ(stored.kept_aside, "traces/traces.damaged");
    // The whole sparse file is copied aside, although nothing of it was read.
    EXPECT_EQ(std::filesystem::file_size("traces/traces.damaged"), (std::uintmax_t(64) << 20) + 1);
    // Since the oversized file was never read, the index holds only the new key.
    EXPECT_EQ(index_of(index_path), Keys{"replays/duel.rep"});
}

// What cannot be kept aside is not rewritten: nothing is stored and the index stays as it is.
TEST(StoreTrace, AnIndexThatCannotBeKeptAsideIsNeverReplaced) {
    const struct {
        const char* name;
        void (*make)(const testsupport::ScopedWorkDir&);
        bool full_disk;
        std::string kept_failure;
    } cases[] = {
        {"a link to an endless device",
         [](const testsupport::ScopedWorkDir&) { std::filesystem::create_symlink("/dev/zero", index_path); },
         false, "traces/traces is not a regular file"},
        {"a pipe",
         [](const testsupport::ScopedWorkDir&) { ASSERT_EQ(::mkfifo(index_path.c_str(), 0644), 0); }, false,
         "traces/traces is not a regular file"},
        {"a folder", [](const testsupport::ScopedWorkDir& d) { d.make_dirs(index_path); }, false,
         "traces/traces is not a regular file"},
        {"damage on a full disk", [](const testsupport::ScopedWorkDir& d) { d.write(index_path, "damaged"); },
         true, "cannot write traces/traces.damaged.tmp-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedWorkDir dir;
        dir.make_dirs("traces");
        c.make(dir);
        // Recording the entry's type shows that the link, pipe or folder is not replaced.
        const auto type_before = std::filesystem::symlink_status(index_path).type();
        std::optional<testsupport::InjectedWriteFailure> full_disk;
        if (c.full_disk) {
            // Only writes to traces.damaged fail, so copying aside fails and the damaged index
            // must stay.
            full_disk.emplace("traces/traces.damaged", ENOSPC);
        }

        const vorn::StoredTrace stored = store("replays/duel.rep");

        EXPECT_EQ(
            stored.failure.rfind("The index of traced replays could not be read whole (traces/traces ", 0),
            0u)
            << stored.failure;
        EXPECT_NE(stored.failure.find("could not be kept aside (" + c.kept_failure), std::string::npos)
            << stored.failure;
        EXPECT_EQ(stored.trace_file, "");
        EXPECT_FALSE(dir.exists("traces/duel.rep.trace"));
        EXPECT_EQ(std::filesystem::symlink_status(index_path).type(), type_before);
        if (c.full_disk) {
            EXPECT_EQ(dir.read(index_path), "damaged");
        }
    }
}

// Choosing a name does not depend on how many keys share a file name.
TEST(StoreTrace, ManyKeysOfOneFileNameGiveTheNextCopy) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    Keys keys;
    // Every key's file name is "duel.rep", so the new one is expected to get "-3001".
    for (int i = 0; i < 3000; ++i) {
        keys.push_back("replays/" + std::to_string(i) + "/duel.rep");
    }
    ASSERT_EQ(vorn::write_trace_index(index_path, keys), "");

    const vorn::StoredTrace stored = store("replays/new/duel.rep");

    EXPECT_EQ(stored.failure, "");
    EXPECT_EQ(stored.trace_file, "traces/duel.rep-3001.trace");
    EXPECT_EQ(stored.index.size(), 3001u);
}

// Two recorders at once in one folder, storing replays whose file names collide: every trace
// keeps its own file and every replay its entry.
TEST(StoreTrace, TwoProcessesAtOnceLoseNothing) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    constexpr int per_process = 25;
    // `i % 5` gives five file names shared by both processes, so names collide within and across
    // processes, while the process and `i` keep every key distinct.
    auto key_of = [](int process, int i) {
        return "replays/p" + std::to_string(process) + "/" + std::to_string(i) + "/game-" +
               std::to_string(i % 5) + ".rep";
    };

    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        // Each child stores 25 keys and exits with 0 only if every store succeeded. `_exit` skips
        // exit handlers and static destructors in the child.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < per_process; ++i) {
                ok = ok && store(key_of(process, i)).failure.empty();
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

    const Keys index = index_of(index_path);
    // Two processes of 25 keys each give 50 keys, none repeated.
    ASSERT_EQ(index.size(), 2u * per_process);
    EXPECT_EQ(std::set<std::string>(index.begin(), index.end()).size(), index.size());
    std::set<std::string> traced;
    // Every file except the index and its lock is a trace; the set of its winners must equal the
    // set of keys.
    for (const std::string& name : dir.names_in("traces")) {
        if (name != "traces" && name != "traces.lock") {
            traced.insert(winner_in("traces/" + name));
        }
    }
    EXPECT_EQ(traced, std::set<std::string>(index.begin(), index.end())) << "one trace for every key";
    EXPECT_EQ(dir.names_in("traces").size(), index.size() + 2) << "the traces, the index and its lock";
}

} // namespace
