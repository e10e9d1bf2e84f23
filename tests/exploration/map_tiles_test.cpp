/*
 * Tests how the ground is told from a map tile's colours, the town that the server draws, and the
 * way of a tile from the server through its file to memory. The town's tiles are decoded and
 * compared with the server's own idea of the ground. For the loader a fake transport records each
 * address and gives the response that the test has set, so a test changes the response and asks
 * again. The tests of the files fill the data folder and the saved index, then check which entries
 * and files outlive the limits and a restart.
 */
#include <map>

#include <fstream>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/preferences.h"
#include "engine/render/sprite.h"
#include "engine/singleton.h"
#include "exploration/map_tile_cache.h"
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
  // The last two colours differ by one step of red and pin a boundary: 9 is still placable and 10
  // is unknown. The second has an alpha of 0, so transparency takes part in the choice.
  const std::pair<Color32, Ground> kCases[] = {
      {{242, 239, 233}, Ground::Placable}, {{255, 255, 255, 0}, Ground::Street}, {{200, 250, 204}, Ground::Park},
      {{173, 209, 158}, Ground::Forest},   {{170, 211, 223}, Ground::Water},     {{240, 240, 240}, Ground::Water},
      {{217, 208, 201}, Ground::Other},    {{9, 200, 159}, Ground::Placable},    {{10, 200, 159}, Ground::Unknown},
  };
  for (const auto& [pixel, ground] : kCases) EXPECT_EQ(GroundOf(pixel), ground) << int(pixel.r);
}

TEST(Town, HasOnlyKnownGroundAndMostOfItOpen) {
  // Zoom 14 has 2^14 = 16384 columns, so 16383 is the last one and 16384, tried further down, gets
  // no tile. Zoom 13 is refused as well.
  for (const auto [zoom, column, row] :
       {std::array{16, 37370, 20833}, {17, 0, 0}, {14, 16383, 9000}, {15, 16373, 10896}}) {
    const Image tile = DecodeImage(server::DrawTile(zoom, column, row).value()).value();
    ASSERT_EQ(tile.pixels().size(), 256u * 256);
    std::map<Ground, int> pixels;
    for (const Color32 pixel : tile.pixels()) ++pixels[GroundOf(pixel)];
    // Asking the map for a ground that never occurred adds it with a count of 0, so this holds
    // when no pixel is unknown.
    EXPECT_EQ(pixels[Ground::Unknown], 0);
    EXPECT_GT(pixels[Ground::Street], 0);
  }
  EXPECT_FALSE(server::DrawTile(13, 0, 0));
  EXPECT_FALSE(server::DrawTile(14, 16384, 0));

  // Views of 480 by 270 pixels, which is the least that a screen shows.
  for (int view = 0; view < 60; ++view) {
    int closed = 0;
    for (int i = 0; i < 96 * 54; ++i) {
      // Samples every fifth pixel of 96 columns and 54 rows, which spans 480 by 270. For i = 100
      // that is column 4 of row 1, so 20 right and 5 down. Positions are pixels of the world at
      // zoom 16, 256 to a tile, and each view starts 173 and 71 further on.
      const server::Ground ground =
          server::GroundAt(9566000 + view * 173 + i % 96 * 5, 5333000 + view * 71 + i / 96 * 5);
      closed += ground == server::Ground::Water || ground == server::Ground::Building;
    }
    EXPECT_LT(closed, 96 * 54 * 0.3) << view;
  }
}

TEST(Town, HasWaterInSightOfTheStartButNotBesideIt) {
  // The length of a pixel at zoom 16 and this latitude. The search reaches 200 pixels, or 276 m,
  // to each side.
  constexpr double kMetresPerPixel = 1.38;
  double x = 0, y = 0;
  MapTileInfo::WorldPosToTiles(x, y, 25.2872, 54.6845, 16);
  // The start value lies above the upper bound, so finding no water at all fails the test.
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
        // The half steps ask for the ground at the middle of the pixel, where rounding cannot pick
        // a neighbour.
        if (server::GroundAt(column * 256 + left + 0.5, row * 256 + down + 0.5) != server::Ground::Water) continue;
        const Color32 pixel = tile.at(left, 255 - down);
        // Asserts instead of expecting, because nine tiles hold 589,824 pixels and a wrong colour
        // would otherwise be reported for each pixel of water.
        ASSERT_EQ((std::array{int(pixel.r), int(pixel.g), int(pixel.b)}), (std::array{170, 211, 223}));
        ASSERT_EQ(GroundOf(pixel), Ground::Water);
        ++water;
      }
    }
  }
  // Shows that the loops did meet water; without any, the assertions above would never have run.
  EXPECT_GT(water, 1000);
}

class MapTiles : public StoreTest {
 public:
  MapTiles() {
    UseStore("{}");
    Serve();
  }

