/*
 * Plans faults by endpoint and counts the requests that are held, served or queued, all under one
 * mutex. Inject stores a plan, and BeginRequest uses up one of its count for each request it
 * meets. Each BeginRequest needs one EndRequest, or WaitUntilIdle never returns. The waits share
 * one condition variable but test different counters, so changes wake all of them.
 */
#include "server/faults.h"

#include "server/endpoint.h"

namespace fk::server {
namespace {

// The name that requests are looked up by: an endpoint's whole path, or a route's.
std::optional<std::string_view> FullName(std::string_view name) {
  if (name.starts_with('/')) return name;
  for (const Endpoint& endpoint : AllEndpoints()) {
    // The second test drops what precedes the first slash, so "BuyItem" finds "User/BuyItem". The
    // first match wins.
    if (name == endpoint.path || name == endpoint.path.substr(endpoint.path.find('/') + 1)) return endpoint.path;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Fault> ParseFault(std::string_view name) {
  constexpr std::pair<std::string_view, Fault> kNames[] = {
      {"500", Fault::ServerError}, {"rubbish", Fault::Rubbish}, {"lose", Fault::Lose}, {"hold", Fault::Hold}};
  for (const auto& [text, fault] : kNames) {
    if (text == name) return fault;
  }
  return std::nullopt;
}

bool Faults::Inject(std::string_view endpoint, Fault fault, int count) {
  const auto name = FullName(endpoint);
  if (!name) return false;
  const std::scoped_lock lock(mutex_);
  planned_.insert_or_assign(std::string(*name), Planned{fault, count});
  return true;
}

void Faults::Release() {
  const std::scoped_lock lock(mutex_);
  // Moved here under the lock, not by the woken threads, so that no waiter sees the backend idle
  // in between. With 2 held and 1 served, 3 are served at once.
  serving_ += std::exchange(held_, 0);
  ++releases_;
  changed_.notify_all();
}

int Faults::HeldCount() const {
  const std::scoped_lock lock(mutex_);
  return held_;
}

bool Faults::IsIdle() const {
  const std::scoped_lock lock(mutex_);
  return serving_ == 0;
}

void Faults::WaitUntilIdle() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return serving_ == 0; });
}

void Faults::WaitUntilHeld(int count) const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return held_ >= count; });
}

void Faults::WaitUntilQueued(int count) const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queued_ >= count; });
}

void Faults::NoteQueued(int change) {
  const std::scoped_lock lock(mutex_);
  queued_ += change;
  changed_.notify_all();
}

std::optional<Fault> Faults::BeginRequest(std::string_view endpoint) {
  std::unique_lock lock(mutex_);
  std::optional<Fault> fault;
  if (const auto planned = planned_.find(endpoint); planned != planned_.end() && planned->second.count > 0) {
    --planned->second.count;
    fault = planned->second.fault;
  }
  if (fault == Fault::Hold) {
    ++held_;
    changed_.notify_all();
    // Comparing with a remembered number means that a request held after one Release waits for the
    // next.
    const int releases = releases_;
    changed_.wait(lock, [&] { return releases_ != releases || stopping_; });
    if (releases_ != releases) return std::nullopt;
    // Only a stop leads here. Release has not moved this request, so it leaves the held count
    // itself and is counted as served below.
    --held_;
    fault = Fault::ServerError;
  }
  ++serving_;
  return fault;
}

void Faults::EndRequest() {
  const std::scoped_lock lock(mutex_);
  --serving_;
  changed_.notify_all();
}

void Faults::SetStopping(bool stopping) {
  const std::scoped_lock lock(mutex_);
  stopping_ = stopping;
  changed_.notify_all();
}

}  // namespace fk::server
