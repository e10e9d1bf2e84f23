/*
 * Turns dotted keys with text values into the members of Settings. A TOML file is flattened by
 * ApplyTable and a KEY=VALUE assignment is split by ApplySetting, and both end in Set, which sorts
 * out the groups of keys that are passed on to others and looks up the rest in kSettings. Each row
 * there ties a key to a member, the form of its text and its meaning, so the same table serves
 * setting, CheckSettings and the help text. Values stay text until Store converts them, and a
 * later call overwrites what an earlier one set.
 */
#include "app/settings_table.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <variant>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/text.h"
#include "protocol/backend_secret.h"
#include "protocol/envelope.h"
#include "server/settings.h"

namespace fk {
namespace {

// Far above any table of these settings.
constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 20;

// The dot belongs to the prefix, so cutting the prefix off phone.position leaves position as the
// switch's name.
constexpr std::string_view kPhonePrefix = "phone.";
// Group 1 is all that follows "leaderboards."; Set uses it to build the id's name. Two scores,
// each alone or with one of six regions, make 2 * 7 = 14 keys.
constexpr char kBoardKey[] =
    R"(leaderboards\.((experience|monsters_defeated)(_(eu|n_america|s_america|africa|oceania|asia))?))";
constexpr std::string_view kServerPrefix = "server.";

// The pattern and both texts of app.version spell out 23 by hand. A new client version stops the
// build here until they are changed along with this number.
static_assert(protocol::kClientVersion == 23, "app.version's form names the client version");

// What a value must look like, and how that is said to the user.
struct Form {
  // An ECMAScript regular expression that has to match the whole value, so it needs no anchors.
  const char* pattern;
  const char* description;
};

// A plain dot would not match line breaks, which a TOML text may contain. Empty text passes too.
constexpr Form kAnyText{R"([\s\S]*)", "a text"};
constexpr Form kFlag{"true|false", "true or false"};
// Nine digits end at 999999999, which fits a 32-bit int, so the conversion in Store cannot
// overflow.
constexpr Form kCount{R"(\d{1,9})", "a whole number, 0 or more"};
constexpr Form kPixels{R"([1-9]\d{2,3})", "100 to 9999"};
// The outer question mark admits empty text. A path may follow the host but has to end in
// something other than a slash: a host with /maps passes, a host with a lone / does not.
constexpr Form kAddress{R"((https?://[^\s/]+(/\S*[^\s/])?)?)", "an http or https address with no closing slash"};
// The socket's path has to be absolute and without white space.
constexpr Form kBackendAddress{R"((https?://[^\s/]+(/\S*[^\s/])?|unix:/\S*[^\s/])?)",
                               "an http or https address with no closing slash, or unix: and a backend's socket"};

struct Setting {
  std::string_view key;
  // The type of the member pointer selects the overload of Store and the way TextOf prints the
  // value.
  std::variant<bool Settings::*, int Settings::*, std::string Settings::*> member;
  Form form;
  std::string_view meaning;
};

// The order of the rows is the order of the help text and of the checks in CheckSettings. The form
// of a bool or int row may only let through text that its Store overload can convert.
const Setting kSettings[] = {
    {"window.width", &Settings::windowWidth, kPixels, "width of the window at launch, in pixels"},
    {"window.height", &Settings::windowHeight, kPixels, "height of the window at launch, in pixels"},
    {"window.vsync", &Settings::vsync, kFlag, "wait for the display between frames"},
    {"window.frame_cap", &Settings::frameCap, kCount, "frames a second at most; 0 for no limit"},

    {"app.identifier", &Settings::applicationIdentifier, kAnyText, "the game's identifier on the phone"},
    // The game shows and reports 1, the client version and the last number (FormattedVersion), and the middle
    // number is what the backend checks against its least client version: a setting can only change the last.
    {"app.version",
     &Settings::applicationVersion,
     {R"(1\.23\.\d{1,9})", "1.23 and a third number, with dots between"},
     "the version that the game shows and reports; 23 is the version of the calls to the backend"},

    {"backend.host", &Settings::backendHost, kBackendAddress,
     "address of the backend, such as the unix:PATH that fendrake-server names; empty starts the embedded one"},
    {"backend.secret_file", &Settings::backendSecretFile, kAnyText,
     "the file that holds the secret of a backend.host on a TCP port, such as the one that fendrake-server names; "
     "yours, readable by you alone, and not a link"},
    {"connectivity.host", &Settings::connectivityHost, kBackendAddress,
     "address that serves /ncsi.txt; empty for the backend"},

    {"map.tile_host", &Settings::tileHost, kAddress,
     "server of ZOOM/X/Y.png tiles; empty for the backend's invented town. Both kinds are cached as map_*.png in the "
     "data folder: delete those when you change this"},
    {"map.tile_credit", &Settings::tileCredit, kAnyText, "shown on the map while map.tile_host is set"},

    {"links.game_site", &Settings::gameSite, kAddress, "the game's web site, which also has the greeting cards"},
    {"links.maker_site", &Settings::makerSite, kAddress, "the maker's web site, which has the terms"},
    {"links.support",
     &Settings::supportAddress,
     {R"([\w.+-]+@[\w.-]+)", "an e-mail address"},
     "where players write for help"},
    {"links.opener", &Settings::addressOpener, kAnyText,
     "the desktop's program that opens web and mail addresses, on PATH or with its path"},

    {"location.start",
     &Settings::startPosition,
     {R"(-?[1-8]?\d(\.\d+)?, ?-?(1[0-7]\d|[1-9]?\d)(\.\d+)?)", "a latitude, a comma and a longitude"},
     "where the phone is in a new data folder; phone.position moves it later"},

    {"social.app_id", &Settings::socialAppId, kAnyText, "the game's id with the social network"},
    {"adverts.android_game_id", &Settings::advertsAndroidGameId, kAnyText, "the game's id with the advert service"},
    {"adverts.ios_game_id", &Settings::advertsIosGameId, kAnyText, "the same, for a build on iOS"},
    {"adverts.goods_type", &Settings::rewardedAdTypeName, kAnyText, "the catalogue's type name for a video as a price"},

    {"save.password",
     &Settings::savePassword,
     {"[A-Za-z]{64}", "64 letters"},
     "key of the local save; another one makes existing saves unreadable"},
    {"analytics.game_key",
     &Settings::analyticsGameKey,
     {"[0-9a-fA-F]{32}", "32 hexadecimal digits"},
     "game key of the analytics service"},
    {"analytics.secret_key",
     &Settings::analyticsSecretKey,
     {"[0-9a-fA-F]{40}", "40 hexadecimal digits"},
     "secret key of the analytics service"},
};

// The secret is no setting: a settings file is often open to others, and a command line always is.
constexpr std::string_view kSecretKey = "backend.secret";

// What others read and check, listed here for --help.
constexpr std::pair<std::string_view, std::string_view> kPassedOn[] = {
    {"server.min_client_version", "the embedded backend tells older games to update"},
    {"server.blocking_message", "a notice from the embedded backend that stops the game at its start"},
    {"server.blocking_link", "the web page that goes with that notice"},
    {"server.region", "region of new accounts: Europe, N.America, S.America, Africa, Oceania or Asia"},
    {"server.adverts_per_break", "rewarded adverts after which there are none for six hours"},
    {"leaderboards.BOARD", "the games service's id of a board; the shipped settings.toml has all fourteen"},
    {"phone.SWITCH", "a switch of the simulated phone, set at launch"},
};

// Everything but "true" becomes false; kFlag has already refused other words.
void Store(bool& member, const std::string& text) { member = text == "true"; }
// The int rows use kPixels or kCount, so only short runs of digits arrive here.
void Store(int& member, const std::string& text) { member = ParseNumber<int>(text).value(); }
void Store(std::string& member, const std::string& text) { member = text; }

// The reverse of Store: a bool prints as true or false and an int as plain digits, so the result
// can be held against the row's own form.
std::string TextOf(const Settings& settings, const Setting& setting) {
  return std::visit([&](auto member) { return fmt::to_string(settings.*member); }, setting.member);
}

// The message leaves the value out, which may be a secret.
void CheckForm(const Setting& setting, const std::string& text) {
  // The whole text has to fit: for kPixels 1080 passes, while 1080p and 0800 do not.
  if (std::regex_match(text, std::regex(setting.form.pattern))) return;
  throw std::runtime_error(fmt::format("the setting {} must be {}", setting.key, setting.form.description));
}

// The first group that takes the key wins, and the table comes last.
void Set(Settings& settings, const std::string& key, const std::string& text) {
  // Tested first, so that the user learns where the secret belongs instead of reading that the key
  // is unknown. ApplySetting catches the same key earlier, with a message about command lines.
  if (key == kSecretKey) {
    throw std::runtime_error(fmt::format(
        "{} cannot stand in a settings file, which is often open to others and copied about. Name the file that "
        "holds the secret, readable by you alone, with backend.secret_file, or put it in the environment variable {}",
        kSecretKey, protocol::kSecretVariable));
  }
  // Neither the switch's name nor its value is checked here.
  if (key.starts_with(kPhonePrefix)) {
    settings.phoneSwitches[key.substr(kPhonePrefix.size())] = text;
    return;
  }
  // For example, leaderboards.experience_eu is stored under leaderboard_experience_eu.
  if (std::smatch board; std::regex_match(key, board, std::regex(kBoardKey))) {
    settings.leaderboardIds["leaderboard_" + board.str(1)] = text;
    return;
  }
  // A temporary server::Settings tries out the key and the value, and only the text is kept. If it
  // returns false, the key falls through to the table, which has no server rows, and is reported
  // as unknown.
  if (key.starts_with(kServerPrefix) && server::Settings().Set(key.substr(kServerPrefix.size()), text)) {
    settings.serverSettings[key.substr(kServerPrefix.size())] = text;
    return;
  }
  const Setting* setting = std::ranges::find(kSettings, key, &Setting::key);
  if (setting == std::end(kSettings)) {
    throw std::runtime_error(fmt::format("there is no setting named {} (--help lists them)", key));
  }
  // Checked before storing, so a refused value leaves the member as it was.
  CheckForm(*setting, text);
  std::visit([&](auto member) { Store(settings.*member, text); }, setting->member);
}

// Nested tables become dotted keys: width = 1280 under [window] reaches Set as window.width and
// "1280". Values are applied one by one, so those set before an exception stay set.
void ApplyTable(Settings& settings, const toml::table& table, const std::string& prefix) {
  for (const auto& [name, node] : table) {
    const std::string key = prefix + std::string(name.str());
    if (node.is_table()) {
      ApplyTable(settings, *node.as_table(), key + ".");
    } else if (node.is_string()) {
      Set(settings, key, node.as_string()->get());
    } else if (node.is_boolean()) {
      Set(settings, key, fmt::to_string(node.as_boolean()->get()));
    } else if (node.is_number()) {
      // Integers and fractions both go through double, and the form of the row then decides: 60
      // fits kCount, 0.5 does not.
      Set(settings, key, fmt::to_string(node.value_or(0.0)));
    } else {
      // Arrays, dates and times end up here.
      throw std::runtime_error(fmt::format("the setting {} must be a text, a number, true or false", key));
    }
  }
}

}  // namespace

Settings ShippedSettings() {
  Settings settings;
  // The shipped file is not optional: an error in reading it throws.
  ApplySettingsFile(settings, Application::shareFolder() / "settings.toml");
  return settings;
}

void ApplySettingsFile(Settings& settings, const std::filesystem::path& file) {
  // The reader would take a folder for an empty file, and wait for ever on a pipe.
  std::string text;
  if (const std::error_code error = files::ReadGivenFile(file, text, kLargestSettingsFile)) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.message()));
  }
  try {
    ApplyTable(settings, toml::parse(text, file.string()), "");
  } catch (const toml::parse_error& error) {
    // The parse error needs its own handler ahead of the general one, which would lose the line
    // number. The message starts like settings.toml:12, or with the file alone when the line is 0.
    const auto line = error.source().begin.line;
    throw std::runtime_error(
        fmt::format("{}{}: {}", file.string(), line ? fmt::format(":{}", line) : "", error.description()));
  } catch (const std::exception& error) {
    // Errors from Set name only the key, so the file is added here.
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
  }
}

