#pragma once
// Every accepted command with its frame and player, as a replay stores it, and the commands of
// a replay applied again at their frames as their players.
#include <deque>
#include <vector>

#include <sim/SimGame.h>

namespace sim::detail {

class World;

class CommandLog {
public:
    explicit CommandLog(World& world);

    void record(const Command& command) { log_.push_back(command); }
    const std::deque<Command>& log() const { return log_; }
    // The commands to apply, each at the end of the step that reaches its frame; those of the
    // current frame at once.
    void schedule(std::vector<Command> commands);
    void apply_due();
    // Whether a scheduled command is being applied now (in a replay only these are accepted).
    bool applying() const { return applying_; }

private:
    void apply(const Command& command);

    World& world_;
    std::deque<Command> log_; // grows in blocks: a long game never copies it whole
    std::vector<Command> scheduled_;
    std::size_t next_scheduled_ = 0;
    bool applying_ = false;
};

} // namespace sim::detail
