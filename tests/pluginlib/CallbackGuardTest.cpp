/*
 * Checks that run_guarded runs the work it is given and turns anything the work throws into one
 * call of the report function: a std::exception gives its message, any other thrown value gives
 * "Unknown exception".
 */
#include "pluginlib/CallbackGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using vorn::run_guarded;

TEST(CallbackGuard, ReportsWhatTheWorkThrowsInsteadOfLettingItOut) {
    std::vector<std::string> reports;
    const auto report = [&reports](const char* what) { reports.push_back(what); };
    bool ran = false;
    run_guarded([&ran] { ran = true; }, report);
    run_guarded([] { throw std::runtime_error("No matches found!"); }, report);
    run_guarded([] { throw 42; }, report);
    EXPECT_TRUE(ran);
    EXPECT_EQ(reports, (std::vector<std::string>{"No matches found!", "Unknown exception"}));
}
