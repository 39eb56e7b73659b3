// Every file the plug-in reads is read only as a regular file of bounded size: what else stands
// at its place (a folder, a pipe that nobody writes, a device that never ends, a file too large
// to be one of the agent's, one it may not read) is refused with the file's name and the reason,
// is never waited for, and stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "SeriesFolder.h"
#include "config/Ini.h"
#include "experiment/Settings.h"
#include "experiment/TestRunner.h"

using namespace vorn;
using namespace seriestest;
namespace fs = std::filesystem;

namespace {

// The message of what reading throws, or "" when it throws nothing.
std::string error_of(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

std::string runner_error() {
    TestRunner runner;
    const std::string error = load_error(runner);
    EXPECT_FALSE(runner.holds_claim());
    return error;
}

struct Reader {
    const char* path;
    std::function<std::string()> read;
    std::string refused; // the start of the message
};

// The files of an experiment's game, each read as the agent reads it.
const Reader readers[] = {
    {"settings.txt", [] { return error_of([] { settings().load(); }); }, "Could not read settings.txt: "},
    {"tests/series.txt", runner_error, "Could not read tests/series.txt: "},
    {"results/series.res", runner_error, "Could not read results file results/series.res: "},
    {"results/series.res.claims", runner_error, "Could not read claims file results/series.res.claims: "},
    {"bwapi-data/caseLib/series.index", runner_error,
     "Could not read case base bwapi-data/caseLib/series.index: "},
    {"bwapi-data/bwapi.ini", [] { return error_of([] { ini().load("bwapi-data/bwapi.ini"); }); },
     "Could not read bwapi-data/bwapi.ini: "},
};

struct Fault {
    const char* name;
    void (*put)(const std::string& path);
    std::string reason; // a text the message holds
};

// Larger than the bound of every file the agent reads (the case base's is the largest), and
// sparse: it takes no room on the disk.
constexpr std::uintmax_t too_large_bytes = std::uintmax_t(1) << 30;

const Fault faults[] = {
    {"a folder", [](const std::string& path) { fs::create_directories(path); }, "not a regular file"},
    {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
     "not a regular file"},
    {"a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
     "not a regular file"},
    {"a file too large",
     [](const std::string& path) {
         std::ofstream(path, std::ios::binary).put('0');
         fs::resize_file(path, too_large_bytes);
     },
     "bytes, more than the"},
};

// What stands at path: its kind and, for a file, its size.
std::string described(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    std::string text = std::to_string(static_cast<int>(status.type()));
    if (status.type() == fs::file_type::regular) {
        text += " of " + std::to_string(fs::file_size(path, error)) + " bytes";
    }
    return text;
}

void expect_refused(const Reader& reader, const Fault& fault) {
    SCOPED_TRACE(std::string(reader.path) + ": " + fault.name);
    SeriesFolder folder;
    folder.dir.write("settings.txt", "tests/series.txt\n1\n8\n");
    fs::remove(reader.path);
    fault.put(reader.path);
    const std::string before = described(reader.path);
    const std::string error = reader.read();
    EXPECT_EQ(error.rfind(reader.refused, 0), 0u) << error;
    EXPECT_NE(error.find(fault.reason), std::string::npos) << error;
    EXPECT_EQ(described(reader.path), before) << "nothing replaced it";
    if (std::string(reader.path) != "results/series.res") {
        EXPECT_FALSE(folder.dir.exists("results/series.res"));
    }
}

} // namespace

TEST(FileRefusals, WhatIsNoRegularFileOfBoundedSizeIsRefusedAndLeftAsItIs) {
    for (const Reader& reader : readers) {
        for (const Fault& fault : faults) {
            expect_refused(reader, fault);
        }
    }
}

TEST(FileRefusals, AFileThatMayNotBeReadIsRefusedAndLeftAsItIs) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const Fault unreadable = {"a file that may not be read",
                              [](const std::string& path) {
                                  std::ofstream(path, std::ios::binary) << "x";
                                  fs::permissions(path, fs::perms::none);
                              },
                              "Permission denied"};
    for (const Reader& reader : readers) {
        expect_refused(reader, unreadable);
    }
}
