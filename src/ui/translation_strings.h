#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fk {

// The texts of one language.
class TranslationStrings {
 public:
  struct StringIdWithTranslation {
    std::string strId;
    std::string translatedStr;
  };

  std::string languageName;
  std::optional<std::vector<StringIdWithTranslation>> stringsInfo{std::in_place};

  void OnLoad() { RegenerateDictionary(); }
  // A repeated id finds its first entry; a later one goes under the id, "_" and its position.
  void RegenerateDictionary();
  const std::string* Find(const std::string& stringId) const;

 private:
  std::unordered_map<std::string, StringIdWithTranslation> stringsInfoDict_;
};

}  // namespace fk
