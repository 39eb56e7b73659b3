#pragma once
// The environment variable STARCRAFT_LOCATION for one test.
#include <cstdlib>
#include <string>

namespace testsupport {

// Sets STARCRAFT_LOCATION (or unsets it, for null) and restores it afterwards.
class StarcraftLocation {
public:
    explicit StarcraftLocation(const char* value) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~StarcraftLocation() {
        if (had_) {
            setenv(name, old_.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    StarcraftLocation(const StarcraftLocation&) = delete;
    StarcraftLocation& operator=(const StarcraftLocation&) = delete;

private:
    static constexpr const char* name = "STARCRAFT_LOCATION";
    std::string old_;
    bool had_ = false;
};

} // namespace testsupport
