#include "engine/thread_safe_event.h"

#include <memory>
#include <string>
#include <utility>

#include "tests/support/threads_joining_event.h"

namespace fk {
namespace {

TEST(ThreadSafeEvents, ThreadsJoinAndLeaveWhileTheMainThreadRaises) {
  ThreadSafeEvent<int> event;
  testing_threads::ExpectThreadsCanJoinWhileRaising(event, [&] { event.Raise(1); });
}

struct Ear : Object {
  std::string* heard;
  explicit Ear(std::string& into) : heard(&into) {}
  void Hear(int value) { *heard += std::to_string(value); }
};

TEST(ThreadSafeEvents, KeepTheRulesOfAnEvent) {
  ThreadSafeEvent<int> event;
  std::string heard;
  Ear ear(heard);
  auto gone = std::make_unique<Ear>(heard);
  event.Add(&ear, &Ear::Hear);
  event.Add(gone.get(), &Ear::Hear);
  event.AddOnce(&ear, &Ear::Hear);
  // A handler that joins during a raise is first called by the next one.
  bool joined = false;
  event.Add([&](int) {
    heard += "|";
    gone.reset();
    if (!std::exchange(joined, true)) event.Add([&](int) { heard += "late"; });
  });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(heard, "11|2|late");

  // A copy starts with the same handlers and then goes its own way.
  ThreadSafeEvent<int> copy = event;
  event.RemoveAllOf(ear);
  heard.clear();
  copy.Raise(3);
  event.Raise(4);
  EXPECT_EQ(heard, "3|late|late");
  copy.Clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_FALSE(event.empty());
}

}  // namespace
}  // namespace fk
