// What it costs to write and to read the save of a player who has everything.
#include <stdexcept>

#include <fmt/format.h>

#include "app/game.h"
#include "app/settings_table.h"
#include "bench/bench.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/main_thread.h"
#include "engine/preferences.h"
#include "engine/singleton.h"
#include "engine/temporary_folder.h"
#include "exploration/map_tile_info.h"
#include "exploration/place.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"

namespace fk::bench {
namespace {

using Status = AllPersistentInfo::UserDataStatus;

// An odd count has a true middle sample, the 11th of 21.
constexpr int kRounds = 21;
// The index of map tiles is never pruned, so it is what grows most: these cover about 40 by 40 tiles.
constexpr int kMapTiles = 1600;
// Used for the generated places and for the defeated ones alike.
constexpr int kPlaces = 100;

// Steps the game a sixtieth of a second at a time until its data is up to date. The limit of 600
// frames is ten seconds of game time; after that it throws, so that a failed load cannot hang the
// benchmark.
void LoadCatalogues() {
  constexpr int kMostFrames = 600;
  StartGame();
  for (int frame = 0; AllPersistentInfo::userDataStatus() != Status::UpToDate; ++frame) {
    if (frame == kMostFrames) throw std::runtime_error("the game did not load its data");
    PendingWork::AwaitAll({});
    Engine::Step(1.0 / 60);
  }
}

// Fills the store directly, without playing, and needs the catalogues to be loaded, because the
// monsters and items come from them. The monsters go into the lists only, not into the lookup
// tables beside them.
void PlayToTheEnd(AllPersistentInfo& store) {
  for (const auto& [id, monster] : store.allMonsters) {
    store.userOwnedMonsters_list.push_back(
        OwnedMonster::GetRandomStatsOwnedMonster(id, Monster::MAX_AVAILABLE_LEVEL, monster->name));
    store.userDiscoveredMonsters_list.push_back(std::make_shared<DiscoveredMonster>(id));
  }
  for (const auto& item : store.allItemIngredients_list) item->AddToOwnedCount(100);
  for (const auto& item : store.allItemCookies_list) item->AddToOwnedCount(1);
  for (const auto& item : store.allItemDrinks_list) item->AddToOwnedCount(1);
  for (int i = 0; i < kPlaces; ++i) {
    // The divisors are floating point, so each place lies slightly apart from the last: number 99
    // is at about 25.0141 and 54.0110.
    store.allGeneratedPlaces.push_back(std::make_shared<GeneratedPlace>(25 + i / 7e3, 54 + i / 9e3, 1));
    store.allDefeatedPOIPlaces[std::to_string(i)] = WallClock::UtcNow();
  }
  for (int i = 0; i < kMapTiles; ++i) {
    const auto tile = std::make_shared<MapTileInfo>();
    tile->status = MapTileStatus::OnDisk;
    tile->lastUsed = WallClock::LocalNow();
    tile->zoom = 16;
    // Remainder and quotient lay the tiles out as a grid without repeats: tile 41 gets 37001 and
    // 20001, and the last, 1599, gets 37039 and 20039. A repeated pair would overwrite a key and
    // shrink the save.
    tile->xpos = 37000 + i % 40;
    tile->ypos = 20000 + i / 40;
    store.allCachedMapTiles[fmt::format("{}-{}-{}", tile->xpos, tile->ypos, tile->zoom)] = tile;
  }
}

// Runs the work once a round and times each run as a whole. An exception from the work ends the
// measurement.
double MedianMilliseconds(const std::function<void()>& work) {
  std::vector<double> samples;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = SteadyClock::now();
    work();
    samples.push_back(MillisecondsSince(start));
  }
  return Percentile(samples, 0.5);
}

}  // namespace

// The folder is declared before the engine that uses it, and so outlives it. The settings are put
// in place before the catalogues are loaded.
void MeasureSave(Run& run) {
  const TemporaryFolder folder;
  const Engine engine(folder.path());
  Singleton<Settings>() = ShippedSettings();
  LoadCatalogues();
  PlayToTheEnd(AllPersistentInfo::instance());

  run.figures["save_ms"] = MedianMilliseconds(AllPersistentInfo::SaveToPlayerPrefs);
  // Read after the saves above, so this is the text they stored. The floor then writes exactly
  // this text to a plain file, which makes the two times comparable.
  const std::string saved = Preferences::GetString("prefs");
  run.figures["floor_save_ms"] = MedianMilliseconds([&] {
    if (WriteFileAtomically(folder.path() / "floor", saved)) throw std::runtime_error("a file could not be written");
  });
  run.figures["load_ms"] = MedianMilliseconds([] {
    // Dropping the instance makes the next access build the store anew, which is the work being
    // timed. The check looks at the lookup table, which the set-up above did not fill itself, so
    // an entry there shows that the save was read.
    AllPersistentInfo::NullifyInstance();
    if (AllPersistentInfo::instance().userOwnedMonsters.empty()) throw std::runtime_error("the save was not read");
  });
  run.figures["save_kb"] = static_cast<double>(saved.size()) / 1024;
}

}  // namespace fk::bench
