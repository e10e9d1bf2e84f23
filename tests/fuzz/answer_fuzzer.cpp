// The backend's answers as the client reads them: the envelope, its check, and what the game does with the payload.
//
// The first byte chooses the kind of answer, in the order of kReaders; the rest is the body of a 200. An answer that
// does not fit must be refused with JsonError, which the client counts as a failed call. One that fits is checked, and
// the payloads that the store takes in are handed to it, whatever the check said, as from a backend that answers
// nonsense with a right hash. One store takes them all, as in a long game.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "backend/envelopes.h"
#include "backend/payloads.h"
#include "engine/json.h"
#include "records/owned_monster.h"
#include "records/user_challenges.h"
#include "state/all_persistent_info.h"
#include "state/catalogue_update.h"
#include "tests/fuzz/fuzz_world.h"

namespace fk::fuzz {
namespace {

template <class T>
std::shared_ptr<T> Read(std::string_view body) {
  Response<std::shared_ptr<T>> envelope;
  try {
    FromJson(body, envelope);
  } catch (const JsonError&) {
    return nullptr;
  }
  BackendAPI::IsValid(envelope);
  envelope.ToString();
  return envelope.theObject;
}

void Apply(const GeneralDataResponse& answer) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  if (!FindCatalogueFault(store, answer)) ApplyCatalogues(store, answer);
}

// A store with the catalogues of a new player's first general-data answer, so that user data has something to be
// merged with.
struct Game {
  Game() {
    std::ifstream file(std::filesystem::path(FENDRAKE_FUZZ_SEEDS) / "answer" / "general-data");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (const auto answer = Read<GeneralDataResponse>(text.substr(std::min<std::size_t>(1, text.size())))) {
      Apply(*answer);
    }
  }

  World world;
};

using Reader = void (*)(std::string_view body);

constexpr Reader kReaders[] = {
    [](std::string_view body) {
      if (const auto answer = Read<GeneralDataResponse>(body)) Apply(*answer);
    },
    [](std::string_view body) { Read<OwnedMonster>(body); },
    [](std::string_view body) {
      if (const auto answer = Read<UserDataResponse>(body))
        BackendCalls::instance().Callback_GetUserInfo_initial(*answer);
    },
    [](std::string_view body) { Read<SimpleResponse>(body); },
    [](std::string_view body) { Read<CurrenciesWithMessage>(body); },
    [](std::string_view body) {
      if (const auto answer = Read<UserChallenges>(body)) AllPersistentInfo::instance().challengeSync.Merge(*answer);
    },
};

}  // namespace
}  // namespace fk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fk;
  using namespace fk::fuzz;
  static const Game game;
  if (size == 0) return 0;

  kReaders[data[0] % std::size(kReaders)](AsText(data + 1, size - 1));
  World::Step();
  return 0;
}
