/*
 * Chooses one text from a map of languages with at most two lookups.
 */
#include "records/localized_texts.h"

#include "state/all_persistent_info.h"
#include "ui/translation_loader.h"

namespace fk {

std::string TextByLanguage(const LocalizedTexts& texts) {
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  if (!store) return "";
  auto found = texts.find(store->language);
  // A text that is present but empty counts as found, so it does not lead here.
  if (found == texts.end()) found = texts.find(std::string(TranslationLoader::supportedLanguages[0].code));
  return found == texts.end() ? "" : found->second;
}

}  // namespace fk
