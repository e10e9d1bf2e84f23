#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/date_time.h"

namespace fk {

// Seconds since start-up. All but real() are constant within a frame, and 0 before the first one.
namespace Time {

// Scaled: a scale of 0 stops it. The scale survives scene loads.
float game();
float delta();
float scale();
void SetScale(float scale);

float unscaled();
float unscaledDelta();
// Also runs while the game is paused, and never goes back.
double real();
std::int64_t frame();

}  // namespace Time

// The phone's date and time, which its user can set to anything.
namespace WallClock {

DateTime UtcNow();
DateTime LocalNow();
// Local time minus UTC at that moment: east is positive.
Ticks LocalOffset(DateTime utc);
DateTime ToLocal(DateTime utc);
DateTime ToUtc(DateTime local);

}  // namespace WallClock

// The source of both, for the frame loop and for tests. It follows the system's clocks until it is told to step.
class Clock {
 public:
  // From now on time passes only through BeginFrame and Move.
  void StepFrom(DateTime utc);
  void BeginFrame(double seconds);
  // Time passes, or the date is put back, without any frame.
  void Move(Ticks span);
  // Puts the phone's clock off from the true time.
  void Skew(Ticks span) { skew_ += span; }
  // In place of the system's time zone.
  void SetLocalOffset(Ticks offset) { localOffset_ = offset; }

  // Without the skew, as a server would have it. Any thread may ask.
  DateTime TrueUtc() const;
  // The machine's own clock, which no step moves: what a server in another process goes by. Any thread may ask.
  static DateTime MachineUtc();

  double gameSeconds() const { return gameSeconds_; }
  double unscaledSeconds() const { return unscaledSeconds_; }
  double RealSeconds() const;
  float delta() const { return delta_; }
  float unscaledDelta() const { return unscaledDelta_; }
  std::int64_t frame() const { return frame_; }
  Ticks skew() const { return skew_; }
  Ticks LocalOffset(DateTime utc) const;

  float scale = 1;

 private:
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::atomic<bool> stepped_ = false;
  // Stepped, these two are the clocks themselves; otherwise they are added to the system's.
  std::atomic<Ticks> utc_ = 0;
  Ticks real_ = 0;
  Ticks skew_ = 0;
  std::optional<Ticks> localOffset_;

  double gameSeconds_ = 0;
  double unscaledSeconds_ = 0;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  std::int64_t frame_ = 0;
};

}  // namespace fk
