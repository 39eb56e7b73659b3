#pragma once
#include <string>

#include "trace/Trace.h"

namespace vorn {

// The text archive of one trace, byte for byte what the archive library writes for it (each
// class with its class information at its first object, the collections with their counts and
// item versions), without the end of line that a finished archive appends.
//
// The library keeps per-object bookkeeping that makes writing a whole game's trace cost about
// as much as replaying the game; this writes the same tokens directly. The tests hold both
// writers to the same bytes.
std::string format_trace(const Trace& trace);

} // namespace vorn
