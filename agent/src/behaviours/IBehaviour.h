#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/BehaviourResult.h"
#include "messages/Message.h"
#include "units/MyUnitGroup.h"

namespace vorn {

// A node of the behaviour tree that commands the agent's units. A creator constructs it,
// sets its id, calls on_start and attaches it; from then on its parent calls tick once per
// frame until update returns Success or Failure. Messages travel only upwards: a behaviour
// appends to its outbox and its parent collects the children's outboxes after its own update.
struct IBehaviour {
    using Children = std::vector<std::unique_ptr<IBehaviour>>;

    // Takes ownership of the children.
    IBehaviour(MyUnitGroup units, Children children);
    IBehaviour(const IBehaviour&) = delete;
    IBehaviour& operator=(const IBehaviour&) = delete;

    // The virtual operations, in their slot order.
    // Destroys every non-null child, in order.
    virtual ~IBehaviour();
    // Debug shapes on the map; nothing by default.
    virtual void draw();
    // "struct vorn::<Class>", as the logs and the tree display show it.
    virtual std::string name();
    virtual BehaviourResult update() = 0;
    virtual void on_start();
    virtual void on_success();
    virtual void on_failure();
    virtual void on_end();
    // What a parent does when a child ends; Running by default, the child ignored.
    virtual BehaviourResult child_succeeded(IBehaviour* child);
    virtual BehaviourResult child_failed(IBehaviour* child);
    // Hooks after units joined or left the group.
    virtual void units_added(const MyUnitGroup& added);
    virtual void units_removed(const MyUnitGroup& removed);
    virtual void add_units(const MyUnitGroup& added);
    // Takes the units out of this behaviour and of its whole subtree.
    virtual void remove_units(const MyUnitGroup& removed);
    // pre_tick, update, post_tick. A standard exception out of update becomes a
    // std::runtime_error "Error in <name>: <text>\n" and post_tick does not run; other
    // exceptions pass unchanged.
    virtual BehaviourResult tick();
    // Drops the dead units.
    virtual void pre_tick();
    // Draws, then moves every child's outbox into this one.
    virtual void post_tick();
    // Takes the units out of the group and queues UnitsReleased with them.
    virtual void release_units(const MyUnitGroup& released);
    // on_failure then on_end.
    virtual void fail();
    // on_success then on_end.
    virtual void succeed();

    // One line per behaviour of the subtree, depth first, 8 pixels apart, each level
    // indented by 5 pixels; a behaviour with a selected unit is shown in another colour.
    // Returns the number of lines drawn.
    int draw_tree(int x, int y, int depth);

    Children children; // owned: destroyed with this behaviour, in list order
    MyUnitGroup units;
    int id = -1;
    std::vector<Message> outbox;

protected:
    // succeed() or fail() as the state says, and the result that reports it.
    BehaviourResult finish(BehaviourState state);

    // The class part of name(); each concrete class sets its own.
    const char* class_name = "IBehaviour";
};

// The children of a composite, in order, from the behaviours given.
template <typename... Behaviours>
IBehaviour::Children children_of(Behaviours... behaviours) {
    IBehaviour::Children children;
    (children.push_back(std::move(behaviours)), ...);
    return children;
}

} // namespace vorn
