// What the parts of the benchmark share. docs/benchmark.md says how to add a screen or a figure.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/window.h"

namespace fk::bench {

using SteadyClock = std::chrono::steady_clock;

double MillisecondsSince(SteadyClock::time_point start);
// The value that this share of the samples does not exceed.
double Percentile(std::vector<double> samples, double share);
double ResidentMegabytes();

// The process of one part: a window of 1280 x 720 that needs no display, and the figures found so far.
class Run {
 public:
  static constexpr int kFrames = 240;
  static constexpr int kWarmUpFrames = 20;

  explicit Run(SteadyClock::time_point launch) : launch_(launch) {}

  // Each measured screen then also draws frames with profiled drawing, and enters where their time went.
  bool profile = false;

  nlohmann::ordered_json figures = nlohmann::ordered_json::object();

  // Counted from just before the process was started.
  double MillisecondsSinceLaunch() const { return MillisecondsSince(launch_); }
  // Shows what has been drawn and waits until it is finished.
  void Present();

  // These need an engine.
  void DrawFrame();
  // Runs and draws frames until that holds, and gives the milliseconds of the slowest.
  double LongestFrame(const std::function<bool()>& isOver);
  // Runs and draws frames of whatever is showing, and enters their figures under "screens".
  void MeasureScreen(const std::string& name);

 private:
  void Profile(const std::string& name);

  SteadyClock::time_point launch_;
  Window window_{{.title = "fendrake-bench", .offscreen = true, .vsync = false, .frameCap = 0}};
};

void MeasureFloors(Run& run);
void MeasureCrowd(Run& run);
void MeasureList(Run& run);
void MeasureFights(Run& run);
void MeasureFightScene(Run& run);
void MeasureFightRounds(Run& run);
void MeasureItemScreens(Run& run);
void MeasureMonsterScreens(Run& run);
void MeasureScanner(Run& run);
void MeasureCamera(Run& run);
void MeasureStart(Run& run);
void MeasureSave(Run& run);
void MeasureScript(Run& run, const std::filesystem::path& script);

}  // namespace fk::bench
