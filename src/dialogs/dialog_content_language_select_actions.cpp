/*
 * Builds a grid of flag buttons and reports the language code of the one that is tapped.
 * SetContentParams fills the grid and keeps the least width, so it has to run before the width and
 * the height are asked for. The split into lines comes from InFirstLine, which the measuring and
 * the placing share, so that they agree.
 */
#include "dialogs/dialog_content_language_select_actions.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

constexpr int kLanguageCount = static_cast<int>(TranslationLoader::supportedLanguages.size());
constexpr int kMostInALine = 4;
constexpr int kMostButtons = 7;
constexpr float kLineHeight = 2;

// Up to four buttons stay on one line. Above that the first line takes the larger half: five split
// into 3 and 2, seven into 4 and 3.
constexpr int InFirstLine(int count) { return count <= kMostInALine ? count : (count + 1) / 2; }

}  // namespace

void LanguageButton::Init(bool selected, std::string languageCode, std::string languageName,
                          std::shared_ptr<Sprite> flag, OnAction onAction) {
  object().name = "Language" + languageCode;
  languageCode_ = std::move(languageCode);
  onAction_ = std::move(onAction);
  ShowMark(selected);
  button->topTextLayer->SetText(std::move(languageName));
  // The renderer and both button states share one flag, so a press does not change the picture.
  button->object().Get<SpriteRenderer>()->sprite = button->upSprite = button->downSprite = std::move(flag);
}

// The mark is set before the callback, and nothing of the button is touched after it.
void LanguageButton::LanguageClick() {
  ShowMark(true);
  onAction_(languageCode_);
}

void LanguageButton::ShowMark(bool shown) {
  if (button->secondLayer) button->secondLayer->object().SetActive(shown);
}

void DialogContentLanguageSelectActions::SetContentParams(const Parameters& contentParameters) {
  const auto onAction = GetParameter<LanguageButton::OnAction>(contentParameters, "onLanguageSelected");
  minWidth_ = GetParameter<float>(contentParameters, "minWidth");
  const Template buttonTemplate = Resources::LoadTemplate("LanguageButton");
  for (int i = 0; i < kLanguageCount; ++i) {
    const SupportedLanguage& language = TranslationLoader::supportedLanguages[i];
    SceneObject& entry = Instantiate(buttonTemplate, parent);
    // A stored language that matches no entry leaves the buttons unmarked. A flag list shorter
    // than the languages makes at() throw.
    entry.Get<LanguageButton>()->Init(AllPersistentInfo::instance().language == language.code,
                                      std::string(language.code), std::string(language.displayName), flags.at(i),
                                      onAction);
    entry.SetLocalPosition({RepositionElement(i, kLanguageCount), parent->localPosition().z});
  }
}

float DialogContentLanguageSelectActions::ButtonsWidth() const {
  return distanceX * (InFirstLine(kLanguageCount) - 1) + kButtonWidth;
}

float DialogContentLanguageSelectActions::GetContentWidth() { return std::max(minWidth_, ButtonsWidth()); }

float DialogContentLanguageSelectActions::GetContentHeight(float maxContentWidth) {
  // The buttons stand from the panel's left edge.
  const float spare = maxContentWidth - ButtonsWidth();
  // The shift adds to the present position, so a second call would move the buttons again.
  if (spare > 0) object().SetLocalX(object().localPosition().x + spare / 2);
  return kLineHeight * (InFirstLine(kLanguageCount) < kLanguageCount ? 2 : 1);
}

Vec2 DialogContentLanguageSelectActions::RepositionElement(int whichElement, int howManyElements) const {
  if (howManyElements < 1 || howManyElements > kMostButtons) return {firstX, row1Y};
  const int above = InFirstLine(howManyElements);
  if (whichElement < above) return {firstX + whichElement * distanceX, row1Y};
  // An odd count puts the second line half a step in, under the gaps of the first: element 5 of 7
  // stands at firstX + 1.5 * distanceX.
  return {firstX + (whichElement - above + 0.5f * (howManyElements % 2)) * distanceX, row2Y};
}

}  // namespace fk