void ApplySetting(Settings& settings, std::string_view assignment) {
  // The first equals sign splits, so a value may hold more of them: map.tile_credit=a=b sets
  // "a=b". Nothing after the sign means empty text, which the key's form may refuse.
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) throw std::runtime_error("--set takes KEY=VALUE");
  if (assignment.substr(0, equals) == kSecretKey) {
    throw std::runtime_error(fmt::format(
        "--set {0} is refused: every user of this machine can read a program's command line. Name the file that holds "
        "the secret with --set backend.secret_file=FILE, or put the secret in the environment variable {1}",
        kSecretKey, protocol::kSecretVariable));
  }
  Set(settings, std::string(assignment.substr(0, equals)), std::string(assignment.substr(equals + 1)));
}

// Prints each member of the table back to text and checks that, which also covers values that
// never went through Set. An empty save.password, for one, fails its form of 64 letters. The first
// misfit throws; phone switches, boards and server settings are not looked at.
void CheckSettings(const Settings& settings) {
  for (const Setting& setting : kSettings) CheckForm(setting, TextOf(settings, setting));
}

std::string DescribeSettings() {
  // Default-constructed, so the brackets show the defaults of the struct and not those of the
  // shipped file.
  const Settings defaults;
  std::string text = "Settings:\n";
  for (const Setting& setting : kSettings) {
    const std::string fallback = TextOf(defaults, setting);
    // Keys are padded to 28 columns; one of 28 characters or more would run into its meaning. An
    // empty default gets no brackets.
    text += fmt::format("  {:<28}{}{}\n", setting.key, setting.meaning, fallback.empty() ? "" : " [" + fallback + "]");
  }
  for (const auto& [key, meaning] : kPassedOn) text += fmt::format("  {:<28}{}\n", key, meaning);
  text += fmt::format(
      "\nThe secret of a backend.host on a TCP port comes from backend.secret_file or from the environment variable "
      "{}, "
      "never from the command line or a settings file.\n",
      protocol::kSecretVariable);
  return text;
}

}  // namespace fk
