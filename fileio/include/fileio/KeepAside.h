#pragma once
// A damaged file that is about to be rewritten is kept aside first, so that what could not be
// read is never lost: its bytes stay under a new name that never replaces an earlier copy.
#include <string>

namespace fileio {

struct KeptAside {
    std::string path;    // where the bytes now also are: "PATH.damaged", "PATH.damaged-2", ...
    std::string failure; // else why they could not be kept
    bool ok() const { return failure.empty(); }
};

// Keeps the present bytes of the regular file at path under "PATH.SUFFIX", or "PATH.SUFFIX-2",
// "-3", ..., the first name that is free. The file itself stays as it is.
KeptAside keep_aside(const std::string& path, const std::string& suffix = "damaged");

} // namespace fileio
