/*
 * Tests MessageHub, which links layers in add_layer order (planner, executive, reactive) and
 * carries each message one layer up or down. Layers wires three ScriptedLayers to one hub and
 * journals every message each layer takes. frame updates the bottom layer first, so a message sent
 * up is taken by the layer above later in the same frame. A message sent down is taken only in the
 * next frame.
 */
#include "messages/MessageHub.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Layers.h"

using namespace vorn;
using testsupport::ScriptedLayer;

namespace {

Message with_id(int id) {
    Message m;
    m.id = id;
    return m;
}

struct Layers {
    MessageHub hub;
    std::vector<std::string> journal;
    ScriptedLayer planner{hub};
    ScriptedLayer executive{hub};
    ScriptedLayer reactive{hub};
    // Each layer notes in the journal every message it takes in its update.
    Layers() {
        for (auto [layer, name] : {std::pair{&planner, "planner"}, std::pair{&executive, "executive"},
                                   std::pair{&reactive, "reactive"}}) {
            hub.add_layer(layer);
            // The name is copied into the lambda as a std::string, so the journal entry does not
            // depend on the loop's pair.
            layer->on_message = [this, name = std::string(name)](const Message& m) {
                journal.push_back(name + " got " + std::to_string(m.id));
            };
        }
    }
    // The module's frame order: bottom layer first.
    void frame() {
        journal.push_back("--");
        reactive.update();
        executive.update();
        planner.update();
    }
};

} // namespace

TEST(MessageHub, UpwardMessagesArriveInTheSameFrameDownwardOnesInTheNext) {
    Layers l;
    l.reactive.to_send_up.push_back(with_id(BehaviourStatus));
    l.executive.to_send_down.push_back(with_id(WithdrawUnits));
    l.executive.to_send_down.push_back(with_id(SpawnBehaviour));
    l.frame();
    l.frame();
    // In the first frame the reactive layer's upward message reaches the executive. The
    // executive's two downward messages reach the reactive layer in the second frame, in the order
    // they were sent.
    const std::vector<std::string> expected = {"--", "executive got 8", "--", "reactive got 2",
                                               "reactive got 1"};
    EXPECT_EQ(l.journal, expected);
}

TEST(MessageHub, ReceiveTakesTheOldestAndEdgesOfTheListSendNothing) {
    Layers l;
    // Sends past the top or the bottom layer are dropped, so no layer has anything pending.
    l.hub.send_up(&l.planner, with_id(PlanFinished));
    l.hub.send_down(&l.reactive, with_id(NewPlan));
    EXPECT_EQ(l.hub.pending(&l.planner), 0);
    EXPECT_EQ(l.hub.pending(&l.executive), 0);
    l.hub.send_down(&l.planner, with_id(NewPlan));
    l.hub.send_down(&l.planner, with_id(GiveUnits));
    // receive returns the oldest pending message first and throws std::out_of_range when none is
    // left.
    EXPECT_EQ(l.hub.receive(&l.executive).id, NewPlan);
    EXPECT_EQ(l.hub.receive(&l.executive).id, GiveUnits);
    EXPECT_THROW(l.hub.receive(&l.executive), std::out_of_range);
}
