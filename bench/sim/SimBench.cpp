// Speed of the simulated game: frames per second of a two-player game on the 128x128 map
// with 50, 200, 400 and 800 units and the processor time per unit and frame, and the cost of
// one path across that map. Ends with the growth from 200 to 800 units, which should stay
// close to linear.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <sim/SimGame.h>

#include "Pathfinder.h"

namespace {

using namespace BWAPI;

const std::string map_file = std::string(PROJECT_SOURCE_DIR_PATH) + "/maps/cinder-ford.map";

// The shipped map with fields that never run out: a long run mines as much as a short one, so
// the work per frame does not depend on how many frames the benchmark chose to run.
sim::Map endless_fields_map() {
    sim::Map map = sim::load_map_file(map_file);
    for (sim::ResourceSpot& field : map.minerals) {
        field.amount = 100000000;
    }
    return map;
}

double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor nanoseconds per unit and frame of the runs with the most iterations (the
// repetitions, not the runs that chose their number), by unit count, for the closing summary.
struct Runs {
    benchmark::IterationCount iterations = 0;
    std::vector<double> ns;
};
std::map<int, Runs> ns_per_unit_frame;

void record(int units, benchmark::IterationCount iterations, double ns) {
    Runs& runs = ns_per_unit_frame[units];
    if (iterations > runs.iterations) {
        runs = Runs{iterations, {}};
    }
    if (iterations == runs.iterations) {
        runs.ns.push_back(ns);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

Unit* nearest_field(sim::SimGame& game, Position from) {
    Unit* best = nullptr;
    for (Unit* f : game.getStaticMinerals()) {
        if (f->getHitPoints() > 0 && (!best || f->getDistance(from) < best->getDistance(from))) {
            best = f;
        }
    }
    return best;
}

struct Army {
    std::vector<Unit*> units;
    Position a, b; // the two ends of the army's patrol
};

// A game where each player has its base, a third of its units mining and the rest marching
// to and fro in its own half, so the count stays the same while everything keeps moving.
class BenchGame {
public:
    explicit BenchGame(int total_units)
        : game_(endless_fields_map(), {{"Ada", Races::Protoss}, {"Bo", Races::Protoss}}, options()) {
        int per_player = total_units / 2;
        for (int id = 0; id < 2; ++id) {
            Player* p = game_.getPlayer(id);
            game_.set_acting_player(p);
            Position home(p->getStartLocation());
            home = Position(home.x() + 64, home.y() + 48);
            int units = 5; // the Nexus and four probes
            int workers = std::max(0, per_player / 3 - 4);
            for (int i = 0; i < workers; ++i, ++units) {
                game_.spawn(p, UnitTypes::Protoss_Probe, Position(home.x() + (i % 8) * 8, home.y() + 60));
            }
            for (Unit* u : p->getUnits()) {
                if (u->getType().isWorker()) {
                    u->gather(nearest_field(game_, u->getPosition()));
                }
            }
            Army army;
            bool top = id == 0;
            army.a = top ? Position(700, 1300) : Position(3400, 2800);
            army.b = top ? Position(1500, 500) : Position(2600, 3600);
            for (; units < per_player; ++units) {
                UnitType t = units % 2 ? UnitTypes::Protoss_Zealot : UnitTypes::Protoss_Dragoon;
                Unit* u = game_.spawn(
                    p, t, Position(army.a.x() + (units % 10) * 24, army.a.y() + (units / 10) * 4));
                u->move(units % 3 ? army.b : army.a);
                army.units.push_back(u);
            }
            armies_.push_back(army);
        }
        game_.set_acting_player(game_.self());
        game_.enableFlag(Flag::CompleteMapInformation); // lets the report count every unit
    }

    // How busy the game is: units on the move and minerals mined, for the report.
    int moving_units() const {
        int moving = 0;
        for (const Army& army : armies_) {
            for (Unit* u : army.units) {
                moving += u->isMoving();
            }
        }
        return moving;
    }
    int minerals() const { return game_.getPlayer(0)->minerals() + game_.getPlayer(1)->minerals(); }
    int units() const {
        return static_cast<int>(game_.getPlayer(0)->getUnits().size() +
                                game_.getPlayer(1)->getUnits().size());
    }

    void frame() {
        game_.step();
        game_.take_events();
        if (game_.getFrameCount() % 32 == 0) {
            turn_idle_armies();
        }
    }

private:
    static sim::GameOptions options() {
        sim::GameOptions o;
        o.frame_limit = INT_MAX;
        return o;
    }

    void turn_idle_armies() {
        for (int id = 0; id < 2; ++id) {
            game_.set_acting_player(game_.getPlayer(id));
            Army& army = armies_[static_cast<std::size_t>(id)];
            for (Unit* u : army.units) {
                if (u->isIdle()) {
                    u->move(u->getDistance(army.a) < u->getDistance(army.b) ? army.b : army.a);
                }
            }
        }
        game_.set_acting_player(game_.self());
    }

    sim::SimGame game_;
    std::vector<Army> armies_;
};

void BM_StepTwoPlayerGame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    BenchGame game(units);
    for (int i = 0; i < 200; ++i) {
        game.frame(); // paths planned, workers on their way
    }
    const double start = thread_seconds();
    for (auto _ : state) {
        game.frame();
    }
    const double ns = (thread_seconds() - start) * 1e9 /
                      (static_cast<double>(state.iterations()) * static_cast<double>(units));
    record(units, state.iterations(), ns);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ns_per_unit_frame"] = ns;
    state.counters["units"] = game.units();
    state.counters["moving"] = game.moving_units();
    state.counters["minerals"] = game.minerals();
}
// Five repetitions: the summary takes their medians, which a busy machine disturbs less.
BENCHMARK(BM_StepTwoPlayerGame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Start and goal tiles in the two mains of the map.
struct Ends {
    std::vector<std::pair<int, int>> from, to;
    Ends() {
        for (int y = 4; y < 30; ++y) {
            for (int x = 2; x < 34; ++x) {
                from.emplace_back(x, y);
                to.emplace_back(127 - x, 127 - y);
            }
        }
    }
};

// One A* search with smoothing from the first main to the second, never cached: each pair of
// tiles is asked once, and the path finder is renewed before any goal is asked often enough to
// get a distance field.
void BM_PathSearchAcrossMap(benchmark::State& state) {
    sim::Map map = sim::load_map_file(map_file);
    Ends ends;
    const std::size_t n = ends.from.size();
    auto paths = std::make_unique<sim::detail::Pathfinder>(map);
    std::size_t k = 0, waypoints = 0;
    for (auto _ : state) {
        if (k % (3 * n) == 0 && k > 0) {
            state.PauseTiming();
            paths = std::make_unique<sim::detail::Pathfinder>(map);
            state.ResumeTiming();
        }
        auto [sx, sy] = ends.from[k % n];
        auto [gx, gy] = ends.to[(k * 7 + k / n) % n];
        auto path = paths->find(sx, sy, gx, gy);
        waypoints += path->size();
        benchmark::DoNotOptimize(path);
        ++k;
    }
    state.counters["waypoints"] = static_cast<double>(waypoints) / std::max<double>(1, state.iterations());
}
BENCHMARK(BM_PathSearchAcrossMap)->Unit(benchmark::kMicrosecond);

// A group of 100 units from the first main sent to one place in the second: a few searches,
// then one distance field that gives the rest of the paths. Reported per path.
void BM_GroupPathsAcrossMap(benchmark::State& state) {
    sim::Map map = sim::load_map_file(map_file);
    Ends ends;
    const int group = 100;
    for (auto _ : state) {
        state.PauseTiming();
        sim::detail::Pathfinder paths(map);
        state.ResumeTiming();
        for (int i = 0; i < group; ++i) {
            auto [sx, sy] = ends.from[static_cast<std::size_t>(i * 8)];
            benchmark::DoNotOptimize(paths.find(sx, sy, 110, 114));
        }
    }
    state.SetItemsProcessed(state.iterations() * group);
    state.counters["us_per_path"] =
        benchmark::Counter(static_cast<double>(state.iterations() * group),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GroupPathsAcrossMap)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto at = [](int units) {
        auto found = ns_per_unit_frame.find(units);
        return found == ns_per_unit_frame.end() ? 0.0 : median(found->second.ns);
    };
    // On standard error: standard output is the benchmark's report, which may be JSON.
    if (at(200) > 0 && at(800) > 0) {
        std::fprintf(stderr,
                     "ns per unit-frame (median of the repetitions): %.1f at 200 units, %.1f at 800 units, "
                     "800/200 = %.2f\n",
                     at(200), at(800), at(800) / at(200));
    }
    return 0;
}
