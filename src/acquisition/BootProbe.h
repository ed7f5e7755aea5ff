#pragma once
// Listening for the instrument's loader before anything is sent. A running instrument speaks
// only when asked; one that waits in its boot loader (powered up without its programs, or
// restarted) announces itself at the loader's speed. A loader hears nothing but its wake-up and
// the firmware download: the parameter block and the scan command go only to an instrument that
// the probe found in its program, and a loader that a scan finds gets the parameters on screen
// with its firmware.

#include <optional>

#include "acquisition/AcquisitionContext.h"

namespace tav {

// The port at the loader's speed for a moment, emptied, read once, and back at the line speed of
// scans: true when anything was heard, nullopt when the port failed.
std::optional<bool> BootProbe(AcquisitionContext& ctx);

// A scan probes unless it runs on a port that timed acquisition holds and its instrument answered
// the pass before with its parameters known (the first scan on a freshly opened port always
// probes, since opening it made them unknown). An exchange of a parameter block always probes.
bool ProbeDue(const AcquisitionContext& ctx);

}  // namespace tav
