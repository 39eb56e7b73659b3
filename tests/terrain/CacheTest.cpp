/*
 * Tests the text form of a cached terrain analysis and the files it is kept in. sample() analyses
 * a small drawn map; the text tests write it with cache_text, read it back with parse_cache_text,
 * and check that damaged, outdated or foreign variants are refused. resealed() recomputes the
 * trailing FNV-1a checksum after an edit, so each such case fails on its own check and not on the
 * checksum. The CacheFolder fixture gives each folder test an empty directory under the build
 * folder, removed afterwards, in which store_cache, load_cache and cache_path meet missing
 * folders, corrupt files, unusable hashes and entries that are not regular files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "Analyzer.h"
#include "Cache.h"
#include "Canvas.h"
#include <common/Hash.h>

namespace {

namespace fs = std::filesystem;
using terrain::AnalysisData;

// Every text here is written and read with this fingerprint; reading the same good text with
// kFingerprint + 1 is refused, which ties a file to the map contents it was computed from.
constexpr std::uint64_t kFingerprint = 0x1234abcd5678ef90ull;

AnalysisData sample() {
    terrain_test::Canvas canvas(50, 30);
    // A level-1 plateau over tiles 1..20 is joined by an unbuildable level-1 strip (x 21..24, y
    // 9..11) to a level-0 field (x 25..48, y 1..28), so the result has several regions and a
    // chokepoint for the round-trip test to compare.
    canvas.ground(1, 1, 21, 21, 1).ground(21, 9, 25, 12, 1, false).ground(25, 1, 49, 29).start(5, 5);
    // Six minerals at x = 30, 32, ..., 40 on row 3; each is 2x1 tiles, so they sit side by side
    // without overlapping.
    for (int x = 30; x <= 40; x += 2) {
        canvas.mineral(x, 3);
    }
    return terrain::analyze_snapshot(canvas.map());
}

// The same text with a valid checksum again, so that only the other checks can refuse it.
std::string resealed(const std::string& text) {
    // If no "checksum " is found, rfind gives npos and substr keeps the whole text, so resealing a
    // text without a checksum line simply appends one.
    const std::string body = text.substr(0, text.rfind("checksum "));
    common::Fnv1a hash;
    hash.add_bytes(body.data(), body.size());
    // The hash covers exactly the body before the checksum line, and the new line ends with a
    // newline like the rest.
    return body + "checksum " + common::to_hex(hash.value()) + "\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // Only the first occurrence is replaced. If the pattern is absent the text comes back
    // unchanged, so that case would then parse and its EXPECT_FALSE would fail rather than pass
    // unnoticed.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text with the region of its first run of tiles replaced.
std::string first_run_region(std::string text, const std::string& region) {
    // The line after the "tiles " header; its first space-separated field is overwritten, so "3
    // 120" becomes "99 120".
    const std::size_t line = text.find('\n', text.find("tiles ")) + 1;
    return text.replace(line, text.find(' ', line) - line, region);
}

TEST(Cache, TextRoundTripsEveryField) {
    const AnalysisData data = sample();
    ASSERT_GE(data.regions.size(), 2u);
    ASSERT_FALSE(data.bases.empty());
    const std::string text = terrain::cache_text(data, kFingerprint);
    const std::optional<AnalysisData> back = terrain::parse_cache_text(text, kFingerprint);

    ASSERT_TRUE(back.has_value());
    // Writing the parsed data again must give byte-identical text, so any field that the parser
    // drops or alters shows up here even where no direct comparison follows.
    EXPECT_EQ(terrain::cache_text(*back, kFingerprint), text);
    EXPECT_EQ(back->region_of_tile, data.region_of_tile);
    EXPECT_EQ(back->bases[0].tile, data.bases[0].tile);
    EXPECT_EQ(back->chokepoints[0].centre, data.chokepoints[0].centre);
}

TEST(Cache, DamagedOutdatedOrForeignTextIsRefused) {
    const std::string good = terrain::cache_text(sample(), kFingerprint);
    // The header text that a current file carries; the "older version" case swaps it for version
    // 0.
    const std::string version = "ombrafel-terrain " + std::to_string(terrain::kCacheFormatVersion);
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"no checksum line", good.substr(0, good.rfind("checksum "))},
        {"one byte changed", replaced(good, "regions", "regiona")},
        {"older version", resealed(replaced(good, version, "ombrafel-terrain 0"))},
        {"other magic", resealed(replaced(good, "ombrafel-terrain", "other-terrain"))},
        {"region out of range", resealed(first_run_region(good, "99"))},
        {"runs not covering the map", resealed(replaced(good, "size 50 30", "size 50 31"))},
        {"garbage after the data", resealed(good.substr(0, good.rfind("checksum ")) + "extra\n")},
        {"negative count", resealed(replaced(good, "bases ", "bases -"))},
    };
    for (const Case& c : cases) {
        // The case's description goes into the failure message, so a case that is wrongly accepted
        // is named.
        EXPECT_FALSE(terrain::parse_cache_text(c.text, kFingerprint).has_value()) << c.what;
    }
    EXPECT_FALSE(terrain::parse_cache_text(good, kFingerprint + 1).has_value()) << "other map contents";
}

class CacheFolder : public ::testing::Test {
protected:
    // The folder is removed before it is recreated, so leftovers from an earlier or aborted run
    // never reach a test.
    void SetUp() override {
        root_ = fs::path(TEST_BINARY_DIR_PATH) / "cache-test";
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(CacheFolder, StoredFileLoadsBackAndLeavesNoTemporaryFile) {
    const AnalysisData data = sample();
    ASSERT_TRUE(terrain::store_cache(root_.string(), "abc123", kFingerprint, data));

    const std::optional<AnalysisData> back = terrain::load_cache(root_.string(), "abc123", kFingerprint);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->region_of_tile, data.region_of_tile);
    // Exactly one entry remains, the finished cache file, so nothing else written while storing is
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(root_ / "abc123.terrain"));
}

TEST_F(CacheFolder, AMissingFolderIsNeverCreated) {
    const fs::path missing = root_ / "bwapi-data" / "BWTA";
    // The folder is two levels below root_ and does not exist; store_cache must fail without
    // creating either level.
    EXPECT_FALSE(terrain::store_cache(missing.string(), "abc123", kFingerprint, sample()));
    EXPECT_FALSE(fs::exists(root_ / "bwapi-data"));
    EXPECT_FALSE(terrain::load_cache(missing.string(), "abc123", kFingerprint).has_value());
}

TEST_F(CacheFolder, ACorruptFileIsIgnoredAndAHashThatIsNoFileNameIsNotUsed) {
    // The header looks valid but the fingerprint line is not a number and there is no checksum
    // line; loading must be a miss.
    std::ofstream(root_ / "abc123.terrain") << "ombrafel-terrain 1\nfingerprint nonsense\n";
    EXPECT_FALSE(terrain::load_cache(root_.string(), "abc123", kFingerprint).has_value());

    // An empty hash, one with a path separator or "..", and one with dots all get no path, and
    // storing under them fails, so a hash can never name a file outside the folder.
    for (const char* hash : {"", "../escape", "a/b", "dots.in.name"}) {
        EXPECT_EQ(terrain::cache_path(root_.string(), hash), "") << hash;
        EXPECT_FALSE(terrain::store_cache(root_.string(), hash, kFingerprint, sample())) << hash;
    }
}

TEST_F(CacheFolder, WhatIsNoRegularFileInTheCachesPlaceIsAMissNotAWait) {
    // A pipe that nobody writes would hold the analysis thread, and with it the module's end,
    // for ever if it were opened for reading as a file is.
    ASSERT_EQ(::mkfifo((root_ / "abc123.terrain").c_str(), 0644), 0);
    EXPECT_FALSE(terrain::load_cache(root_.string(), "abc123", kFingerprint).has_value());
    // A directory in the file's place is likewise a miss rather than an error.
    fs::create_directory(root_ / "def456.terrain");
    EXPECT_FALSE(terrain::load_cache(root_.string(), "def456", kFingerprint).has_value());
}

} // namespace
