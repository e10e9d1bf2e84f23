#include "app/game.h"

#include <regex>
#include <stdexcept>

#include "backend/azure_web_app.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "protocol/backend_address.h"
#include "protocol/backend_secret.h"
#include "scenes/scenes.h"
#include "server/backend.h"

namespace fk {
namespace {

// Made before any of the game's singletons, so it outlives them, and after the clock, which its threads read.
struct Embedded {
  std::optional<server::Backend> backend;
};

// On its socket in the data folder, which needs no secret. On a port, which a test may ask for, the game signs its
// calls with the backend's own secret, handed over in process.
std::string StartEmbeddedBackend(const GameOptions& game) {
  server::BackendOptions options{
      .dataFolder = Application::dataFolder(),
      .contentFolder = game.contentFolder.empty() ? Application::shareFolder() / "content" : game.contentFolder,
      .port = game.backendPort,
      .seed = game.seed,
      .clock = [&clock = Singleton<Clock>()] { return clock.TrueUtc().ticks; },
      .log = [](const std::string& line) { LogInfo("Backend: {}", line); },
  };
  for (const auto& [key, value] : Singleton<Settings>().serverSettings) options.settings.Set(key, value);
  server::Backend& backend = Singleton<Embedded>().backend.emplace(std::move(options));
  backend.Start();
  Singleton<Settings>().backendSecret = backend.secret();
  Singleton<qrvPlugin::AzureServices::CallDating>().byEngineClock = true;
  return backend.address();
}

bool IsOnThisMachine(const std::string& address) {
  return std::regex_match(address, std::regex(R"(https?://(127(\.\d{1,3}){3}|localhost|\[::1\])(:\d+)?(/.*)?)"));
}

// A backend on a TCP port of this machine is a fendrake-server, which takes no call that is not signed with its
// secret. On its Unix socket the caller's user is checked in place of a secret, and a backend elsewhere may ask for
// none. The secret comes from its file or from the environment: a command line is open to every user of the machine.
void ReadBackendSecret(Settings& settings) {
  const std::optional<protocol::BackendAddress> address = protocol::ParseBackendAddress(settings.backendHost);
  if (address && address->IsSocket()) return;
  if (!settings.backendSecretFile.empty()) {
    settings.backendSecret = protocol::ReadSecretFile(settings.backendSecretFile);
  } else if (std::optional<std::string> given = protocol::ReadSecretVariable()) {
    settings.backendSecret = std::move(*given);
  }
  if (settings.backendSecret.empty() && IsOnThisMachine(settings.backendHost)) {
    throw std::runtime_error(fmt::format(
        "backend.host is a port on this machine, so the game needs that backend's secret: give backend.secret_file, "
        "the file that fendrake-server names when it starts, or put the secret in the environment variable {}",
        protocol::kSecretVariable));
  }
}

}  // namespace

void PrepareGame(const GameOptions& options) {
  if (options.seed) Random::Seed(*options.seed);
  Singleton<Embedded>();
  // A save or a phone that is there but cannot be read stops the start here, before anything is written.
  Preferences::Open();
  StartPhone(options.user);
  Settings& settings = Singleton<Settings>();
  if (settings.backendHost.empty()) {
    settings.backendHost = StartEmbeddedBackend(options);
  } else {
    ReadBackendSecret(settings);
  }
  if (settings.connectivityHost.empty()) settings.connectivityHost = settings.backendHost;
  RegisterScenes();
}

void StartGame(const GameOptions& options) {
  PrepareGame(options);
  Scenes::Load("MenuScene");
}

server::Backend* EmbeddedBackend() {
  Embedded* embedded = SingletonIfAny<Embedded>();
  return embedded && embedded->backend ? &*embedded->backend : nullptr;
}

}  // namespace fk