  // Separate from the constructor because a restart needs the host and the transport set up again.
  // The response is read when a call comes in, so assigning to it changes the answers from then
  // on.
  void Serve() {
    Singleton<Settings>().tileHost = "https://tiles.test";
    Http::SetTransport([this](const HttpCall& call, Http::Answer answer) {
      asked.push_back(call.url);
      // A status of 0 stands for a server that never answers: the call is recorded and stays open.
      if (response.status != 0) answer(response);
    });
  }

  // Asks for one fixed tile, steps until the loader reports on it, and checks that index, sprite
  // and status agree. Each call goes through the loader again, so what the answer comes from
  // depends on the memory, the file and the response that the test has left.
  MapTileStatus Get() {
    std::shared_ptr<MapTileInfo> tile;
    loader.StartRoutine(loader.GetTile(73523, 40987, 17, [&](const auto& info) { tile = info; }));
    EXPECT_TRUE(StepUntil([&] { return tile != nullptr; }));
    // Only a tile on disk is in the index.
    EXPECT_EQ(store().allCachedMapTiles.contains("73523-40987-17"), tile->status == MapTileStatus::Loaded);
    EXPECT_EQ(tile->sprite != nullptr, tile->status == MapTileStatus::Loaded);
    return tile->status;
  }

  MapTilesLoader& loader = NewObject("Map").Add<MapTilesLoader>();
  // The file's name puts the zoom first, while the key in the index, 73523-40987-17, puts it last.
  const std::filesystem::path file = dataFolder() / "map_17-73523-40987.png";
  const std::string picture = EncodePng(Image(256, 256, {1, 2, 3}));
  HttpResponse response{200, picture};
  std::vector<std::string> asked;
};

TEST_F(MapTiles, AreDownloadedOnceAndThenReadFromTheirFile) {
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(ReadFile(file), picture);
  // Drops the texture but keeps the entry and the file. The next Get therefore has to read from
  // disk, and the single address in the list proves that it did.
  MapTilesLoader::UnloadAllTilesFromMemory();
  EXPECT_EQ(store().allCachedMapTiles.begin()->second->texture, nullptr);
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_THAT(asked, testing::ElementsAre("https://tiles.test/17/73523/40987.png"));
}

