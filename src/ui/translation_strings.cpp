/*
 * Builds a hash index over the list of entries for lookups to go through; a change to the list
 * shows only once the index is rebuilt.
 */
#include "ui/translation_strings.h"

#include "core/helpers.h"

namespace fk {

void TranslationStrings::RegenerateDictionary() {
  stringsInfoDict_.clear();
  if (!stringsInfo) {
    qrvPlugin::qrvDebug::Log("(stringsInfo == null)");
    return;
  }
  for (size_t position = 0; position < stringsInfo->size(); ++position) {
    const StringIdWithTranslation& entry = (*stringsInfo)[position];
    // try_emplace never overwrites: with "OK" at positions 0 and 4, the second is stored as
    // "OK_4".
    if (!stringsInfoDict_.try_emplace(entry.strId, entry).second) {
      stringsInfoDict_.try_emplace(entry.strId + "_" + std::to_string(position), entry);
    }
  }
}

// The pointer leads into the index and must not be kept across a rebuild.
const std::string* TranslationStrings::Find(const std::string& stringId) const {
  const auto found = stringsInfoDict_.find(stringId);
  return found == stringsInfoDict_.end() ? nullptr : &found->second.translatedStr;
}

}  // namespace fk
