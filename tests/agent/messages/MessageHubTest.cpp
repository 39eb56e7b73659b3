#include "messages/MessageHub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vorn;

namespace {

// A layer that drains its inbox into a shared journal and may send in its update.
struct JournalLayer : ILayer {
    JournalLayer(std::string name, MessageHub& hub, std::vector<std::string>& journal)
        : name(std::move(name)), hub(hub), journal(journal) {}
    void init() override {}
    void unit_created(BWAPI::Unit*) override {}
    void update() override {
        while (hub.pending(this) > 0) {
            Message m = hub.receive(this);
            journal.push_back(name + " got " + std::to_string(m.id));
        }
        for (const Message& m : to_send_up) {
            hub.send_up(this, m);
        }
        for (const Message& m : to_send_down) {
            hub.send_down(this, m);
        }
        to_send_up.clear();
        to_send_down.clear();
    }
    std::string name;
    MessageHub& hub;
    std::vector<std::string>& journal;
    std::vector<Message> to_send_up, to_send_down;
};

Message with_id(int id) {
    Message m;
    m.id = id;
    return m;
}

struct Layers {
    MessageHub hub;
    std::vector<std::string> journal;
    JournalLayer planner{"planner", hub, journal};
    JournalLayer executive{"executive", hub, journal};
    JournalLayer reactive{"reactive", hub, journal};
    Layers() {
        hub.add_layer(&planner);
        hub.add_layer(&executive);
        hub.add_layer(&reactive);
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
    const std::vector<std::string> expected = {"--", "executive got 8", "--", "reactive got 2",
                                               "reactive got 1"};
    EXPECT_EQ(l.journal, expected);
}

TEST(MessageHub, ReceiveTakesTheOldestAndEdgesOfTheListSendNothing) {
    Layers l;
    l.hub.send_up(&l.planner, with_id(PlanFinished));
    l.hub.send_down(&l.reactive, with_id(NewPlan));
    EXPECT_EQ(l.hub.pending(&l.planner), 0);
    EXPECT_EQ(l.hub.pending(&l.executive), 0);
    l.hub.send_down(&l.planner, with_id(NewPlan));
    l.hub.send_down(&l.planner, with_id(GiveUnits));
    EXPECT_EQ(l.hub.receive(&l.executive).id, NewPlan);
    EXPECT_EQ(l.hub.receive(&l.executive).id, GiveUnits);
    EXPECT_THROW(l.hub.receive(&l.executive), std::out_of_range);
}
