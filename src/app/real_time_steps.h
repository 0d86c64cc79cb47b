// The frame steps of a window: real time in whole quanta, the rounding carried into later steps,
// and no step longer than the world counts.
#pragma once

namespace app {

class RealTimeSteps {
 public:
  // Frame steps are whole multiples of this, so a recorded run's steps are short and exact.
  static constexpr double kQuantum = 1.0 / 8192.0;
  // The longest step, in quanta: the world counts no longer frame.
  static double longestStep();

  // The step of the frame that starts `realSeconds` after the first. The time of a stall beyond
  // the longest step is dropped, not stepped later, so game time stays the time the world ran.
  double next(double realSeconds);

  // The steps given so far, summed.
  double gameSeconds() const { return gameSeconds_; }

 private:
  double gameSeconds_ = 0.0;
  double droppedSeconds_ = 0.0;
};

}  // namespace app
