// Counts heap allocations made through operator new between start() and stop().
#pragma once

namespace allocation_counter {

void start();
// The number of allocations since start().
int stop();

}  // namespace allocation_counter
