/*
 * Appends game events to a log file as tab-separated lines and reads them back. The public event
 * functions format a text and pass it to Record, which drops it unless the service is initialised.
 * One shared Service object holds the on/off state, the build and the custom dimension that go
 * into each line. ReadEvents depends on the line layout that Record writes.
 */
#include "platform/analytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/text.h"

namespace fk::Analytics {
namespace {

// A file of this size becomes the older one, and the one before that is dropped.
constexpr std::uintmax_t kMaxFileBytes = 256 << 10;

// Indexed by the value of Flow, so the order must match that enum; the next table does the same
// for Progression.
constexpr std::string_view kFlowNames[] = {"Source", "Sink"};
constexpr std::string_view kProgressionNames[] = {"Start", "Complete", "Fail"};

struct Service {
  bool initialized = false;
  bool warned = false;
  std::string build;
  std::string customDimension1;
};

std::filesystem::path CurrentFile() { return Application::dataFolder() / "analytics.log"; }
std::filesystem::path OlderFile() { return Application::dataFolder() / "analytics.old.log"; }

// Keeps a text that came from outside within its column.
std::string Column(std::string text) {
  // Tabs and line breaks are below the space, so none can split a column or a line. The unsigned
  // type keeps the bytes of UTF-8 letters, which would be negative as signed chars.
  std::ranges::replace_if(text, [](unsigned char c) { return c < ' '; }, ' ');
  return text;
}

// A line is the time, the build, the custom dimension and the event, with tabs between.
void Record(std::string event) {
  Service& service = Singleton<Service>();
  if (!service.initialized) return;

  std::error_code error;
  // Nothing is written through a link at the name.
  files::OpenFile file = files::OpenOwnFile(CurrentFile(), files::Opening::Append, error);
  struct stat status{};
  // The size is tested before the write, so a file one byte short of the limit still takes a whole
  // line and ends slightly over it.
  if (file && fstat(file.descriptor(), &status) == 0 && static_cast<std::uintmax_t>(status.st_size) >= kMaxFileBytes) {
    std::filesystem::rename(CurrentFile(), OlderFile(), error);
    // After a failed rename the file already open stays in use, and the line goes there.
    if (!error) file = files::OpenOwnFile(CurrentFile(), files::Opening::Append, error);
  }
  const std::string line = fmt::format("{}Z\t{}\t{}\t{}\n", WallClock::UtcNow().ToIso(), Column(service.build),
                                       Column(service.customDimension1), Column(std::move(event)));
  // One write, so that a line is never torn.
  const bool isWritten = file && write(file.descriptor(), line.data(), line.size()) == std::ssize(line);
  // The flag is exchanged only on a failure, so the first one is logged and later ones stay quiet
  // for the rest of the run.
  if (!isWritten && !std::exchange(service.warned, true)) {
    LogWarning("Cannot write {}: {}", CurrentFile().string(), error ? error.message() : std::strerror(errno));
  }
}

}  // namespace

void CreateSettings() { Singleton<Service>(); }
void SetBuild(std::string build) { Singleton<Service>().build = std::move(build); }

void Initialize(std::string_view gameKey, std::string_view secretKey) {
  if (gameKey.empty() || secretKey.empty()) return LogWarning("Analytics stays off, as a key is missing");
  Singleton<Service>().initialized = true;
}

// The build and the custom dimension stay set, and apply again after another Initialize.
void Stop() { Singleton<Service>().initialized = false; }
bool isInitialized() { return Singleton<Service>().initialized; }

void SetCustomDimension1(std::string value) { Singleton<Service>().customDimension1 = std::move(value); }
const std::string& customDimension1() { return Singleton<Service>().customDimension1; }

void DesignEvent(std::string_view id, std::optional<float> value) {
  Record(value ? fmt::format("design {} {}", id, *value) : fmt::format("design {}", id));
}

void ResourceEvent(Flow flow, std::string_view currency, double amount, std::string_view itemType,
                   std::string_view itemId) {
  Record(
      fmt::format("resource {}:{}:{}:{} {}", kFlowNames[static_cast<int>(flow)], currency, itemType, itemId, amount));
}

void ProgressionEvent(Progression status, std::string_view first, std::string_view second, std::string_view third) {
  Record(fmt::format("progression {}:{}:{}:{}", kProgressionNames[static_cast<int>(status)], first, second, third));
}

void BusinessEvent(std::string_view currency, int cents, std::string_view itemType, std::string_view itemId,
                   std::string_view cartType) {
  Record(fmt::format("business {}:{}:{}:{} {}", currency, itemType, itemId, cartType, cents));
}

std::vector<std::string> ReadEvents() {
  std::vector<std::string> events;
  // The older file comes first, which keeps the events in the order of writing.
  for (const auto& file : {OlderFile(), CurrentFile()}) {
    std::string text;
    // One that cannot be read holds no events.
    files::ReadOwnFile(file, text);
    for (const std::string& line : Split(text, '\n')) {
      // The event is the last column and Column has removed its own tabs, so the last tab is where
      // it starts. In a line without tabs, rfind gives npos, and npos + 1 wraps to 0, which takes
      // the whole line.
      if (!line.empty()) events.push_back(line.substr(line.rfind('\t') + 1));
    }
  }
  return events;
}

}  // namespace fk::Analytics
