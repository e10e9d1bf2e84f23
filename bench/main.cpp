// fendrake-bench: frame, start-up and memory figures beside their floors. See docs/benchmark.md.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <set>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "bench/bench.h"
#include "bench/server_figures.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/temporary_folder.h"

namespace fk::bench {
namespace {

using Json = nlohmann::ordered_json;

// The name is both what the command line accepts and what a child process is told to run; the
// function writes its results into the figures of the Run it is handed.
struct Part {
  std::string name;
  std::function<void(Run&)> measure;
};

// The scratch folder is a local, so it lives until the server and its databases are done with.
void MeasureBackend(Run& run) {
  const TemporaryFolder scratch;
  const server::ServerFigures found = server::MeasureServer(Application::shareFolder() / "content", scratch.path());
  run.figures = {{"floor_commit_ms", found.bareCommit},
                 {"floor_request_ms", found.bareRequest},
                 {"call_10_accounts_ms", found.callWithTenAccounts},
                 {"call_10000_accounts_ms", found.callWithTenThousandAccounts}};
}

// The order of this list is the order in which the parts run, and so the order in which their
// figures first enter the result. The names also serve as the accepted values of the command line.
std::vector<Part> AllParts() {
  std::vector<Part> parts = {{"floors", MeasureFloors},     {"start", MeasureStart},
                             {"crowd", MeasureCrowd},       {"list", MeasureList},
                             {"server", MeasureBackend},    {"save", MeasureSave},
                             {"fights", MeasureFights},     {"fight", MeasureFightScene},
                             {"items", MeasureItemScreens}, {"monsters", MeasureMonsterScreens},
                             {"scanner", MeasureScanner},   {"camera", MeasureCamera},
                             {"rounds", MeasureFightRounds}};
  using Files = std::filesystem::directory_iterator;
  // A directory iterator gives its entries in no fixed order, so the set sorts the paths and the
  // scripts run in the same order each time.
  for (const auto& script : std::set<std::filesystem::path>(Files(FENDRAKE_BENCH_SCRIPTS), Files())) {
    if (script.extension() != ".play") continue;
    // The script is captured by value, because the set that holds the path is gone before the part
    // is measured. A file named walk.play becomes the part "walk".
    parts.push_back({script.stem(), [script](Run& run) { MeasureScript(run, script); }});
  }
  return parts;
}

// Each part gets a process of its own, so that its start-up and its memory are its own. None when it fails.
std::optional<Json> RunInNewProcess(const Part& part, bool profile) {
  const TemporaryFolder folder;
  const std::string output = folder.path() / "figures.json";
  // The raw tick count of the steady clock, taken just before the fork, so that the child can
  // count its start-up from here. The child runs the same executable and so reads the count in the
  // same unit.
  const std::string launch = std::to_string(SteadyClock::now().time_since_epoch().count());
  const pid_t child = fork();
  if (child == 0) {
    // The argument list ends at the first null pointer: without profiling that is the one in place
    // of the flag, with profiling the one after it.
    execl("/proc/self/exe", "fendrake-bench", part.name.c_str(), "--launched-at", launch.c_str(), "--output",
          output.c_str(), profile ? "--profile" : nullptr, nullptr);
    // Reached only when the new program could not be started. Leaving by _exit runs no destructors
    // in the child, whose copy of the folder object belongs to the parent.
    _exit(EXIT_FAILURE);
  }
  int status = 0;
  // The status is 0 only for a normal exit with code 0, so a crash by a signal counts as a failure
  // just as an error code does.
  if (child < 0 || waitpid(child, &status, 0) != child || status != 0) return std::nullopt;
  return Json::parse(ReadFile(output).value_or(""));
}

// Keeps three decimals, so 16.66667 becomes 16.667. It calls itself for the values of nested
// objects; integers, texts and arrays stay as they are.
void RoundFigures(Json& figures) {
  if (figures.is_number_float()) figures = std::round(figures.get<double>() * 1000) / 1000;
  if (figures.is_object()) std::ranges::for_each(figures, RoundFigures);
}

void PrintTable(const Json& figures) {
  for (const auto& [name, value] : figures.items()) {
    // Nested tables are not numbers, so they are passed over here and printed further down.
    if (value.is_number()) fmt::print("{:<24}{:>10.2f}\n", name, value.get<double>());
  }
  if (!figures.contains("screens")) return;
  fmt::print("\n{:<24}{:>10}{:>10}{:>10}{:>10}{:>12}\n", "screen", "frame_ms", "x floor", "p99_ms", "logic_ms",
             "draw_calls");
  for (const auto& [name, screen] : figures["screens"].items()) {
    // The second column is a ratio: a frame of 6 ms over a floor of 4 ms prints 1.50. When the
    // floor is missing, the division by NaN prints nan instead of stopping the table.
    const double frame = screen["frame_ms"];
    fmt::print("{:<24}{:>10.2f}{:>10.2f}{:>10.2f}{:>10.3f}{:>12}\n", name, frame,
               frame / figures.value("floor_frame_ms", double{NAN}), screen["p99_ms"].get<double>(),
               screen["logic_ms"].get<double>(), screen["draw_calls"].get<int>());
  }
  // Both tables have the same shape, a number for each kind under each name, so one loop prints
  // them with only the unit changed.
  for (const auto& [table, unit] : {std::pair{"profiles", "milliseconds a frame, profiled"},
                                    std::pair{"areas", "thousands of pixels of sprites a frame"}}) {
    if (!figures.contains(table)) continue;
    for (const auto& [name, kinds] : figures[table].items()) {
      fmt::print("\n{} ({})\n", name, unit);
      for (const auto& [kind, value] : kinds.items()) fmt::print("  {:<56}{:>8.2f}\n", kind, value.get<double>());
    }
  }
}

int Main(int argc, char** argv) {
  const std::vector<Part> parts = AllParts();
  std::vector<std::string> names, chosen;
  for (const Part& part : parts) names.push_back(part.name);
  bool json = false;
  bool profile = false;
  SteadyClock::rep launchedAt = 0;
  std::filesystem::path output;

  CLI::App commandLine("Measures Fendrake, and what this machine takes without it.", "fendrake-bench");
  commandLine.add_option("parts", chosen, "Only these parts, and the floors")->check(CLI::IsMember(names));
  commandLine.add_flag("--json", json, "Print one JSON object");
  commandLine.add_flag("--profile", profile, "Also show where the drawing time of each screen goes");
  // How the benchmark starts the process of a part.
  commandLine.add_option("--launched-at", launchedAt)->group("");
  commandLine.add_option("--output", output)->group("");
  CLI11_PARSE(commandLine, argc, argv);

  // An output path marks the process of a single part: it measures, writes its figures as JSON and
  // returns before any of the parent's work, so it starts no further processes.
  if (!output.empty()) {
    Run run{SteadyClock::time_point(SteadyClock::duration(launchedAt))};
    run.profile = profile;
    std::ranges::find(parts, chosen.at(0), &Part::name)->measure(run);
    // The write returns something that tests true when it failed, hence the order of the two exit
    // codes.
    return WriteFileAtomically(output, run.figures.dump()) ? EXIT_FAILURE : EXIT_SUCCESS;
  }

  Json figures = Json::object();
  bool failed = false;
  for (const Part& part : parts) {
    // The floors run even when they were not asked for, since the other figures are read against
    // them.
    if (!chosen.empty() && part.name != "floors" && std::ranges::find(chosen, part.name) == chosen.end()) continue;
    if (const std::optional<Json> found = RunInNewProcess(part, profile)) {
      // A merge patch joins nested objects key by key, so the screens of several parts end up side
      // by side in one "screens" object instead of the last part replacing the others.
      figures.merge_patch(*found);
    } else {
      fmt::print(stderr, "fendrake-bench: the part \"{}\" failed, and its figures are missing\n", part.name);
      failed = true;
    }
  }
  // Rounded once, after the merge, so the JSON and the table show the same values.
  RoundFigures(figures);
  json ? fmt::print("{}\n", figures.dump()) : PrintTable(figures);
  return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace
}  // namespace fk::bench

int main(int argc, char** argv) try { return fk::bench::Main(argc, argv); } catch (const std::exception& error) {
  fmt::print(stderr, "fendrake-bench: {}\n", error.what());
  return EXIT_FAILURE;
}
