/*
 * Tests the core of the behaviour tree using Scripted, a behaviour whose update runs a supplied
 * script and whose hooks each append a line to a shared journal. Comparing journals shows the
 * order of updates, starts, hook calls and destructions. The TreeCore fixture starts behaviours
 * under the game's root with an id. Tests then tick the root or a single behaviour and inspect the
 * journal, the root's outbox and children, and the game log. The tests cover how the root reports
 * finished children and forwards their messages, how exceptions from update are wrapped or passed
 * on, how Sequence advances, how units move through the tree, and how draw_tree lays out its text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/IBehaviour.h"
#include "behaviours/RootBehaviour.h"
#include "behaviours/Sequence.h"
#include "support/BehaviourGame.h"

using testsupport::BehaviourGame;
using vorn::BehaviourResult;
using vorn::BehaviourState;
using vorn::IBehaviour;
using vorn::Message;
using vorn::MyUnitGroup;

namespace {

using Journal = std::vector<std::string>;

// A behaviour that plays a script: each update returns what the script says (Running without
// one) and every hook writes a line to the journal.
struct Scripted : IBehaviour {
    using Script = std::function<BehaviourState(Scripted&)>;

    // class_name points at this->tag because the parameter tag has already been moved from. The
    // pointer stays valid only while this object lives and tag is not reassigned. This is why the
    // expected logs, errors and drawn lines show the tag where a class name would be.
    Scripted(std::string tag, Journal& journal, Script script = nullptr, MyUnitGroup units = {},
             std::vector<IBehaviour*> children = {})
        : IBehaviour(std::move(units), testsupport::owned(children)), tag(std::move(tag)), journal(journal),
          script(std::move(script)) {
        class_name = this->tag.c_str();
    }
    // The destructor's line lets tests see when, and in what order, the tree deletes its
    // behaviours.
    ~Scripted() override { journal.push_back(tag + " destroyed"); }

    // Records the unit count before the script runs, so a test can see how many units survived the
    // pruning done by tick. With no script the behaviour stays Running.
    BehaviourResult update() override {
        journal.push_back(tag + " update with " + std::to_string(units.size()) + " units");
        return vorn::result_of(script ? script(*this) : vorn::Running);
    }
    void on_start() override { journal.push_back(tag + " start"); }
    void on_success() override { journal.push_back(tag + " success"); }
    void on_failure() override { journal.push_back(tag + " failure"); }
    void on_end() override { journal.push_back(tag + " end"); }
    void units_added(const MyUnitGroup& g) override {
        journal.push_back(tag + " added " + std::to_string(g.size()));
    }
    void units_removed(const MyUnitGroup& g) override {
        journal.push_back(tag + " removed " + std::to_string(g.size()));
    }

    std::string tag;
    Journal& journal;
    Script script;
};

// Each test message carries only an id and a "from" string; summary ignores the string.
Message note(int id) {
    Message m;
    m.id = id;
    m.set_string("from", "test");
    return m;
}

// The script that sends a message, then ends in the state.
Scripted::Script send_then(int message_id, BehaviourState state) {
    // Captures the id and state by value, so the script can run on any later tick; each run pushes
    // one more message into the behaviour's outbox.
    return [=](Scripted& self) {
        self.outbox.push_back(note(message_id));
        return state;
    };
}

// Reduces messages to (id, detail) pairs so outboxes compare as plain vectors. Only
// BehaviourStatus messages get a detail, "<behaviourId> <status>", for example {BehaviourStatus,
// "7 Success"}; all others get "".
std::vector<std::pair<int, std::string>> summary(const std::vector<Message>& messages) {
    std::vector<std::pair<int, std::string>> lines;
    for (const Message& m : messages) {
        std::string detail;
        if (m.id == vorn::BehaviourStatus) {
            detail = std::to_string(m.get_as<int>("behaviourId")) + " " + m.get_string("behaviourStatus");
        }
        lines.emplace_back(m.id, detail);
    }
    return lines;
}

class TreeCore : public ::testing::Test {
protected:
    TreeCore() : game(32, 32) {}

    // Every Scripted is created with new. It is handed to the root through top_level, to a parent
    // through children, or kept and deleted by the test.
    Scripted* scripted(const std::string& tag, Scripted::Script script = nullptr, MyUnitGroup units = {},
                       std::vector<IBehaviour*> children = {}) {
        return new Scripted(tag, journal, std::move(script), std::move(units), std::move(children));
    }
    Scripted* top_level(Scripted* behaviour, int id) {
        game.start(behaviour, id);
        return behaviour;
    }
    bool journal_has(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }

    // journal is declared before game, so game and the behaviours it holds are destroyed first,
    // and their destructors can still write to the journal they reference.
    Journal journal;
    BehaviourGame game;
};

} // namespace

TEST_F(TreeCore, RootReportsAndRemovesFinishedChildrenAndPassesTheirMessagesUp) {
    top_level(scripted("a", send_then(9, vorn::Success)), 7);
    top_level(scripted("b", send_then(10, vorn::Failure)), -1); // no status for id -1
    Scripted* c = top_level(scripted("c", send_then(10, vorn::Running)), 3);
    top_level(scripted("d", send_then(3, vorn::Failure)), 4);
    // Drops whatever setup wrote, so the journal holds only this tick's lines.
    journal.clear();

    game.root.tick();

    // Children update in the order they were started. The finished ones are then destroyed, last
    // finished first: d, b, a.
    EXPECT_EQ(journal, (Journal{"a update with 0 units", "b update with 0 units", "c update with 0 units",
                                "d update with 0 units", "d destroyed", "b destroyed", "a destroyed"}));
    // Statuses first, then the finished children's messages (last finished first), then
    // the messages collected from those still running.
    EXPECT_EQ(summary(game.root.outbox), (std::vector<std::pair<int, std::string>>{
                                             {vorn::BehaviourStatus, "7 Success"},
                                             {vorn::BehaviourStatus, "4 Failure"},
                                             {3, ""},
                                             {10, ""},
                                             {9, ""},
                                             {10, ""},
                                         }));
    // Only c, still running, stays; its message was moved into the root's outbox, which empties
    // its own.
    EXPECT_EQ(testsupport::raw(game.root.children), (std::vector<IBehaviour*>{c}));
    EXPECT_TRUE(game.root.finished.empty());
    EXPECT_TRUE(c->outbox.empty());
    EXPECT_TRUE(game.logged(
        "INFO(0): child was successful!\nINFO(0): Creating message to be sent for behaviourId 7\n"));
    EXPECT_TRUE(game.logged("Copying msg with id 10 from struct vorn::c up to struct vorn::RootBehaviour"));

    // pop_message takes the front message, the first status, and leaves the other five. On an
    // empty outbox it throws std::out_of_range.
    Message first = game.root.pop_message();
    EXPECT_EQ(first.get_as<int>("behaviourId"), 7);
    EXPECT_EQ(game.root.outbox.size(), 5u);
    game.root.outbox.clear();
    EXPECT_THROW(game.root.pop_message(), std::out_of_range);
}

TEST_F(TreeCore, TickDropsDeadUnitsFirstAndWrapsStandardExceptions) {
    BWAPI::Unit* alive = game.unit(game.me(), BWAPI::UnitTypes::Protoss_Zealot, 3, 3);
    BWAPI::Unit* dead = game.unit(game.me(), BWAPI::UnitTypes::Protoss_Zealot, 5, 3);
    MyUnitGroup units(alive);
    units.add(dead);
    // A killed unit and a null entry sit beside the live one. tick must drop both before update,
    // which is why the script then sees 1 unit.
    units.units.push_back(nullptr);
    game.game().kill(dead);

    Scripted* quiet = scripted("quiet", send_then(10, vorn::Success));
    Scripted* thrower = scripted(
        "thrower", [](Scripted&) -> BehaviourState { throw std::logic_error("boom"); }, units, {quiet});
    quiet->tick(); // its message waits in its outbox for the parent's post_tick
    try {
        thrower->tick();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // A std::exception from update comes out as std::runtime_error: the class name goes in
        // front of the original what(), and a newline goes at the end.
        EXPECT_STREQ(e.what(), "Error in struct vorn::thrower: boom\n");
    }
    EXPECT_EQ(journal.back(), "thrower update with 1 units");
    EXPECT_EQ(thrower->units.units, (std::vector<BWAPI::Unit*>{alive}));
    EXPECT_EQ(quiet->outbox.size(), 1u) << "post_tick did not run";

    thrower->script = [](Scripted&) -> BehaviourState { throw 42; };
    // A thrown value that is not a standard exception passes through tick unwrapped.
    EXPECT_THROW(thrower->tick(), int);

    thrower->script = nullptr;
    // With no script update returns Running. This tick's post_tick is the first to move quiet's
    // waiting message into thrower's outbox.
    EXPECT_EQ(thrower->tick().status, vorn::Running);
    EXPECT_TRUE(quiet->outbox.empty());
    EXPECT_EQ(summary(thrower->outbox), (std::vector<std::pair<int, std::string>>{{10, ""}}));
    // Deleting the parent destroys its children too.
    delete thrower;
    EXPECT_TRUE(journal_has("quiet destroyed"));
}

TEST_F(TreeCore, AThrowingChildCountsAsFailedAndNeverWedgesTheTree) {
    top_level(scripted("done", send_then(9, vorn::Success)), 1);
    top_level(scripted("thrower", [](Scripted&) -> BehaviourState { throw std::runtime_error("boom"); }), 2);
    Scripted* later = top_level(scripted("later"), 3);
    journal.clear();

    try {
        game.root.tick();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The root wraps the already wrapped error once more, giving two prefixes and two trailing
        // newlines.
        EXPECT_STREQ(e.what(),
                     "Error in struct vorn::RootBehaviour: Error in struct vorn::thrower: boom\n\n");
    }
    // later is never updated because the throw ends the loop at thrower. thrower counts as
    // finished, and both finished children are destroyed, last finished first.
    EXPECT_EQ(journal, (Journal{"done update with 0 units", "thrower update with 0 units",
                                "thrower destroyed", "done destroyed"}));
    // Although tick ended in an exception, both statuses and done's message still reach the root's
    // outbox.
    EXPECT_EQ(summary(game.root.outbox), (std::vector<std::pair<int, std::string>>{
                                             {vorn::BehaviourStatus, "1 Success"},
                                             {vorn::BehaviourStatus, "2 Failure"},
                                             {9, ""},
                                         }));
    EXPECT_EQ(testsupport::raw(game.root.children), (std::vector<IBehaviour*>{later}));

    // Other exceptions too: the child leaves the tree and the exception goes on unchanged.
    top_level(scripted("odd", [](Scripted&) -> BehaviourState { throw 42; }), 4);
    game.root.outbox.clear();
    // An int thrown by a child reaches the caller unchanged, yet the child still gets a Failure
    // status and leaves the children.
    EXPECT_THROW(game.root.tick(), int);
    EXPECT_EQ(summary(game.root.outbox),
              (std::vector<std::pair<int, std::string>>{{vorn::BehaviourStatus, "4 Failure"}}));
    EXPECT_EQ(testsupport::raw(game.root.children), (std::vector<IBehaviour*>{later}));

    journal.clear();
    game.root.outbox.clear();
    // The next tick runs normally: only later is left, and it sends nothing.
    game.root.tick();
    EXPECT_EQ(journal, (Journal{"later update with 0 units"}));
    EXPECT_TRUE(game.root.outbox.empty());
}

TEST_F(TreeCore, SequenceStartsEachLaterChildWhenItsPredecessorSucceeds) {
    int second_updates = 0;
    Scripted* first = scripted("first", [](Scripted&) { return vorn::Success; });
    Scripted* second =
        scripted("second", [&](Scripted&) { return ++second_updates < 2 ? vorn::Running : vorn::Success; });
    vorn::Sequence sequence(MyUnitGroup(), testsupport::owned({first, second}));

    // A child's Success does not finish the Sequence. Tick 1: first succeeds and second is started
    // but not updated. Tick 2: second_updates becomes 1, so Running. Tick 3: it becomes 2, and the
    // Sequence reports Success.
    EXPECT_EQ(sequence.tick().status, vorn::Running);
    EXPECT_EQ(journal, (Journal{"first update with 0 units", "second start"}))
        << "the first child is never started";
    EXPECT_EQ(sequence.current, 1);
    EXPECT_EQ(sequence.tick().status, vorn::Running);
    EXPECT_EQ(sequence.tick().status, vorn::Success);
    EXPECT_EQ(sequence.current, 0) << "a finished Sequence stands at its first child again";
    EXPECT_EQ(journal.back(), "second update with 0 units");

    journal.clear();
    Scripted* failing = scripted("failing", [](Scripted&) { return vorn::Failure; });
    Scripted* never = scripted("never");
    vorn::Sequence failed(MyUnitGroup(), testsupport::owned({failing, never}));
    // A Failure ends the Sequence at once; never is neither started nor updated.
    EXPECT_EQ(failed.tick().status, vorn::Failure);
    EXPECT_EQ(journal, (Journal{"failing update with 0 units"}));

    // A Sequence needs at least one child; an empty list throws std::invalid_argument.
    EXPECT_THROW(vorn::Sequence(MyUnitGroup(), {}), std::invalid_argument);
}

TEST_F(TreeCore, UnitsAreGivenToDirectChildrenTakenOutOfTheWholeTreeAndHandedBack) {
    BWAPI::Unit* zealot = game.unit(game.me(), BWAPI::UnitTypes::Protoss_Zealot, 3, 3);
    BWAPI::Unit* probe = game.unit(game.me(), BWAPI::UnitTypes::Protoss_Probe, 5, 3);
    Scripted* inner = scripted("inner", nullptr, MyUnitGroup(zealot));
    Scripted* outer = top_level(scripted("outer", nullptr, MyUnitGroup(zealot), {inner}), 5);
    journal.clear();

    // give_units finds the top-level child with id 5 and adds the probe to its group only, calling
    // units_added once with 1 unit.
    game.root.give_units(5, MyUnitGroup(probe));
    EXPECT_EQ(outer->units.units, (std::vector<BWAPI::Unit*>{zealot, probe}));
    EXPECT_EQ(inner->units.size(), 1u) << "only the direct child gets them";
    EXPECT_TRUE(game.logged("adding unit to behaviour struct vorn::outer"));
    const std::string log_before = game.log();
    // An id that no child has is ignored: no log line and no hook call.
    game.root.give_units(99, MyUnitGroup(probe));
    EXPECT_EQ(game.log(), log_before);
    EXPECT_EQ(journal, (Journal{"outer added 1"}));

    // remove_units walks the whole tree instead, so outer and inner both lose the zealot, with the
    // parent's hook called before the child's.
    game.root.remove_units(MyUnitGroup(zealot));
    EXPECT_EQ(outer->units.units, (std::vector<BWAPI::Unit*>{probe}));
    EXPECT_EQ(inner->units.size(), 0u);
    EXPECT_EQ(journal, (Journal{"outer added 1", "outer removed 1", "inner removed 1"}));

    // Released units travel up to the root with the next tick, also those never held.
    inner->release_units(MyUnitGroup(probe));
    // release_units on inner queues a UnitsReleased message. One tick carries it up through outer
    // to the root, even for a probe inner never held.
    game.root.tick();
    ASSERT_EQ(game.root.outbox.size(), 1u);
    EXPECT_EQ(game.root.outbox[0].id, vorn::UnitsReleased);
    EXPECT_EQ(game.root.outbox[0].get_as<MyUnitGroup>("units").units, (std::vector<BWAPI::Unit*>{probe}));
}

TEST_F(TreeCore, DrawTreeListsOneLinePerBehaviourDepthFirst) {
    BWAPI::Unit* selected = game.unit(game.me(), BWAPI::UnitTypes::Protoss_Zealot, 3, 3);
    // a1 is given id 5 by hand, so each line of the drawing shows a distinct id.
    top_level(scripted("a", nullptr, {}, {scripted("a1")}), 4)->children[0]->id = 5;
    top_level(scripted("b", nullptr, MyUnitGroup(selected)), 6);
    game.game().select({selected});

    // draw_tree returns the number of lines drawn: root, a, a1, b. Each depth indents 5 pixels and
    // each line moves down 8, starting from (440, 25).
    EXPECT_EQ(game.root.draw_tree(440, 25, 0), 4);

    struct Line {
        int x, y;
        std::string text;
    };
    const std::vector<Line> expected{
        {440, 25, "struct vorn::RootBehaviour: -1"},
        {445, 33, "struct vorn::a: 4"},
        {450, 41, "struct vorn::a1: 5"},
        {445, 49, "\x06struct vorn::b: 6"},
    };
    std::vector<sim::DrawCall> texts;
    // Only screen text calls are compared; other draw calls are filtered out.
    for (const sim::DrawCall& call : game.game().draw_calls()) {
        if (call.kind == sim::DrawCall::TextScreen) {
            texts.push_back(call);
        }
    }
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[i].x1, expected[i].x) << i;
        EXPECT_EQ(texts[i].y1, expected[i].y) << i;
        EXPECT_EQ(texts[i].text, expected[i].text) << i;
    }
    // A root with no children still draws its own line and returns 1.
    vorn::RootBehaviour empty;
    EXPECT_EQ(empty.draw_tree(0, 0, 0), 1);
}
