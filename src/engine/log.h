#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace fk {

// A warning is trouble outside the game, such as a lost connection. An error is a fault of ours, and fails a test.
enum class LogLevel { Info, Warning, Error };

// Any thread may log. Lines go to the listeners or, when there is none, to standard error.
void Log(LogLevel level, std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

void PrintLogLine(LogLevel level, std::string_view text);

// Receives every line for as long as it lives, on the thread that logged it and one line at a time.
class LogListener {
 public:
  using Function = std::function<void(LogLevel, std::string_view)>;

  explicit LogListener(Function function);
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;
  ~LogListener();

 private:
  Function function_;
};

// The calls that led here, one a line and the innermost first, for a line of the log.
std::string StackTrace();
// What the exception says of itself.
std::string ExceptionMessage(const std::exception_ptr& error);

// For a catch block: logs the exception in flight as an error.
void LogCurrentException(std::string_view where);

// Calls the function. An exception is logged and ends that call alone.
template <class F>
void Guarded(std::string_view where, F&& function) {
  try {
    function();
  } catch (...) {
    LogCurrentException(where);
  }
}

}  // namespace fk
