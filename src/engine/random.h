#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace fk {

// A small generator that gives the same numbers for the same seed on every machine. What only decorates, such as
// particles, has its own, so that it does not disturb the game's draws.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed) : state_(seed) {}

  // 0 up to but not including 1.
  double Unit();
  int Inclusive(int min, int max);
  int Exclusive(int min, int end);
  float Range(float min, float max);

 private:
  std::uint64_t state_;
};

// The game's one source of chance.
namespace Random {

// min to max, both included. An empty range gives min.
int Inclusive(int min, int max);
// min up to but not including end. An empty range gives min.
int Exclusive(int min, int end);
// min to max, both included.
float Range(float min, float max);
// 0 up to but not including 1.
double Unit();

void Seed(std::uint64_t seed);
// For tests: every draw is scaled from what this gives, 0 for the lowest result and 1 for the highest.
void Replace(std::function<double()> source);

}  // namespace Random

// 32 lower-case hexadecimal digits from the system, whatever the seed.
std::string RandomId();

}  // namespace fk
