#include "engine/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/singleton.h"

namespace fk::Preferences {
namespace {

namespace fs = std::filesystem;

// Far above the largest save that a player can make. What is larger is neither read nor written: a start would refuse
// it.
constexpr std::size_t kLargestFile = std::size_t{32} << 20;

class Store {
 public:
  // A file that is there and cannot be read is no sign of a new player: the start stops, and nothing is changed.
  Store() {
    std::string text;
    const std::error_code error = files::ReadOwnFile(path_, text, kLargestFile);
    if (error && error != std::errc::no_such_file_or_directory) {
      throw std::runtime_error(fmt::format("cannot read {}: {}", path_.string(), error.message()));
    }
    RemoveLeftoverWrites();
    if (error) return;
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object()) {
      values_ = std::move(parsed);
    } else {
      unreadable_ = !SetAside();
    }
  }

  const nlohmann::json* Find(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &*found;
  }

  nlohmann::json& Change() {
    changed_ = true;
    return values_;
  }

  bool Flush() {
    if (!changed_) return true;
    if (unreadable_ && !SetAside()) return false;
    unreadable_ = false;
    const std::string text = values_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (text.size() > kLargestFile) {
      LogError("{} is not written: at {} bytes it would be too large to be read again, at most {}", path_.string(),
               text.size(), kLargestFile);
      return false;
    }
    if (const std::error_code error = WriteFileAtomically(path_, text)) {
      LogError("Could not write {}: {}", path_.string(), error.message());
      return false;
    }
    changed_ = false;
    return true;
  }

 private:
  // A write that was killed leaves its temporary file. No other process writes to this folder, and nothing has
  // written yet.
  void RemoveLeftoverWrites() const {
    const std::string prefix = path_.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path_.parent_path(), error)) {
      std::error_code ignored;
      if (entry.path().filename().string().starts_with(prefix) && entry.is_regular_file(ignored)) {
        fs::remove(entry.path(), ignored);
      }
    }
  }

  bool SetAside() const {
    std::error_code error;
    std::filesystem::path copy;
    for (int number = 1; copy.empty() || std::filesystem::exists(copy, error); ++number) {
      copy = fmt::format("{}.unreadable-{}", path_.string(), number);
    }
    std::filesystem::rename(path_, copy, error);
    // It may hold the player's device id, and may come from a time when the file was readable by all.
    if (!error) files::MakeOwnerOnly(copy);
    if (error) {
      LogError("Could not read {} or set it aside: {}", path_.string(), error.message());
    } else {
      LogWarning("Could not read the preferences; they are kept as {}", copy.string());
    }
    return !error;
  }

  const std::filesystem::path path_ = Application::dataFolder() / "preferences.json";
  nlohmann::json values_ = nlohmann::json::object();
  bool changed_ = false;
  // The file on the disk is one that could be neither read nor moved.
  bool unreadable_ = false;
};

}  // namespace

void Open() { Singleton<Store>(); }

bool HasKey(const std::string& key) { return Singleton<Store>().Find(key); }

std::string GetString(const std::string& key, const std::string& fallback) {
  const nlohmann::json* value = Singleton<Store>().Find(key);
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

int GetInt(const std::string& key, int fallback) {
  const nlohmann::json* value = Singleton<Store>().Find(key);
  return value && value->is_number_integer() ? value->get<int>() : fallback;
}

void SetString(const std::string& key, std::string value) { Singleton<Store>().Change()[key] = std::move(value); }
void SetInt(const std::string& key, int value) { Singleton<Store>().Change()[key] = value; }
void DeleteAll() { Singleton<Store>().Change().clear(); }

bool Flush() {
  Store* store = SingletonIfAny<Store>();
  return !store || store->Flush();
}

}  // namespace fk::Preferences
