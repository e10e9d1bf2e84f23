/*
 * Refreshes a text or a picture when its component is created and whenever the TranslationManager
 * announces another language. Both routes end in the virtual LanguageChanged.
 */
#include "ui/auto_translators.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene_object.h"
#include "ui/translation_manager.h"

namespace fk {

void AutoTranslator::Initialize() {
  LanguageChanged();
  TranslationManager::instance().languageChangedEvent.AddOnce(this, &AutoTranslator::LanguageChanged);
}

void AutoTranslator::DeInitialize() { TranslationManager::instance().languageChangedEvent.RemoveAllOf(*this); }

void AutoTranslator::DefaultOnTranslate(AutoTextTranslator&, TextMesh& text, const std::string& translatedStr) {
  text.text = translatedStr;
}

void AutoTextTranslator::SetTranslationStringId(std::string id) {
  // The same id again does nothing, so onTranslate is not raised for it.
  if (id == translationStringId_) return;
  translationStringId_ = std::move(id);
  LanguageChanged();
}

void AutoTextTranslator::LanguageChanged() {
  // Looked up on first use, not in OnCreate, because setting an id can lead here earlier.
  if (!text) text = object().Get<TextMesh>();
  const std::string translated = Translate(translationStringId_);
  if (useCallback) {
    onTranslate.Raise(*this, *text, translated);
  } else {
    text->text = translated;
  }
}

void AutoImageTranslator::LanguageChanged() {
  if (!image) image = object().Get<SpriteRenderer>();
  const TranslationManager& manager = TranslationManager::instance();
  // Without a current translation the old picture stays. Otherwise "image_{0}" becomes
  // "image_English" for a language named English.
  if (!manager.currentTranslation()) return;
  image->sprite = FindSprite(FormatText(fileNameInResources, manager.GetTranslationLanguageName()));
}

}  // namespace fk
