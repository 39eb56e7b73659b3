/*
 * Tests the trace index, a Boost text archive of replay keys. `write_trace_index` and
 * `read_trace_index` return an empty string on success and an error message otherwise. Reading
 * first clears the output vector, so stale keys never survive. On damage it keeps the keys decoded
 * before the damaged point. A file over 64 MiB, or one that is not a regular file, is refused
 * before any byte is read. Writing goes through a temporary file, so a failed write leaves the old
 * index readable.
 */
#include "files/TraceIndex.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <boost/archive/basic_archive.hpp>
#include <gtest/gtest.h>

#include "support/Reproducers.h"
#include "support/TempDir.h"
#include "support/WriteFailure.h"

namespace {

using Keys = std::vector<std::string>;

const std::string index_path = "traces/traces";

// Built from the linked library's archive version, so the expected bytes match whichever Boost the
// test is built with; "22" is the length of "serialization::archive".
std::string header() {
    return "22 serialization::archive " + std::to_string(boost::archive::BOOST_ARCHIVE_VERSION()) + " ";
}

TEST(TraceIndex, RoundTripKeepsKeysWithBlanksAndLineBreaksInOrder) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    // An empty key and one with a line break check that keys are length-prefixed rather than
    // line-based.
    const Keys written = {"replays/b duel.rep", "replays/a.rep", "odd\nkey", ""};

    ASSERT_EQ(vorn::write_trace_index(index_path, written), "");
    // Starting with a stale entry proves the read replaces the vector instead of appending to it.
    Keys read = {"stale"};
    EXPECT_EQ(vorn::read_trace_index(index_path, read), "");

    EXPECT_EQ(read, written);
    EXPECT_FALSE(dir.exists("traces/traces.tmp"));
}

TEST(TraceIndex, IsAFinishedArchiveOfAListOfStrings) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("traces");
    ASSERT_EQ(vorn::write_trace_index(index_path, {"a b", "c"}), "");
    // After the header come the count 2 and each key as its length then its bytes ("3 a b"), with
    // one final newline.
    EXPECT_EQ(dir.read(index_path), header() + "0 0 2 0 3 a b 1 c\n");
}

TEST(TraceIndex, ReadsAnIndexOfLibraryVersionNine) {
    testsupport::ScopedWorkDir dir;
    // A header with archive version 9 instead of the current one still reads.
    dir.write(index_path, "22 serialization::archive 9 0 0 2 0 3 a b 1 c\n");
    Keys keys;
    EXPECT_EQ(vorn::read_trace_index(index_path, keys), "");
    EXPECT_EQ(keys, (Keys{"a b", "c"}));
}

TEST(TraceIndex, MissingFileIsAnEmptyIndex) {
    testsupport::ScopedWorkDir dir;
    Keys keys = {"stale"};
    EXPECT_EQ(vorn::read_trace_index(index_path, keys), "");
    EXPECT_TRUE(keys.empty());
}

// Every case reports an error, yet the vector keeps what was decoded first. With a count of
// 99999999, "a" and "b" are kept before the file runs out. With a count of 1, "a" is kept and the
// leftover "1 b" is the error.
TEST(TraceIndex, DamagedFileKeepsTheKeysReadBeforeTheDamage) {
    const struct {
        const char* name;
        std::string text;
        Keys kept;
    } cases[] = {
        {"empty file", "", {}},
        {"not an archive", "hello world", {}},
        {"wrong signature", "22 serialization::archivX 18 0 0 1 0 1 a", {}},
        {"cut inside the second key", header() + "0 0 3 0 5 first 6 sec", {"first"}},
        {"count larger than the keys", header() + "0 0 99999999 0 1 a 1 b", {"a", "b"}},
        {"key longer than the file", header() + "0 0 2 0 1 a 4000000000 b", {"a"}},
        {"number too large", header() + "0 0 2 0 1 a 99999999999999999999999 b", {"a"}},
        {"letters for a length", header() + "0 0 2 0 1 a x b", {"a"}},
        {"count smaller than the keys", header() + "0 0 1 0 1 a 1 b\n", {"a"}},
        {"data after the last key", header() + "0 0 1 0 1 a\ngarbage\n", {"a"}},
    };
    for (const auto& c : cases) {
        testsupport::ScopedWorkDir dir;
        dir.write(index_path, c.text);
        Keys keys;
        const std::string error = vorn::read_trace_index(index_path, keys);
        EXPECT_NE(error, "") << c.name;
        EXPECT_EQ(keys, c.kept) << c.name;
    }
}

