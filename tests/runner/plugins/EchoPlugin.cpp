// A plug-in for loader tests. Its module answers onSendText by throwing its build tag, so a test
// can tell which library's code it reached.
#include <stdexcept>

#include <BWAPI.h>

namespace {

class EchoModule : public BWAPI::AIModule {
public:
    void onSendText(std::string) override { throw std::runtime_error(PLUGIN_TAG); }
};

} // namespace

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    return new EchoModule();
}
