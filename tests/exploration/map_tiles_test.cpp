#include <map>

#include "engine/files.h"
#include "engine/http.h"
#include "engine/render/sprite.h"
#include "engine/singleton.h"
#include "exploration/map_tiles_loader.h"
#include "exploration/place_checker.h"
#include "platform/settings.h"
#include "server/town.h"
#include "tests/support/store_test.h"

namespace fk {
namespace {

using Ground = PlaceChecker::PlaceType;

Ground GroundOf(Color32 pixel) {
  const Color color = pixel.ToColor();
  return PlaceChecker::GetPlaceType(color.r, color.g, color.b, color.a);
}

TEST(Terrain, IsReadFromTheColour) {
  const std::pair<Color32, Ground> kCases[] = {
      {{242, 239, 233}, Ground::Placable}, {{255, 255, 255, 0}, Ground::Street}, {{200, 250, 204}, Ground::Park},
      {{173, 209, 158}, Ground::Forest},   {{170, 211, 223}, Ground::Water},     {{240, 240, 240}, Ground::Water},
      {{217, 208, 201}, Ground::Other},    {{9, 200, 159}, Ground::Placable},    {{10, 200, 159}, Ground::Unknown},
  };
  for (const auto& [pixel, ground] : kCases) EXPECT_EQ(GroundOf(pixel), ground) << int(pixel.r);
}

TEST(Town, HasOnlyKnownGroundAndMostOfItOpen) {
  for (const auto [zoom, column, row] :
       {std::array{16, 37370, 20833}, {17, 0, 0}, {14, 16383, 9000}, {15, 16373, 10896}}) {
    const Image tile = DecodeImage(server::DrawTile(zoom, column, row).value()).value();
    ASSERT_EQ(tile.pixels().size(), 256u * 256);
    std::map<Ground, int> pixels;
    for (const Color32 pixel : tile.pixels()) ++pixels[GroundOf(pixel)];
    EXPECT_EQ(pixels[Ground::Unknown], 0);
    EXPECT_GT(pixels[Ground::Street], 0);
  }
  EXPECT_FALSE(server::DrawTile(13, 0, 0));
  EXPECT_FALSE(server::DrawTile(14, 16384, 0));

  // Views of 480 by 270 pixels, which is the least that a screen shows.
  for (int view = 0; view < 60; ++view) {
    int closed = 0;
    for (int i = 0; i < 96 * 54; ++i) {
      const server::Ground ground =
          server::GroundAt(9566000 + view * 173 + i % 96 * 5, 5333000 + view * 71 + i / 96 * 5);
      closed += ground == server::Ground::Water || ground == server::Ground::Building;
    }
    EXPECT_LT(closed, 96 * 54 * 0.3) << view;
  }
}

TEST(Town, HasWaterInSightOfTheStartButNotBesideIt) {
  constexpr double kMetresPerPixel = 1.38;
  double x = 0, y = 0;
  MapTileInfo::WorldPosToTiles(x, y, 25.2872, 54.6845, 16);
  double nearest = 1000;
  for (int east = -200; east <= 200; east += 2) {
    for (int south = -200; south <= 200; south += 2) {
      if (server::GroundAt(x * 256 + east, y * 256 + south) != server::Ground::Water) continue;
      nearest = std::min(nearest, std::hypot(east, south) * kMetresPerPixel);
    }
  }
  EXPECT_GT(nearest, 100);
  EXPECT_LT(nearest, 280);
}

// The town's river is drawn in the water of today's standard style, which random places must keep out of.
TEST(Town, DrawsItsWaterInTodaysStandardColour) {
  double x = 0, y = 0;
  MapTileInfo::WorldPosToTiles(x, y, 25.2872, 54.6845, 16);
  int water = 0;
  for (int column = int(x) - 1; column <= int(x) + 1; ++column) {
    for (int row = int(y) - 1; row <= int(y) + 1; ++row) {
      const Image tile = DecodeImage(server::DrawTile(16, column, row).value()).value();
      for (int i = 0; i < 256 * 256; ++i) {
        const int left = i % 256, down = i / 256;  // the image counts from its bottom row, the tile from its top one
        if (server::GroundAt(column * 256 + left + 0.5, row * 256 + down + 0.5) != server::Ground::Water) continue;
        const Color32 pixel = tile.at(left, 255 - down);
        ASSERT_EQ((std::array{int(pixel.r), int(pixel.g), int(pixel.b)}), (std::array{170, 211, 223}));
        ASSERT_EQ(GroundOf(pixel), Ground::Water);
        ++water;
      }
    }
  }
  EXPECT_GT(water, 1000);
}

class MapTiles : public StoreTest {
 public:
  MapTiles() {
    UseStore("{}");
    Singleton<Settings>().tileHost = "https://tiles.test";
    Http::SetTransport([this](const HttpCall& call, Http::Answer answer) {
      asked.push_back(call.url);
      if (response.status != 0) answer(response);
    });
  }

