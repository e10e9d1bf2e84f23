#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "dialogs/dialog_content_levelup_actions.h"
#include "dialogs/dialog_with_fancy_header_actions.h"
#include "dialogs/dialogs_manager.h"
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "fight/level_up_tutorial.h"
#include "records/user_info.h"
#include "screens/crafting_rows.h"
#include "state/all_persistent_info.h"
#include "store/store_offer_slot_item.h"
#include "tests/support/game_test.h"
#include "tutorial/hint_placement.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_popup.h"
#include "ui/input_manager.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

constexpr std::pair<int, int> kAspects[] = {{1280, 720}, {1024, 768}, {1680, 720}};
constexpr const char* kLanguages[] = {"EN", "ES", "DE", "RU", "IT", "FR", "LT"};
// Kept free between the next button and the edges of the screen.
constexpr float kEdgeRoom = 0.3f;
// Where a hint's card and a text may touch: the card's shadow and the outlines of big letters.
constexpr float kSoftEdges = 0.06f;

// A rectangle in interface units, around what is drawn.
struct Box {
  Vec2 min, max;

  bool Meets(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool Holds(const Box& other) const {
    return min.x <= other.min.x && min.y <= other.min.y && other.max.x <= max.x && other.max.y <= max.y;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << fmt::format("({:.2f}, {:.2f})-({:.2f}, {:.2f})", box.min.x, box.min.y, box.max.x, box.max.y);
}

Box BoxOf(const Bounds& bounds) { return {Vec2(bounds.min()), Vec2(bounds.max())}; }

// What the object and its shown children draw.
Box Drawn(SceneObject& object) {
  std::optional<Box> box;
  for (const Renderer* renderer : object.GetAllInChildren<Renderer>(Inactive::Skip)) {
    const Box part = BoxOf(renderer->bounds());
    if (!box) box = part;
    box->min = glm::min(box->min, part.min);
    box->max = glm::max(box->max, part.max);
  }
  if (!box) throw std::runtime_error(object.name + " draws nothing");
  return *box;
}

Box Screen() {
  const Camera& camera = *Ref(InputManager::instance().cameraForInputDepth());
  return {Vec2(camera.ViewportToWorldPoint({0, 0, 0})), Vec2(camera.ViewportToWorldPoint({1, 1, 0}))};
}

// A new player's hints, checked where they stand at 16:9 and at 4:3 against what they must leave uncovered.
class HintSteps : public GameTest {
 public:
  static TutorialPopup* Shown() {
    for (IDialog* dialog : DialogsManager::instance().activeDialogs()) {
      if (auto* popup = dynamic_cast<TutorialPopup*>(dialog)) return popup;
    }
    return nullptr;
  }
  static TutorialPopup& Popup() {
    if (!Shown()) throw std::runtime_error("no hint is shown");
    return *Shown();
  }
  static Box Pointer() {
    TutorialPopup& popup = Popup();
    return Drawn(popup.arrow->activeSelf() ? *popup.arrow : *popup.hand);
  }
  // The undimmed window.
  static Box Window() { return BoxOf(Popup().buttonWindowBone->bounds()); }

  // What the shown hint draws, measured on screen, checked by the placement's own rule against what its step explains
  // and leaves in play. The card's shadow may touch what lies beside it.
  static std::vector<std::string> Faults() {
    TutorialPopup& popup = Popup();
    const std::optional<HintPlacement::Layout> layout = popup.MeasureLayout();
    if (!layout) return {"the hint measures nothing"};
    const auto rect = [](const Box& box, float inset) {
      return Rect{box.min.x + inset, box.min.y + inset, box.max.x - box.min.x - 2 * inset,
                  box.max.y - box.min.y - 2 * inset};
    };
    HintPlacement::Result drawn = popup.placement();
    drawn.pointerTip = Vec2(popup.pointerTransform->position());
    drawn.pointer = rect(Pointer(), 0);
    drawn.card = rect(Drawn(*popup.textObject), kSoftEdges);
    drawn.window = rect(Window(), 0);
    return HintPlacement(*layout).Faults(drawn);
  }

  // At every shape of screen, the shown hint covers nothing that it must not.
  void ExpectSoundAtEachAspect(const std::string& step) {
    AtEachAspect([&](const std::string& where) {
      const Text2D& text = *Popup().text;
      EXPECT_EQ(Faults(), std::vector<std::string>()) << where << " " << step << ": " << text.text();
      EXPECT_GE(text.internalScaleFactor(), 0.8f * text.scaleFactor()) << where << " " << step << " shrinks its text";
    });
  }

  // A new player's way from the terms to the tutorial's first fight, with the first starter.
  void GoToTheFirstFight() {
    Play(R"(wait DialogCancel
      tap DialogCancel
      wait not DialogCancel
      tap Start
      wait Starter1
      tap Starter1
      wait Positive
      tap Positive
      wait screen fight)");
  }

  // Runs the checks at each aspect, once the hint has been laid out again.
  void AtEachAspect(const std::function<void(const std::string&)>& check) {
    for (const auto& [width, height] : kAspects) {
      Play(fmt::format("resize {} {}\nwait 0.2", width, height));
      const std::string where = fmt::format("{}x{}", width, height);
      check(where);
      TutorialPopup& popup = Popup();
      if (!popup.nextButton->activeInHierarchy()) continue;
      const Box next = BoxOf(popup.nextButton->Get<TouchableSceneObject>()->collider()->bounds());
      const Box screen = Screen();
      EXPECT_TRUE((Box{screen.min + kEdgeRoom, screen.max - kEdgeRoom}.Holds(next)))
          << where << ": the next button " << next << " stands at the edge of " << screen;
    }
    Play("resize 1280 720\nwait 0.2");
  }
};

TEST_F(HintSteps, TheFirstFightsHintsLeaveTheActionBarsInfoButtonsAlone) {
  Launch();
  // Its longest hint.
  TranslationLoader::SetTranslation("FR", false);
  GoToTheFirstFight();
  Play("wait ClickCatcher\nwait 1");
  AtEachAspect([&](const std::string& where) {
    const Box next = BoxOf(Popup().nextButton->Get<TouchableSceneObject>()->collider()->bounds());
    const Box card = Drawn(*Popup().textObject);
    for (const char* name : {"Info1Button", "Info2Button", "Info3Button", "CookieBoxInfoButton"}) {
      const Box info = Drawn(*Ref(FindObject(name)));
      EXPECT_FALSE(info.Meets(Window())) << where << ": " << name << " shows in the wheel's window";
      EXPECT_FALSE(info.Meets(next)) << where << ": " << name << " touches the next button";
      // Hidden under the card, or clear of it.
      EXPECT_TRUE(card.Holds(info) || !card.Meets(info)) << where << ": " << name << " peeks out of " << card;
    }
  });
  // Then the hand at the first ability: a tap on an "i" in its window would open a description instead.
  Play("tap ClickCatcher\nwait Hand\nwait 1");
  AtEachAspect([&](const std::string& where) {
    for (const char* name : {"Info1Button", "Info2Button", "Info3Button"}) {
      // Found only while it is shown.
      SceneObject* const info = FindObject(name);
      EXPECT_FALSE(info && info->activeInHierarchy() && Drawn(*info).Meets(Window()))
          << where << ": " << name << " shows in the ability's window";
    }
  });
  // Once the ability is tapped, they are back.
  Play("tap Ability1Button\nwait 0.5");
  for (const char* name : {"Info1Button", "Info2Button", "Info3Button"}) {
    const SceneObject* const info = FindObject(name);
    EXPECT_TRUE(info && info->activeInHierarchy()) << name;
  }
}

class EveryHint : public HintSteps, public testing::WithParamInterface<const char*> {
 public:
  // Once the hint has come, and come to rest.
  void Check(const std::string& step, std::string_view shown) {
    Play(fmt::format("wait {}\nwait 1", shown));
    ExpectSoundAtEachAspect(step);
  }
};

// A new player's whole tutorial, from the first fight to the ability lists, with each hint checked where it stands at
// 16:9, 4:3 and 21:9 against what its step explains and leaves in play.
TEST_P(EveryHint, CoversNeitherWhatItExplainsNorWhatItLeavesInPlay) {
  Launch();
  AllPersistentInfo::instance().language = GetParam();
  TranslationLoader::SetTranslation(GetParam(), false);
  GoToTheFirstFight();
  Check("the luck wheel", "ClickCatcher");
  Play("tap ClickCatcher");
  Check("the first ability", "Hand");
  Play("tap Ability1Button");
  Check("the power bar", "Arrow");
  Play("tap SecondClickCatcher");
  for (const char* step : {"all abilities", "all abilities again"}) {
    Check(step, "Hand");
    Play("tap Ability1Button\nwait 0.5\ntap SecondClickCatcher");
  }
  Play("tap Ability1Button SecondClickCatcher until DialogCancel\ntap DialogCancel");
  for (int step = 1; step <= 5; ++step) {
    Check(fmt::format("level-up {}", step), step < 5 ? "TutorialNext" : "Hand");
    Play(step < 5 ? "tap TutorialNext\nwait 0.3" : "tap AddAttack");
  }
  Play("tap DialogCancel until Manage");
  Check("the crafting button", "Hand");
  Play("tap Crafting\nwait screen crafting");
  Check("the recipes' tabs", "ClickCatcher");
  Play("tap ClickCatcher\nwait 0.5");
  Check("the first recipe", "ClickCatcher");
  Play("tap ClickCatcher");
  Check("its craft button", "Hand");
  Play(
      "tap Recipe_0/Card/Craft\nwait 3\ntap DialogCancel Back until Manage\ntap Fight\nwait QuickFight\ntap "
      "QuickFight");
  Check("the cookie box", "Hand");
  Play("tap CookieBoxButton");
  Check("the cookie", "Hand");
  Play("tap CookieButton_0");
  Check("the effects", "ClickCatcher");
  Play("tap ClickCatcher\ntap Ability1Button SecondClickCatcher until ClickCatcher");
  Check("the coins", "ClickCatcher");
  Play(R"(tap ClickCatcher
    tap ClickCatcher TutorialNext SecondClickCatcher Ability1Button until DialogCancel
    tap DialogCancel AddAttack until QuickFight
    wait 1
    tap Back)");
  Check("the health bar", "Hand");
  Play("tap HealthButton");
  Check("the drink", "Hand");
  Play("tap PopupSlot_0\nwait not PopupSlot_0\nwait 1\ntap Fight\nwait Back\ntap Back");
  Check("the slot to buy", "Hand");
  Play("tap BuySlot");
  Check("the mutagens", "ClickCatcher");
  Play("tap ClickCatcher");
  Check("the offer", "Hand");
  Play("tap Buy\nwait DialogCancel\ntap DialogCancel\nwait 0.5\ntap Close\nwait Manage\nwait 1\ntap Manage");
  Check("the ability tiles", "Hand");
  Play("tap Ability1/AbilityTile");
  Check("the ability tabs", "ClickCatcher");
  Play("tap ClickCatcher");
  Check("the ability list", "ClickCatcher");
  Play("tap ClickCatcher\nwait 0.5");
  EXPECT_EQ(AllPersistentInfo::instance().userInfo->tutorialProgress, 63);
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, EveryHint, testing::ValuesIn(kLanguages));

class LevelUpHints : public HintSteps, public testing::WithParamInterface<const char*> {};

TEST_P(LevelUpHints, FrameTheirStatsWholeAndPointFromWhereTheyCoverNoWords) {
  LaunchAsPlayer();
  TranslationLoader::SetTranslation(GetParam(), false);
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.userInfo->tutorialProgress = 0;
  IDialog& dialog = *DialogsManager::instance().ShowDialogLevelup(
      {}, {}, store.userOwnedMonsters_list.at(store.currentUserMonster), 1, "", "");
  ExplainLevelUpIfDue(dialog);
  Play("wait TutorialNext\nwait 0.5");
  auto& content = *Ref(dialog.dialogObject().GetInChildren<DialogContentLevelupActions>());
  const Text2D* const values[] = {content.attackText, content.defenceText, content.luckText};
  const auto face = [&](int stat) -> SceneObject& { return *Ref(values[stat]->object().parent()); };
  const auto nameOf = [&](int stat) { return Drawn(*Ref(face(stat).FindChild("Name"))); };

  for (int step = 1; step <= 5; ++step) {
    AtEachAspect([&](const std::string& where) {
      const std::string at = fmt::format("{} step {}: ", where, step);
      const Box pointer = Pointer();
      for (int stat = 0; stat < 3; ++stat) EXPECT_FALSE(pointer.Meets(nameOf(stat))) << at << "a stat's name";
      EXPECT_FALSE(pointer.Meets(Drawn(content.pointsLeftText->object()))) << at << "the points to spend";
      // Once the panel has been shown, the card leaves the monster's level and the dialog's title with its banner
      // alone, and still holds its text at full size. The boxes take in the card's shadow and the glyphs' outlines,
      // which may touch.
      if (step > 1) {
        const Box card = Drawn(*Popup().textObject);
        std::vector<std::pair<std::string, Box>> parts;
        for (const char* part : {"LevelName", "Star", "Title"}) {
          parts.emplace_back(part, Drawn(*Ref(dialog.dialogObject().FindDescendant(part))));
        }
        for (SceneObject* banner : dialog.dialogObject().GetInChildren<DialogWithFancyHeaderActions>()->topBox) {
          if (banner->activeInHierarchy()) parts.emplace_back("the banner", Drawn(*banner));
        }
        ASSERT_EQ(parts.size(), 4u) << at << "one banner is shown";
        for (const auto& [part, words] : parts) {
          EXPECT_FALSE(card.Meets({words.min + kSoftEdges, words.max - kSoftEdges}))
              << at << "the card " << card << " covers " << part << " " << words;
        }
        const Text2D& text = *Popup().text;
        EXPECT_EQ(text.internalScaleFactor(), text.scaleFactor()) << at << "the card shrinks " << text.text();
      }
      if (step < 2 || step > 4) return;
      const Box window = Window();
      for (const char* part : {"Symbol", "Value", "Plus"}) {
        EXPECT_TRUE(window.Holds(Drawn(*Ref(face(step - 2).FindChild(part))))) << at << "the window cuts " << part;
      }
    });
    if (step < 5) Play("tap TutorialNext\nwait 0.3");
  }
  Play("tap AddAttack\nwait 0.5");
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(TutorialManager::instance().tutorialStep & static_cast<std::int64_t>(TutorialStates_Fight1::LevelUp));
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, LevelUpHints, testing::ValuesIn(kLanguages));

class CraftingHints : public HintSteps, public testing::WithParamInterface<const char*> {};

TEST_P(CraftingHints, LeaveTheRecipesNamesUncovered) {
  LaunchAsPlayer();
  // The recipes' names come with the catalogue in every language.
  AllPersistentInfo::instance().language = GetParam();
  TranslationLoader::SetTranslation(GetParam(), false);
  // At level 2, after the first fight, a third recipe lies under the first one.
  AllPersistentInfo::instance().userInfo->maxMonsterLevel = 2;
  AllPersistentInfo::instance().userInfo->tutorialProgress = static_cast<std::int64_t>(TutorialStates::Fight1);
  TutorialManager::instance().MarkStep(TutorialStates_Crafting::Crafting);
  Play("tap Crafting\nwait screen crafting\nwait Arrow\nwait 1");
  // The tabs, the first recipe, and its craft button.
  for (int hint = 0; hint < 3; ++hint) {
    AtEachAspect([&](const std::string& where) {
      const Box pointer = Pointer();
      int names = 0;
      for (const CraftingSlotItem* card : FindComponents<CraftingSlotItem>()) {
        if (!card->to_name->object().activeInHierarchy()) continue;
        ++names;
        EXPECT_FALSE(pointer.Meets(Drawn(card->to_name->object())))
            << where << " hint " << hint << ": " << card->to_name->text();
        // The hand at the craft button lies beside the card, before the first count of the card beside.
        for (const Ref<Text2D>& count : card->from_text) {
          if (hint < 2 || !count->object().activeInHierarchy()) continue;
          EXPECT_FALSE(pointer.Meets(Drawn(count->object())))
              << where << " hint " << hint << ": " << count->text() << " of " << card->to_name->text();
        }
      }
      EXPECT_GT(names, 2);
    });
    if (hint == 0) Play("tap ClickCatcher\nwait Arrow\nwait 1");
    if (hint == 1) Play("tap ClickCatcher\nwait Hand\nwait 1");
  }
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, CraftingHints, testing::ValuesIn(kLanguages));

TEST_F(HintSteps, TheStoresHintsLeaveItsTabsCountersAndOfferNamesUncovered) {
  LaunchAsPlayer();
  TranslationLoader::SetTranslation("ES", false);
  AllPersistentInfo::instance().userInfo->tutorialProgress &= ~static_cast<std::int64_t>(TutorialStates::BuySlot);
  Play("tap Fight\nwait Back\ntap Back\nwait BuySlot\nwait 2\ntap BuySlot\nwait Arrow\nwait 1.5");
  AtEachAspect([&](const std::string& where) {
    const Box arrow = Pointer();
    for (const char* name : {"CoinsTab", "MutagensTab", "SlotsTab", "SpecialTab", "StoreCoins", "CoinIcon"}) {
      EXPECT_FALSE(arrow.Meets(Drawn(*Ref(FindObject(name))))) << where << ": " << name;
    }
  });
  // Then the hand at the offer's buy button.
  Play("tap ClickCatcher\nwait Hand\nwait 1");
  AtEachAspect([&](const std::string& where) {
    const Box hand = Pointer();
    int names = 0;
    for (const StoreOfferSlotItem* offer : FindComponents<StoreOfferSlotItem>()) {
      ++names;
      EXPECT_FALSE(hand.Meets(Drawn(offer->mainText->object()))) << where << ": " << offer->mainText->text();
    }
    EXPECT_GT(names, 1);
  });
}

}  // namespace
}  // namespace fk
