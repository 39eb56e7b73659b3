/*
 * Reads the experiment's case base and refuses one that cannot serve a game, each failure a
 * std::runtime_error naming the path and the reason.
 */
#include "experiment/CaseBaseCheck.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <sys/stat.h>

namespace vorn {

CaseBase read_experiment_case_base(const std::string& path) {
    const std::string failed = "Could not read case base " + path + ": ";
    struct stat status {};
    // stat comes before parsing, so a missing or unreachable path reports the system's reason from
    // errno.
    if (::stat(path.c_str(), &status) != 0) {
        throw std::runtime_error(failed + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw std::runtime_error(failed + "it is not a regular file");
    }
    CaseBase cases;
    try {
        cases = CaseBase::from_file(path);
    } catch (const std::exception& e) {
        throw std::runtime_error(failed + e.what());
    }
    if (cases.holds_no_case()) {
        throw std::runtime_error("Case base " + path +
                                 " holds no case (no case, and no composite case with a child): every "
                                 "selection would fail with \"No matches found!\"");
    }
    return cases;
}

} // namespace vorn
