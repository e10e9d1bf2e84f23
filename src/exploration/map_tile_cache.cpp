/*
 * Keeps the save's tile index and the files in the data folder in step. Record adds a tile and
 * evicts the least recently used ones, Forget removes one entry, and Adopt rebuilds the whole
 * index from a save just read. All three change the index directly, while file deletions are
 * posted as jobs that hold their own copies of paths and names. Each file goes through Delete,
 * which checks it again just before removing it.
 */
#include "exploration/map_tile_cache.h"

#include <algorithm>
#include <regex>
#include <set>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/job.h"
#include "engine/log.h"
#include "exploration/map_tile_info.h"
#include "state/all_persistent_info.h"

namespace fk::MapTileCache {
namespace {

namespace fs = std::filesystem;
using TilePtr = std::shared_ptr<MapTileInfo>;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::string KeyOf(const MapTileInfo& tile) { return MapTileInfo::GetStringId(tile.xpos, tile.ypos, tile.zoom); }

// Regular and not a link: 0 otherwise.
std::uintmax_t SizeOnDisk(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::is_regular_file(status)) return 0;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

void Delete(const fs::path& path) {
  std::error_code error;
  // The error stays clear when the check fails, so a file that is not a tile is left alone without
  // a warning.
  if (IsCachedTile(path)) fs::remove(path, error);
  if (error) LogWarning("The map tile {} could not be deleted: {}", path.string(), error.message());
}

// Files written before the index was read, whose names it does not keep. A tile written since may be recorded by then.
void DeleteTilesNotKept(std::set<std::string> kept, fs::file_time_type readAt) {
  detail::PostJob([folder = Application::dataFolder(), kept = std::move(kept), readAt] {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("map_") || kept.contains(name)) continue;
      std::error_code ignored;
      // If the time cannot be read, the call returns the earliest time there is, so the file still
      // goes to Delete and its checks.
      if (entry.last_write_time(ignored) < readAt) Delete(entry.path());
    }
  });
}

std::uintmax_t TotalBytes(const AllPersistentInfo& store) {
  std::uintmax_t total = 0;
  for (const auto& [key, tile] : store.allCachedMapTiles) total += tile->bytes;
  return total;
}

}  // namespace

fs::path FileOf(const MapTileInfo& tile) { return Application::dataFolder() / ("map_" + tile.GetStringId() + ".png"); }

bool IsCachedTile(const fs::path& path) {
  static const std::regex kName(R"(map_\d+-\d+-\d+\.png)");
  if (!std::regex_match(path.filename().string(), kName)) return false;
  std::string bytes;
  // Opens no link and nothing but a regular file.
  if (files::ReadOwnFile(path, bytes, kLargestFile)) return false;
  return bytes.starts_with(kPngSignature);
}

void Record(AllPersistentInfo& store, const TilePtr& tile, std::uintmax_t bytes) {
  tile->bytes = bytes;
  tile->lastUsed = WallClock::LocalNow();
  auto& index = store.allCachedMapTiles;
  index[KeyOf(*tile)] = tile;

  // Summed after the insertion, so a tile that replaces its own older entry counts once.
  std::uintmax_t total = TotalBytes(store);
  while (index.size() > 1 && (index.size() > kMostTiles || total > kMostBytes)) {
    const auto oldest = std::ranges::min_element(index, {}, [](const auto& entry) { return entry.second->lastUsed; });
    // Taken before the erase, which may free the tile.
    const fs::path file = FileOf(*oldest->second);
    total -= oldest->second->bytes;
    index.erase(oldest);
    detail::PostJob([file] { Delete(file); });
  }
}

void Forget(AllPersistentInfo& store, const MapTileInfo& tile) {
  const auto found = store.allCachedMapTiles.find(KeyOf(tile));
  // Compares the object as well as the key, so an entry that another request has recorded under
  // this key meanwhile stays.
  if (found != store.allCachedMapTiles.end() && found->second.get() == &tile) store.allCachedMapTiles.erase(found);
}

void Adopt(AllPersistentInfo& store) {
  const fs::file_time_type readAt = fs::file_time_type::clock::now();
  std::vector<TilePtr> onDisk;
  for (const auto& [key, tile] : store.allCachedMapTiles) {
    if (tile->status == MapTileStatus::Loaded) tile->status = MapTileStatus::OnDisk;
    // The key is the name that the loader looks for.
    if (tile->status == MapTileStatus::OnDisk && key == KeyOf(*tile)) onDisk.push_back(tile);
  }
  const std::size_t before = store.allCachedMapTiles.size();
  store.allCachedMapTiles.clear();
  // Newest first, so that the bounds below cut off the tiles used longest ago.
  std::ranges::stable_sort(onDisk, std::ranges::greater(), &MapTileInfo::lastUsed);

  std::uintmax_t total = 0;
  std::set<std::string> kept;
  for (const TilePtr& tile : onDisk) {
    if (store.allCachedMapTiles.size() == kMostTiles) break;
    const fs::path file = FileOf(*tile);
    tile->bytes = SizeOnDisk(file);
    // Goes on to older tiles rather than stopping, since a smaller one may still fit: with 63 MB
    // kept, a file of 2 MB is passed over, and a later one of 1 MB brings the total to exactly 64
    // MB, which is allowed.
    if (tile->bytes == 0 || total + tile->bytes > kMostBytes) continue;
    total += tile->bytes;
    store.allCachedMapTiles.emplace(KeyOf(*tile), tile);
    kept.insert(file.filename().string());
  }
  if (store.allCachedMapTiles.size() < before) {
    LogInfo("Of {} map tiles in the save, {} are kept, with {} bytes on disk", before, store.allCachedMapTiles.size(),
            total);
  }
  DeleteTilesNotKept(std::move(kept), readAt);
}

}  // namespace fk::MapTileCache
