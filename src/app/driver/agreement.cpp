#include "app/driver/agreement.h"

#include <map>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "records/item.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using Record = nlohmann::json;

// Each member that both sides keep, with its value on either side.
struct Comparison {
  std::vector<std::string> differences;

  template <class T>
  void Same(const std::string& what, const T& game, const T& backend) {
    if (game != backend) differences.push_back(fmt::format("{}: the game has {}, the backend {}", what, game, backend));
  }
};

// An ability below 1 stands for the species' default, on either side.
int AbilityId(int id) { return id < 1 ? -1 : id; }

// A stack of cookies or drinks holds at most this many.
constexpr int kFullStack = 3;
constexpr int kIngredient = 1, kCookie = 2, kDrink = 3;

using ItemCounts = std::map<std::pair<int, int>, int>;

ItemCounts GameItems(const AllPersistentInfo& store) {
  ItemCounts counts;
  const auto add = [&](int type, const auto& owned) {
    for (const auto& [id, item] : owned) {
      if (item->count != 0) counts[{type, id}] += item->count;
    }
  };
  add(kIngredient, store.userOwnedItemIngredients);
  add(kCookie, store.userOwnedItemCookies);
  add(kDrink, store.userOwnedItemDrinks);
  return counts;
}

ItemCounts BackendItems(const Record& account, const Record& pending) {
  ItemCounts counts;
  for (const Record& stack : account["items"])
    counts[{stack["itemType"], stack["itemId"]}] += stack["amount"].get<int>();
  if (!pending.is_null()) {
    for (const Record& stack : pending["items"]) {
      int& count = counts[{stack["itemType"], stack["itemId"]}];
      count += stack["amount"].get<int>();
      if (stack["itemType"] != kIngredient) count = std::min(count, kFullStack);
    }
  }
  std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
  return counts;
}

void CompareMonsters(const AllPersistentInfo& store, const Record& account, Comparison& comparison) {
  std::map<int, const Record*> backend;
  for (const Record& monster : account["monsters"]) backend[monster["monsterId"]] = &monster;
  std::vector<int> gameIds, backendIds;
  for (const auto& [id, monster] : store.userOwnedMonsters) gameIds.push_back(id);
  for (const auto& [id, monster] : backend) backendIds.push_back(id);
  std::ranges::sort(gameIds);
  comparison.Same("monsters", fmt::format("{}", gameIds), fmt::format("{}", backendIds));

  for (const auto& [id, monster] : store.userOwnedMonsters) {
    if (!backend.contains(id)) continue;
    const Record& theirs = *backend[id];
    const std::string what = fmt::format("monster {}", id);
    comparison.Same(what + " experience", monster->experience, theirs["experience"].get<int>());
    comparison.Same(
        what + " points", fmt::format("{} {} {}", monster->attack, monster->defence, monster->luck),
        fmt::format("{} {} {}", theirs["attack"].get<int>(), theirs["defence"].get<int>(), theirs["luck"].get<int>()));
    comparison.Same(what + " abilities",
                    fmt::format("{} {} {}", AbilityId(monster->ability1), AbilityId(monster->ability2),
                                AbilityId(monster->ability3)),
                    fmt::format("{} {} {}", AbilityId(theirs["ability1"]), AbilityId(theirs["ability2"]),
                                AbilityId(theirs["ability3"])));
  }
}

}  // namespace

std::vector<std::string> FindDisagreements() {
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  server::Backend* backend = EmbeddedBackend();
  if (!store || !backend || !store->userInfo->HasDeviceId()) return {};
  const std::optional<std::string> stored = backend->AccountJson(*store->userInfo->deviceId);
  if (!stored) return {"the backend does not know the game's account"};

  const Record account = Record::parse(*stored);
  // The backend leaves absent members out.
  const Record pending = account["daily"].value("pending", Record());
  const auto withPending = [&](const Record& value, const char* group, const char* member) {
    return value.get<std::int64_t>() + (pending.is_null() ? 0 : pending[group][member].get<std::int64_t>());
  };
  const Record& info = account["info"];
  const UserInfo& player = *store->userInfo;
  Comparison comparison;
  comparison.Same<std::int64_t>("coins", store->currency1.intValue(),
                                withPending(account["currencies"]["currency1"], "currencies", "currency1"));
  comparison.Same<std::int64_t>("mutagens", store->currency2.intValue(),
                                withPending(account["currencies"]["currency2"], "currencies", "currency2"));
  // The second of the two slots that every player has stays hidden during the tutorial.
  constexpr int kLeastMonsterSlots = 2;
  comparison.Same<std::int64_t>(
      "monster slots", std::max(player.monsterSlots(), kLeastMonsterSlots),
      info["monsterSlots"].get<std::int64_t>() + (pending.is_null() ? 0 : pending["monsterSlots"].get<std::int64_t>()));
  comparison.Same("cookie slots", player.cookieSlots, info["cookieSlots"].get<int>());
  comparison.Same("drink slots", player.drinkSlots, info["drinkSlots"].get<int>());
  comparison.Same("finished chapters", player.tutorialProgress, info["tutorialProgress"].get<std::int64_t>());
  comparison.Same("fights", player.totalFights, info["totalFights"].get<std::int64_t>());
  comparison.Same("won fights", player.totalWonFights, info["totalWonFights"].get<std::int64_t>());
  comparison.Same("boost", player.activeDrinkId, info["activeDrinkId"].get<int>());

  std::vector<int> discovered;
  for (const auto& [id, monster] : store->userDiscoveredMonsters) discovered.push_back(id);
  std::ranges::sort(discovered);
  std::vector<int> backendDiscovered = account["discovered"];
  std::ranges::sort(backendDiscovered);
  comparison.Same("discoveries", fmt::format("{}", discovered), fmt::format("{}", backendDiscovered));

  CompareMonsters(*store, account, comparison);
  const auto describe = [](const ItemCounts& counts) {
    std::string text;
    for (const auto& [item, count] : counts) text += fmt::format(" {}:{}x{}", item.first, item.second, count);
    return text.empty() ? std::string(" none") : text;
  };
  comparison.Same("items (type:id x count)", describe(GameItems(*store)), describe(BackendItems(account, pending)));
  return comparison.differences;
}

}  // namespace fk
