// The process's peak resident memory, which a benchmark can start counting anew.
#pragma once

namespace bench {

// Forgets the peak so far (Linux keeps it in VmHWM); what follows sets a new one.
void resetPeakMemory();
// Megabytes at the peak since the start or the last reset; 0 where the system does not tell.
double peakMemoryMegabytes();

}  // namespace bench