TEST_F(MapTiles, WhatIsNoPictureIsNeverKept) {
  // Each failure has one half right: a good status with a page in place of a picture, and a good
  // picture with a bad status. Both the status and the bytes have to be checked.
  for (const HttpResponse& failure : {HttpResponse{200, "<html>Sign in"}, HttpResponse{503, picture}}) {
    response = failure;
    EXPECT_EQ(Get(), MapTileStatus::FailedDownload);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  response = {200, picture};
  EXPECT_EQ(Get(), MapTileStatus::Loaded);

  MapTilesLoader::UnloadAllTilesFromMemory();
  // The write returns something true when it fails, hence the ASSERT_FALSE. The damaged file must
  // lead to a new download that replaces it.
  ASSERT_FALSE(WriteFileAtomically(file, "damaged"));
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(ReadFile(file), picture);
}

// A server for sharp screens sends tiles of twice the size. One larger still, from a hostile or broken server, is
// refused before its pixels are unpacked, and so is one put into the cache.
TEST_F(MapTiles, ThatAreMoreThanTwiceTheirSizeAreRefusedFromTheServerAndFromTheCache) {
  const std::string sharp = EncodePng(Image(512, 512, {1, 2, 3}));
  // One side over the limit is enough: 513 is more than twice 256, although the height is only 40.
  const std::string tooLarge = EncodePng(Image(513, 40, {1, 2, 3}));
  response = {200, tooLarge};
  EXPECT_EQ(Get(), MapTileStatus::FailedDownload);
  EXPECT_FALSE(std::filesystem::exists(file));
  response = {200, sharp};
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  // The sharp tile is accepted at 512 but kept in memory at 256.
  EXPECT_EQ(store().allCachedMapTiles.at("73523-40987-17")->texture->width(), 256);

  MapTilesLoader::UnloadAllTilesFromMemory();
  ASSERT_FALSE(WriteFileAtomically(file, tooLarge));
  response = {200, picture};
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(ReadFile(file), picture);
  // One download each for the tile that was too large, the sharp one, and the one that replaced
  // the bad file.
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(MapTiles, UseTwoConnectionsAtMost) {
  // Without answers the connections stay taken, so the number of addresses asked for shows how
  // many may be open at once.
  response = {};
  const RoutineHandle first = loader.StartRoutine(loader.GetTile(0, 0, 14, {}));
  for (int x = 1; x < 5; ++x) loader.StartRoutine(loader.GetTile(x, 0, 14, {}));
  Step(5);
  EXPECT_EQ(asked.size(), 2u);
  // Stopping a routine has to free its connection even though no answer came. One waiting tile
  // then moves up, and the count goes from two to three.
  first.Stop();
  Step(5);
  EXPECT_EQ(asked.size(), 3u);
}

// A position that glides asks for each tile that it passes over, and moves on before most have arrived.
TEST_F(MapTiles, AreRecordedOnlyOnceTheyAreOnDisk) {
  response = {};
  for (int x = 0; x < 20; ++x) {
    // Each request is dropped after two steps. If a dropped one kept its connection, two of them
    // would block the loader and the Get below would never finish; if it left an entry, the index
    // would not be empty.
    const RoutineHandle asking = loader.StartRoutine(loader.GetTile(x, 0, 14, {}));
    Step(2);
    asking.Stop();
  }
  response = {503, ""};
  EXPECT_EQ(Get(), MapTileStatus::FailedDownload);
  EXPECT_TRUE(store().allCachedMapTiles.empty());

  response = {200, picture};
  EXPECT_EQ(Get(), MapTileStatus::Loaded);
  EXPECT_EQ(store().allCachedMapTiles.size(), 1u);
  EXPECT_EQ(store().allCachedMapTiles.begin()->second->bytes, picture.size());
}

class MapTileFiles : public MapTiles {
 public:
  // Written an hour ago, before the game started.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = dataFolder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    Age(path);
    return path;
  }
  static void Age(const std::filesystem::path& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  static std::shared_ptr<MapTileInfo> Tile(int x, int y, MapTileStatus status, DateTime lastUsed) {
    return std::make_shared<MapTileInfo>(MapTileInfo{
        .status = status, .lastUsed = lastUsed, .zoom = 17, .xpos = x, .ypos = y, .texture = {}, .sprite = {}});
  }
  static std::string Key(int x, int y) { return MapTileInfo::GetStringId(x, y, 17); }
  // Columns and rows as in a town at zoom 17.
  static constexpr int kColumn = 70000, kRow = 40987;
  std::filesystem::path FileOf(int x, int y) const { return dataFolder() / fmt::format("map_17-{}-{}.png", x, y); }

  const DateTime longAgo = WallClock::LocalNow().AddDays(-30);
};

TEST_F(MapTileFiles, StayWithinTheirBoundsAndTheOldestGoFirst) {
  for (int x = 0; x < int(MapTileCache::kMostTiles); ++x) {
    Write(fmt::format("map_17-{}-0.png", x), picture);
    const auto tile = Tile(x, 0, MapTileStatus::OnDisk, {});
    MapTileCache::Record(store(), tile, picture.size());
    // Set after Record, so that nothing Record does to the time of use can replace it. The tiles
    // are a second apart, with tile 0 the oldest.
    tile->lastUsed = longAgo.AddSeconds(x);
  }
  Write("map_17-0-1.png", picture);
  // This is one tile more than allowed, so the oldest entry goes at once. Its file follows some
  // steps later, which is why the test waits for it.
  MapTileCache::Record(store(), Tile(0, 1, MapTileStatus::OnDisk, {}), picture.size());
  EXPECT_EQ(store().allCachedMapTiles.size(), MapTileCache::kMostTiles);
  EXPECT_FALSE(store().allCachedMapTiles.contains(Key(0, 0)));
  EXPECT_TRUE(StepUntil([&] { return !std::filesystem::exists(FileOf(0, 0)); }));
  EXPECT_TRUE(std::filesystem::exists(FileOf(1, 0)));

  // One of nearly all the bytes pushes out all but itself.
  MapTileCache::Record(store(), Tile(0, 2, MapTileStatus::OnDisk, {}), MapTileCache::kMostBytes - 100);
  EXPECT_EQ(store().allCachedMapTiles.size(), 1u);
  EXPECT_TRUE(store().allCachedMapTiles.contains(Key(0, 2)));
  EXPECT_TRUE(StepUntil([&] { return !std::filesystem::exists(FileOf(0, 1)); }));
}

// A save of today after some forty jumps of the phone: 170,000 entries, most of them never downloaded, and 3,000
// tiles on disk. It loads, keeps the tiles used last, and deletes the files of the others that are its own tiles.
TEST_F(MapTileFiles, ATodaysLargeSaveLoadsIsTrimmedAndLosesOnlyItsOwnTilesFiles) {
  constexpr int kEntries = 170'000, kOnDisk = 3'000;
  const int kept = int(MapTileCache::kMostTiles);
  // Looks the store up on each use, because the restart in the middle replaces what a kept
  // reference would point to. The return type is a reference, so the large index is not copied.
  const auto index = []() -> auto& { return store().allCachedMapTiles; };
  for (int x = 0; x < kEntries; ++x) {
    const bool onDisk = x < kOnDisk;
    // The entries that were never downloaded have later times than those on disk. A trim that went
    // by time alone would keep them and lose the real tiles.
    index()[Key(kColumn + x, kRow)] =
        Tile(kColumn + x, kRow, onDisk ? MapTileStatus::OnDisk : MapTileStatus::Missing, longAgo.AddSeconds(x));
    if (onDisk) Write(fmt::format("map_17-{}-{}.png", kColumn + x, kRow), picture);
  }
  // Among the oldest, files that are not ours at the names of tiles: a link, a folder and a text.
  const std::filesystem::path elsewhere = Write("elsewhere.png", picture);
  // The file written by the loop has to go first, since a link cannot be created at a name that is
  // taken. These three columns are among the oldest, so the trim drops their entries and comes to
  // their names.
  std::filesystem::remove(FileOf(kColumn, kRow));
  std::filesystem::create_symlink(elsewhere, FileOf(kColumn, kRow));
  std::filesystem::remove(FileOf(kColumn + 1, kRow));
  std::filesystem::create_directory(FileOf(kColumn + 1, kRow));
  Age(FileOf(kColumn + 1, kRow));
  Write(fmt::format("map_17-{}-{}.png", kColumn + 2, kRow), "not a picture");
  // And beside them: a tile that a killed game wrote without saving its entry, and a file of another name.
  Write(fmt::format("map_17-{}-{}.png", kColumn, kRow + 1), picture);
  Write("map_notes.txt", picture);

  AllPersistentInfo::SaveToPlayerPrefs();
  const auto before = std::filesystem::file_size(dataFolder() / "preferences.json");
  // Makes sure that the save is as large as meant: about 138 bytes for each of the 170,000
  // entries.
  EXPECT_GT(before, 23'500'000u);
  Restart();
  Serve();
  EXPECT_EQ(index().size(), std::size_t(kept));
  for (const auto& [key, tile] : index()) {
    EXPECT_EQ(tile->status, MapTileStatus::OnDisk) << key;
    // What remains has to be the newest of the 3,000 tiles on disk, so no column may lie before
    // the last kMostTiles of them.
    EXPECT_GE(tile->xpos, kColumn + kOnDisk - kept) << key;
  }
  const auto isGone = [&](int x, int y = kRow) {
    // Looks at the name itself and does not follow a link, so a link whose target is missing would
    // still count as there.
    return !std::filesystem::exists(std::filesystem::symlink_status(FileOf(kColumn + x, y)));
  };
  // Files are deleted over several steps. Waiting for the first and last of the dropped tiles and
  // for the stray one lets the loop below check the whole row; it starts at 3 because the names
  // before that are not tiles of the game.
  EXPECT_TRUE(StepUntil([&] { return isGone(3) && isGone(kOnDisk - kept - 1) && isGone(0, kRow + 1); }));
  for (int x = 3; x < kOnDisk; ++x) EXPECT_EQ(isGone(x), x < kOnDisk - kept) << x;
  EXPECT_TRUE(std::filesystem::is_symlink(FileOf(kColumn, kRow)));
  // Deleting through the link would have hit this file, which lies outside the names of tiles.
  EXPECT_EQ(ReadFile(elsewhere), picture);
  EXPECT_TRUE(std::filesystem::is_directory(FileOf(kColumn + 1, kRow)));
  EXPECT_EQ(ReadFile(FileOf(kColumn + 2, kRow)), "not a picture");
  EXPECT_EQ(ReadFile(dataFolder() / "map_notes.txt"), picture);

  AllPersistentInfo::SetUserDataStatus(Status::UpToDate);
  AllPersistentInfo::SaveToPlayerPrefs();
  const auto after = std::filesystem::file_size(dataFolder() / "preferences.json");
  // The limit is 1,048,576 bytes, less than a twentieth of the save before the restart.
  EXPECT_LT(after, 1u << 20);
  RecordProperty("save_bytes_before", std::to_string(before));
  RecordProperty("save_bytes_after", std::to_string(after));
  std::printf("A save of %ju bytes with %d tile entries is %ju bytes after its first start\n", std::uintmax_t(before),
              kEntries, std::uintmax_t(after));

  // And the kept tiles still load from their files.
  EXPECT_EQ(index().at(Key(kColumn + kOnDisk - 1, kRow))->status, MapTileStatus::OnDisk);
  std::shared_ptr<MapTileInfo> tile;
  MapTilesLoader& again = NewObject("Map").Add<MapTilesLoader>();
  // Asks for the newest tile on disk, which the trim must have kept. The empty list of addresses
  // shows that it came from its file and that the restart itself downloaded nothing.
  again.StartRoutine(again.GetTile(kColumn + kOnDisk - 1, kRow, 17, [&](const auto& info) { tile = info; }));
  ASSERT_TRUE(StepUntil([&] { return tile != nullptr; }));
  EXPECT_EQ(tile->status, MapTileStatus::Loaded);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace fk
