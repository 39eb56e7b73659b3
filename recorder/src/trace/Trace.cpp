/*
 * Building samples compare equal when their states match, whatever their frames.
 */
#include "trace/Trace.h"

namespace vorn {

bool BuildingTrace::BuildingFrame::operator==(const BuildingFrame& other) const {
    return state == other.state;
}

} // namespace vorn
