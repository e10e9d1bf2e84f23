/*
 * Converts between degrees and fractional tile coordinates, builds the ids for keys and file
 * names, and maps a tile's entry to JSON.
 */
#include "exploration/map_tile_info.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/json.h"

namespace fk {

void MapTileInfo::WorldPosToTiles(double& x, double& y, double lon, double lat, int zoom) {
  const double tiles = 1 << zoom;
  const double angle = lat * std::numbers::pi / 180;
  x = tiles * (lon + 180) / 360;
  // At zoom 1, longitude 0 and latitude 0 give x = 2 * 180 / 360 = 1 and y = 2 * (1 - 0) / 2 = 1,
  // the corner where the four tiles meet.
  y = tiles * (1 - std::log(std::tan(angle) + 1 / std::cos(angle)) / std::numbers::pi) / 2;
}

int MapTileInfo::TileIndex(double coordinate) {
  // The poles lie infinitely far out.
  constexpr float kLimit = 1 << 24;
  // Limited before the cast, because converting an infinite float to int is undefined.
  return static_cast<int>(std::fmin(std::fmax(std::floor(static_cast<float>(coordinate)), -kLimit), kLimit));
}

Vec2 MapTileInfo::TilesToWorldPos(Vec2 tile, int zoom) {
  const Vec2 share = tile / static_cast<float>(1 << zoom);
  return {share.x * 360 - 180, glm::degrees(std::atan(std::sinh(kPi - 2 * kPi * share.y)))};
}

std::string MapTileInfo::GetStringId(int first, int second, int third) {
  return fmt::format("{}-{}-{}", first, second, third);
}

void MapTileInfo::Release(MapTileStatus newStatus) {
  status = newStatus;
  texture = nullptr;
  sprite = nullptr;
}

void MapTileInfo::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, status, zoom, xpos, ypos);
  json.LocalTimeMember("lastUsed", lastUsed);
}

}  // namespace fk
