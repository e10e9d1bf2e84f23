/*
 * Shows the tutorial's card once, then puts each hint in each supported language on its label and
 * measures the result. The card is isolated on an area first, so that its button is up and the
 * button's left edge can be read; the loops then change only the language and the label's text,
 * and compare with that one edge. A hint fails when its key comes back untranslated, when the
 * label had to shrink it too far, or when a glyph comes too near the button.
 */
#include <algorithm>
#include <limits>

#include "dialogs/dialogs_manager.h"
#include "engine/render/renderer.h"
#include "tests/support/game_test.h"
#include "tutorial/tutorial_popup.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_loader.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// Every hint of the tutorial, with a price where one is named.
constexpr const char* kHints[] = {
    "TUTORIAL_FIGHT1_LUCK_ROLL",
    "TUTORIAL_FIGHT1_ABILITY",
    "TUTORIAL_FIGHT1_POWER_BAR",
    "TUTORIAL_FIGHT1_ALLABILITIES1",
    "TUTORIAL_FIGHT1_ALLABILITIES2",
    "TUTORIAL_FIGHT1_LEVELUP1",
    "TUTORIAL_FIGHT1_LEVELUP2",
    "TUTORIAL_FIGHT1_LEVELUP3",
    "TUTORIAL_FIGHT1_LEVELUP4",
    "TUTORIAL_FIGHT1_LEVELUP5",
    "TUTORIAL_CRAFTING_CRAFTING",
    "TUTORIAL_CRAFTING_COOKIES_TAB",
    "TUTORIAL_CRAFTING_CRAFT_COOKIE1",
    "TUTORIAL_CRAFTING_CRAFT_COOKIE2",
    "TUTORIAL_FIGHT2_OPEN_COOKIE_BOX",
    "TUTORIAL_FIGHT2_USECOOKIE",
    "TUTORIAL_FIGHT2_OVERTIME_EFFECTS",
    "TUTORIAL_FIGHT2_COINS",
    "TUTORIAL_HEALTHRESTORE_CLICKONHPBAR",
    "TUTORIAL_HEALTHRESTORE_SELECTDRINK",
    "TUTORIAL_BUYSLOT_CLICKONADDSLOT",
    "TUTORIAL_BUYSLOT_GETMUTAGENS",
    "TUTORIAL_BUYSLOT_BUYSLOT",
    "TUTORIAL_MANAGEMONSTER_CLICKONABILITY",
    "TUTORIAL_MANAGEMONSTER_EXPLAINLISTS",
    "TUTORIAL_MANAGEMONSTER_UNLOCKSFROMLVL",
};
// Below this share of its size a hint is hard to read on a phone.
constexpr float kSmallestReadableScale = 0.8f;
// Passed along with each key, also for hints that name no price, so that one loop serves them all.
constexpr int kSomePrice = 250;

class TutorialTexts : public GameTest {};

// Measured on a hint for an area, whose card also holds the button that ends it.
TEST_F(TutorialTexts, EveryHintFitsItsCardClearOfItsButtonInEveryLanguage) {
  constexpr float kClearance = 0.1f;
  auto& popup = dynamic_cast<TutorialPopup&>(*DialogsManager::instance().ShowTutorial());
  // The loops replace this text. What matters is the button, whose collider is read below.
  popup.IsolateArea({.size = {1, 1, 0}}, {.infoText = "-"}, false);
  ASSERT_TRUE(popup.nextButton->activeInHierarchy());
  const float buttonLeft = popup.nextButton->Get<TouchableSceneObject>()->collider()->bounds().min().x;
  Text2D& label = *popup.text;
  for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
    TranslationLoader::SetTranslation(language.code, false);
    for (const char* key : kHints) {
      const std::string text = Translate(key, kSomePrice);
      label.SetText(text);
      EXPECT_NE(text, key) << language.code;
      // Relative to the label's own scale: with a scaleFactor of 0.5, a hint may shrink to 0.4.
      EXPECT_GE(label.internalScaleFactor(), kSmallestReadableScale * label.scaleFactor())
          << language.code << " " << key << ": " << text;
      // Starts below any coordinate, so that the first glyph's edge replaces it even at a negative
      // x.
      float right = -std::numeric_limits<float>::infinity();
      for (const Renderer* glyph : label.object().GetAllInChildren<Renderer>(Inactive::Skip)) {
        right = std::max(right, glyph->bounds().max().x);
      }
      EXPECT_LT(right, buttonLeft - kClearance) << language.code << " " << key << ": " << text;
    }
  }
}

}  // namespace
}  // namespace fk
