#pragma once
// Loads AI-module plug-ins: shared libraries that export only
//   extern "C" BWAPI::AIModule* newAIModule(BWAPI::Game*);
// Each library is opened privately (RTLD_LOCAL), so two plug-ins' same-named symbols never bind
// to each other, and stays loaded as long as its Plugin object lives.
#include <memory>
#include <stdexcept>
#include <string>

#include <BWAPI/AIModule.h>

namespace runner {

// The library cannot be used at all: missing or unloadable file, or no newAIModule in it.
class PluginLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// newAIModule threw or returned no module. The library itself is fine.
class PluginFactoryError : public std::runtime_error {
public:
    PluginFactoryError(const std::string& what, bool threw) : std::runtime_error(what), threw_(threw) {}
    // True when newAIModule threw, false when it returned no module.
    bool threw() const { return threw_; }

private:
    bool threw_;
};

class Plugin {
public:
    // Opens the library and finds newAIModule; throws PluginLoadError naming the library.
    explicit Plugin(const std::string& path);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::string& path() const { return path_; }
    // The library's file name without folders, "lib" prefix and extension: "libOmbrafel.so"
    // gives "Ombrafel".
    std::string name() const;

    // Calls newAIModule with the game. The plug-in sets its own Broodwar. Throws
    // PluginFactoryError naming the library when the factory throws or returns null.
    BWAPI::AIModule* create_module(BWAPI::Game* game) const;

private:
    std::string path_;
    void* handle_ = nullptr;
    BWAPI::NewAIModuleFunction factory_ = nullptr;
};

} // namespace runner
