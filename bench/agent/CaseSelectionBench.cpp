// Case retrieval over generated case bases: the time per stored state scored (ns_per_case) in
// the agent's case base and in a Database's index, the plain similarity for comparison, and
// the reading of a case base from its archive, as the agent reads it and as a Database.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "CaseBaseMaker.h"
#include "retrieval/CaseSelection.h"
#include "retrieval/Similarity.h"

namespace {

// Generating 100,000 cases takes a while; each size is made once per run.
const vorn::Database& database_of(int size) {
    static std::map<int, std::unique_ptr<vorn::Database>> databases;
    std::unique_ptr<vorn::Database>& database = databases[size];
    if (!database) {
        database = std::make_unique<vorn::Database>(benchsupport::CaseBaseMaker(17).database(size));
    }
    return *database;
}

// The agent's case base of the same cases, read from their archive.
const vorn::CaseBase& case_base_of(int size) {
    static std::map<int, std::unique_ptr<vorn::CaseBase>> case_bases;
    std::unique_ptr<vorn::CaseBase>& cases = case_bases[size];
    if (!cases) {
        cases = std::make_unique<vorn::CaseBase>(vorn::CaseBase::from_text(database_of(size).to_text()));
    }
    return *cases;
}

// The agent captures its current state without research levels.
vorn::Gamestate current_state() {
    vorn::Gamestate state = benchsupport::CaseBaseMaker(99).state();
    state.research.clear();
    state.enemy_research.clear();
    return state;
}

using Clock = std::chrono::steady_clock;

// ns_per_case: wall time per stored state scored.
void count_cases(benchmark::State& state, Clock::time_point start, std::size_t cases) {
    double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    state.counters["ns_per_case"] =
        elapsed / (static_cast<double>(state.iterations()) * static_cast<double>(cases));
}

// Selection as the agent makes it.
void BM_SelectCase(benchmark::State& state) {
    const vorn::CaseBase& cases = case_base_of(static_cast<int>(state.range(0)));
    vorn::Gamestate current = current_state();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        float score = 0;
        vorn::Case chosen = vorn::select_case(cases, current, score);
        benchmark::DoNotOptimize(chosen);
        benchmark::DoNotOptimize(score);
    }
    count_cases(state, start, cases.case_count() + cases.composite_count());
}
BENCHMARK(BM_SelectCase)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Selection on a Database through its index.
void BM_SelectCaseOnDatabase(benchmark::State& state) {
    const vorn::Database& database = database_of(static_cast<int>(state.range(0)));
    vorn::CaseIndex index(database);
    vorn::Gamestate current = current_state();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        float score = 0;
        vorn::Case chosen = vorn::select_case(index, current, score);
        benchmark::DoNotOptimize(chosen);
        benchmark::DoNotOptimize(score);
    }
    count_cases(state, start, database.cases.size() + database.composites.size());
}
BENCHMARK(BM_SelectCaseOnDatabase)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain similarity of every stored state, without the prepared index.
void BM_PlainSimilarity(benchmark::State& state) {
    const vorn::Database& database = database_of(static_cast<int>(state.range(0)));
    vorn::Gamestate current = current_state();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        float sum = 0;
        for (const vorn::Case& stored : database.cases) {
            sum += vorn::similarity(stored.state, current, 0.0f);
        }
        for (const vorn::CompositeCase& stored : database.composites) {
            sum += vorn::similarity(stored.state, current, 0.0f);
        }
        benchmark::DoNotOptimize(sum);
    }
    count_cases(state, start, database.cases.size() + database.composites.size());
}
BENCHMARK(BM_PlainSimilarity)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildIndex(benchmark::State& state) {
    const vorn::Database& database = database_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vorn::CaseIndex index(database);
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(BM_BuildIndex)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading a case base from its archive file, as the planner does at the start of a game.
void BM_ReadCaseBase(benchmark::State& state) {
    const vorn::Database& database = database_of(static_cast<int>(state.range(0)));
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-cases-" + std::to_string(state.range(0)) + ".index");
    database.save(file.string());
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    for (auto _ : state) {
        vorn::CaseBase cases(file.string());
        if (cases.case_count() != database.cases.size()) {
            state.SkipWithError("the archive did not load");
        }
        benchmark::DoNotOptimize(&cases);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadCaseBase)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Reading a case base file into a Database, as tools do.
void BM_LoadArchive(benchmark::State& state) {
    const vorn::Database& database = database_of(static_cast<int>(state.range(0)));
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-cases-" + std::to_string(state.range(0)) + ".index");
    database.save(file.string());
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    for (auto _ : state) {
        vorn::Database loaded(file.string());
        if (loaded.cases.size() != database.cases.size()) {
            state.SkipWithError("the archive did not load");
        }
        benchmark::DoNotOptimize(loaded.cases.data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadArchive)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
