#pragma once
// The guard around the plug-ins' callbacks: the host must never see an exception from a plug-in.
#include <exception>

namespace vorn {

// Runs work; whatever it throws goes to report as text instead: the exception's own, or
// "Unknown exception" for what is not a std::exception.
template <class Work, class Report>
void run_guarded(Work&& work, Report&& report) {
    try {
        work();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("Unknown exception");
    }
}

} // namespace vorn
