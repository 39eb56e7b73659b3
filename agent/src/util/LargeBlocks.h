#pragma once
#include <memory_resource>

namespace vorn {

// Memory for large blocks that live as long as a game's case base. Blocks of 2 MiB and more are
// mapped whole and offered to the system's transparent huge pages, so that filling 100 MB
// takes some fifty page faults instead of 25,000: on a virtual machine, where a fault is dear,
// the faults were a third of reading a large case base. Smaller blocks come from the heap as
// usual, so that a small case base costs no more than it did. Never null; shared, stateless.
std::pmr::memory_resource* large_blocks();

} // namespace vorn
