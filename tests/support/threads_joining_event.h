// For events that any thread may join: threads that join and leave while the main thread raises.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object.h"

namespace fk::testing_threads {

// What a thread subscribes. Leaving an event does not stop a raise that has already begun, so all of it must outlive
// the raises that may call it: the test keeps it until the threads are joined.
struct Listener : Object {
  std::atomic<int> heard = 0;
  std::atomic<bool> stayed = false;
  void Hear() { heard.fetch_add(1); }
};

// Each thread joins and leaves the event `rounds` times, by its key (an owner and a method), and then stays until the
// main thread has called it once, and leaves. Meanwhile the main thread raises, with `raise`. Two handlers that
// subscribed first, on the main thread, must open every raise in their order; afterwards only they are left.
//
// `event` has Add and Remove for a bound method and for a delegate taking no arguments.
template <class E>
void ExpectThreadsCanJoinWhileRaising(E& event, const std::function<void()>& raise, int threads = 4, int rounds = 300) {
  std::vector<std::string> heard;
  const typename E::Handler first = [&heard] { heard.emplace_back("first"); };
  const typename E::Handler second = [&heard] { heard.emplace_back("second"); };
  event.Add(first);
  event.Add(second);

  std::vector<Listener> listeners(static_cast<std::size_t>(threads));
  std::atomic<int> finished = 0;
  std::vector<std::thread> workers;
  for (Listener& listener : listeners) {
    workers.emplace_back([&event, &listener, &finished, &heard, rounds] {
      for (int round = 0; round < rounds; ++round) {
        event.Add(&listener, &Listener::Hear);
        event.Remove(&listener, &Listener::Hear);
      }
      // Called on the main thread, so it may note what it heard there.
      const typename E::Handler stay = [&listener, &heard] {
        heard.emplace_back("stay");
        listener.stayed = true;
      };
      event.Add(stay);
      while (!listener.stayed) std::this_thread::yield();
      event.Remove(stay);
      finished.fetch_add(1);
    });
  }

  // The threads wait for the raises, so a failure is counted, not asserted, until they are joined.
  int misordered = 0;
  while (finished < threads) {
    heard.clear();
    raise();
    if (heard.size() < 2 || heard[0] != "first" || heard[1] != "second") ++misordered;
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(misordered, 0);

  const auto heardByListeners = [&] {
    int sum = 0;
    for (const Listener& listener : listeners) sum += listener.heard;
    return sum;
  };
  const int before = heardByListeners();
  heard.clear();
  raise();
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "first");
  EXPECT_EQ(heard[1], "second");
  EXPECT_EQ(std::ranges::count(heard, "stay"), 0);
  EXPECT_EQ(heardByListeners(), before);
  event.Remove(first);
  event.Remove(second);
  EXPECT_TRUE(event.empty());
}

}  // namespace fk::testing_threads