TEST(TraceIndex, AKeyLongerThanTheFileIsRefusedWithItsPlace) {
    testsupport::ScopedWorkDir dir;
    dir.write(index_path, testsupport::reproducer("trace_index", "key-of-1e11-bytes"));
    Keys keys;
    // The message gives how many keys were read, the claimed length, the bytes left and the
    // offset.
    EXPECT_EQ(vorn::read_trace_index(index_path, keys),
              "traces/traces is damaged after 0 keys: a key is 100000000000 bytes long, but only 2 bytes are "
              "left at byte 37");
}

TEST(TraceIndex, AFileOverTheSizeLimitIsRefusedUnread) {
    testsupport::ScopedWorkDir dir;
    dir.write(index_path, header() + "0 0 1 0 1 a\n");
    // 64 << 20 is 67108864, the limit, so one more byte is 67108865. Resizing makes a sparse file
    // that uses little real disk.
    std::filesystem::resize_file(index_path, (std::uintmax_t(64) << 20) + 1); // sparse
    Keys keys = {"stale"};
    EXPECT_EQ(vorn::read_trace_index(index_path, keys),
              "traces/traces holds 67108865 bytes, more than the 67108864 allowed");
    EXPECT_TRUE(keys.empty());
}

// A link to /dev/zero would never reach an end, and opening a FIFO with no writer blocks. The type
// check refuses both, and a folder, before opening them.
TEST(TraceIndex, WhatIsNoRegularFileIsRefusedUnread) {
    const struct {
        const char* name;
        void (*make)(const testsupport::ScopedWorkDir&);
        std::string error;
    } cases[] = {
        {"a link to an endless device",
         [](const testsupport::ScopedWorkDir&) { std::filesystem::create_symlink("/dev/zero", index_path); },
         "traces/traces is not a regular file"},
        {"a pipe nobody writes",
         [](const testsupport::ScopedWorkDir&) { ASSERT_EQ(::mkfifo(index_path.c_str(), 0644), 0); },
         "traces/traces is not a regular file"},
        {"a folder", [](const testsupport::ScopedWorkDir& d) { d.make_dirs(index_path); },
         "traces/traces is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        testsupport::ScopedWorkDir dir;
        dir.make_dirs("traces");
        c.make(dir);
        Keys keys = {"stale"};
        EXPECT_EQ(vorn::read_trace_index(index_path, keys), c.error) << c.name;
        EXPECT_TRUE(keys.empty()) << c.name;
    }
}

TEST(TraceIndex, UnwritableIndexIsReportedAndTheOldOneStays) {
    testsupport::ScopedWorkDir dir;
    dir.write(index_path, header() + "0 0 1 0 1 a\n");
    // EROFS on writes under traces/ stands for a read-only folder.
    testsupport::InjectedWriteFailure read_only("traces/", EROFS);

    EXPECT_NE(vorn::write_trace_index(index_path, {"a", "b"}), "");

    Keys keys;
    // The failed write left the earlier one-key index readable.
    EXPECT_EQ(vorn::read_trace_index(index_path, keys), "");
    EXPECT_EQ(keys, Keys{"a"});
}

TEST(TraceIndex, MissingFolderIsReported) {
    testsupport::ScopedWorkDir dir;
    EXPECT_NE(vorn::write_trace_index(index_path, {"a"}), "");
    // Writing the index does not create its folder.
    EXPECT_FALSE(dir.exists("traces"));
}

} // namespace
