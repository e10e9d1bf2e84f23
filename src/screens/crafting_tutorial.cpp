#include "screens/crafting_tutorial.h"

#include <fmt/format.h>

#include "engine/collider.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "platform/analytics.h"
#include "records/recipe.h"
#include "records/user_info.h"
#include "screens/crafting_rows.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/tab_manager.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk::CraftingTutorial {
namespace {

using Step = TutorialStates_Crafting;

// What the hints on the recipes leave uncovered: every other card's name, counts, product and craft button.
const std::vector<std::string> kCardParts = {"Card/Name", "Card/Count", "Card/Output", "Card/Craft", "Tabs/*Tab"};

struct ChosenCard {
  Ref<CraftingSlotItem> card;
};
Ref<CraftingSlotItem>& tutorialInstance() { return Singleton<ChosenCard>().card; }

bool IsChapterCurrent() {
  return TutorialManager::NextState(AllPersistentInfo::instance().userInfo->tutorialProgress, TutorialStates::Crafting);
}

void RecordTap(std::string_view step, const SceneObject* tapped) {
  Analytics::DesignEvent(fmt::format("Tutorial:Crafting:{}:{}", step, tapped ? tapped->name : ""));
}

void Finish() {
  tutorialInstance() = nullptr;
  TutorialManager::instance().CompleteChapter(TutorialStates::Crafting);
}

void OnCardTap(SceneObject* tapped) {
  RecordTap("CraftCookie", tapped);
  if (!tutorialInstance()) return Finish();
  // The hand points from the side, its tip on the button's rim, over the empty start of the card beside: below the
  // button the next row's recipe name begins at once. The button is as wide as its caption makes it.
  constexpr float kHandGap = -0.08f;
  GUIButton2D_Text& button = *tutorialInstance()->craftButton;
  const float halfWidth = button.collider() ? button.collider()->bounds().size.x / 2 : 0;
  TutorialManager::instance().ShowTutorialForButtons({tutorialInstance()->craftButton},
                                                     {.windowBoundScale = {1.1f, 1.1f, 1},
                                                      .pointerAxis = PointerAxis::Right,
                                                      .pointerOffset = halfWidth + kHandGap,
                                                      .infoText = Translate("TUTORIAL_CRAFTING_CRAFT_COOKIE2"),
                                                      .textOffset = 2.85f,
                                                      .textAxis = PointerAxis::Down,
                                                      .neighbours = kCardParts,
                                                      .callbackAfterClick = &Finish,
                                                      .waitForNoDialogs = true});
}

void OnTabsTap(SceneObject* tapped) {
  RecordTap("CookiesTab", tapped);
  TutorialManager& tutorial = TutorialManager::instance();
  tutorial.MarkStep(Step::CookiesTab);
  if (!tutorialInstance()) return Finish();
  // The arrow points from the right, over the empty start of the card beside: below the row the next recipe's name
  // begins at once.
  constexpr Vec2 kSize = CraftingSlotItem::kSize;
  constexpr float kArrowGap = 0.05f;
  tutorial.ShowTutorialForArea(&tutorialInstance()->object(), {kSize.x / 2, -kSize.y / 2, 0}, Vec3(kSize, 0),
                               {.pointerAxis = PointerAxis::Right,
                                .pointerOffset = kSize.x / 2 + kArrowGap,
                                .infoText = Translate("TUTORIAL_CRAFTING_CRAFT_COOKIE1"),
                                .textOffset = 4.4f,
                                .textAxis = PointerAxis::DownRight,
                                .neighbours = kCardParts,
                                .callbackAfterClick = &OnCardTap,
                                .waitForNoDialogs = true});
}

}  // namespace

bool IsDue() {
  return IsChapterCurrent() && TutorialManager::NextState(TutorialManager::instance().tutorialStep, Step::CookiesTab);
}

void OfferCard(CraftingSlotItem& card) {
  const bool hasCrafted = TutorialManager::instance().tutorialStep & static_cast<std::int64_t>(Step::CraftCookie);
  if (!IsChapterCurrent() || hasCrafted || tutorialInstance()) return;
  const auto cookie = std::dynamic_pointer_cast<ItemCookie>(card.recipe()->to());
  if (!cookie || cookie->GetOwnedItemCount() >= AllPersistentInfo::maxCookieDrinkSlotsCapacity) return;
  const FightAction& action = cookie->action1_instant;
  if (action.stat() != "HP" || action.magnitude < 0) tutorialInstance() = card;
}

void Begin(const TabManager& tabs, int cookiesTab) {
  // The arrow lies in the gap between the back button and the tabs: under them the recipes' names begin at once.
  constexpr float kArrowGap = 0.05f;
  const float tabEntranceSeconds = Ref(tabs.tabs.at(cookiesTab)->object().Get<UIAppearTweener>())->duration;
  // Each tab's new badge, while it is shown, lies whole in the window: its mark, without the sparkles that it sheds.
  std::vector<Ref<SceneObject>> badges;
  for (const GUIButton2D* tab : tabs.tabs) {
    const auto* badge = tab->object().Get<TabAttributeManager>();
    if (badge && badge->attributeSceneObject) badges.emplace_back(badge->attributeSceneObject->FindChild("Mark"));
  }
  TutorialManager::instance().ShowTutorialForArea(nullptr, Vec3(kTabsCenter, 0), Vec3(kTabsSize, 1),
                                                  {.pointerAxis = PointerAxis::Left,
                                                   .pointerOffset = kTabsSize.x / 2 + kArrowGap,
                                                   .infoText = Translate("TUTORIAL_CRAFTING_COOKIES_TAB"),
                                                   .textOffset = 3,
                                                   .textAxis = PointerAxis::Down,
                                                   .neighbours = kCardParts,
                                                   .panel = Ref(tabs.object().parent()->FindChild("Frame")),
                                                   .ownParts = std::move(badges),
                                                   .callbackAfterClick = &OnTabsTap,
                                                   .waitForNoDialogs = true,
                                                   .popupAppearDelay = tabEntranceSeconds + 1});
}

}  // namespace fk::CraftingTutorial
