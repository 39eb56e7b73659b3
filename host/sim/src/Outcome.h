#pragma once
// How a game ends: a player with no buildings left is defeated and the last one standing wins;
// a player may leave (and so lose); the frame limit ends a game with no winner.
namespace sim::detail {

class SimPlayer;
class World;

class Outcome {
public:
    explicit Outcome(World& world);

    // A player who once had buildings and has none left is out; the last one standing wins.
    void check_elimination();
    // Ends the game now, with the winner or none.
    void end_game(SimPlayer* winner);
    // The player leaves the game (recorded as a Leave command) and loses; null: an observer
    // leaves a replay, and nobody loses.
    void leave(SimPlayer* player);

    bool over() const { return over_; }
    SimPlayer* winner() const { return winner_; }
    bool left() const { return left_; }
    SimPlayer* leaver() const { return leaver_; }

private:
    World& world_;
    bool over_ = false;
    SimPlayer* winner_ = nullptr;
    bool left_ = false;
    SimPlayer* leaver_ = nullptr;
};

} // namespace sim::detail
