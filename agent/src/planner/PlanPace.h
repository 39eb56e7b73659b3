#pragma once
#include <map>

namespace vorn {

// How often the planner makes plans. A plan that ended with the own side as it found it (no
// unit or building made or lost: it could carry nothing out) says that the next plan, chosen in
// the same game state, would fare no better. The first such plan is followed at once, as any
// plan is; after the second in a row the next plan waits first_wait frames, and each further
// one doubles the wait up to longest_wait, until the own side changes. And once the base is
// lost for good (no resource depot and no worker left: nothing could ever be built again) no
// plan is made at all.
class PlanPace {
public:
    // What the own side holds: the number of units of each type, buildings included.
    using Holdings = std::map<int, int>;

    void plan_made(int frame, const Holdings& now);
    void plan_finished(int frame, const Holdings& now);
    bool may_plan(int frame) const { return frame >= next_plan_frame; }
    // Plans in a row that ended with nothing changed.
    int idle_plans() const { return idle_in_a_row; }

    static constexpr int first_wait = 240;
    static constexpr int longest_wait = 5760;

private:
    Holdings at_start;
    int idle_in_a_row = 0;
    int next_plan_frame = 0;
};

// The own side's holdings in the running game.
PlanPace::Holdings own_holdings();
// No own resource depot and no own worker is left.
bool base_lost();

} // namespace vorn
