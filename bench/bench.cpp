/*
 * Times frames of the running engine and turns them into figures. A frame is an Engine::Step
 * followed by DrawFrame, which renders and then blocks in Present until GL has finished, so the
 * wall-clock times include the GPU's work. MeasureScreen reduces its frames with Percentile and,
 * if asked, leaves the breakdown to Profile, which draws a batch of its own so that its
 * bookkeeping does not slow the timed frames.
 */
#include "bench/bench.h"

#include <GLES3/gl3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/engine.h"
#include "engine/render/graphics.h"

namespace fk::bench {

double MillisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

double Percentile(std::vector<double> samples, double share) {
  std::ranges::sort(samples);
  // Nearest rank, without interpolation: of 240 samples, a share of 0.5 takes index 119 and 0.99
  // takes ceil(237.6) - 1 = 237. With no samples or a share of 0 the index wraps around and at()
  // throws.
  return samples.at(static_cast<size_t>(std::ceil(share * samples.size())) - 1);
}

double ResidentMegabytes() {
  double mappedPages = 0, residentPages = 0;
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  // statm counts in pages: 25,600 resident pages of 4,096 bytes give 100.
  return residentPages * sysconf(_SC_PAGESIZE) / (1 << 20);
}

void Run::Present() {
  window_.Present();
  glFinish();
}

void Run::DrawFrame() {
  RenderFrame();
  Present();
}

double Run::LongestFrame(const std::function<bool()>& isOver) {
  double longest = 0;
  while (!isOver()) {
    const auto start = SteadyClock::now();
    // The game advances by a fixed step however long the frame really took, so a slow machine runs
    // through the same moments.
    Engine::Step(1.0 / 30);
    DrawFrame();
    longest = std::max(longest, MillisecondsSince(start));
  }
  return longest;
}

void Run::MeasureScreen(const std::string& name) {
  std::vector<double> frames, logic;
  int drawCalls = 0;
  // Negative frames are the warm-up: they run in full but are not recorded.
  for (int frame = -kWarmUpFrames; frame < kFrames; ++frame) {
    const auto start = SteadyClock::now();
    Engine::Step(1.0 / 60);
    const double stepped = MillisecondsSince(start);
    DrawFrame();
    if (frame < 0) continue;
    frames.push_back(MillisecondsSince(start));
    logic.push_back(stepped);
    // The worst frame counts here, not the median as for the times.
    drawCalls = std::max(drawCalls, LastFrameStats().drawCalls);
  }
  figures["screens"][name] = {{"frame_ms", Percentile(frames, 0.5)},
                              {"p99_ms", Percentile(frames, 0.99)},
                              {"logic_ms", Percentile(logic, 0.5)},
                              {"draw_calls", drawCalls}};
  if (profile) Profile(name);
}

void Run::Profile(const std::string& name) {
  constexpr int kProfiledFrames = 60;
  constexpr size_t kLargestAreas = 25;
  std::map<std::string, double> total, pixels;
  ProfileDrawing(true);
  for (int frame = 0; frame < kProfiledFrames; ++frame) {
    Engine::Step(1.0 / 60);
    DrawFrame();
    for (const auto& [kind, milliseconds] : LastFrameStats().drawMilliseconds) total[kind] += milliseconds;
    for (const auto& [object, count] : LastFrameStats().pixels) pixels[object] += count;
  }
  ProfileDrawing(false);
  for (const auto& [kind, milliseconds] : total) figures["profiles"][name][kind] = milliseconds / kProfiledFrames;
  // The largest areas of sprites, in thousands of pixels a frame.
  std::vector<std::pair<double, std::string>> largest;
  for (const auto& [object, count] : pixels) largest.emplace_back(count / kProfiledFrames / 1000, object);
  // Pairs compare by their count first, so the largest areas lead, and the ordered JSON keeps them
  // in that order.
  std::ranges::sort(largest, std::greater());
  largest.resize(std::min<size_t>(largest.size(), kLargestAreas));
  for (const auto& [count, object] : largest) figures["areas"][name][object] = count;
}

}  // namespace fk::bench
