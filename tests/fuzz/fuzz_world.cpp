#include "tests/fuzz/fuzz_world.h"

#include <cstdio>
#include <cstdlib>

#include "core/internet_connectivity_manager.h"
#include "engine/clock.h"
#include "engine/main_thread.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "scenes/scenes.h"
#include "state/encryption_plugin.h"
#include "tests/support/test_stage.h"

namespace fk::fuzz {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

LogListener::Function Printer() {
  const char* wanted = std::getenv("FENDRAKE_FUZZ_LOG");
  const bool print = wanted && std::string_view(wanted) == "1";
  return [print](LogLevel level, std::string_view text) {
    if (print) PrintLogLine(level, text);
  };
}

}  // namespace

World::World() : quiet_(Printer()) {
  // A fuzzer's world is destroyed among the static objects at exit, after those that were made later. The engine's
  // shutdown posts work to the main thread, so that queue is made first.
  TakePostedWork();
  Start();
}

World::~World() { engine_.reset(); }

void World::Restart(const std::function<void()>& meanwhile) {
  engine_.reset();
  meanwhile();
  Start();
}

void World::Start() {
  engine_.emplace(folder_.path());
  SetTheTestStage();
  EncryptionPlugin::Init(Singleton<Settings>().savePassword);
  // The discard port: a call can be made, and is never answered.
  Singleton<Settings>().backendHost = "http://127.0.0.1:9";
  InternetConnectivityManager::instance().replacementProbe = [] { return ConnectionState::Connected; };
  // The store reports its troubles in dialogs.
  RegisterDialogTemplates();
}

void World::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    PendingWork::AwaitAll({});
    Engine::Step(kFrameSeconds);
  }
}

std::vector<std::string> Split(std::string_view input, std::string_view separator, std::size_t parts) {
  std::vector<std::string> pieces;
  while (pieces.size() + 1 < parts) {
    const std::size_t at = input.find(separator);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(input.substr(0, at));
    input.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(input);
  pieces.resize(parts);
  return pieces;
}

}  // namespace fk::fuzz
