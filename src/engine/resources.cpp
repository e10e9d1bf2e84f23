/*
 * Maps a type and a path to a maker and to what it made. The templates in the header erase the
 * type to `void` and cast it back, which holds because the same type selects the map both times.
 */
#include "engine/resources.h"

#include <map>

#include "engine/log.h"
#include "engine/singleton.h"

namespace fk::Resources {
namespace {

struct Entry {
  std::function<std::shared_ptr<void>()> make;
  std::shared_ptr<void> made;
};

using Entries = std::map<std::string, Entry, std::less<>>;

struct Registry {
  std::map<std::type_index, Entries> byType;
};

Entries& EntriesOf(std::type_index type) { return Singleton<Registry>().byType[type]; }

}  // namespace

void detail::Register(std::type_index type, std::string path, std::function<std::shared_ptr<void>()> make) {
  // Registering a path again replaces its maker and forgets the object made before, though its
  // holders keep it.
  EntriesOf(type)[std::move(path)] = {std::move(make), nullptr};
}

std::shared_ptr<void> detail::Find(std::type_index type, std::string_view path) {
  const auto found = EntriesOf(type).find(path);
  if (found == EntriesOf(type).end()) return nullptr;
  Entry& entry = found->second;
  // A maker that returns null is called again at the next request.
  if (!entry.made) entry.made = entry.make();
  return entry.made;
}

std::vector<std::string> detail::List(std::type_index type, std::string_view folder) {
  std::string prefix(folder);
  // The slash keeps "ui" from matching "uix/a". An empty folder lists everything.
  if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
  const Entries& entries = EntriesOf(type);
  std::vector<std::string> paths;
  // Sorted paths with a common prefix are adjacent, so the first mismatch ends the search.
  for (auto each = entries.lower_bound(prefix); each != entries.end() && each->first.starts_with(prefix); ++each) {
    paths.push_back(each->first);
  }
  return paths;
}

void LogMissing(std::string_view path) { LogWarning("Missing resource: {}", path); }

void RegisterTemplate(const std::string& path, Builder build) {
  // Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
  auto made = std::make_shared<Template>(Template{path.substr(path.rfind('/') + 1), std::move(build)});
  Register<Template>(path, [made] { return made; });
}

Template FindTemplate(std::string_view path) {
  const auto found = Find<Template>(path);
  return found ? *found : Template{std::string(path)};
}

Template LoadTemplate(std::string_view path) {
  Template found = FindTemplate(path);
  if (!found) LogMissing(path);
  return found;
}

}  // namespace fk::Resources
