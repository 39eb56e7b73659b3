/*
 * Checks how sim::Session drives an AIModule through a SimGame. onStart comes first, then an
 * onUnitCreate for each start unit, one onFrame per frame and a single onEnd. The game can end by
 * the frame limit, leaveGame, a victory or a throwing callback. Recorder logs every callback as a
 * string and lets a test act from inside onStart or onFrame; the tests then find entries in that
 * log and check their neighbours.
 */
#include <sim/Session.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;

// Records every callback as a line, with the frame and what the game showed then.
class Recorder : public AIModule {
public:
    // Entries such as "start@0", "create", "frame@2", "destroy(info)", "text:hello" and "end", in
    // call order.
    std::vector<std::string> calls;
    // Run at the end of onStart and onFrame, so a test can act in the game from inside a callback.
    std::function<void(Recorder&)> on_start, on_frame;
    int frames = 0;
    // Stays -1 unless onStart ran.
    int start_units = -1;
    // Starts true, so a false value shows that onEnd reported a loss.
    bool won = true;
    int ends = 0;

    void onStart() override {
        calls.push_back("start@" + std::to_string(Broodwar->getFrameCount()));
        start_units = static_cast<int>(Broodwar->getAllUnits().size());
        if (on_start) {
            on_start(*this);
        }
    }
    void onEnd(bool isWinner) override {
        ++ends;
        won = isWinner;
        calls.push_back("end");
    }
    void onFrame() override {
        ++frames;
        calls.push_back("frame@" + std::to_string(Broodwar->getFrameCount()));
        if (on_frame) {
            on_frame(*this);
        }
    }
    void onSendText(std::string text) override { calls.push_back("text:" + text); }
    void onUnitCreate(Unit* u) override {
        calls.push_back("create");
        // Tags each created unit with the module, so onUnitDestroy can tell whether the tag is
        // still set at destruction.
        u->setClientInfo(this);
    }
    void onUnitDestroy(Unit* u) override {
        calls.push_back(u->getClientInfo() == this ? "destroy(info)" : "destroy");
    }
    void onUnitMorph(Unit*) override { calls.push_back("morph"); }
};

std::size_t count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), what));
}

TEST(SessionTest, CallbacksComeInTheHostsOrder) {
    sim::GameOptions options;
    options.frame_limit = 3;
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), options);
    // With complete map information, getAllUnits holds every player's start units, and the create
    // count is compared with that number.
    game.enableFlag(Flag::CompleteMapInformation);
    std::size_t units_at_start = game.getAllUnits().size();
    Recorder module;
    sim::Session session(game, &module);
    // Constructing the Session points the global Broodwar at the game.
    EXPECT_EQ(Broodwar, &game);
    session.run();
    ASSERT_FALSE(module.calls.empty());
    EXPECT_EQ(module.calls[0], "start@0");
    EXPECT_GT(module.start_units, 0); // the start units are there during onStart
    std::size_t creates = count(module.calls, "create");
    EXPECT_EQ(creates, units_at_start);
    // Every create comes before the first frame.
    auto first_frame = std::find(module.calls.begin(), module.calls.end(), "frame@1");
    ASSERT_NE(first_frame, module.calls.end());
    // The log opens with start@0, then every create, then frame@1: with 10 creates, frame@1 stands
    // at index 11, and no onFrame runs for frame 0.
    EXPECT_EQ(static_cast<std::size_t>(first_frame - module.calls.begin()), creates + 1);
    EXPECT_EQ(module.calls.back(), "end");
    EXPECT_EQ(module.ends, 1);
    EXPECT_FALSE(module.won);
    EXPECT_EQ(count(module.calls, "frame@2"), 1u);
    // With frame_limit 3, the game ends on reaching frame 3, before its onFrame, and the limit
    // counts as a loss.
    EXPECT_EQ(count(module.calls, "frame@3"), 0u); // the frame limit ends it first
}

