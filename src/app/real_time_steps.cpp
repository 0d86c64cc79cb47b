// Quantised real-time frame steps.
#include "app/real_time_steps.h"

#include <cmath>

#include "platform/engine/time.h"

namespace app {

double RealTimeSteps::longestStep() {
  return std::floor(static_cast<double>(platform::Time::kMaximumDeltaTime) / kQuantum) * kQuantum;
}

double RealTimeSteps::next(double realSeconds) {
  double step = std::round((realSeconds - droppedSeconds_ - gameSeconds_) / kQuantum) * kQuantum;
  if (step < 0.0) step = 0.0;
  if (step > longestStep()) {
    droppedSeconds_ += step - longestStep();
    step = longestStep();
  }
  gameSeconds_ += step;
  return step;
}

}  // namespace app
