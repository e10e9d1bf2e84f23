/*
 * Checks and applies the catalogues that the backend sends, most of them with a version of their
 * own. The load routine calls the three public functions in order: the versions of incomplete
 * catalogues drop to -1 before the request, the answer is checked while the store is still
 * untouched, and then it is applied. Applying has no rollback and takes the first three monsters
 * without a further check, so an answer with a fault must not get that far.
 */
#include "state/catalogue_update.h"

#include <fmt/format.h>

#include "backend/payloads.h"
#include "challenges/challenges_manager.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "records/ability.h"
#include "records/companion.h"
#include "records/recipe.h"
#include "state/all_persistent_info.h"
#include "state/record_index.h"
#include "store/store_offer.h"

namespace fk {
namespace {

// Goes with the three default monster ids that ApplyCatalogues sets; a fourth starter needs a
// change in both places.
constexpr int kStarterCount = 3;

template <class T>
using Catalogue = GeneralDataResponse::Catalogue<T>;

// An absent list means no change, whatever the version.
template <class T>
bool IsSent(const Catalogue<T>& catalogue) {
  return catalogue && catalogue->items;
}

template <class T>
bool IsNewerThan(const Catalogue<T>& catalogue, int version) {
  return IsSent(catalogue) && catalogue->version > version;
}

// The backend gives a catalogue that the client holds already a version of 0 or less.
template <class T>
bool IsNew(const Catalogue<T>& catalogue) {
  return IsNewerThan(catalogue, 0);
}

bool HasNewChallenges(const GeneralDataResponse& answer) {
  return answer.challengesVersion > 0 && answer.challengesJSON;
}

// Takes the list by value, so the answer keeps its own. With 150 visuals, id 150 stays and 151
// goes. The order of the rest is kept, which matters because the first three become the starters.
RecordList<Monster> WithVisuals(RecordList<Monster> monsters) {
  std::erase_if(monsters, [](const auto& monster) { return monster->id > AllPersistentInfo::monsterVisualsCount; });
  return monsters;
}

// Companions come from no catalogue: their ids run from 1 to the number of visuals, and a count of
// 0 leaves none.
void MakeCompanions(AllPersistentInfo& store) {
  RecordList<Companion> companions;
  for (int id = 1; id <= store.companionVisualsCount; ++id) {
    const auto& companion = companions.emplace_back(std::make_shared<Companion>());
    companion->id = id;
    companion->name = fmt::format("Companion #{}", id);
  }
  ReplaceRecords(store.allCompanions_list, store.allCompanions, std::move(companions));
}

// The player's progress carries over by id. It is read before the first rebuild, which would lose it. A catalogue that
// cannot be read leaves the old one, its text and its version in place, and the game goes on with them.
bool ReplaceChallenges(AllPersistentInfo& store, const std::string& catalogue, int version) {
  const std::string allIds = store.allChallengesIdJSON();
  const std::string allProgress = store.allChallengesProgressJSON();
  const std::string activeIds = store.activeChallengesIdJSON();
  const std::string activeProgress = store.activeChallengesProgressJSON();
  try {
    ChallengesManager::instance().ReconstructAll(catalogue, allIds, allProgress);
  } catch (const JsonError& error) {
    LogWarning("The backend's challenges are unreadable, so the old ones stay: {}", error.what());
    return false;
  }
  // Reached only when the rebuild did not throw, so the text and the version change together and
  // the next request names the version that is really held.
  store.allChallengesJSON = catalogue;
  store.allChallengesVersion = version;
  ChallengesManager::instance().ReconstructActive(activeIds, activeProgress);
  return true;
}

}  // namespace

// Works on versions only and leaves the records alone. Monsters also count as incomplete when
// their number differs from that of the visuals, so a list of 149 for 150 visuals is requested
// again at every load.
void MarkIncompleteCatalogues(AllPersistentInfo& store) {
  if (store.allMonsters.empty() || store.allMonsters_list.size() != store.monsterVisualsCount) {
    store.allMonstersVersion = -1;
  }
  if (store.allAbilities.empty()) store.allAbilitiesVersion = -1;
  if (store.allOtherItems.empty()) store.allOtherItemsVersion = -1;
  if (store.allItemIngredients.empty()) store.allItemsVersion = -1;
  if (store.allRecipes.empty()) store.allRecipesVersion = -1;
  if (store.allStoreOffers.empty()) store.allStoreOffersVersion = -1;
  if (store.allDailyOffers_list.empty()) store.allDailyOffersVersion = -1;
  if (store.allChallengesJSON.empty()) store.allChallengesVersion = -1;
}

std::optional<std::string> FindCatalogueFault(const AllPersistentInfo& store, const GeneralDataResponse& answer) {
  // The same choice and the same filter as in ApplyCatalogues, so the list checked here is the one
  // the game would end up with, be it new or the store's own.
  const RecordList<Monster> monsters =
      IsNew(answer.monstersInfo) ? WithVisuals(*answer.monstersInfo->items) : store.allMonsters_list;
  if (std::ranges::count_if(monsters, [](const auto& monster) { return monster->id > 0; }) < kStarterCount) {
    return "it leaves too few monsters to choose a starter from";
  }

  // Asks whether a list was sent, not whether it is new: cookies and drinks are replaced on the
  // ingredients' version, so their own version cannot rule them out here.
  const auto anyRepeats = [](const auto&... catalogue) {
    return ((IsSent(catalogue) && HasRepeatedId(*catalogue->items)) || ...);
  };
  if (HasRepeatedId(monsters) ||
      anyRepeats(answer.abilitiesInfo, answer.otherItemsInfo, answer.itemIngredientsInfo, answer.itemCookiesInfo,
                 answer.itemDrinksInfo, answer.recipesInfo, answer.storeOffersInfo)) {
    return "a catalogue repeats an id";
  }
  return std::nullopt;
}

bool ApplyCatalogues(AllPersistentInfo& store, const GeneralDataResponse& answer) {
  bool replaced = false;
  // Takes the version when it is above `floor`.
  const auto accept = [&](const auto& catalogue, int& version, int floor = 0) {
    if (!IsNewerThan(catalogue, floor)) return false;
    version = catalogue->version;
    return replaced = true;
  };
  // Skips a list that was not sent, so new ingredients can arrive without cookies or drinks, which
  // then stay as they are.
  const auto replace = [](const auto& catalogue, auto& list, auto& map) {
    if (IsSent(catalogue)) ReplaceRecords(list, map, *catalogue->items);
  };
  // For catalogues that the store takes as a map only: the list is a local copy for Reindex, as
  // the answer is const.
  const auto replaceMap = [](const auto& catalogue, auto& map) {
    auto list = *catalogue->items;
    Reindex(list, map);
  };

  store.defencePointImpact = answer.defencePointImpact;
  store.attackPointImpact = answer.attackPointImpact;
  store.luckPointImpact = answer.luckPointImpact;

  if (accept(answer.monstersInfo, store.allMonstersVersion)) {
    ReplaceRecords(store.allMonsters_list, store.allMonsters, WithVisuals(*answer.monstersInfo->items));
  }
  // Indexing is covered by the fault check, which wants at least three monsters with a positive
  // id.
  store.defaultMonster1Id = store.allMonsters_list[0]->id;
  store.defaultMonster2Id = store.allMonsters_list[1]->id;
  store.defaultMonster3Id = store.allMonsters_list[2]->id;
  MakeCompanions(store);

  // Here the held version is the floor: with 4 in the store, a 4 is ignored and a 5 is taken.
  // After a reset to -1 even a 0 is taken. For the catalogues with the default floor of 0, any
  // positive version is taken, even one below the store's.
  if (accept(answer.abilitiesInfo, store.allAbilitiesVersion, store.allAbilitiesVersion)) {
    replaceMap(answer.abilitiesInfo, store.allAbilities);
  }
  if (accept(answer.otherItemsInfo, store.allOtherItemsVersion, store.allOtherItemsVersion)) {
    replaceMap(answer.otherItemsInfo, store.allOtherItems);
  }
  // The ingredients' version stands for all three kinds.
  if (accept(answer.itemIngredientsInfo, store.allItemsVersion)) {
    replace(answer.itemIngredientsInfo, store.allItemIngredients_list, store.allItemIngredients);
    replace(answer.itemCookiesInfo, store.allItemCookies_list, store.allItemCookies);
    replace(answer.itemDrinksInfo, store.allItemDrinks_list, store.allItemDrinks);
  }
  if (accept(answer.recipesInfo, store.allRecipesVersion)) {
    replace(answer.recipesInfo, store.allRecipes_list, store.allRecipes);
  }
  if (accept(answer.storeOffersInfo, store.allStoreOffersVersion)) {
    replace(answer.storeOffersInfo, store.allStoreOffers_list, store.allStoreOffers);
  }
  store.LoadIAPsInfo();
  if (accept(answer.dailyOffersInfo, store.allDailyOffersVersion)) {
    store.allDailyOffers_list = *answer.dailyOffersInfo->items;
  }
  // Unreadable challenges do not count as a replacement, so they alone cause no rebuild of the
  // menu scene.
  if (HasNewChallenges(answer) && ReplaceChallenges(store, *answer.challengesJSON, answer.challengesVersion)) {
    replaced = true;
  }

  store.cookieSlotPrices = answer.cookieSlotPrices;
  store.drinkSlotPrices = answer.drinkSlotPrices;
  return replaced;
}

}  // namespace fk
