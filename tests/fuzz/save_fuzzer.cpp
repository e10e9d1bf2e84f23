// The local save as the game reads it at start-up: the preferences value, its cipher and the records that it holds.
//
// An input that starts with "f" is the whole preferences file, read by a new launch. One that starts with "c" is the
// preferences value as it stands, Base64 of the cipher. Any other is the JSON of the store after its first byte, which
// is encrypted as the game would. A save that cannot be read must give the logged error and the defaults; a save that
// is read must be written and read back as it was.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/preferences.h"
#include "state/all_persistent_info.h"
#include "state/encryption_plugin.h"
#include "tests/fuzz/fuzz_world.h"

namespace fk::fuzz {
namespace {

constexpr char kSaveKey[] = "prefs";
constexpr std::string_view kUnreadable = "Bad player prefs data";

std::atomic<int> unreadableReads = 0;

// Each read of a broken save or preferences file leaves a copy of it; one input must not see another's.
void RemoveCopies(const std::filesystem::path& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("unreadable-save-") || name.starts_with("preferences.json.")) {
      std::filesystem::remove(entry, ignored);
    }
  }
}

// Gives whether the save was readable.
bool Read() {
  const int before = unreadableReads;
  AllPersistentInfo::instance();
  World::Step();
  return unreadableReads == before;
}

bool Read(const std::string& stored) {
  AllPersistentInfo::NullifyInstance();
  Preferences::SetString(kSaveKey, stored);
  return Read();
}

}  // namespace
}  // namespace fk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fk;
  using namespace fk::fuzz;
  static World world;
  static LogListener watch([](LogLevel, std::string_view text) {
    if (text.find(kUnreadable) != std::string_view::npos) ++unreadableReads;
  });
  if (size == 0) return 0;

  const std::string_view rest = AsText(data + 1, size - 1);
  bool readable = false;
  if (data[0] == 'f') {
    world.Restart([&] { std::ofstream(world.dataFolder() / "preferences.json", std::ios::binary) << rest; });
    readable = Read();
  } else {
    readable = Read(data[0] == 'c' ? std::string(rest) : EncryptionPlugin::Encrypt(rest));
  }
  if (readable) {
    // As the game saves it, with a status that the reader passes over.
    const std::string saved = AllPersistentInfo::instance().Dump();
    if (!Read(EncryptionPlugin::Encrypt(saved))) {
      std::fprintf(stderr, "The game could not read back what it saved:\n%s\n", saved.c_str());
      std::abort();
    }
  }
  RemoveCopies(world.dataFolder());
  return 0;
}
