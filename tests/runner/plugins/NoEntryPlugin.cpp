// A shared library that is no plug-in: it exports something, but not newAIModule.
#include <BWAPI.h>

BWAPI_PLUGIN_EXPORT int notAModuleFactory() {
    return 42;
}
