/*
 * Scans /proc/self/status for the VmHWM line and returns its kB figure, or 0 when no such line is
 * found.
 */
#include "PeakMemory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace benchsupport {

long peak_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

} // namespace benchsupport
