/*
 * Compares the game's account with the backend's. The live store, the embedded backend's stored
 * JSON and an answer from the API are each turned into the same plain Account, and Compare words
 * each difference as a line of text. FindDisagreements picks the sources and gives an empty list
 * also when there is nothing to compare. AgreementCheck has its result at once with an embedded
 * backend; otherwise it sends two fetches, and its owner must let the game run until IsDone before
 * it asks for Differences.
 */
#include "app/driver/agreement.h"

#include <map>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "backend/backend_api.h"
#include "backend/payloads.h"
#include "records/item.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using Record = nlohmann::json;

// A stack of cookies or drinks holds at most this many.
constexpr int kFullStack = 3;
// These must equal the itemType numbers in the stored record: the store and the API answer are
// counted under these constants, the record under its own numbers, and the keys are compared.
constexpr int kIngredient = 1, kCookie = 2, kDrink = 3;
// The second of the two slots that every player has stays hidden during the tutorial.
constexpr int kLeastMonsterSlots = 2;

// An ability below 1 stands for the species' default, on either side.
int AbilityId(int id) { return id < 1 ? -1 : id; }

// Counts by item type and id, without the empty stacks.
using ItemCounts = std::map<std::pair<int, int>, int>;

// What both sides keep of an account, in the same terms, whoever tells it.
struct Account {
  struct Monster {
    int experience = 0;
    // Three numbers joined into one text, such as "12 8 3", so that a single difference shows them
    // all.
    std::string points;
    std::string abilities;
  };

  std::int64_t coins = 0;
  std::int64_t mutagens = 0;
  std::int64_t monsterSlots = 0;
  int cookieSlots = 0;
  int drinkSlots = 0;
  std::int64_t tutorialProgress = 0;
  std::int64_t fights = 0;
  std::int64_t wonFights = 0;
  int boost = 0;
  // In whatever order the source gives them; Compare sorts them.
  std::vector<int> discovered;
  std::map<int, Monster> monsters;
  ItemCounts items;
};

// All three sources pass through here, so equal monsters give equal texts. Abilities 0, 4 and -1
// become "-1 4 -1", the same as -1, 4 and 0.
Account::Monster MonsterOf(int experience, int attack, int defence, int luck, int ability1, int ability2,
                           int ability3) {
  return {experience, fmt::format("{} {} {}", attack, defence, luck),
          fmt::format("{} {} {}", AbilityId(ability1), AbilityId(ability2), AbilityId(ability3))};
}

// Serves the store and the API answer, which both hold a UserInfo. A slot count of 1 is raised to
// 2 here, while the stored record is read as it stands.
void TakeInfo(const UserInfo& info, Account& account) {
  account.monsterSlots = std::max(info.monsterSlots(), kLeastMonsterSlots);
  account.cookieSlots = info.cookieSlots;
  account.drinkSlots = info.drinkSlots;
  account.tutorialProgress = info.tutorialProgress;
  account.fights = info.totalFights;
  account.wonFights = info.totalWonFights;
  account.boost = info.activeDrinkId;
}

template <class Owned>
void CountItems(int type, const Owned& owned, ItemCounts& counts) {
  // Stacks of the same item add up, so 3 and 1 count as 4. Empty ones are skipped before the index
  // creates an entry, since an entry of zero would show up as a difference.
  for (const auto& item : owned) {
    if (item->count != 0) counts[{type, item->itemId()}] += item->count;
  }
}

// Lets CountItems read the store's maps in the same way as the lists of an answer.
template <class Map>
auto Values(const Map& map) {
  std::vector<typename Map::mapped_type> values;
  for (const auto& [id, value] : map) values.push_back(value);
  return values;
}

Account FromStore(const AllPersistentInfo& store) {
  Account account;
  account.coins = store.currency1.intValue();
  account.mutagens = store.currency2.intValue();
  TakeInfo(*store.userInfo, account);
  for (const auto& [id, monster] : store.userDiscoveredMonsters) account.discovered.push_back(id);
  for (const auto& [id, monster] : store.userOwnedMonsters) {
    account.monsters[id] = MonsterOf(monster->experience, monster->attack, monster->defence, monster->luck,
                                     monster->ability1, monster->ability2, monster->ability3);
  }
  CountItems(kIngredient, Values(store.userOwnedItemIngredients), account.items);
  CountItems(kCookie, Values(store.userOwnedItemCookies), account.items);
  CountItems(kDrink, Values(store.userOwnedItemDrinks), account.items);
  return account;
}

