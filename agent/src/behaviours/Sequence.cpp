/*
 * Steps through the children by index. update ticks only the child at current, and the parent
 * reactions move current on and start the next child, or end the sequence. on_end puts current
 * back to 0 after either ending.
 */
#include "behaviours/Sequence.h"

#include <algorithm>
#include <stdexcept>

namespace vorn {

namespace {
IBehaviour::Children checked(IBehaviour::Children children) {
    if (children.empty() || std::find(children.begin(), children.end(), nullptr) != children.end()) {
        throw std::invalid_argument("A Sequence needs at least one child and no null child");
    }
    return children;
}
} // namespace

Sequence::Sequence(MyUnitGroup units, Children children)
    : IBehaviour(std::move(units), checked(std::move(children))) {
    class_name = "Sequence";
}

BehaviourResult Sequence::update() {
    IBehaviour* child = children.at(static_cast<std::size_t>(current)).get();
    switch (child->tick().status) {
    case Success:
        return child_succeeded(child);
    case Failure:
        return child_failed(child);
    default:
        return result_of(Running);
    }
}

void Sequence::on_end() {
    current = 0;
}

void Sequence::units_added(const MyUnitGroup& added) {
    // The current child gets add_units, so its hook orders the units now; later children only take
    // them into their groups.
    for (std::size_t i = static_cast<std::size_t>(current); i < children.size(); ++i) {
        if (static_cast<int>(i) == current) {
            children[i]->add_units(added);
        } else {
            children[i]->units.add_all(added);
        }
    }
}

BehaviourResult Sequence::child_succeeded(IBehaviour*) {
    current += 1;
    // With 2 children, the second success makes current 2. succeed then runs, its on_end resets
    // current to 0, and Success is returned.
    if (current < static_cast<int>(children.size())) {
        children[static_cast<std::size_t>(current)]->on_start();
        return result_of(Running);
    }
    succeed();
    return result_of(Success);
}

BehaviourResult Sequence::child_failed(IBehaviour*) {
    fail();
    return result_of(Failure);
}

} // namespace vorn
