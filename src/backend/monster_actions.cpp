// Hiring, releasing and changing the player's monsters. A merge may replace the records while a call is under way, so
// every answer looks its monster up again by id.
#include <array>

#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "dialogs/dialogs_manager.h"
#include "engine/log.h"
#include "platform/analytics.h"
#include "records/ability.h"
#include "records/name_generator.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "state/record_index.h"
#include "store/store_offers_list_type.h"

namespace fk {
namespace {

using namespace ActionSteps;

// Ties one ability slot of an owned monster to the same slot of an update through pointers to
// members, so that applying, undoing and recording a change can loop over the slots.
struct AbilitySlot {
  int OwnedMonster::* held;
  std::optional<int> OwnedMonsterUpdate::* wanted;
};
// The order is the slot order: index 0 is slot 1. SwapMonsterAbility indexes this table by slot
// number minus one, and Replaced keeps the old abilities at the same indexes.
constexpr std::array<AbilitySlot, 3> kAbilitySlots{{{&OwnedMonster::ability1, &OwnedMonsterUpdate::ability1},
                                                    {&OwnedMonster::ability2, &OwnedMonsterUpdate::ability2},
                                                    {&OwnedMonster::ability3, &OwnedMonsterUpdate::ability3}}};

// What an update has overwritten.
struct Replaced {
  int maxMonsterLevel = 0;
  // An entry has meaning only where the update names that slot. The others stay 0, and TakeBack
  // skips them by the same test.
  std::array<int, kAbilitySlots.size()> abilities{};
};

// The mutagen price if there is one, else the coin price. It is also what a change of ability costs.
Money MainPrice(const Monster& species) {
  return species.priceCurrency2 >= 1 ? Money{.mutagens = species.priceCurrency2}
                                     : Money{.coins = species.priceCurrency1};
}

void AddHiredMonster(AllPersistentInfo& store, int monsterId, const std::string& name) {
  const auto monster = std::make_shared<OwnedMonster>(store.userInfo->deviceId);
  monster->SetMonsterId(monsterId);
  monster->SetDisplayName(name);
  RecordList<OwnedMonster>& list = store.userOwnedMonsters_list;
  AddRecord(list, store.userOwnedMonsters, monster);
  BackendCalls::instance().SortUserOwnedMonstersList();
  // currentUserMonster is a position in the list, not an id, so it is worked out after the sort,
  // which may move the new monster.
  store.currentUserMonster =
      static_cast<int>(std::ranges::find(list, monsterId, &OwnedMonster::monsterId) - list.begin());
}

// Experience and abilities show at once. Stat points wait for the answer; a name and health are the caller's to set.
Replaced ApplyAhead(const OwnedMonsterUpdate& update, OwnedMonster& monster, UserInfo& player) {
  Replaced replaced{.maxMonsterLevel = player.maxMonsterLevel};
  if (update.addExperience) {
    monster.experience += *update.addExperience;
    player.totalUserXp += *update.addExperience;
    // The level is read after the addition, so one gained through this very experience counts. The
    // maximum keeps a weaker monster from lowering the player's record.
    player.maxMonsterLevel = std::max(player.maxMonsterLevel, monster.level());
  }
  for (size_t i = 0; i < kAbilitySlots.size(); ++i) {
    const auto [held, wanted] = kAbilitySlots[i];
    // With ability2 set to 9 over a held 4, the monster shows 9 and abilities[1] keeps 4 for
    // TakeBack.
    if (update.*wanted) replaced.abilities[i] = std::exchange(monster.*held, *(update.*wanted));
  }
  return replaced;
}

// Undoes ApplyAhead after a refusal. The player's totals come first because they must be put back
// even when the monster itself has gone in the meantime.
void TakeBack(AllPersistentInfo& store, const OwnedMonsterUpdate& update, const Replaced& replaced) {
  if (update.addExperience) {
    store.userInfo->totalUserXp -= *update.addExperience;
    store.userInfo->maxMonsterLevel = replaced.maxMonsterLevel;
  }
  const auto monster = store.userOwnedMonsters.Find(update.monsterId);
  if (!monster) return;
  // Subtracting, instead of restoring an old value, keeps experience that another update added in
  // between: 100 + 50 + 30 - 50 leaves 130.
  monster->experience -= update.addExperience.value_or(0);
  for (size_t i = 0; i < kAbilitySlots.size(); ++i) {
    const auto [held, wanted] = kAbilitySlots[i];
    if (update.*wanted) (*monster).*held = replaced.abilities[i];
  }
}

// Runs only after a success, so TakeBack has no stats to undo. A stat that the update leaves unset
// keeps its current value.
void ApplyStats(const OwnedMonsterUpdate& update, OwnedMonster& monster) {
  monster.attack = update.attack.value_or(monster.attack);
  monster.defence = update.defence.value_or(monster.defence);
  monster.luck = update.luck.value_or(monster.luck);
}

void RecordAbilityChanges(const AllPersistentInfo& store, const OwnedMonsterUpdate& update) {
  const auto species = store.allMonsters.Find(update.monsterId);
  // Each changed slot is recorded as a spending of its own, so two new abilities in one update
  // record the price twice. An unset slot, or a species or ability missing from the catalogue,
  // records nothing.
  for (const AbilitySlot& slot : kAbilitySlots) {
    const std::optional<int> abilityId = update.*slot.wanted;
    const auto ability = abilityId ? store.allAbilities.Find(*abilityId) : nullptr;
    if (!species || !ability) continue;
    RecordSpending(MainPrice(*species), "Monster", "ChangeAbility");
    Analytics::DesignEvent("Vadaruzuziva:Monster:AbilityChosen:" + ability->analyticsName());
  }
}

}  // namespace

void AllPersistentInfo::BuyMonster(int monsterId, OnResult onResult) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);
  // The player needs a free slot for the new monster, so 4 monsters in 4 slots are already too
  // many.
  if (std::ssize(userOwnedMonsters) >= userInfo->monsterSlots()) {
    DialogsManager::instance().ShowNotEnoughDialog(StoreOffersListType::MonsterSlots);
    return onResult(ResultWord::kNoSlots);
  }
  const auto species = allMonsters.Find(monsterId);
  if (!species) return onResult(ResultWord::kError);

  const std::string shortfall = Shortfall(*this, {species->priceCurrency1, species->priceCurrency2});
  if (shortfall.empty()) return BuyMonster_internal(monsterId, std::move(onResult));
  ShowNotEnoughDialogFor(shortfall);
  onResult(shortfall);
}

