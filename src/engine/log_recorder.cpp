/*
 * Stores every logged line with an error flag that Excuse and TakeErrors clear, so that an error
 * is reported once at most. A mutex guards the lines, since any thread may log.
 */
#include "engine/log_recorder.h"

#include <utility>

namespace fk {

LogRecorder::LogRecorder()
    : listener_([this](LogLevel level, std::string_view text) {
        // Lines reach standard error by themselves only when there is no listener.
        PrintLogLine(level, text);
        const std::lock_guard lock(mutex_);
        lines_.push_back({std::string(text), level == LogLevel::Error});
      }) {}

bool LogRecorder::Excuse(std::string_view text) {
  const std::lock_guard lock(mutex_);
  bool found = false;
  for (Line& line : lines_) {
    if (line.text.find(text) == std::string::npos) continue;
    line.isError = false;
    found = true;
  }
  return found;
}

std::vector<std::string> LogRecorder::TakeErrors() {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> errors;
  for (Line& line : lines_) {
    if (std::exchange(line.isError, false)) errors.push_back(line.text);
  }
  return errors;
}

}  // namespace fk
