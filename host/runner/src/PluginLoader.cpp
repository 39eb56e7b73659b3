/*
 * Loads an AI plug-in shared library with dlopen, looks up its newAIModule factory, and keeps the
 * library open until the Plugin is destroyed. The constructor throws PluginLoadError before
 * loading anything if the path is empty, missing or not a regular file. create_module calls the
 * stored factory and turns any exception or null result into PluginFactoryError.
 */
#include <runner/PluginLoader.h>

#include <dlfcn.h>

#include <filesystem>

namespace runner {

namespace {

std::string last_dl_error() {
    const char* message = dlerror();
    // dlerror returns null when no error is pending, so a fallback text is used.
    return message ? message : "unknown error";
}

} // namespace

Plugin::Plugin(const std::string& path) : path_(path) {
    if (path.empty()) {
        throw PluginLoadError("no AI library named");
    }
    std::error_code error;
    // The error_code form does not throw; a failed status reads as not existing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        throw PluginLoadError("AI library " + path + ": no such file");
    }
    // Loading opens the file and would wait for ever on a pipe that nobody writes.
    if (!std::filesystem::is_regular_file(status)) {
        throw PluginLoadError("AI library " + path + ": is not a regular file");
    }
    // A path without a slash would make dlopen search the system's library folders.
    std::string open_path = path.find('/') == std::string::npos ? "./" + path : path;
    // Clears any earlier pending error so the message read after a failed dlopen is this call's.
    dlerror();
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here; RTLD_LOCAL keeps
    // the library's symbols from resolving later libraries' references.
    handle_ = dlopen(open_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        throw PluginLoadError("AI library " + path + ": cannot be loaded: " + last_dl_error());
    }
    dlerror();
    void* symbol = dlsym(handle_, "newAIModule");
    if (!symbol) {
        // The reason is taken before dlclose, which could replace the pending error.
        std::string reason = last_dl_error();
        // A constructor that throws gets no destructor call, so the handle must be closed here.
        dlclose(handle_);
        handle_ = nullptr;
        throw PluginLoadError("AI library " + path + ": does not export newAIModule (" + reason + ")");
    }
    factory_ = reinterpret_cast<BWAPI::NewAIModuleFunction>(symbol);
}

Plugin::~Plugin() {
    if (handle_) {
        dlclose(handle_);
    }
}

std::string Plugin::name() const {
    // "libbot.so.1" becomes "libbot" at its first dot and then "bot"; a leading dot (dot == 0) is
    // kept, and a bare "lib" stays "lib" since it needs more than three characters.
    std::string stem = std::filesystem::path(path_).filename().string();
    auto dot = stem.find('.');
    if (dot != std::string::npos && dot > 0) {
        stem = stem.substr(0, dot);
    }
    if (stem.size() > 3 && stem.compare(0, 3, "lib") == 0) {
        stem = stem.substr(3);
    }
    return stem;
}

BWAPI::AIModule* Plugin::create_module(BWAPI::Game* game) const {
    BWAPI::AIModule* module = nullptr;
    try {
        module = factory_(game);
    } catch (const std::exception& e) {
        // The flag is true for both throwing cases and false for a null result.
        throw PluginFactoryError("AI library " + path_ + ": newAIModule threw: " + e.what(), true);
    } catch (...) {
        throw PluginFactoryError("AI library " + path_ + ": newAIModule threw a non-standard exception",
                                 true);
    }
    if (!module) {
        throw PluginFactoryError("AI library " + path_ + ": newAIModule returned no module", false);
    }
    return module;
}

} // namespace runner
