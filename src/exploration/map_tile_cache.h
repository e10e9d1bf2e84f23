// The index of the map tiles that are on disk, which the save holds, and their files. Only a tile whose file has been
// written is in the index, and both are bounded: past either bound the tiles used longest ago go, files and all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace fk {

class AllPersistentInfo;
struct MapTileInfo;

namespace MapTileCache {

// At zoom 16 in Vilnius, some 250 square kilometres of ground, and about 0.3 MB of the save.
inline constexpr std::size_t kMostTiles = 2000;
// The files of those tiles together, which average 9 KB in the invented town and 10 to 30 KB on public servers.
inline constexpr std::uintmax_t kMostBytes = std::uintmax_t{64} << 20;
// No tile of a server for sharp screens comes near it; a larger one is shown but not kept.
inline constexpr std::size_t kLargestFile = std::size_t{4} << 20;

std::filesystem::path FileOf(const MapTileInfo& tile);
// A regular file at that very name (no link), named as a tile is, holding a PNG: only such a file is ever deleted.
bool IsCachedTile(const std::filesystem::path& path);

// A tile whose file of so many bytes has just been written. It counts as used now, and may push the oldest out.
void Record(AllPersistentInfo& store, const std::shared_ptr<MapTileInfo>& tile, std::uintmax_t bytes);
void Forget(AllPersistentInfo& store, const MapTileInfo& tile);

// For a save just read: no picture or download survives the process, an entry whose tile is not on disk goes, and
// what is left is held to the bounds as measured on disk. Tiles' files that no entry keeps are then deleted, off the
// main thread: those of the entries that went, and those that a killed game wrote without saving their entries.
void Adopt(AllPersistentInfo& store);

}  // namespace MapTileCache
}  // namespace fk
