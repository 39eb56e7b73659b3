/*
 * Keeps the process's terrain analysis. load records the map to analyse and withdraws the
 * published model. analyze builds or reuses a model and publishes it, and published lets any
 * thread read it without locking. One mutex guards the current job, the game's work token, the
 * hook, the cache folder and the model map, and building runs outside it. Jobs are compared by
 * identity at publish time, so the model of a map replaced meanwhile stays in the map of models
 * but is never shown.
 */
#include "Registry.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Analyzer.h"
#include "Cache.h"

namespace terrain {

AnalysisOptions options_from_environment() {
    AnalysisOptions options;
    if (const char* delay = std::getenv("OMBRAFEL_TERRAIN_DELAY_MS")) {
        const long value = std::strtol(delay, nullptr, 10);
        // Out-of-range values are clamped to 0 and 600000 ms.
        options.delay_ms = value < 0 ? 0 : value > 600000 ? 600000 : static_cast<int>(value);
    }
    if (const char* empty = std::getenv("OMBRAFEL_TERRAIN_EMPTY")) {
        // An empty string or "0" leaves the option off.
        options.empty = *empty != '\0' && std::string(empty) != "0";
    }
    return options;
}

Registry& Registry::instance() {
    // Never destroyed: an analysis thread may still run while the process exits.
    static Registry* registry = new Registry();
    return *registry;
}

void Registry::load(MapSnapshot map, AnalysisOptions options, BWAPI::Game::BackgroundWork work) {
    auto job = std::make_shared<Job>();
    // The fingerprint is taken before the map is moved into the job.
    job->fingerprint = fingerprint(map);
    job->map = std::move(map);
    job->options = options;
    // The replaced token is dropped after the lock: dropping it may wake the host.
    BWAPI::Game::BackgroundWork replaced;
    // Locals are destroyed in reverse order, so the lock is released before replaced drops the old
    // token.
    std::lock_guard<std::mutex> lock(mutex_);
    current_ = std::move(job);
    replaced = std::exchange(current_work_, std::move(work));
    published_.store(nullptr, std::memory_order_release);
}

void Registry::unload() {
    BWAPI::Game::BackgroundWork replaced;
    std::lock_guard<std::mutex> lock(mutex_);
    current_.reset();
    replaced = std::exchange(current_work_, nullptr);
    published_.store(nullptr, std::memory_order_release);
}

void Registry::analyze() {
    std::shared_ptr<const Job> job;
    try {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The job and the hook are copied under the lock, and the analysis runs on the copies
            // without holding it.
            job = current_;
            hook = before_publish_;
        }
        if (job) {
            publish(job, hook);
        }
    } catch (...) {
        // Nothing is published: the callers' queries keep answering empty.
    }
    // Runs after success, after an exception, and when no map is loaded.
    end_work(job);
}

void Registry::publish(const std::shared_ptr<const Job>& job, const std::function<void()>& hook) {
    const TerrainModel* model = model_for(*job);
    if (job->options.delay_ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(job->options.delay_ms));
    }
    if (hook) {
        hook();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A map read meanwhile replaced this one: its analysis must not show this result.
    if (current_ == job) {
        published_.store(model, std::memory_order_release);
    }
}

void Registry::end_work(const std::shared_ptr<const Job>& job) {
    BWAPI::Game::BackgroundWork ended;
    std::lock_guard<std::mutex> lock(mutex_);
    // A token that belongs to a newer load stays with that load.
    if (job && current_ == job) {
        ended = std::move(current_work_);
        current_work_ = nullptr;
    }
}

const TerrainModel* Registry::model_for(const Job& job) {
    const Key key{job.fingerprint, job.options.empty};
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = models_.find(key);
        // A model already built for this fingerprint and option is reused, so a map loaded again
        // is not analysed again.
        if (found != models_.end()) {
            return found->second.get();
        }
        folder = cache_folder_.empty() ? kCacheFolder : cache_folder_;
    }
    // Built outside the lock, so loads and other calls are not held up by the analysis.
    std::unique_ptr<TerrainModel> built = build(job, folder);
    std::lock_guard<std::mutex> lock(mutex_);
    // Another thread may have finished the same map first; its objects are already out.
    return models_.emplace(key, std::move(built)).first->second.get();
}

std::unique_ptr<TerrainModel> Registry::build(const Job& job, const std::string& cache_folder) const {
    const auto started = std::chrono::steady_clock::now();
    Provenance provenance;
    provenance.map_name = job.map.name;
    provenance.map_file_name = job.map.file_name;
    provenance.map_hash = job.map.hash;
    AnalysisData data;
    if (job.options.empty) {
        data.width = job.map.width;
        data.height = job.map.height;
        // The empty option gives no regions, chokepoints or bases, and marks every tile as in no
        // region.
        data.region_of_tile.assign(job.map.walkable.size(), -1);
    } else if (auto cached = load_cache(cache_folder, job.map.hash, job.fingerprint)) {
        data = std::move(*cached);
        provenance.from_cache = true;
    } else {
        data = analyze_snapshot(job.map);
        store_cache(cache_folder, job.map.hash, job.fingerprint, data);
    }
    provenance.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return std::make_unique<TerrainModel>(std::move(data), std::move(provenance));
}

void Registry::set_before_publish_hook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    before_publish_ = std::move(hook);
}

void Registry::set_cache_folder(std::string folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_folder_ = std::move(folder);
}

} // namespace terrain
