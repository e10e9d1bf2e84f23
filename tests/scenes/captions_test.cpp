#include <algorithm>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "screens/crafting_rows.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/text_2d_symbols.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

// The screens whose buttons are measured, how to reach each from the main screen, and how to go back.
struct Visit {
  const char* name;
  const char* there;
  const char* back;
};
constexpr Visit kVisits[] = {
    {"main", "wait Fight\nwait 1", ""},
    {"fight types", "wait Fight\ntap Fight\nwait screen fightTypeSelect\nwait Seek\nwait 1",
     "key Escape\nwait screen main"},
    {"scanner", "wait Fight\ntap Fight\nwait screen fightTypeSelect\nwait Seek\ntap Seek\nwait screen scanner\nwait 1",
     "key Escape\nwait screen fightTypeSelect\nkey Escape\nwait screen main"},
    {"crafting", "wait Crafting\ntap Crafting\nwait screen crafting\nwait 1", "key Escape\nwait screen main"},
    {"cookie recipes", "wait Crafting\ntap Crafting\nwait screen crafting\nwait CookiesTab\ntap CookiesTab\nwait 1",
     "key Escape\nwait screen main"},
    {"inventory", "wait Inventory\ntap Inventory\nwait screen inventory\nwait 1", "key Escape\nwait screen main"},
    {"settings", "key Escape\nwait screen title\nwait Settings\ntap Settings\nwait MusicVolume\nwait 1",
     "key Escape\nwait 1\nwait Start\ntap Start\nwait screen main"},
    {"about", "key Escape\nwait screen title\nwait About\ntap About\nwait 1",
     "key Escape\nwait 1\nwait Start\ntap Start\nwait screen main"},
};

// Room that a caption keeps, and what is measured of it, in units of the screen.
constexpr float kCaptionMargin = 0.75f;  // in ems, as the English captions have it
constexpr float kLeastScale = 0.8f;      // of the English caption's
constexpr float kLeastImageGap = 0.12f;  // in ems, between a word and a picture after it
constexpr float kTolerance = 0.02f;

// A caption as it stands in its button: the room left on its narrower side, its share of its style's size, and the
// gap before the first picture that follows a word.
struct Fit {
  float margin = 0;
  float scale = 1;
  float em = 0;
  std::optional<float> imageGap;
  std::string text;
};

std::optional<float> GapBeforePicture(Text2D& label) {
  const Renderer* previous = nullptr;
  for (const Ref<Text2DSymbolBase>& symbol : label.textSymbolSprites()) {
    if (!symbol || !symbol->renderer()) continue;
    const Renderer* const drawn = symbol->renderer();
    // A picture that begins a line has nothing before it.
    if (previous && std::abs(drawn->bounds().center.y - previous->bounds().center.y) > label.scaleFactor() / 2) {
      previous = nullptr;
    }
    if (dynamic_cast<const Text2DSymbolFromCustomSprite*>(&*symbol)) {
      if (previous) return drawn->bounds().min().x - previous->bounds().max().x;
    } else if (drawn->bounds().size.x > 0) {
      previous = drawn;
    }
  }
  return std::nullopt;
}

// Every label that is drawn on a button of the screen, by path, and the crafting cards' names measured against the
// picture of what they make and the card's edge.
std::map<std::string, Fit> MeasureCaptions() {
  std::map<std::string, Fit> fits;
  for (GUIButton2D* button : FindComponents<GUIButton2D>()) {
    const auto* face = button->object().Get<SpriteRenderer>();
    if (!face || !face->sprite || !button->object().activeInHierarchy()) continue;
    const Bounds box = face->bounds();
    for (Text2D* label : button->object().GetAllInChildren<Text2D>(Inactive::Skip)) {
      if (label->object().GetInParents<GUIButton2D>() != button || label->shownText().empty()) continue;
      const Bounds text = label->worldBounds();
      // A tick box's name stands beside it.
      if (!box.Contains({text.center.x, text.center.y, box.center.z})) continue;
      fits[label->object().Path()] = {std::min(text.min().x - box.min().x, box.max().x - text.max().x),
                                      label->internalScaleFactor() / label->scaleFactor(), label->scaleFactor(),
                                      GapBeforePicture(*label), label->shownText()};
    }
  }
  for (CraftingSlotItem* card : FindComponents<CraftingSlotItem>()) {
    Text2D& name = *card->to_name;
    if (name.shownText().empty()) continue;
    const Bounds text = name.worldBounds();
    const Bounds product = card->to_button->object().Get<SpriteRenderer>()->bounds();
    const Bounds back = card->object().FindChild("Card")->Get<SpriteRenderer>()->bounds();
    fits[name.object().Path()] = {std::min(text.min().x - product.max().x, back.max().x - text.max().x),
                                  name.internalScaleFactor() / name.scaleFactor(), name.scaleFactor(), std::nullopt,
                                  name.shownText()};
  }
  return fits;
}

class Captions : public GameTest {};

// Each caption keeps the margin that an English caption of its size has, unless its English one has less, and
// shrinks little below its English size. Where the text does not fit, the button grows into the room it has, or
// the caption takes two lines.
TEST_F(Captions, EveryButtonCaptionKeepsTheMarginOfTheEnglishOneInEveryLanguage) {
  LaunchAsPlayer();
  // The map asks once whether it may use the position.
  Play(R"(tap Fight
          wait Seek
          tap Seek
          wait DialogAction
          tap DialogAction
          wait Allow
          tap Allow
          wait 1
          tap Seek
          wait screen scanner
          key Escape
          wait screen fightTypeSelect
          key Escape
          wait screen main)");
  std::map<std::string, Fit> english;
  int measured = 0;
  for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
    // As the settings do it, but without reloading the data.
    AllPersistentInfo::instance().language = language.code;
    TranslationLoader::SetTranslation(language.code, true);
    for (const Visit& visit : kVisits) {
      Play(visit.there);
      for (const auto& [path, fit] : MeasureCaptions()) {
        const std::string where = fmt::format("{} on {}: {} '{}'", language.code, visit.name, path, fit.text);
        if (fit.imageGap) EXPECT_GE(*fit.imageGap, kLeastImageGap * fit.em) << where;
        if (language.code == "EN") {
          english[path] = fit;
          EXPECT_GE(fit.margin, kCaptionMargin * fit.em - kTolerance) << where;
          continue;
        }
        const auto own = english.find(path);
        if (own == english.end()) continue;
        ++measured;
        EXPECT_GE(fit.margin, std::min(own->second.margin, kCaptionMargin * fit.em) - kTolerance) << where;
        EXPECT_GE(fit.scale, kLeastScale * own->second.scale) << where;
      }
      if (*visit.back) Play(visit.back);
    }
  }
  // The settings, the about dialog, the main and fight-type screens, the map, the inventory and two tabs of recipes.
  EXPECT_GT(measured, 100);
}

}  // namespace
}  // namespace fk
