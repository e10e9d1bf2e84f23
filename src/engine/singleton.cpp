/*
 * Creates singletons and can destroy them all in reverse order. One that uses another in its
 * constructor is entered after it, so the other still exists while the first is destroyed.
 */
#include "engine/singleton.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/scope_exit.h"

namespace fk {
namespace {

struct Entry {
  detail::SingletonSlot* slot;
  std::shared_ptr<void> owner;
};

// In the order in which their constructors finished, so that each one's dependencies come before it.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void detail::CreateSingleton(SingletonSlot& slot, std::shared_ptr<void> (*create)()) {
  if (slot.constructing) throw std::logic_error("a singleton was used while it was being constructed");
  slot.constructing = true;
  // Clears the flag even when the constructor throws, so a later use can try again.
  const ScopeExit finish([&] { slot.constructing = false; });
  std::shared_ptr<void> owner = create();
  slot.instance = owner.get();
  Entries().push_back({&slot, std::move(owner)});
}

void detail::DestroySingleton(SingletonSlot& slot) {
  const auto found = std::ranges::find(Entries(), &slot, &Entry::slot);
  if (found == Entries().end()) return;
  // Keeps the object until the function returns, so its destructor runs with the entry gone and
  // the instance null.
  const std::shared_ptr<void> lastOwner = std::move(found->owner);
  Entries().erase(found);
  slot.instance = nullptr;
}

void DestroyAllSingletons() {
  while (!Entries().empty()) detail::DestroySingleton(*Entries().back().slot);
}

}  // namespace fk
