#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "trace/Trace.h"

namespace vorn {

// Takes the text of a trace piece by piece, in order.
using TraceOutput = std::function<void(std::string_view piece)>;

// The text archive of one trace, byte for byte what the archive library writes for it (each
// class with its class information at its first object, the collections with their counts and
// item versions), without the end of line that a finished archive appends. The text goes to
// output in pieces of at most a few tens of kilobytes (a longer string of the trace on its own).
//
// The library keeps per-object bookkeeping that makes writing a whole game's trace cost about
// as much as replaying the game; this writes the same tokens directly. The tests hold both
// writers to the same bytes.
void format_trace(const Trace& trace, const TraceOutput& output);

// The same text whole.
std::string format_trace(const Trace& trace);

} // namespace vorn