// Relies on BuyMonster having found the species and checked the funds. The name is made before the
// call, so that the backend and the local record get the same one.
void AllPersistentInfo::BuyMonster_internal(int monsterId, OnResult onResult) {
  const Monster& species = *allMonsters.at(monsterId);
  const std::string monsterName = NameGenerator::GetFullName(std::nullopt, species.name);
  const Money price = MainPrice(species);
  const std::string analyticsName = species.analyticsName();

  // The answer comes later, so the lambda holds copies of the name and price and needs no
  // catalogue record. The totals are adopted before the result is read, so a refusal refreshes
  // them too.
  const auto onAnswer = [=, this](const std::shared_ptr<CurrenciesWithMessage>& answer) {
    AdoptTotals(*this, *answer);
    const std::string result = ResultOf(answer->message);
    if (result.empty()) {
      AddHiredMonster(*this, monsterId, monsterName);
      RecordSpending(price, "Monster", "Hire");
      Analytics::DesignEvent("Vadaruzuziva:Monster:Hire:" + analyticsName);
    }
    ShowNotEnoughDialogFor(result);
    onResult(result);
  };
  BackendAPI::instance().BuyItem({"monster", monsterId, 1, monsterName}, {this, onAnswer});
}

void AllPersistentInfo::ReleaseMonster(int monsterId, OnResult onResult) {
  if (!RequireConnection()) return;

  const auto onAnswer = [=, this](const std::shared_ptr<SimpleResponse>& answer) {
    const std::string result = ResultOf(answer->message);
    if (!result.empty()) return onResult(result);
    if (!RemoveRecord(userOwnedMonsters_list, userOwnedMonsters, monsterId)) return;
    // The list is now shorter, and currentUserMonster, a position in it, could point past its end.
    KeepCurrentMonsterInRange();
    if (const auto species = allMonsters.Find(monsterId)) {
      Analytics::DesignEvent("Vadaruzuziva:Monster:Release:" + species->analyticsName());
    } else {
      LogWarning("ReleaseMonster(). monsterId: {}", monsterId);
    }
    onResult(result);
  };
  BackendAPI::instance().RemoveUserOwnedMonster(monsterId, {this, onAnswer});
}

void AllPersistentInfo::SwapMonsterAbility(int monsterId, int abilitySlot, const std::shared_ptr<Ability>& ability,
                                           OnResult onResult) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);
  const auto species = allMonsters.Find(monsterId);
  if (!species || !ability) return onResult(ResultWord::kError);
  if (const std::string shortfall = Shortfall(*this, MainPrice(*species)); !shortfall.empty()) {
    ShowNotEnoughDialogFor(shortfall);
    // For either currency.
    return onResult(ResultWord::kNotEnoughCoins);
  }
  if (abilitySlot < 1 || abilitySlot > std::ssize(kAbilitySlots)) return;

  OwnedMonsterUpdate update{.monsterId = monsterId};
  // Slots count from 1: slot 2 becomes index 1 and sets update.ability2. The other members stay
  // unset, so the rest of the monster is left as it is.
  update.*kAbilitySlots[abilitySlot - 1].wanted = ability->id;
  UpdateUserOwnedMonster(update, std::move(onResult));
}

void AllPersistentInfo::UpdateUserOwnedMonster(const OwnedMonsterUpdate& update, OnResult onResult) {
  const auto monster = userOwnedMonsters.Find(update.monsterId);
  if (!monster) return onResult(ResultWord::kError);
  const Replaced replaced = ApplyAhead(update, *monster, *userInfo);

  // The update and the replaced values are held by copy, since the caller's own update may be gone
  // when the answer arrives.
  const auto onAnswer = [=, this](const std::shared_ptr<CurrenciesWithMessage>& answer) {
    const std::string result = ResultOf(answer->message);
    if (result.empty()) {
      if (const auto owned = userOwnedMonsters.Find(update.monsterId)) ApplyStats(update, *owned);
      AdoptTotals(*this, *answer);
      RecordAbilityChanges(*this, update);
    } else {
      TakeBack(*this, update, replaced);
    }
    onResult(result);
    ShowNotEnoughDialogFor(result);
  };
  BackendAPI::instance().UpdateUserOwnedMonster(update, {this, onAnswer});
}

}  // namespace fk