// The embedded backend's stored record, with the goods of a reward that it has announced and not yet credited.
Account FromStoredRecord(const Record& stored) {
  // The backend leaves absent members out.
  const Record pending = stored["daily"].value("pending", Record());
  // 500 coins stored and 50 pending count as 550. A missing reward is null and adds nothing, but
  // one that is there must have each member read here, because indexing a const Record requires
  // the key to exist.
  const auto withPending = [&](const Record& value, const char* group, const char* member) {
    return value.get<std::int64_t>() + (pending.is_null() ? 0 : pending[group][member].get<std::int64_t>());
  };
  const Record& info = stored["info"];
  Account account;
  account.coins = withPending(stored["currencies"]["currency1"], "currencies", "currency1");
  account.mutagens = withPending(stored["currencies"]["currency2"], "currencies", "currency2");
  account.monsterSlots =
      info["monsterSlots"].get<std::int64_t>() + (pending.is_null() ? 0 : pending["monsterSlots"].get<std::int64_t>());
  account.cookieSlots = info["cookieSlots"];
  account.drinkSlots = info["drinkSlots"];
  account.tutorialProgress = info["tutorialProgress"];
  account.fights = info["totalFights"];
  account.wonFights = info["totalWonFights"];
  account.boost = info["activeDrinkId"];
  account.discovered = stored["discovered"].get<std::vector<int>>();
  for (const Record& monster : stored["monsters"]) {
    account.monsters[monster["monsterId"]] =
        MonsterOf(monster["experience"], monster["attack"], monster["defence"], monster["luck"], monster["ability1"],
                  monster["ability2"], monster["ability3"]);
  }
  for (const Record& stack : stored["items"])
    account.items[{stack["itemType"], stack["itemId"]}] += stack["amount"].get<int>();
  if (!pending.is_null()) {
    for (const Record& stack : pending["items"]) {
      int& count = account.items[{stack["itemType"], stack["itemId"]}];
      count += stack["amount"].get<int>();
      // Capped after the sum: 2 cookies stored and 2 pending make 3, while ingredients have no cap
      // and make 4.
      if (stack["itemType"] != kIngredient) count = std::min(count, kFullStack);
    }
  }
  // The stored record may list stacks of zero, which CountItems leaves out on the other side.
  std::erase_if(account.items, [](const auto& entry) { return entry.second == 0; });
  return account;
}

// Parts that the answer leaves out keep their zero or empty defaults, so they appear as
// differences wherever the game has something.
Account FromAnswer(const UserDataResponse& answer) {
  Account account;
  if (answer.userCurrencies) {
    account.coins = answer.userCurrencies->currency1;
    account.mutagens = answer.userCurrencies->currency2;
  }
  if (answer.userInfo) TakeInfo(*answer.userInfo, account);
  for (const auto& monster : answer.userDiscoveredMonsters.value_or(RecordList<DiscoveredMonster>{}))
    account.discovered.push_back(monster->monsterId());
  for (const auto& monster : answer.userOwnedMonsters.value_or(RecordList<OwnedMonster>{})) {
    account.monsters[monster->monsterId()] =
        MonsterOf(monster->experience, monster->attack, monster->defence, monster->luck, monster->ability1,
                  monster->ability2, monster->ability3);
  }
  CountItems(kIngredient, answer.userOwnedItemIngredients.value_or(RecordList<OwnedItem<ItemIngredient>>{}),
             account.items);
  CountItems(kCookie, answer.userOwnedItemCookies.value_or(RecordList<OwnedItem<ItemCookie>>{}), account.items);
  CountItems(kDrink, answer.userOwnedItemDrinks.value_or(RecordList<OwnedItem<ItemDrink>>{}), account.items);
  return account;
}

// Each member that both sides keep, with its value on either side.
struct Comparison {
  std::vector<std::string> differences;

  // Both values must have exactly the same type, as T is deduced from each of them.
  template <class T>
  void Same(const std::string& what, const T& game, const T& backend) {
    if (game != backend) differences.push_back(fmt::format("{}: the game has {}, the backend {}", what, game, backend));
  }
};

// The map is ordered by type and then id, so equal counts always give equal texts. Two of cookie 5
// read " 2:5x2".
std::string Describe(const ItemCounts& counts) {
  std::string text;
  for (const auto& [item, count] : counts) text += fmt::format(" {}:{}x{}", item.first, item.second, count);
  return text.empty() ? std::string(" none") : text;
}

// Works on its own copy. The order of discovery does not matter, but an id listed twice does: [3,
// 3] differs from [3].
std::string Sorted(std::vector<int> ids) {
  std::ranges::sort(ids);
  return fmt::format("{}", ids);
}