  MapTileStatus Get() {
    std::shared_ptr<MapTileInfo> tile;
    loader.StartRoutine(loader.GetTile(73523, 40987, 17, [&](const auto& info) { tile = info; }));
    EXPECT_TRUE(StepUntil([&] { return tile != nullptr; }));
    EXPECT_EQ(tile, store().allCachedMapTiles.at("73523-40987-17"));
    EXPECT_EQ(tile->sprite != nullptr, tile->status == MapTileStatus::Loaded);
    return tile->status;
  }

  MapTilesLoader& loader = NewObject("Map").Add<MapTilesLoader>();
  const std::filesystem::path file = dataFolder() / "map_17-73523-40987.png";
  const std::string picture = EncodePng(Image(256, 256, {1, 2, 3}));
  HttpResponse response{200, picture};
  std::vector<std::string> asked;
};

TEST_F(MapTiles, AreDownloadedOnceAndThenReadFromTheirFile) {
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(ReadFile(file), picture);
  MapTilesLoader::UnloadAllTilesFromMemory();
  EXPECT_EQ(store().allCachedMapTiles.begin()->second->texture, nullptr);
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_THAT(asked, testing::ElementsAre("https://tiles.test/17/73523/40987.png"));
}

TEST_F(MapTiles, WhatIsNoPictureIsNeverKept) {
  for (const HttpResponse& failure : {HttpResponse{200, "<html>Sign in"}, HttpResponse{503, picture}}) {
    response = failure;
    EXPECT_EQ(Get(), MapTileStatus::FailedDownload);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  response = {200, picture};
  EXPECT_EQ(Get(), MapTileStatus::Loaded);

  MapTilesLoader::UnloadAllTilesFromMemory();
  ASSERT_FALSE(WriteFileAtomically(file, "damaged"));
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(ReadFile(file), picture);
}

// A server for sharp screens sends tiles of twice the size. One larger still, from a hostile or broken server, is
// refused before its pixels are unpacked, and so is one put into the cache.
TEST_F(MapTiles, ThatAreMoreThanTwiceTheirSizeAreRefusedFromTheServerAndFromTheCache) {
  const std::string sharp = EncodePng(Image(512, 512, {1, 2, 3}));
  const std::string tooLarge = EncodePng(Image(513, 40, {1, 2, 3}));
  response = {200, tooLarge};
  EXPECT_EQ(Get(), MapTileStatus::FailedDownload);
  EXPECT_FALSE(std::filesystem::exists(file));
  response = {200, sharp};
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(store().allCachedMapTiles.at("73523-40987-17")->texture->width(), 256);

  MapTilesLoader::UnloadAllTilesFromMemory();
  ASSERT_FALSE(WriteFileAtomically(file, tooLarge));
  response = {200, picture};
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(ReadFile(file), picture);
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(MapTiles, UseTwoConnectionsAtMost) {
  response = {};
  const RoutineHandle first = loader.StartRoutine(loader.GetTile(0, 0, 14, {}));
  for (int x = 1; x < 5; ++x) loader.StartRoutine(loader.GetTile(x, 0, 14, {}));
  Step(5);
  EXPECT_EQ(asked.size(), 2u);
  first.Stop();
  Step(5);
  EXPECT_EQ(asked.size(), 3u);
}

}  // namespace
}  // namespace fk
