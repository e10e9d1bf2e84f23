#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/http.h"

namespace fk {

// The real network: one thread that carries every transfer. Only the HTTP client uses it. Each transfer counts as
// PendingWork until it is answered or cancelled, and the destructor abandons those that are left.
class HttpWire {
 public:
  HttpWire();
  ~HttpWire();

  // The answer is called on the wire's thread.
  void Send(std::uint64_t id, HttpCall call, Http::Answer answer);
  void Cancel(std::uint64_t id);

 private:
  struct Multi;
  class Transfer;

  void Run();

  std::unique_ptr<Multi> multi_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> toStart_;
  std::vector<std::uint64_t> toCancel_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace fk
