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

// The steps of each chapter, in order: the bits of TutorialManager::tutorialStep.
enum class TutorialStates_Fight1 : std::uint64_t {
  LuckRoll = 1,
  Ability = 2,
  PowerBar = 4,
  AllAbilities1 = 8,
  AllAbilities2 = 16,
  LevelUp = 32
};
enum class TutorialStates_Crafting : std::uint64_t { Crafting = 1, CookiesTab = 2, CraftCookie = 4 };
enum class TutorialStates_Fight2 : std::uint64_t { OpenCookieBox = 1, UseCookie = 2, OvertimeEffects = 4, Coins = 8 };
enum class TutorialStates_HealthRestore : std::uint64_t { ClickOnHPBar = 1, SelectDrink = 2 };
enum class TutorialStates_BuySlot : std::uint64_t { ClickOnAddSlot = 1, BuySlot = 2 };
enum class TutorialStates_ManageMonster : std::uint64_t { ClickOnAbility = 1, ExplainLists = 2, UnlocksFromLvl = 4 };

}  // namespace fk
