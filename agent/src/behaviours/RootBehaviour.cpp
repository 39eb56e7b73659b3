/*
 * Runs the top-level behaviours. update ticks the children in order; child_succeeded or
 * child_failed records each child that ended in finished through report, and those children are
 * destroyed only after the loop. report queues a status message for a child that has an id.
 * remove_child moves a child's outbox into the root's before erasing it, because the root's
 * post_tick only reaches children still in the list. Callers take messages out one at a time with
 * pop_message and add units to a child by id with give_units.
 */
#include "behaviours/RootBehaviour.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "messages/BehaviourStatusMessage.h"
#include "pluginlib/Log.h"

namespace vorn {

RootBehaviour::RootBehaviour() : IBehaviour(MyUnitGroup(), {}) {
    class_name = "RootBehaviour";
}

RootBehaviour::~RootBehaviour() {
    finished.clear();
}

BehaviourResult RootBehaviour::update() {
    // Children are erased only after the loop, so the indices and child pointers stay valid while
    // ticking.
    for (std::size_t i = 0; i < children.size(); ++i) {
        IBehaviour* child = children[i].get();
        if (!child) {
            continue;
        }
        BehaviourState status = Running;
        try {
            status = child->tick().status;
        } catch (...) {
            // A throwing child would otherwise throw again every frame and hold its units
            // for ever: it ends here as failed, and the frame guard gets the error.
            child_failed(child);
            remove_finished();
            // Children after the one that threw are not ticked this frame.
            throw;
        }
        if (status == Failure) {
            child_failed(child);
        } else if (status == Success) {
            child_succeeded(child);
        }
    }
    remove_finished();
    return result_of(Running);
}

void RootBehaviour::remove_finished() {
    // Walking finished from the end erases the last child to end first, so its messages come
    // before those of children that ended earlier.
    for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
        remove_child(*it);
    }
    finished.clear();
}

void RootBehaviour::report(IBehaviour* child, BehaviourState state) {
    // -1 is the id a behaviour starts with. Such a child is still removed, but without a status
    // message.
    if (child->id != -1) {
        const BehaviourStatusMessage ended = state == Success ? BehaviourStatusMessage::success(child->id)
                                                              : BehaviourStatusMessage::failure(child->id);
        outbox.push_back(ended.to_message());
    }
    finished.push_back(child);
}

BehaviourResult RootBehaviour::child_succeeded(IBehaviour* child) {
    log_info("child was successful!");
    if (child->id != -1) {
        log_info("Creating message to be sent for behaviourId %d", child->id);
    }
    report(child, Success);
    return result_of(Running);
}

BehaviourResult RootBehaviour::child_failed(IBehaviour* child) {
    report(child, Failure);
    return result_of(Running);
}

void RootBehaviour::remove_child(IBehaviour* child) {
    auto found =
        std::find_if(children.begin(), children.end(),
                     [&](const std::unique_ptr<IBehaviour>& listed) { return listed.get() == child; });
    if (found == children.end()) {
        log_info("WARNING: root behaviour could not find the given child");
        return;
    }
    outbox.insert(outbox.end(), child->outbox.begin(), child->outbox.end());
    child->outbox.clear();
    children.erase(found); // destroys it with its subtree
}

Message RootBehaviour::pop_message() {
    if (outbox.empty()) {
        throw std::out_of_range("RootBehaviour::pop_message on an empty outbox");
    }
    Message first = outbox.front();
    outbox.erase(outbox.begin());
    return first;
}

void RootBehaviour::give_units(int id, const MyUnitGroup& units) {
    for (const std::unique_ptr<IBehaviour>& child : children) {
        if (child && child->id == id) {
            log_info("adding unit to behaviour %s", child->name().c_str());
            child->add_units(units);
            return;
        }
    }
}

} // namespace vorn
