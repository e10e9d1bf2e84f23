// fendrake-server: the backend on its own, for several games at once.
#include <csignal>
#include <cstdlib>

#include <fmt/format.h>
#include <toml++/toml.h>
#include <CLI/CLI.hpp>

#include "files/own_files.h"
#include "protocol/data_folder_lock.h"
#include "server/backend.h"

namespace {

namespace fs = std::filesystem;
using fk::server::Settings;

constexpr std::string_view kSettingPrefix = "server.";
// A settings file is small; what is larger is not one.
constexpr std::size_t kLargestConfig = 1 << 20;

fs::path DefaultDataFolder() {
  const auto variable = [](const char* name) { return fs::path(std::getenv(name) ? std::getenv(name) : ""); };
  const fs::path dataHome = variable("XDG_DATA_HOME");
  return (dataHome.is_absolute() ? dataHome : variable("HOME") / ".local/share") / "fendrake-server";
}

fs::path DefaultContentFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/fendrake/content";
}

void Set(Settings& settings, const std::string& key, const std::string& value) {
  if (!key.starts_with(kSettingPrefix) || !settings.Set(key.substr(kSettingPrefix.size()), value)) {
    throw std::invalid_argument("There is no setting " + key);
  }
}

// Only the [server] table is ours: the game may share the file. Read as the game reads its own, so that a pipe or a
// device is refused at once instead of waited for.
void ReadConfig(Settings& settings, const std::string& file) {
  std::string text;
  if (const std::error_code error = fk::files::ReadGivenFile(file, text, kLargestConfig)) {
    throw std::runtime_error(fmt::format("cannot read {}: {}", file, error.message()));
  }
  const toml::table config = toml::parse(text, file);
  const toml::table* table = config["server"].as_table();
  if (!table) return;
  for (const auto& [key, node] : *table) {
    const std::string name = std::string(kSettingPrefix).append(key.str());
    if (!node.is_string() && !node.is_integer())
      throw std::invalid_argument(name + " must be a text or a whole number");
    Set(settings, name, node.is_string() ? node.as_string()->get() : std::to_string(node.as_integer()->get()));
  }
}

void ServeUntilSignalled(fk::server::BackendOptions options) {
  // Blocked before any thread exists, so that every thread inherits the mask and only sigwait sees them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  fk::server::Backend backend(std::move(options));
  backend.Start();
  fmt::print("listening on {}\n", backend.address());
  // The secret itself is never shown: a program that may read the file is let in. The socket needs none.
  if (backend.port() != 0) fmt::print("calls are signed with the secret in {}\n", backend.secretFile().string());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
  fk::server::BackendOptions options{.dataFolder = DefaultDataFolder(), .contentFolder = DefaultContentFolder()};
  std::string configFile;
  std::vector<std::string> assignments;

  CLI::App app(
      "Fendrake's backend. It listens on the socket backend.socket in its data folder, which only its user's programs "
      "may use, or with --port on the loopback interface, where every call must be signed with the data folder's "
      "secret.",
      "fendrake-server");
  app.add_option("--port", options.port, "A port of 127.0.0.1 instead of the socket; 0 picks a free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data-dir", options.dataFolder, "Where the database is kept")->type_name("DIR");
  app.add_option("--content", options.contentFolder, "The content pack to serve")->type_name("DIR");
  app.add_option("--config", configFile, "A TOML file with a [server] table")->type_name("FILE");
  app.add_option("--set", assignments, "One setting, such as server.region=Asia")->type_name("KEY=VALUE");
  app.add_option("--seed", options.seed, "Makes the opponents repeatable");
  CLI11_PARSE(app, argc, argv);

  if (!configFile.empty()) ReadConfig(options.settings, configFile);
  for (const std::string& assignment : assignments) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("--set takes KEY=VALUE");
    Set(options.settings, assignment.substr(0, equals), assignment.substr(equals + 1));
  }
  // A game, or another server, on this folder would share the database with it.
  const fk::protocol::DataFolderLock lock(options.dataFolder, "fendrake-server");
  ServeUntilSignalled(std::move(options));
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "fendrake-server: {}\n", error.what());
  return EXIT_FAILURE;
}
