#pragma once

#include <map>
#include <string>

namespace fk {

// What can be set from outside, with its defaults. Read it through Singleton<Settings>(). The keys and their meanings
// are in app/settings_table.cpp; the shipped settings.toml, the user's file and --set are applied in that order.
struct Settings {
  int windowWidth = 1280;
  int windowHeight = 720;
  bool vsync = true;
  int frameCap = 60;

  std::string applicationIdentifier = "org.fendrake.game";
  std::string applicationVersion = "1.23.0";

  // Addresses with their scheme and no closing slash. Start-up points the empty ones at the backend.
  std::string backendHost;
  // What proves the game's calls to the backend. It is no setting: start-up takes it from the embedded backend, or from
  // backend.secret_file or the environment for a backend on a TCP port. Never log it.
  std::string backendSecret;
  std::string backendSecretFile;
  std::string connectivityHost;
  // A public tile server, and whom the map then credits. Without one the backend draws the tiles.
  std::string tileHost;
  std::string tileCredit = "© OpenStreetMap contributors";
  std::string tileAddress() const { return tileHost.empty() ? backendHost + "/tiles" : tileHost; }

  // The stand-in takes any game id. The type name must be the one in the backend's catalogue.
  std::string advertsAndroidGameId = "fendrake-android";
  std::string advertsIosGameId = "fendrake-ios";
  std::string rewardedAdTypeName = "PersistentDataStructures.StoreGoodsRewardedAd";

  // What the game's links open. The sites have their scheme and no closing slash.
  std::string gameSite = "http://127.0.0.1/fendrake";
  std::string makerSite = "https://quorvane.example";
  std::string supportAddress = "support@quorvane.example";
  // The desktop's program that opens those, looked up on PATH.
  std::string addressOpener = "xdg-open";

  // These have no default: they come from the shipped file.
  std::string savePassword;
  std::string analyticsGameKey;
  std::string analyticsSecretKey;

  // Where the simulated phone is before it has ever moved: latitude and longitude.
  std::string startPosition = "54.6845,25.2872";

  // The games service's ids, by the name of the board; also from the shipped file.
  std::map<std::string, std::string> leaderboardIds;
  std::string socialAppId = "fendrake-local";

  // Switches of the simulated phone to set at launch: the keys that start with "phone.", without that.
  std::map<std::string, std::string> phoneSwitches;
  // Likewise the keys that start with "server.", for the embedded backend.
  std::map<std::string, std::string> serverSettings;
};

}  // namespace fk
