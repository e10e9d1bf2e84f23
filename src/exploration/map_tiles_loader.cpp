#include "exploration/map_tiles_loader.h"

#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/job.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/singleton.h"
#include "exploration/map_tile_cache.h"
#include "platform/settings.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using TilePtr = std::shared_ptr<MapTileInfo>;

// What public tile servers allow.
constexpr long kMaxConnections = 2;

// Every download holds a share of the token, so one that is stopped frees its connection too.
struct Connections {
  bool anyFree() const { return token.use_count() <= kMaxConnections; }

  std::shared_ptr<const void> token = std::make_shared<char>();
};

struct Downloaded {
  std::optional<Image> image;
  std::error_code writeError;
  bool isWritten = false;
};

using MapTileCache::FileOf;

constexpr int kSide = MapTileInfo::tileSize;
// Servers for sharp screens send tiles of twice the size. A larger one, from a hostile or broken server, is refused
// before its pixels are unpacked: at 8192 pixels a side one took a gigabyte and most of a minute.
constexpr int kLargestSide = 2 * kSide;
// Far above a tile of the largest side, even at 16 bits a channel and unpacked.
constexpr std::size_t kLargestFile = MapTileCache::kLargestFile;

std::optional<Image> DecodeTile(std::string_view bytes) {
  std::optional<Image> image = DecodeImage(bytes, kLargestSide);
  if (image && (image->width() != kSide || image->height() != kSide)) return image->Resized(kSide, kSide);
  return image;
}

void Adopt(MapTileInfo& tile, std::optional<Image> image, MapTileStatus statusWithout) {
  if (!image) return tile.Release(statusWithout);
  tile.texture = std::make_shared<Texture>(std::move(*image));
  tile.sprite = std::make_shared<Sprite>(tile.texture, Vec2(0, 1));
  tile.status = MapTileStatus::Loaded;
}

Routine LoadFromDisk(TilePtr tile) {
  Job reading([file = FileOf(*tile)] {
    std::string bytes;
    files::ReadOwnFile(file, bytes, kLargestFile);
    return DecodeTile(bytes);
  });
  co_await reading;
  Adopt(*tile, std::move(reading.result()), MapTileStatus::Missing);
  if (tile->status == MapTileStatus::Missing) MapTileCache::Forget(AllPersistentInfo::instance(), *tile);
}

// Runs on the loader rather than on the cell that asked, so that a file once written is recorded, however soon the
// cell moves on to another tile: a file that the index does not know would stay on disk until the next start.
Routine Store(TilePtr tile, std::string bytes, std::shared_ptr<bool> done) {
  const std::size_t size = bytes.size();
  // Only a picture is worth keeping: a hotel's sign-in page answers with success too.
  Job storing([file = FileOf(*tile), bytes = std::move(bytes)] {
    Downloaded downloaded{DecodeTile(bytes), {}};
    if (downloaded.image && bytes.size() <= kLargestFile) {
      downloaded.writeError = WriteFileAtomically(file, bytes);
      downloaded.isWritten = !downloaded.writeError;
    }
    return downloaded;
  });
  co_await storing;
  if (const std::error_code error = storing.result().writeError) {
    LogWarning("The map tile {} could not be saved: {}", tile->GetStringId(), error.message());
  }
  Adopt(*tile, std::move(storing.result().image), MapTileStatus::FailedDownload);
  if (storing.result().isWritten) MapTileCache::Record(AllPersistentInfo::instance(), tile, size);
  *done = true;
}

Routine Download(TilePtr tile, Ref<MapTilesLoader> loader) {
  co_await Until([] { return Singleton<Connections>().anyFree(); });
  std::shared_ptr<const void> connection = Singleton<Connections>().token;
  HttpRequest request = Http::Get(
      fmt::format("{}/{}/{}/{}.png", Singleton<Settings>().tileAddress(), tile->zoom, tile->xpos, tile->ypos));
  co_await request;
  connection.reset();
  if (!request.response().ok()) {
    tile->Release(MapTileStatus::FailedDownload);
    co_return;
  }

  // On the loader, which outlives the cell's wish for this tile.
  const auto stored = std::make_shared<bool>(false);
  loader->StartRoutine(Store(tile, request.response().body, stored));
  co_await Until([stored] { return *stored; });
}

// The index holds only tiles on disk, so that the many that a gliding position passes over leave no trace.
TilePtr EntryFor(int x, int y, int zoom) {
  const auto& index = AllPersistentInfo::instance().allCachedMapTiles;
  if (const auto found = index.find(MapTileInfo::GetStringId(x, y, zoom)); found != index.end()) {
    found->second->lastUsed = WallClock::LocalNow();
    return found->second;
  }
  return std::make_shared<MapTileInfo>(MapTileInfo{
      .lastUsed = WallClock::LocalNow(), .zoom = zoom, .xpos = x, .ypos = y, .texture = {}, .sprite = {}, .bytes = 0});
}

}  // namespace

Routine MapTilesLoader::GetTile(int x, int y, int zoom, OnTile finished) {
  const TilePtr tile = EntryFor(x, y, zoom);
  if (tile->status == MapTileStatus::OnDisk) co_await LoadFromDisk(tile);
  if (tile->status == MapTileStatus::Missing || tile->status == MapTileStatus::FailedDownload)
    co_await Download(tile, this);
  finished(tile);
}

void MapTilesLoader::UnloadAllTilesFromMemory() {
  for (const auto& [key, tile] : AllPersistentInfo::instance().allCachedMapTiles) {
    if (tile->status == MapTileStatus::Loaded) tile->Release(MapTileStatus::OnDisk);
  }
}

}  // namespace fk
