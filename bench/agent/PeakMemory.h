#pragma once

namespace benchsupport {

// Peak resident memory of this process so far (VmHWM), in KiB; 0 where the system does not say.
long peak_kib();

} // namespace benchsupport
