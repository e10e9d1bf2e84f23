/*
 * Sends each log line to the registered listeners, or to stderr while there are none. LogListener
 * objects add and remove themselves in a shared list, and one mutex guards both that list and the
 * calls made from it, so lines from several threads reach the listeners one at a time.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include <boost/stacktrace.hpp>

namespace fk {
namespace {

// Not a singleton: workers log, and so does everything that runs before and after the engine.
struct Listeners {
  // Held while listeners run; being recursive, it lets a listener log from within its own call
  // without a deadlock.
  std::recursive_mutex mutex;
  std::vector<const LogListener::Function*> functions;
};

Listeners& AllListeners() {
  // Created on first use, so logging works during static initialisation too.
  static Listeners listeners;
  return listeners;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
  const std::lock_guard lock(AllListeners().mutex);
  if (AllListeners().functions.empty()) PrintLogLine(level, text);
  for (const auto* function : AllListeners().functions) (*function)(level, text);
}

void PrintLogLine(LogLevel level, std::string_view text) {
  constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};
  // Unlike fmt::print this does not throw when the terminal has gone away.
  std::fputs(fmt::format("{}{}\n", kPrefixes[static_cast<int>(level)], text).c_str(), stderr);
}

LogListener::LogListener(Function function) : function_(std::move(function)) {
  const std::lock_guard lock(AllListeners().mutex);
  // Stores the address of the member, so the listener must stay where it is until its destructor
  // runs.
  AllListeners().functions.push_back(&function_);
}

LogListener::~LogListener() {
  // Waits for a Log call on another thread to finish, so function_ is not destroyed while in use
  // there.
  const std::lock_guard lock(AllListeners().mutex);
  std::erase(AllListeners().functions, &function_);
}

std::string StackTrace() { return boost::stacktrace::to_string(boost::stacktrace::stacktrace()); }

std::string ExceptionMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

void LogCurrentException(std::string_view where) {
  try {
    // Rethrows the exception being handled, so call this from a catch block; elsewhere it would
    // end the program.
    throw;
  } catch (const std::exception& error) {
    LogError("Exception in {}: {}", where, error.what());
  } catch (...) {
    LogError("Unknown exception in {}", where);
  }
}

}  // namespace fk
