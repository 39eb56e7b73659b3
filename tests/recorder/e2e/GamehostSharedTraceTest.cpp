// The recorder in gamehosts that share one game folder: every replay of the folder is traced
// once between them, and a later run traces only the replays added since.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <runner/ReplayMaker.h>

#include "files/TraceIndex.h"
#include "support/GameFolder.h"
#include "support/HostProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string small_map = "maps/test/open.map";

class SharedTraceFolder : public testsupport::GameFolder {
public:
    SharedTraceFolder() : GameFolder(SKARNEL_PATH) {
        // gamehost then names this folder to the recorder, which stops a series through it.
        ::unsetenv("STARCRAFT_LOCATION");
        configure({{"ai", "bwapi-data/AI/libSkarnel.so"},
                   {"auto_menu", "SINGLE_PLAYER"},
                   {"map", "replays/*.rep"},
                   {"save_replay", ""}});
    }

    // A two-player replay that player 0 wins, under replays/NAME.rep.
    std::string add_replay(const std::string& name) const {
        const sim::Map map = sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + small_map);
        const std::string relative = "replays/" + name + ".rep";
        runner::write_replay(
            path(relative),
            runner::scripted_replay(map, small_map,
                                    {{"Ann", BWAPI::Races::Protoss}, {"Bob", BWAPI::Races::Protoss}}, 60, 0));
        return relative;
    }

    // gamehosts started together on the folder; the exit codes once all have ended.
    std::vector<int> run_together(int processes, std::string& outputs) const {
        std::vector<std::unique_ptr<testsupport::HostProcess>> hosts;
        for (int i = 0; i < processes; ++i) {
            hosts.push_back(std::make_unique<testsupport::HostProcess>(
                std::vector<std::string>{"--game-dir", root().string(), "--quiet"}));
        }
        std::vector<int> codes;
        for (auto& host : hosts) {
            codes.push_back(host->finish());
            outputs += host->out() + host->err();
        }
        return codes;
    }

    std::vector<std::string> index() const {
        std::vector<std::string> keys;
        EXPECT_EQ(vorn::read_trace_index(path("traces/traces"), keys), "");
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::vector<std::string> traces() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root() / "traces")) {
            if (entry.path().extension() == ".trace") {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(GamehostSharedTrace, FourGamehostsTraceEachReplayOnceAndALaterRunTracesTheAddedOnes) {
    SharedTraceFolder folder;
    std::vector<std::string> replays, traces;
    for (int i = 1; i <= 16; ++i) {
        const std::string name = "r" + std::to_string(100 + i);
        replays.push_back(folder.add_replay(name));
        traces.push_back(name + ".rep.trace");
    }
    std::string outputs;
    EXPECT_EQ(folder.run_together(4, outputs), std::vector<int>(4, 0)) << outputs;
    EXPECT_EQ(folder.index(), replays) << outputs;
    EXPECT_EQ(folder.traces(), traces) << outputs;
    // No recorder met a replay that another had traced, so none stopped the series.
    EXPECT_NE(folder.read("bwapi-data/bwapi.ini").find("replays/*.rep"), std::string::npos);

    for (int i = 1; i <= 4; ++i) {
        const std::string name = "r" + std::to_string(200 + i);
        replays.push_back(folder.add_replay(name));
        traces.push_back(name + ".rep.trace");
    }
    const testsupport::HostRun again = folder.gamehost("--quiet");
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.replay_lines().size(), 4u) << again.out;
    EXPECT_NE(again.out.find("series over after 4 replays: no replay of replays/*.rep is left to play: 4 "
                             "played in this run, 16 skipped as already done\n"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(folder.index(), replays);
    EXPECT_EQ(folder.traces(), traces);
}

} // namespace