TEST(SessionTest, EventsOfAFrameComeBeforeItsOnFrameAndClientInfoIsClearedAfterDestroy) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Recorder module;
    Unit* victim = nullptr;
    module.on_frame = [&](Recorder& r) {
        if (Broodwar->getFrameCount() == 2) {
            // During the onFrame of frame 2, the last own unit in the set's order is killed.
            victim = *Broodwar->self()->getUnits().rbegin();
            game.kill(victim);
        }
        if (Broodwar->getFrameCount() == 4) {
            Broodwar->leaveGame();
        }
    };
    sim::Session session(game, &module);
    session.run();
    auto destroyed = std::find(module.calls.begin(), module.calls.end(), "destroy(info)");
    ASSERT_NE(destroyed, module.calls.end());
    // The destroy is reported right after that onFrame and before the next one, and the tag was
    // still set then.
    EXPECT_EQ(*(destroyed - 1), "frame@2");
    EXPECT_EQ(*(destroyed + 1), "frame@3");
    // Once the unit is destroyed, its client info is cleared.
    EXPECT_EQ(victim->getClientInfo(), nullptr);
    EXPECT_EQ(module.calls.back(), "end");
    // leaveGame in onFrame lets that callback finish, then onEnd follows with a loss, and the
    // enemy is marked victorious.
    EXPECT_EQ(*(module.calls.end() - 2), "frame@4"); // leaving ends the game after that callback
    EXPECT_EQ(module.ends, 1);
    EXPECT_FALSE(module.won);
    EXPECT_TRUE(game.enemy()->isVictorious());
}

TEST(SessionTest, LeavingInOnStartSkipsTheCreatesAndEndsAtOnce) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Recorder module;
    module.on_start = [](Recorder&) { Broodwar->leaveGame(); };
    sim::Session session(game, &module);
    session.run();
    // Leaving in onStart skips the creates and every frame.
    EXPECT_EQ(module.calls, (std::vector<std::string>{"start@0", "end"}));
    EXPECT_FALSE(module.won);
}

TEST(SessionTest, TheWinnerIsToldSo) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Recorder module;
    // Forcing the own player's victory during onFrame ends the game with a win, reported once.
    module.on_frame = [&](Recorder&) { game.force_victory(game.self()); };
    sim::Session session(game, &module);
    session.run();
    EXPECT_TRUE(module.won);
    EXPECT_EQ(module.ends, 1);
}

TEST(SessionTest, UserTextReachesOnSendTextAndTheFrameHookRunsFirst) {
    sim::GameOptions options;
    options.frame_limit = 2;
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), options);
    Recorder module;
    sim::Session session(game, &module);
    std::vector<int> hook_frames;
    // The hook is given the game and runs each frame before onFrame; frame_limit 2 leaves only
    // frame 1 to run.
    session.set_frame_hook([&](sim::SimGame& g) {
        hook_frames.push_back(g.getFrameCount());
        module.calls.push_back("hook");
    });
    // Text injected before run reaches onSendText in frame 1, ahead of both the hook and onFrame.
    game.inject_user_text("hello");
    session.run();
    EXPECT_EQ(hook_frames, std::vector<int>{1});
    auto text = std::find(module.calls.begin(), module.calls.end(), "text:hello");
    ASSERT_NE(text, module.calls.end());
    EXPECT_EQ(*(text + 1), "hook");
    EXPECT_EQ(*(text + 2), "frame@1");
}

TEST(SessionTest, AThrowingCallbackEndsTheGameCallsOnEndAndIsReported) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Recorder module;
    // The exception is caught, the game is ended and onEnd is called, and then run throws a
    // CallbackError naming the callback.
    module.on_frame = [](Recorder&) { throw std::runtime_error("boom"); };
    sim::Session session(game, &module);
    try {
        session.run();
        FAIL() << "no error reported";
    } catch (const sim::CallbackError& e) {
        EXPECT_EQ(e.callback(), "onFrame");
        EXPECT_EQ(std::string(e.what()), "onFrame: boom");
    }
    EXPECT_EQ(module.ends, 1);
    EXPECT_TRUE(game.is_over());
    // The game ends in the first onFrame, so no second frame runs.
    EXPECT_EQ(module.frames, 1);
}

TEST(SessionTest, ANullModuleStillPlaysTheGame) {
    sim::GameOptions options;
    options.frame_limit = 10;
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), options);
    // With no module, the session still steps the game up to the frame limit.
    sim::Session session(game, nullptr);
    session.run();
    EXPECT_EQ(game.getFrameCount(), 10);
}

} // namespace
