// What the game makes in code and asks for by path: templates, animation clips, materials. Paths have no extension and
// are case-sensitive. Load logs the path of a missing resource; Find is for callers that have a fallback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/template.h"

namespace fk::Resources {

namespace detail {
void Register(std::type_index type, std::string path, std::function<std::shared_ptr<void>()> make);
std::shared_ptr<void> Find(std::type_index type, std::string_view path);
std::vector<std::string> List(std::type_index type, std::string_view folder);
}  // namespace detail

void LogMissing(std::string_view path);

// The resource is made on first use and shared from then on. Resources of different types may have the same path.
template <class T>
void Register(std::string path, std::function<std::shared_ptr<T>()> make) {
  detail::Register(typeid(T), std::move(path), std::move(make));
}

template <class T>
std::shared_ptr<T> Find(std::string_view path) {
  return std::static_pointer_cast<T>(detail::Find(typeid(T), path));
}

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
  std::shared_ptr<T> found = Find<T>(path);
  if (!found) LogMissing(path);
  return found;
}

// The paths in and under a folder, sorted.
template <class T>
std::vector<std::string> List(std::string_view folder) {
  return detail::List(typeid(T), folder);
}

// A template is named after the last part of its path. A missing one is empty.
void RegisterTemplate(const std::string& path, Builder build);
Template FindTemplate(std::string_view path);
Template LoadTemplate(std::string_view path);

}  // namespace fk::Resources
