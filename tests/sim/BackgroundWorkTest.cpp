// The background work a plug-in begins in a game (the terrain analysis) and the host's wait for it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "SimTestSupport.h"

namespace {

using namespace std::chrono_literals;

std::unique_ptr<sim::SimGame> bare_game() {
    return std::make_unique<sim::SimGame>(testsupport::open_map(16, 16, {}), simtest::two_protoss(),
                                          testsupport::bare_options());
}

TEST(BackgroundWork, TheWaitEndsWhenTheLastCopyOfEveryTokenIsDroppedOnAnyThread) {
    auto game = bare_game();
    EXPECT_TRUE(game->wait_for_background_work(0ms)) << "nothing begun, nothing to wait for";

    BWAPI::Game::BackgroundWork first = game->beginBackgroundWork();
    BWAPI::Game::BackgroundWork second = game->beginBackgroundWork();
    BWAPI::Game::BackgroundWork copy = second;
    first.reset();
    second.reset();
    std::thread worker([token = std::move(copy)]() mutable { token.reset(); });
    EXPECT_TRUE(game->wait_for_background_work(60s));
    worker.join();
}

TEST(BackgroundWork, WorkThatOutlastsTheLimitIsGivenUpAndWorkBegunLaterIsWaitedFor) {
    auto game = bare_game();
    BWAPI::Game::BackgroundWork stuck = game->beginBackgroundWork();
    EXPECT_FALSE(game->wait_for_background_work(20ms));
    EXPECT_TRUE(game->wait_for_background_work(0ms)) << "given up work is not waited for again";

    BWAPI::Game::BackgroundWork later = game->beginBackgroundWork();
    stuck.reset(); // the given up work ends now: it must not count for the later one
    EXPECT_FALSE(game->wait_for_background_work(0ms));
    later.reset();
    EXPECT_TRUE(game->wait_for_background_work(0ms));
}

// The analysis thread of a game may still hold its token when gamehost already plays the next
// game: dropping it then ends that work in its own game alone (and touches nothing freed, which
// the sanitizer build checks).
TEST(BackgroundWork, ATokenMayOutliveItsGameAndEndsNothingOfTheNextGame) {
    auto game = bare_game();
    BWAPI::Game::BackgroundWork token = game->beginBackgroundWork();
    game.reset();

    auto next = bare_game();
    BWAPI::Game::BackgroundWork next_work = next->beginBackgroundWork();
    std::thread worker([token = std::move(token)]() mutable { token.reset(); });
    worker.join();
    EXPECT_FALSE(next->wait_for_background_work(0ms)) << "the next game's work still runs";
    next_work.reset();
    EXPECT_TRUE(next->wait_for_background_work(0ms));
}

} // namespace
