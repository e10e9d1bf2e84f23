#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace fk {

// Keeps what is logged while it lives, for tests and the test driver, and prints it too.
class LogRecorder {
 public:
  LogRecorder();

  // Whether a line contains the text. Errors that do are no longer counted as errors.
  bool Excuse(std::string_view text);
  // The errors that were neither excused nor taken before.
  std::vector<std::string> TakeErrors();

 private:
  struct Line {
    std::string text;
    bool isError;
  };

  std::mutex mutex_;
  std::vector<Line> lines_;
  LogListener listener_;
};

}  // namespace fk
