/*
 * Turns the command line, a settings file and the XDG variables into folders and Settings. AddTo
 * binds the members to options, so they must stay in place until parsing is done.
 * DefaultToUserFolders is optional and comes after parsing, since it fills only what is still
 * empty.
 */
#include "app/launch.h"

#include <cstdlib>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/settings_table.h"

namespace fk {
namespace {

std::filesystem::path UserFolder(const char* variable, const char* underHome) {
  const auto read = [](const char* name) {
    const char* value = std::getenv(name);
    return std::filesystem::path(value ? value : "");
  };
  // A relative value is passed over, as the XDG rules ask. With XDG_DATA_HOME unset and
  // HOME=/home/me the data folder is /home/me/.local/share/fendrake.
  return (read(variable).is_absolute() ? read(variable) : read("HOME") / underHome) / "fendrake";
}

}  // namespace

void LaunchOptions::AddTo(CLI::App& commandLine) {
  commandLine
      .add_option("--data-dir", dataFolder, "Where the save, the phone and the embedded backend keep their files")
      ->type_name("DIR");
  commandLine.add_option("--content", contentFolder, "The content pack that the embedded backend serves")
      ->type_name("DIR");
  commandLine.add_option("--config", configFile, "A TOML file of settings")->type_name("FILE");
  // Without allow_extra_args(false) one --set would also swallow the words after it, such as a
  // script's name.
  commandLine.add_option("--set", assignments, "One setting; may be repeated")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
  commandLine.footer(DescribeSettings);
  commandLine.failure_message([](const CLI::App* app, const CLI::Error& error) {
    return fmt::format("{}: {}\n", app->get_name(), error.what());
  });
}

void LaunchOptions::DefaultToUserFolders() {
  if (dataFolder.empty()) dataFolder = UserFolder("XDG_DATA_HOME", ".local/share");
  const std::filesystem::path usersFile = UserFolder("XDG_CONFIG_HOME", ".config") / "settings.toml";
  if (std::error_code ignored; configFile.empty() && std::filesystem::exists(usersFile, ignored))
    configFile = usersFile;
}

Settings LaunchOptions::ReadSettings() const {
  Settings settings = ShippedSettings();
  // Later sources win: the file over the shipped values, and --set over the file. The check comes
  // last, to judge the final mix.
  if (!configFile.empty()) ApplySettingsFile(settings, configFile);
  for (const std::string& assignment : assignments) ApplySetting(settings, assignment);
  CheckSettings(settings);
  return settings;
}

}  // namespace fk
