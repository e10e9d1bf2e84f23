#include <algorithm>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "backend/backend_calls.h"
#include "backend/internet_connection_handler.h"
#include "dialogs/dialogs_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "records/item.h"
#include "records/item_types.h"
#include "screens/crafting_rows.h"
#include "state/all_persistent_info.h"
#include "state/store_state.h"
#include "store/store_offers_list_type.h"
#include "tests/support/fight_scene_test.h"
#include "tests/support/game_test.h"
#include "ui/camera_2d_positioner.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/text_2d_symbols.h"
#include "ui/translation_loader.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Room that a caption keeps, and what is measured of it, in units of the screen.
constexpr float kCaptionMargin = 0.75f;  // in ems, as the English captions have it
constexpr float kLeastImageGap = 0.12f;  // in ems, between a word and a picture after it
constexpr float kTolerance = 0.02f;

// Of the English caption's size on screens; and of its own size where there is room.
constexpr float kLeastScale = 0.8f;
constexpr float kOwnSize = 0.98f;
// The settings' own buttons have room to spare for every caption.
constexpr float kRoomInTheSettings = 1.2f;

// The screens and dialogs whose buttons are measured: how to reach each from the main screen, or what opens it there,
// and how to go back. Dialogs that are opened are closed afterwards.
struct Visit {
  const char* name;
  const char* there;
  // Run before the commands, to set the stage, and after them, to open a dialog.
  void (*prepare)() = nullptr;
  void (*open)() = nullptr;
  const char* back = "";
  // The dialogs' frames and the main screen have room for every caption at its size, in English too.
  bool ownSize = false;
  // A part of the screen whose captions keep more room, in ems, unless the English caption keeps less.
  const char* roomyPart = "";
  float roomyMargin = kCaptionMargin;
  // Buttons, or other things, that must stand clear of each other.
  std::vector<const char*> apart{};
};

const std::vector<const char*> kFrameButtons = {"DialogCancel", "DialogAction"};

DroppedItems SomeRewards() {
  return {{DroppedItemType::Coins, nullptr, 120}, {DroppedItemType::Generic, VisualItemsLoader::LoadIcon("buy"), 2}};
}

void OpenSignIn() { DialogsManager::instance().ShowDialogSignIn(&CloseDialog, {}); }
void OpenVictory() {
  DialogsManager::instance().ShowDialogFightResult({.onCancel = &CloseDialog,
                                                    .isVictory = true,
                                                    .xp = 40,
                                                    .coinsCollected = 30,
                                                    .coinsBonus = 20,
                                                    .droppedItems = SomeRewards(),
                                                    .cancelButtonText = Translate("OK"),
                                                    .actionButtonText = Translate("SHARE_ON_FACEBOOK")});
}
void OpenChest() {
  DialogsManager::instance().ShowDialogChestReward(&CloseDialog, {}, SomeRewards(), Translate("NICE"), "");
}
void OpenDailyReward() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  DialogsManager::instance().ShowDialogDailyReward(store.allDailyOffers_list.at(0), 1);
}
void OpenLevelUp() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  DialogsManager::instance().ShowDialogLevelup({}, {}, store.userOwnedMonsters_list.at(store.currentUserMonster), 2, "",
                                               "");
}
// The drinks popup offers a drink for sale when the player has none of it, and tells about it otherwise.
void SetHealthDrinks(int count) {
  constexpr int kHealthDrink = static_cast<int>(DrinkIDs::DefaultMonsterHealthRestore);
  RecordMap<OwnedItem<ItemDrink>>& drinks = AllPersistentInfo::instance().userOwnedItemDrinks;
  if (count == 0) return drinks.erase(kHealthDrink);
  drinks.insert_or_assign(kHealthDrink, std::make_shared<OwnedItem<ItemDrink>>(kHealthDrink, count));
}
void OwnOneHealthDrink() { SetHealthDrinks(1); }
void OwnNoHealthDrink() { SetHealthDrinks(0); }

