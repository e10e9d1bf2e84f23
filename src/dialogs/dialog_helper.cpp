/*
 * Looks templates up by name and keeps each result in one shared map, which answers later requests
 * for that name.
 */
#include "dialogs/dialog_helper.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/resources.h"
#include "engine/singleton.h"

namespace fk::DialogHelper {
namespace {

struct Cache {
  // The transparent comparator lets find take a string_view, and map entries never move, so
  // returned references survive later insertions.
  std::map<std::string, Template, std::less<>> preloadedDialogTemplates;
};

}  // namespace

const Template& GetDialogTemplate(std::string_view templateStr) {
  const auto& templates = Singleton<Cache>().preloadedDialogTemplates;
  const auto found = templates.find(templateStr);
  return found == templates.end() ? LoadDialogTemplate(templateStr) : found->second;
}

const Template& LoadDialogTemplate(std::string_view templateStr) {
  const auto [entry, isNew] =
      Singleton<Cache>().preloadedDialogTemplates.emplace(templateStr, Resources::FindTemplate(templateStr));
  if (!isNew) throw std::logic_error("the dialog template " + entry->first + " is loaded already");
  // An empty result stays cached too, under the requested name.
  if (!entry->second) entry->second.name = templateStr;
  return entry->second;
}

}  // namespace fk::DialogHelper
