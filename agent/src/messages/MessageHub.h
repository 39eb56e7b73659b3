#pragma once
#include <map>
#include <vector>

#include "messages/ILayer.h"
#include "messages/Message.h"

namespace vorn {

// The layers in registration order (planner, executive, reactive layer) and one inbox per
// layer. Down is towards the end of the list, up towards its front.
class MessageHub {
public:
    void add_layer(ILayer* layer);
    // Sends to the neighbour; a sender without one (or not registered) sends nothing.
    void send_down(ILayer* sender, const Message& message);
    void send_up(ILayer* sender, const Message& message);
    int pending(ILayer* layer);
    // The oldest message of the layer's inbox; throws std::out_of_range when it is empty.
    Message receive(ILayer* layer);

private:
    ILayer* neighbour(ILayer* sender, int step) const;

    std::vector<ILayer*> layers;
    std::map<ILayer*, std::vector<Message>> inboxes;
};

} // namespace vorn
