/*
 * Start-up checks that run the tech-tree lookup, the string helpers and the ini reader and writer
 * on fixed inputs and log each result. Nothing is compared with an expected value, so the log has
 * to be read to judge them.
 */
#include "selftest/SelfTests.h"

#include <stdexcept>
#include <string>

#include <BWAPI/UnitType.h>

#include "config/Ini.h"
#include "pluginlib/Log.h"
#include "util/Strings.h"
#include "world/WorldState.h"

namespace vorn {

void test_dependencies() {
    log_info("Testing dependencies");
    std::vector<BWAPI::UnitType> requirements =
        WorldState::requirements_of(BWAPI::UnitTypes::Protoss_High_Templar);
    log_info("Results:");
    for (const BWAPI::UnitType& type : requirements) {
        log_info("%s", type.getName().c_str());
    }
    log_info("Done");
}

void test_trim() {
    log_info("testing strings");
    // The blank and empty inputs show what trim returns when nothing is left to keep.
    for (const char* input : {"    hello world  ", "    ", ""}) {
        log_info("'%s'", trim(input).c_str());
    }
    log_info("... done");
}

void test_split_key_value() {
    log_info("testing strings 2");
    for (const char* input : {"key = value", "key value", ""}) {
        std::string line = input;
        // The line is logged after the call, so whatever the call leaves in it shows beside the
        // returned value.
        std::string value = split_key_value(line);
        log_info("'%s'  '%s'", line.c_str(), value.c_str());
    }
    log_info("... done");
}

void test_ini() {
    log_info("reading ini");
    ini record;
    try {
        record.load("bwapi-data/bwapi.ini");
    } catch (const std::exception& e) {
        log_info("%s", e.what());
        throw std::runtime_error(e.what());
    }
    log_info("writing ini");
    record.save("bwapi-data/test.ini");
    log_info("... done");
}

void test_split_path() {
    // The paths have a trailing separator, no trailing separator, and no folder at all.
    for (const char* path : {"c:\\foo\\bar\\baz.bat", "c:\\foo\\bar", "c:\\foo\\bar\\", "foo.bar"}) {
        auto [folder, file] = split_path(path);
        log_info("Path: %s, File: %s", folder.c_str(), file.c_str());
    }
}

void test_split_extension() {
    for (const char* name : {"foo.bar.baz", "foobar"}) {
        auto [base, extension] = split_extension(name);
        log_info("File: '%s', ext: '%s'", base.c_str(), extension.c_str());
    }
}

void run_self_tests() {
    test_dependencies();
    test_trim();
    test_split_key_value();
    test_ini();
    test_split_path();
    test_split_extension();
}

} // namespace vorn