void OpenSlotOffer() { DialogsManager::instance().ShowDialogOfferBuyBoxSlots(ItemBoxType::CookieBox, {}, {}); }
void OpenNotEnoughCoins() { DialogsManager::instance().ShowNotEnoughDialog(StoreOffersListType::SoftCurency); }
void OpenPurchaseSuccess() { BackendCalls::ShowPurchaseSuccessDialog(); }
void OpenPurchaseError() { DialogsManager::instance().ShowPurchaseErrorDialog(); }
void OpenNoInternet() {
  InternetConnectionHandler::HandleNoInternet(InternetConnectionHandler::HandleNoInternetType::OnActionCheck);
}
void OpenBackendFailure() {
  // It is shown once a run, as the game quits from it.
  Singleton<StoreState>().backendFailureShown = false;
  AllPersistentInfo::instance().HandleTotalFail();
}
void OpenOldVersion() { AllPersistentInfo::instance().HandleOldClientVersion(); }

const Visit kVisits[] = {
    {.name = "main", .there = "wait Fight\nwait 1", .ownSize = true, .apart = {"Manage", "NamePanel", "Fight"}},
    {.name = "fight types",
     .there = "wait Fight\ntap Fight\nwait screen fightTypeSelect\nwait Seek\nwait 1",
     .back = "key Escape\nwait screen main"},
    {.name = "scanner",
     .there = "wait Fight\ntap Fight\nwait screen fightTypeSelect\nwait Seek\ntap Seek\nwait screen scanner\nwait 1",
     .back = "key Escape\nwait screen fightTypeSelect\nkey Escape\nwait screen main"},
    {.name = "crafting",
     .there = "wait Crafting\ntap Crafting\nwait screen crafting\nwait 1",
     .back = "key Escape\nwait screen main"},
    {.name = "cookie recipes",
     .there = "wait Crafting\ntap Crafting\nwait screen crafting\nwait CookiesTab\ntap CookiesTab\nwait 1",
     .back = "key Escape\nwait screen main"},
    {.name = "inventory",
     .there = "wait Inventory\ntap Inventory\nwait screen inventory\nwait 1",
     .back = "key Escape\nwait screen main"},
    {.name = "slot offer", .there = "wait 0.1", .open = OpenSlotOffer, .ownSize = true, .apart = kFrameButtons},
    {.name = "drink",
     .there = "wait HealthButton\ntap HealthButton\nwait PopupSlot_0\nwait 1\ntap PopupSlot_0/Info\nwait "
              "DialogAction\nwait 1",
     .prepare = OwnOneHealthDrink,
     .ownSize = true,
     .apart = kFrameButtons},
    {.name = "buy and use",
     .there =
         "wait HealthButton\ntap HealthButton\nwait PopupSlot_0\nwait 1\ntap PopupSlot_0\nwait DialogAction\nwait 1",
     .prepare = OwnNoHealthDrink,
     .ownSize = true,
     .apart = kFrameButtons},
    {.name = "store", .there = "wait Store\ntap Store\nwait CoinsTab\nwait 1.5", .ownSize = true},
    {.name = "store slots", .there = "wait Store\ntap Store\nwait SlotsTab\ntap SlotsTab\nwait 1.5", .ownSize = true},
    {.name = "not enough coins",
     .there = "wait 0.1",
     .open = OpenNotEnoughCoins,
     .ownSize = true,
     .apart = kFrameButtons},
    {.name = "purchase", .there = "wait 0.1", .open = OpenPurchaseSuccess, .ownSize = true},
    {.name = "purchase error", .there = "wait 0.1", .open = OpenPurchaseError, .ownSize = true},
    {.name = "settings",
     .there = "key Escape\nwait screen title\nwait Settings\ntap Settings\nwait MusicVolume\nwait 1",
     .back = "key Escape\nwait 1\nwait Start\ntap Start\nwait screen main",
     .ownSize = true,
     .roomyPart = "Dialog_Content_Settings",
     .roomyMargin = kRoomInTheSettings},
    {.name = "usage sharing",
     .there = "key Escape\nwait screen title\nwait Settings\ntap Settings\nwait UsageSharing\ntap UsageSharing\n"
              "wait DialogAction\nwait 1",
     .back = "key Escape\nwait 0.5\nkey Escape\nwait 1\nwait Start\ntap Start\nwait screen main",
     .ownSize = true,
     .apart = kFrameButtons},
    {.name = "about",
     .there = "key Escape\nwait screen title\nwait About\ntap About\nwait 1",
     .back = "key Escape\nwait 1\nwait Start\ntap Start\nwait screen main",
     .ownSize = true},
    {.name = "sign-in", .there = "wait 0.1", .open = OpenSignIn, .ownSize = true},
    {.name = "victory", .there = "wait 0.1", .open = OpenVictory, .ownSize = true, .apart = kFrameButtons},
    {.name = "chest", .there = "wait 0.1", .open = OpenChest, .ownSize = true},
    {.name = "daily reward", .there = "wait 0.1", .open = OpenDailyReward, .ownSize = true},
    {.name = "level-up", .there = "wait 0.1", .open = OpenLevelUp, .ownSize = true},
    {.name = "no internet", .there = "wait 0.1", .open = OpenNoInternet, .ownSize = true},
    {.name = "backend failure", .there = "wait 0.1", .open = OpenBackendFailure, .ownSize = true},
    {.name = "old version", .there = "wait 0.1", .open = OpenOldVersion, .ownSize = true, .apart = kFrameButtons},
};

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
// The topmost dialog, if one is open: then only what it shows is measured.
SceneObject* TopDialog() {
  const auto& dialogs = DialogsManager::instance().activeDialogs();
  return dialogs.empty() ? nullptr : &dialogs.back()->dialogObject();
}

