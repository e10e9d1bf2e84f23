/*
 * Turns fractions from 0 to 1 into whole numbers and floats, with the same two helpers for a
 * seeded generator and for the game's shared source. That source is one singleton, so a new seed
 * or replacement affects every later draw from it. RandomId stays apart and asks the system.
 */
#include "engine/random.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "engine/singleton.h"

namespace fk {
namespace {

struct GameRandom {
  RandomGenerator generator{std::random_device()()};
  std::function<double()> replacement;

  double Draw() { return replacement ? replacement() : generator.Unit(); }
};

// Works in 64 bits so that a max of INT_MAX can still be passed as max + 1. With min 1 and end 7,
// a unit of 0.5 gives 1 + 3 = 4; the cap at end - 1 holds even if rounding reaches end.
int Pick(double unit, std::int64_t min, std::int64_t end) {
  if (end <= min) return static_cast<int>(min);
  return static_cast<int>(std::min(min + static_cast<std::int64_t>(unit * static_cast<double>(end - min)), end - 1));
}

float Between(double unit, float min, float max) {
  return static_cast<float>(std::lerp(double{min}, double{max}, unit));
}

}  // namespace

// SplitMix64.
double RandomGenerator::Unit() {
  std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  // 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never rounds up to 1.
  return static_cast<double>((bits ^ bits >> 31) >> 11) * 0x1p-53;
}

int RandomGenerator::Inclusive(int min, int max) { return Pick(Unit(), min, std::int64_t{max} + 1); }
int RandomGenerator::Exclusive(int min, int end) { return Pick(Unit(), min, end); }
float RandomGenerator::Range(float min, float max) { return Between(Unit(), min, max); }

int Random::Inclusive(int min, int max) { return Pick(Unit(), min, std::int64_t{max} + 1); }
int Random::Exclusive(int min, int end) { return Pick(Unit(), min, end); }
float Random::Range(float min, float max) { return Between(Singleton<GameRandom>().Draw(), min, max); }
// A replacement may give 1, which is lowered to the double just below it. Range draws without this
// step, so that it can reach max.
double Random::Unit() { return std::min(Singleton<GameRandom>().Draw(), std::nextafter(1.0, 0.0)); }

void Random::Seed(std::uint64_t seed) { Singleton<GameRandom>().generator = RandomGenerator(seed); }
void Random::Replace(std::function<double()> source) { Singleton<GameRandom>().replacement = std::move(source); }

std::string RandomId() {
  std::random_device system;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", system(), system(), system(), system());
}

}  // namespace fk
