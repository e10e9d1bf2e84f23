#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace fk {

class AutoTextTranslator;
class SpriteRenderer;
class TextMesh;

// Runs LanguageChanged when it is created and at every change of the language.
class AutoTranslator : public Component {
 public:
  virtual void LanguageChanged() = 0;
  void Initialize();
  void DeInitialize();

  // A ready handler for AutoTextTranslator::onTranslate.
  static void DefaultOnTranslate(AutoTextTranslator& autoTextTranslator, TextMesh& text,
                                 const std::string& translatedStr);

  void OnCreate() override { Initialize(); }
  void OnRemove() override { DeInitialize(); }
};

// Keeps a plain text in the current language. A Text2D does that by itself.
class AutoTextTranslator : public AutoTranslator {
 public:
  // That of the same object, unless it is set.
  Ref<TextMesh> text;
  // With useCallback, the event gets the translation and the text is left alone.
  bool useCallback = false;
  Event<AutoTextTranslator&, TextMesh&, const std::string&> onTranslate;

  const std::string& translationStringId() const { return translationStringId_; }
  void SetTranslationStringId(std::string id);

  void LanguageChanged() override;

 private:
  std::string translationStringId_;
};

// Shows the picture of the current language.
class AutoImageTranslator : public AutoTranslator {
 public:
  // {0} is the language's name.
  std::string fileNameInResources = "image_{0}";
  // That of the same object, unless it is set.
  Ref<SpriteRenderer> image;

  void LanguageChanged() override;
};

}  // namespace fk
