/*
 * Keeps game time, unscaled time, real time and the date in one shared Clock, which the Time and
 * WallClock functions read. BeginFrame moves the frame times on. The date and real time follow the
 * system until StepFrom is called, and after that change only by steps.
 */
#include "engine/clock.h"

#include <algorithm>
#include <ctime>

#include "engine/singleton.h"

namespace fk {
namespace {

// After a stall the game goes on from where it was instead of jumping ahead.
constexpr double kLongestGameStep = 1.0 / 3;

using TickDuration = std::chrono::duration<Ticks, std::ratio<1, kTicksPerSecond>>;

}  // namespace

float Time::game() { return static_cast<float>(Singleton<Clock>().gameSeconds()); }
float Time::delta() { return Singleton<Clock>().delta(); }
float Time::scale() { return Singleton<Clock>().scale; }
void Time::SetScale(float scale) { Singleton<Clock>().scale = std::max(scale, 0.0f); }
float Time::unscaled() { return static_cast<float>(Singleton<Clock>().unscaledSeconds()); }
float Time::unscaledDelta() { return Singleton<Clock>().unscaledDelta(); }
double Time::real() { return Singleton<Clock>().RealSeconds(); }
std::int64_t Time::frame() { return Singleton<Clock>().frame(); }

// The skew is added only here, so TrueUtc stays free of it.
DateTime WallClock::UtcNow() { return {Singleton<Clock>().TrueUtc().ticks + Singleton<Clock>().skew()}; }
DateTime WallClock::LocalNow() { return ToLocal(UtcNow()); }
Ticks WallClock::LocalOffset(DateTime utc) { return Singleton<Clock>().LocalOffset(utc); }
DateTime WallClock::ToLocal(DateTime utc) { return {utc.ticks + LocalOffset(utc)}; }
// The offset depends on the UTC time being sought, so the local time first stands in for it. The
// offset at that estimate is then the one used, which matters near a change of daylight saving
// time.
DateTime WallClock::ToUtc(DateTime local) { return {local.ticks - LocalOffset({local.ticks - LocalOffset(local)})}; }

void Clock::StepFrom(DateTime utc) {
  stepped_ = true;
  utc_ = utc.ticks;
}

void Clock::BeginFrame(double seconds) {
  // The cap comes before the scale: a frame of 2 seconds at scale 0.5 moves the game by a sixth of
  // a second, but unscaled time by 2.
  const double gameStep = std::min(seconds, kLongestGameStep) * scale;
  gameSeconds_ += gameStep;
  unscaledSeconds_ += seconds;
  delta_ = static_cast<float>(gameStep);
  unscaledDelta_ = static_cast<float>(seconds);
  ++frame_;
  if (stepped_) Move(ToTicks(seconds));
}

void Clock::Move(Ticks span) {
  utc_ += span;
  // A negative span puts back the date but not real time.
  real_ += std::max<Ticks>(span, 0);
}

DateTime Clock::TrueUtc() const {
  // Stepped, utc_ is the date itself; before that it is an offset, which Move can change.
  if (stepped_) return {utc_};
  return {MachineUtc().ticks + utc_};
}

DateTime Clock::MachineUtc() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return {kUnixEpochTicks + std::chrono::duration_cast<TickDuration>(sinceEpoch).count()};
}

double Clock::RealSeconds() const {
  const std::chrono::duration<double> running = std::chrono::steady_clock::now() - start_;
  return ToSeconds(real_) + (stepped_ ? 0 : running.count());
}

Ticks Clock::LocalOffset(DateTime utc) const {
  if (localOffset_) return *localOffset_;
  const std::time_t seconds = utc.ticks / kTicksPerSecond - kUnixEpochTicks / kTicksPerSecond;
  std::tm local{};
  // tm_gmtoff is in seconds east of UTC. A time that cannot be converted counts as UTC.
  return localtime_r(&seconds, &local) ? local.tm_gmtoff * kTicksPerSecond : 0;
}

}  // namespace fk
