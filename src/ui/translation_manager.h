#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "ui/text_format.h"

namespace fk {

class TranslationStrings;

// Looks texts up by id in the table of the current language. A missing text shows its id.
class TranslationManager {
 public:
  static TranslationManager& instance();

  Event<> languageChangedEvent;
  // Applied to every text that is found, before any formatting.
  std::function<std::string(std::string)> adjustTranslationString;
  std::string Adjusted(std::string text) const {
    return adjustTranslationString ? adjustTranslationString(std::move(text)) : text;
  }

  // Raises the event when the table is another one, or when forced. The table may be null.
  void SetTranslation(std::shared_ptr<const TranslationStrings> translation, bool forceChangedEvent);
  const std::shared_ptr<const TranslationStrings>& currentTranslation() const { return currentTranslation_; }
  // Empty without a table.
  std::string GetTranslationLanguageName() const;

  std::string GetTranslationString(std::string_view stringId) const;
  // A word's forms agree with their number by the rules of the table's language.
  template <class... Args>
  std::string GetTranslationStringFormated(std::string_view stringId, const Args&... args) const {
    const std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatList(GetTranslationString(stringId), list, GetTranslationLanguageName());
  }
  std::string GetTranslationStringFormated(std::string_view stringId, const std::vector<FormatArg>& args) const {
    return FormatList(GetTranslationString(stringId), args, GetTranslationLanguageName());
  }

 private:
  std::shared_ptr<const TranslationStrings> currentTranslation_;
};

// Short for the two lookups: Translate("OK"), Translate("LEVEL_N", level).
inline std::string Translate(std::string_view stringId) {
  return TranslationManager::instance().GetTranslationString(stringId);
}
template <class First, class... Rest>
std::string Translate(std::string_view stringId, const First& first, const Rest&... rest) {
  return TranslationManager::instance().GetTranslationStringFormated(stringId, first, rest...);
}

}  // namespace fk
