#pragma once

#include <cstdint>

namespace fk {

// The tutorial's chapters, in order: the bits of UserInfo::tutorialProgress. The last two are no chapters.
enum class TutorialStates : std::uint64_t {
  Fight1 = 1,
  Crafting = 2,
  Fight2 = 4,
  HealthRestore = 8,
  BuySlot = 16,
  ManageMonster = 32,
  F32 = 1ULL << 31,
  F64 = 1ULL << 63,
};

}  // namespace fk
