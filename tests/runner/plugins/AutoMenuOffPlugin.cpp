// A plug-in that ends its series as the agent's experiment runner does: at the end of its second
// game it rewrites "bwapi-data/bwapi.ini" with auto_menu = OFF. The game count lives in a library
// global, so it also shows that the library stays loaded between games.
#include <fstream>
#include <sstream>
#include <string>

#include <BWAPI.h>

namespace {

int games_ended = 0;

void switch_auto_menu_off() {
    const char* path = "bwapi-data/bwapi.ini";
    std::ifstream in(path);
    std::ostringstream rewritten;
    std::string line;
    while (std::getline(in, line)) {
        rewritten << (line.rfind("auto_menu ", 0) == 0 || line.rfind("auto_menu=", 0) == 0 ? "auto_menu = OFF"
                                                                                           : line)
                  << '\n';
    }
    in.close();
    std::ofstream(path, std::ios::trunc) << rewritten.str();
}

class AutoMenuOffModule : public BWAPI::AIModule {
public:
    void onStart() override { BWAPI::Broodwar->printf("a quiet host shows no screen lines"); }
    void onEnd(bool) override {
        if (++games_ended == 2) {
            switch_auto_menu_off();
        }
    }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new AutoMenuOffModule();
}