std::vector<std::string> Compare(const Account& game, const Account& backend) {
  Comparison comparison;
  comparison.Same("coins", game.coins, backend.coins);
  comparison.Same("mutagens", game.mutagens, backend.mutagens);
  comparison.Same("monster slots", game.monsterSlots, backend.monsterSlots);
  comparison.Same("cookie slots", game.cookieSlots, backend.cookieSlots);
  comparison.Same("drink slots", game.drinkSlots, backend.drinkSlots);
  comparison.Same("finished chapters", game.tutorialProgress, backend.tutorialProgress);
  comparison.Same("fights", game.fights, backend.fights);
  comparison.Same("won fights", game.wonFights, backend.wonFights);
  comparison.Same("boost", game.boost, backend.boost);
  comparison.Same("discoveries", Sorted(game.discovered), Sorted(backend.discovered));

  // The keys of the map are already in ascending order, so they need no sorting.
  const auto ids = [](const Account& account) {
    std::vector<int> ids;
    for (const auto& [id, monster] : account.monsters) ids.push_back(id);
    return fmt::format("{}", ids);
  };
  comparison.Same("monsters", ids(game), ids(backend));
  for (const auto& [id, monster] : game.monsters) {
    const auto theirs = backend.monsters.find(id);
    // A monster that only one side has is already reported by the lists of ids, so details are
    // compared only for those on both sides.
    if (theirs == backend.monsters.end()) continue;
    const std::string what = fmt::format("monster {}", id);
    comparison.Same(what + " experience", monster.experience, theirs->second.experience);
    comparison.Same(what + " points", monster.points, theirs->second.points);
    comparison.Same(what + " abilities", monster.abilities, theirs->second.abilities);
  }
  comparison.Same("items (type:id x count)", Describe(game.items), Describe(backend.items));
  return comparison.differences;
}

// Null while there is no store, or while its player has no device id; the callers take either as
// nothing to compare.
const AllPersistentInfo* StoreWithAccount() {
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  return store && store->userInfo->HasDeviceId() ? store : nullptr;
}

}  // namespace

std::vector<std::string> FindDisagreements() {
  const AllPersistentInfo* store = StoreWithAccount();
  server::Backend* backend = EmbeddedBackend();
  if (!store || !backend) return {};
  const std::optional<std::string> stored = backend->AccountJson(*store->userInfo->deviceId);
  // An unknown account is a disagreement in itself; an empty list would read as agreement.
  if (!stored) return {"the backend does not know the game's account"};
  return Compare(FromStore(*store), FromStoredRecord(Record::parse(*stored)));
}

// Takes the backend's side from the answer alone, so it works without an embedded backend.
std::vector<std::string> FindDisagreements(const UserDataResponse& account) {
  const AllPersistentInfo* store = StoreWithAccount();
  if (!store) return {};
  return Compare(FromStore(*store), FromAnswer(account));
}

// Owned by the check and by both callbacks together, so an answer that arrives after the check is
// gone still has a place to be written.
struct AgreementCheck::Fetch {
  std::shared_ptr<UserDataResponse> account;
  int answers = 0;
};

AgreementCheck::AgreementCheck() {
  // Here fetch_ stays null, which tells IsDone and Differences that the result is already in
  // differences_.
  if (!StoreWithAccount() || EmbeddedBackend()) {
    differences_ = FindDisagreements();
    return;
  }
  // The answer to a fetch leaves out a daily reward that the backend has announced, which the fetch then credits;
  // the answer to a second fetch has it.
  fetch_ = std::make_shared<Fetch>();
  for (int fetch = 0; fetch < 2; ++fetch) {
    // Each answer replaces the one before, so the last to arrive is the one compared. The callback
    // holds the state itself, not the check.
    BackendAPI::instance().GetUserData({}, [state = fetch_](const std::shared_ptr<UserDataResponse>& account) {
      state->account = account;
      ++state->answers;
    });
  }
}

// An idle API ends the wait too, since a call that failed may never bring the count to 2.
// Differences then reports the missing answer.
bool AgreementCheck::IsDone() const { return !fetch_ || fetch_->answers == 2 || BackendAPI::instance().isIdle(); }

std::vector<std::string> AgreementCheck::Differences() const {
  if (!fetch_) return differences_;
  // Also the result when this is asked before both answers have come, or when the last one brought
  // no account.
  if (fetch_->answers < 2 || !fetch_->account) {
    return {"the backend did not give the game's account when it was asked through its API"};
  }
  // The store is read now, not when the fetch was sent, so whatever the game has changed since the
  // answer counts as a difference.
  return FindDisagreements(*fetch_->account);
}

}  // namespace fk
