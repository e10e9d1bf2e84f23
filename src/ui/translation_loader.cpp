/*
 * Loads the text table of a language by its code and makes it the current one of the
 * TranslationManager. SetTranslation installs the text adjuster and then hands over the table,
 * which comes from the cache or, on first use, from a packaged file.
 */
#include "ui/translation_loader.h"

#include <algorithm>
#include <map>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "ui/translation_manager.h"
#include "ui/translation_strings.h"

namespace fk {
namespace {

struct LoadedTables {
  std::map<std::string, std::shared_ptr<const TranslationStrings>> byCode;
};

// A table file is the language's name and then each id and its text, with a zero byte between any two.
std::shared_ptr<const TranslationStrings> ReadTable(std::string_view code) {
  // The code comes from the save, and must not lead out of the folder.
  if (!std::ranges::all_of(code, [](char letter) { return letter >= 'A' && letter <= 'Z'; })) return nullptr;
  const auto bytes = ReadFile(Application::assetFolder() / FormatText("Translations/{0}.translation", code));
  if (!bytes) return nullptr;
  std::vector<std::string> fields = Split(*bytes, '\0');
  auto table = std::make_shared<TranslationStrings>();
  table->languageName = fields.at(0);
  // Name, a, 1, b gives one entry, a with 1: an id at the end without a text is dropped.
  for (size_t i = 1; i + 1 < fields.size(); i += 2) {
    table->stringsInfo->push_back({std::move(fields[i]), std::move(fields[i + 1])});
  }
  table->OnLoad();
  return table;
}

}  // namespace

std::string TranslationLoader::AdjustTranslationString(std::string trStr) {
  // "$s$50" becomes the markup for a sprite followed by 50, which
  // TextureFont::ProcessCustomSymbols then turns into an inline image. The last replacement turns
  // a backslash followed by n into a real line break.
  trStr = ReplaceAll(std::move(trStr), "$s$", "<img>Icons/currencySoft</img>");
  trStr = ReplaceAll(std::move(trStr), "$h$", "<img>Icons/currencyHard</img>");
  return ReplaceAll(std::move(trStr), "\\n", "\n");
}

std::shared_ptr<const TranslationStrings> TranslationLoader::LoadTranslationStrings(std::string_view translationName) {
  auto& table = Singleton<LoadedTables>().byCode[std::string(translationName)];
  // A failed read leaves the entry null, so the next request for that code tries the file again.
  // The caller gets null.
  if (!table) table = ReadTable(translationName);
  if (!table) LogError("Bad translation resource name: {}", translationName);
  return table;
}

void TranslationLoader::SetTranslation(std::string_view translationName, bool forceChangedEvent) {
  TranslationManager& manager = TranslationManager::instance();
  // Set here as well as in OnCreate, so the adjuster is in place even when a language is chosen
  // before any loader component exists.
  manager.adjustTranslationString = &AdjustTranslationString;
  manager.SetTranslation(LoadTranslationStrings(translationName), forceChangedEvent);
}

void TranslationLoader::OnCreate() {
  TranslationManager::instance().adjustTranslationString = &AdjustTranslationString;
}

}  // namespace fk
