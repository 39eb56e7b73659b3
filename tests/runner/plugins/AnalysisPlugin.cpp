// A plug-in that starts the terrain analysis on a thread of its own in onStart, as the agent does,
// and says on the screen in which callback it first sees the result published.
#include <thread>

#include <BWAPI.h>
#include <BWTA.h>

namespace {

class AnalysisModule : public BWAPI::AIModule {
public:
    ~AnalysisModule() override {
        if (analysis_.joinable()) {
            analysis_.join();
        }
    }

    void onStart() override {
        BWTA::readMap();
        analysis_ = std::thread([] { BWTA::analyze(); });
    }
    void onUnitCreate(BWAPI::Unit*) override { look("onUnitCreate"); }
    void onFrame() override { look("onFrame"); }

private:
    void look(const char* callback) {
        if (!seen_ && BWTA::isAnalyzed()) {
            seen_ = true;
            BWAPI::Broodwar->printf("analysed, seen in %s", callback);
        }
    }

    std::thread analysis_;
    bool seen_ = false;
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new AnalysisModule();
}