std::vector<GUIButton2D*> Buttons() {
  SceneObject* const dialog = TopDialog();
  return dialog ? dialog->GetAllInChildren<GUIButton2D>(Inactive::Skip) : FindComponents<GUIButton2D>();
}

std::map<std::string, Fit> MeasureCaptions() {
  std::map<std::string, Fit> fits;
  for (GUIButton2D* button : Buttons()) {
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

// What the object and its shown children draw, seen flat.
std::optional<Bounds> Drawn(const char* name) {
  SceneObject* const dialog = TopDialog();
  SceneObject* const object = dialog ? dialog->FindDescendant(name) : FindObject(name);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  std::optional<Bounds> drawn;
  for (const Renderer* renderer : object->GetAllInChildren<Renderer>(Inactive::Skip)) {
    Bounds part = renderer->bounds();
    part.size.z = 0;
    part.center.z = 0;
    if (drawn) {
      drawn->Encapsulate(part);
    } else {
      drawn = part;
    }
  }
  return drawn;
}

bool Meet(const Bounds& a, const Bounds& b) {
  return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

class Captions : public GameTest {};

// Each caption keeps the margin that an English caption of its size has, unless its English one has less, and
// shrinks little below its English size, in a dialog's frame not at all. Where the text does not fit, the button grows
// into the room it has, or the caption takes two lines; what grows stays clear of what stands beside it.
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
      if (visit.prepare) visit.prepare();
      Play(visit.there);
      if (visit.open) {
        visit.open();
        Play("wait 1");
      }
      for (const auto& [path, fit] : MeasureCaptions()) {
        const std::string where = fmt::format("{} on {}: {} '{}'", language.code, visit.name, path, fit.text);
        if (fit.imageGap) EXPECT_GE(*fit.imageGap, kLeastImageGap * fit.em) << where;
        const std::string key = fmt::format("{}: {}", visit.name, path);
        if (visit.ownSize) EXPECT_GE(fit.scale, kOwnSize) << where;
        if (language.code == "EN") {
          english[key] = fit;
          EXPECT_GE(fit.margin, kCaptionMargin * fit.em - kTolerance) << where;
          continue;
        }
        const auto own = english.find(key);
        if (own == english.end()) continue;
        ++measured;
        const bool roomy = *visit.roomyPart && path.find(visit.roomyPart) != std::string::npos;
        const float leastMargin = roomy ? visit.roomyMargin : kCaptionMargin;
        EXPECT_GE(fit.margin, std::min(own->second.margin, leastMargin * fit.em) - kTolerance) << where;
        if (!visit.ownSize) EXPECT_GE(fit.scale, kLeastScale * own->second.scale) << where;
      }
      for (size_t i = 0; i < visit.apart.size(); ++i) {
        for (size_t j = i + 1; j < visit.apart.size(); ++j) {
          const auto a = Drawn(visit.apart[i]);
          const auto b = Drawn(visit.apart[j]);
          if (a && b) {
            EXPECT_FALSE(Meet(*a, *b)) << language.code << " on " << visit.name << ": " << visit.apart[i] << " meets "
                                       << visit.apart[j];
          }
        }
      }
      if (*visit.back) Play(visit.back);
      DialogsManager::instance().HideAllDialogs();
      Play("wait 0.5");
    }
  }
  // Every screen and dialog of the list, in six languages beside English.
  EXPECT_GT(measured, 400);
}

