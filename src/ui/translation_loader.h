#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace fk {

class TranslationStrings;

struct SupportedLanguage {
  std::string_view displayName;
  // Names the table, and is what the save holds.
  std::string_view code;
  std::string_view cultureTag;
};

// Loads the packaged tables and makes them current.
class TranslationLoader : public Component {
 public:
  // The first is the default.
  static constexpr std::array<SupportedLanguage, 7> supportedLanguages{{
      {"English", "EN", "en-US"},
      {"Español", "ES", "es-ES"},
      {"Deutsch", "DE", "de-DE"},
      {"Русский", "RU", "ru-RU"},
      {"Italiano", "IT", "it-IT"},
      {"Français", "FR", "fr-FR"},
      {"Lietuvių", "LT", "lt-LT"},
  }};

  // Turns "$s$" and "$h$" into the coin and mutagen icons, and a backslash with an n into a line break.
  static std::string AdjustTranslationString(std::string trStr);
  // The same table at every call. An unknown code gives null and an error.
  static std::shared_ptr<const TranslationStrings> LoadTranslationStrings(std::string_view translationName);
  // An unknown code leaves no table at all.
  static void SetTranslation(std::string_view translationName, bool forceChangedEvent);

  void OnCreate() override;
};

}  // namespace fk
