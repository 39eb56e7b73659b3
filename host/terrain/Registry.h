#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <BWAPI/Game.h>

#include "MapSnapshot.h"
#include "TerrainModel.h"

namespace terrain {

// Options read from the environment when a map is read, so that a host can steer the
// analysis inside a plug-in it cannot otherwise reach:
//   OMBRAFEL_TERRAIN_DELAY_MS  holds each analysis this many milliseconds before publishing
//   OMBRAFEL_TERRAIN_EMPTY     when set and not "0", publishes an analysis with nothing in it
struct AnalysisOptions {
    int delay_ms = 0;
    bool empty = false;
};
AnalysisOptions options_from_environment();

// The process's terrain analysis: the map last read, the published result, and every result
// made so far. Results are kept for the life of the process (one per distinct map), so that the
// pointers handed out never dangle, whichever thread still holds them.
class Registry {
public:
    static Registry& instance();

    // Makes the snapshot the map to analyse next and withdraws the published result. `work` is
    // the game's token for that analysis (may be null): it is kept until an analysis of this map
    // has ended or another map is loaded, so that a host waiting for it sees the result published.
    void load(MapSnapshot map, AnalysisOptions options, BWAPI::Game::BackgroundWork work = nullptr);
    // Forgets the map (and drops its token): queries answer empty until another load and analyze.
    void unload();
    // Analyses the map of the last load and publishes the result unless another map has been
    // loaded meanwhile; then, published or failed, drops the map's token. Never throws.
    void analyze();

    // The model of the map last loaded, from any thread; null until its analysis is published
    // and after load or unload. A model once handed out stays valid and unchanged.
    const TerrainModel* published() const { return published_.load(std::memory_order_acquire); }

    // Runs in analyze on the analysing thread, between making the model and publishing it;
    // an empty function removes it.
    void set_before_publish_hook(std::function<void()> hook);
    // The cache folder, relative to the working folder; tests point it elsewhere.
    void set_cache_folder(std::string folder);

private:
    struct Job {
        MapSnapshot map;
        std::uint64_t fingerprint = 0;
        AnalysisOptions options;
    };
    using Key = std::pair<std::uint64_t, bool>; // (fingerprint, empty)

    Registry() = default;
    void publish(const std::shared_ptr<const Job>& job, const std::function<void()>& hook);
    // Drops the token of the job's map when the job is still the current one.
    void end_work(const std::shared_ptr<const Job>& job);
    const TerrainModel* model_for(const Job& job);
    std::unique_ptr<TerrainModel> build(const Job& job, const std::string& cache_folder) const;

    mutable std::mutex mutex_;
    std::shared_ptr<const Job> current_;
    BWAPI::Game::BackgroundWork current_work_; // the token for current_'s analysis
    std::atomic<const TerrainModel*> published_{nullptr};
    std::map<Key, std::unique_ptr<TerrainModel>> models_;
    std::function<void()> before_publish_;
    std::string cache_folder_;
};

} // namespace terrain
