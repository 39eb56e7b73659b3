/*
 * Routes messages between layers kept in registration order. A sender's message is queued in the
 * inbox of the layer one step below or above it, and each layer drains its own inbox oldest first
 * through pending and receive.
 */
#include "messages/MessageHub.h"

#include <algorithm>
#include <stdexcept>

namespace vorn {

void MessageHub::add_layer(ILayer* layer) {
    layers.push_back(layer);
}

ILayer* MessageHub::neighbour(ILayer* sender, int step) const {
    auto it = std::find(layers.begin(), layers.end(), sender);
    if (it == layers.end()) {
        return nullptr;
    }
    // With three layers, the first one sending up gives index -1 and the last one sending down
    // gives 3; both are rejected.
    long index = (it - layers.begin()) + step;
    if (index < 0 || index >= static_cast<long>(layers.size())) {
        return nullptr;
    }
    return layers[static_cast<size_t>(index)];
}

void MessageHub::send_down(ILayer* sender, const Message& message) {
    if (ILayer* receiver = neighbour(sender, +1)) {
        // operator[] creates an empty inbox on first use, so a receiver needs no setup.
        inboxes[receiver].push_back(message);
    }
}

void MessageHub::send_up(ILayer* sender, const Message& message) {
    if (ILayer* receiver = neighbour(sender, -1)) {
        inboxes[receiver].push_back(message);
    }
}

int MessageHub::pending(ILayer* layer) {
    // For a layer never sent to, this creates an empty inbox and returns 0.
    return static_cast<int>(inboxes[layer].size());
}

Message MessageHub::receive(ILayer* layer) {
    std::vector<Message>& inbox = inboxes[layer];
    if (inbox.empty()) {
        throw std::out_of_range("MessageHub::receive on an empty inbox");
    }
    Message front = inbox.front();
    // Erasing the front shifts the rest forward, keeping first-in, first-out order.
    inbox.erase(inbox.begin());
    return front;
}

} // namespace vorn
