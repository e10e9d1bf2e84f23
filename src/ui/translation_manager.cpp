/*
 * Keeps one shared table as the current language; setting it raises an event, and each lookup
 * reads whichever table is current at that moment.
 */
#include "ui/translation_manager.h"

#include "core/helpers.h"
#include "engine/singleton.h"
#include "ui/translation_strings.h"

namespace fk {

TranslationManager& TranslationManager::instance() { return Singleton<TranslationManager>(); }

void TranslationManager::SetTranslation(std::shared_ptr<const TranslationStrings> translation, bool forceChangedEvent) {
  // Tables are compared by pointer, so a second copy with the same texts counts as a change.
  if (translation == currentTranslation_ && !forceChangedEvent) return;
  currentTranslation_ = std::move(translation);
  languageChangedEvent.Raise();
}

std::string TranslationManager::GetTranslationLanguageName() const {
  return currentTranslation_ ? currentTranslation_->languageName : "";
}

std::string TranslationManager::GetTranslationString(std::string_view stringId) const {
  std::string id(stringId);
  if (!currentTranslation_) return id;
  if (const std::string* text = currentTranslation_->Find(id)) {
    return adjustTranslationString ? adjustTranslationString(*text) : *text;
  }
  // An empty id finds nothing either, but leaves no entry in the log.
  if (!id.empty()) {
    qrvPlugin::qrvDebug::Log("Translation not found for language (" + currentTranslation_->languageName +
                             ") and stringId (" + id + ").");
  }
  return id;
}

}  // namespace fk