// The shapes of screen that the main screen and the fight are measured at: 16:9, 4:3 and 21:9.
struct Shape {
  const char* name;
  const char* resize;
};
constexpr Shape kShapes[] = {{"16:9", "resize 1600 900"}, {"4:3", "resize 1200 900"}, {"21:9", "resize 2100 900"}};

bool OnScreen(const Bounds& drawn) {
  const float halfWidth = Camera2DPositioner::viewWidth() / 2;
  const float top = Camera2DPositioner::kDesignHeight / 2;
  const float bottom = top - Camera2DPositioner::viewHeight();
  constexpr float kSlack = 0.01f;
  return drawn.min().x >= -halfWidth - kSlack && drawn.max().x <= halfWidth + kSlack &&
         drawn.min().y >= bottom - kSlack && drawn.max().y <= top + kSlack;
}

// On the main screen and in a fight every caption keeps its size in every language and at every shape, with the
// margin of the English one, whole on the screen; and what stands side by side does not meet.
class CaptionsAtEveryShape : public FightSceneTest {
 protected:
  // What is apart may run off the screen's edge; what is whole may not.
  void Measure(const char* place, const Shape& shape, std::string_view code, const std::vector<const char*>& apart,
               const std::vector<const char*>& whole) {
    for (const auto& [path, fit] : MeasureCaptions()) {
      const std::string where = fmt::format("{} at {} on {}: {} '{}'", code, shape.name, place, path, fit.text);
      EXPECT_GE(fit.scale, kOwnSize) << where;
      const auto caption = Drawn(path.c_str());
      EXPECT_TRUE(caption && OnScreen(*caption)) << where << " is cut";
      const std::string key = fmt::format("{} {}: {}", shape.name, place, path);
      ++measured;
      if (code == "EN") {
        english[key] = fit;
        EXPECT_GE(fit.margin, kCaptionMargin * fit.em - kTolerance) << where;
      } else if (const auto own = english.find(key); own != english.end()) {
        EXPECT_GE(fit.margin, std::min(own->second.margin, kCaptionMargin * fit.em) - kTolerance) << where;
      }
    }
    for (const char* name : whole) {
      const auto drawn = Drawn(name);
      EXPECT_TRUE(drawn && OnScreen(*drawn))
          << code << " at " << shape.name << " on " << place << ": " << name << " is cut";
    }
    for (size_t i = 0; i < apart.size(); ++i) {
      const auto a = Drawn(apart[i]);
      if (!a) {
        ADD_FAILURE() << code << " at " << shape.name << " on " << place << ": no " << apart[i];
        continue;
      }
      for (size_t j = i + 1; j < apart.size(); ++j) {
        const auto b = Drawn(apart[j]);
        if (a && b) {
          EXPECT_FALSE(Meet(*a, *b)) << code << " at " << shape.name << " on " << place << ": " << apart[i] << " meets "
                                     << apart[j];
        }
      }
    }
  }

  static void SetLanguage(const SupportedLanguage& language) {
    AllPersistentInfo::instance().language = language.code;
    TranslationLoader::SetTranslation(language.code, true);
  }

  std::map<std::string, Fit> english;
  int measured = 0;
};

TEST_F(CaptionsAtEveryShape, TheMainScreenTheCarouselAndTheFightsButtonsKeepTheirSize) {
  // The name panel moves aside for the captions beside it, and its type badge rises above it, next to the carousel.
  const std::vector<const char*> mainScreen = {"Manage", "NamePanel", "Fight", "Carousel"};
  Play("wait Fight\nwait 1");
  for (const Shape& shape : kShapes) {
    Play(shape.resize);
    for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
      SetLanguage(language);
      Play("wait 1");
      Measure("main", shape, language.code, mainScreen, mainScreen);
    }
  }
  // The dock runs off the bottom of the screen.
  const std::vector<const char*> dock = {"Dock/Panel", "SkipTurnButton"};
  const std::vector<const char*> buttons = {"SkipTurnButton", "CookieBoxButton", "Ability1Button", "PauseButton"};
  StartFight();
  for (const Shape& shape : kShapes) {
    Play(shape.resize);
    for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
      SetLanguage(language);
      Step(3);
      ASSERT_TRUE(bar().skipTurnButton->isShown());
      Measure("fight", shape, language.code, dock, buttons);
    }
  }
  // The three buttons of the main screen and the fight's skip button, in seven languages at three shapes.
  EXPECT_GE(measured, 3 * 7 * 3);
}

}  // namespace
}  // namespace fk
