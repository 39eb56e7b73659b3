#pragma once
// Writes a picture as a PNG file (libpng).
#include <stdexcept>
#include <string>

#include "Canvas.h"

namespace runner {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PngError naming the file when it cannot be written.
void write_png(const std::string& path, const Canvas& canvas);

} // namespace runner
