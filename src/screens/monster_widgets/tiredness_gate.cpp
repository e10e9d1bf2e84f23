// The check before every fight that the player starts: a tired monster needs the health drink first.
#include <cmath>

#include "backend/action_steps.h"
#include "backend/backend_calls.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "screens/monster_widgets/user_monster_list_item.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using namespace MonsterDisplay;

constexpr int kHealthDrinkId = static_cast<int>(DrinkIDs::DefaultMonsterHealthRestore);
// Stands where a currency would, so it has to differ from Money::kCoins and Money::kMutagens.
constexpr int kUseOwned = 0;

// Stock comes before purchase, and coins before mutagens. With no recipe at all the answer is
// mutagens.
int CurrencyFor(const ItemDrink& drink) {
  if (drink.GetOwnedItemCount() > 0) return kUseOwned;
  const bool soldForCoins =
      std::ranges::count(Recipe::GetAvailableRecipesFor(drink), Money::kCoins, &Recipe::buyForCurrency) > 0;
  return soldForCoins ? Money::kCoins : Money::kMutagens;
}

std::string ActionCaption(const ItemDrink& drink, int currency) {
  if (currency == kUseOwned) return Translate("USE_AND_RESTORE");
  const bool inMutagens = currency == Money::kMutagens;
  const double price = inMutagens ? drink.priceCurrency2 : drink.priceCurrency1;
  // Rounded up, as the cast alone would turn a price of 2.5 into 2; the caption says 3.
  return PriceCaption("BUY_AND_RESTORE", inMutagens, static_cast<int>(std::ceil(price)));
}

}  // namespace

void MonsterNameAndHPActions::CheckIfCanFightAndDoAction(Action onAction, FightType fightType) {
  const auto monster = CurrentMonster();
  // Brings the health up to now, so that a monster that has recovered since the last refresh goes
  // straight to the fight.
  monster->HealthRegen(false);
  if (!monster->isTired()) return onAction();

  const ItemDrink& drink = *AllPersistentInfo::instance().allItemDrinks.at(kHealthDrinkId);
  const int currency = CurrencyFor(drink);
  std::string text =
      Translate("DIALOG_RESTORE_HEALTH_TEXT", "<img>" + VisualItemsLoader::GetItemIconResourcePath(drink) + "</img>");
  if (currency != kUseOwned) text += "\n\n" + Translate("DIALOG_NO_ITEM_TEXT");

  DialogsManager::instance().ShowDialog({
      .onCancel = &CloseDialog,
      .onAction =
          [=] {
            // These are copies, since the dialog is answered after this method has returned. The
            // currency is the one that the button's caption was made from, even if the stock has
            // changed since.
            DrinkAndDoAction(currency, fightType, onAction);
            return true;
          },
      .headerIcon = VisualItemsLoader::LoadIcon("heal"),
      .headerText = Translate("DIALOG_TOO_TIRED_TO_FIGHT_TILE"),
      .subheaderText = Translate("DIALOG_TOO_TIRED_TO_FIGHT_SUBTILE"),
      .contentRightText = text,
      .cancelButtonText = Translate("CANCEL"),
      .actionButtonText = ActionCaption(drink, currency),
      .minContentWidth = 0,
      .actionButtonSound = "",
  });
}

void MonsterNameAndHPActions::DrinkAndDoAction(int buyForCurrency, FightType fightType, const Action& onAction) {
  LoadingScreenManager::instance().ShowLoadingScreen(
      Translate(fightType == FightType::RandomPlayer ? "LOADING_OPPONENT" : "LOADING"));
  // Kept for the comparison in onResult, by which time the player may have moved on.
  const ScreenState askedOn = GlobalGameStateManager::instance().stateMachine.State();

  const auto onResult = [=](const std::string& result) {
    // The back key dismisses the overlay and then leaves the screen, and either calls the fight off.
    LoadingScreenManager& overlay = LoadingScreenManager::instance();
    const bool isAwaited = overlay.visible() && GlobalGameStateManager::instance().stateMachine.IsCurrentState(askedOn);
    // A text here means that the drink failed. The overlay is taken down only while the player is
    // still waiting for this request.
    if (!result.empty()) {
      if (isAwaited) overlay.HideLoadingScreen(true);
      return;
    }
    // The menu scene may be gone by now, and the accessors below throw without it.
    if (MenuScreenToSceneObjectLinker::instance()) {
      NamePanel().UpdateHPBar(true);
      PartyBox().currentUserMonster->UpdateHPBar(true);
    }
    // The drink has been used even if the fight was called off, so this does not depend on
    // isAwaited.
    ReportRestoredHealth();
    if (isAwaited) onAction();
  };
  BackendCalls::instance().UseConsumableItem(kHealthDrinkId, ItemType::Drink, buyForCurrency, onResult);
}

}  // namespace fk
