/*
 * Tests runner::Plugin, which loads an AI shared library from a path and makes BWAPI::AIModule
 * objects through its newAIModule entry point. The echo test libraries make onSendText throw a
 * runtime_error carrying a one-letter tag, which tag_of reads to tell which library's code a
 * module runs. Load failures must raise PluginLoadError naming the path and a reason, and a
 * throwing factory must raise PluginFactoryError.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <runner/PluginLoader.h>

namespace {

using runner::Plugin;
using runner::PluginFactoryError;
using runner::PluginLoadError;

// The message of the exception the callable throws, or "" when it throws none of type E.
template <typename E, typename F>
std::string error_of(F&& callable) {
    try {
        callable();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

// The echo plugins answer onSendText by throwing their tag, so the result is "A" or "B", or empty
// if nothing of that type is thrown.
std::string tag_of(BWAPI::AIModule& module) {
    return error_of<std::runtime_error>([&] { module.onSendText(""); });
}

TEST(PluginLoader, LoadsALibraryAndMakesItsModule) {
    Plugin plugin(TEST_PLUGIN_EchoA);
    std::unique_ptr<BWAPI::AIModule> module(plugin.create_module(nullptr));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(tag_of(*module), "A");
    EXPECT_EQ(plugin.name(), "EchoA");
}

// Both libraries export the same entry-point name. Making B's module before A's checks that each
// Plugin calls the code in its own library, not whichever library was loaded first.
TEST(PluginLoader, TwoLibrariesWithTheSameEntryPointKeepTheirOwnCode) {
    Plugin a(TEST_PLUGIN_EchoA);
    Plugin b(TEST_PLUGIN_EchoB);
    std::unique_ptr<BWAPI::AIModule> module_b(b.create_module(nullptr));
    std::unique_ptr<BWAPI::AIModule> module_a(a.create_module(nullptr));
    EXPECT_EQ(tag_of(*module_a), "A");
    EXPECT_EQ(tag_of(*module_b), "B");
}

struct LoadFailure {
    std::string path;
    std::string expected_reason;
};

class PluginLoadFailure : public testing::TestWithParam<LoadFailure> {};

TEST_P(PluginLoadFailure, NamesTheLibraryAndTheReason) {
    const LoadFailure& failure = GetParam();
    // The constructor does the loading, so the failure comes from constructing the Plugin and the
    // object is never used.
    std::string message = error_of<PluginLoadError>([&] { Plugin plugin(failure.path); });
    EXPECT_NE(message.find(failure.path), std::string::npos) << message;
    EXPECT_NE(message.find(failure.expected_reason), std::string::npos) << message;
}

// The cases are a missing path, a library without the entry point, an existing text file that is
// no library, and a directory.
INSTANTIATE_TEST_SUITE_P(Loader, PluginLoadFailure,
                         testing::Values(LoadFailure{"no/such/libNothing.so", "no such file"},
                                         LoadFailure{TEST_PLUGIN_NoEntry, "does not export newAIModule"},
                                         LoadFailure{TEST_BINARY_DIR_PATH "/CTestTestfile.cmake",
                                                     "cannot be loaded"},
                                         LoadFailure{TEST_BINARY_DIR_PATH, "is not a regular file"}));

// A FIFO with no writer would block a reader, so refusing it has to happen without waiting on it.
// The pid keeps the name apart between concurrent runs, and the FIFO is removed before the check
// so a failure does not leave it behind.
TEST(PluginLoader, APipeInTheLibrarysPlaceIsRefusedWithoutWaitingForAWriter) {
    const std::string path = TEST_BINARY_DIR_PATH "/libPipe-" + std::to_string(::getpid()) + ".so";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::string message = error_of<PluginLoadError>([&] { Plugin plugin(path); });
    std::remove(path.c_str());
    EXPECT_EQ(message, "AI library " + path + ": is not a regular file");
}

// The factory's own message is kept, wrapped with the library path and the prefix "newAIModule
// threw:".
TEST(PluginLoader, AFactoryThatThrowsIsReportedWithTheLibraryAndItsMessage) {
    Plugin plugin(TEST_PLUGIN_FactoryThrow);
    std::string message = error_of<PluginFactoryError>([&] { plugin.create_module(nullptr); });
    EXPECT_NE(message.find(TEST_PLUGIN_FactoryThrow), std::string::npos) << message;
    EXPECT_NE(message.find("newAIModule threw: settings file missing"), std::string::npos) << message;
}

// Two calls must give two distinct objects, each deleted by its own unique_ptr.
TEST(PluginLoader, TheLibraryMakesAFreshModuleEachTime) {
    Plugin plugin(TEST_PLUGIN_EchoA);
    std::unique_ptr<BWAPI::AIModule> first(plugin.create_module(nullptr));
    std::unique_ptr<BWAPI::AIModule> second(plugin.create_module(nullptr));
    EXPECT_NE(first.get(), second.get());
}

} // namespace
