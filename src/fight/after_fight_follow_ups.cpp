// The dialogs that may follow the result: a completed challenge, a discovery, and the level-up.

#include "backend/action_steps.h"
#include "challenges/challenges_manager.h"
#include "core/loading_screen_manager.h"
#include "dialogs/dialogs_manager.h"
#include "fight/after_fight_sequence.h"
#include "fight/fight_manager.h"
#include "fight/fight_rewards.h"
#include "fight/level_up_tutorial.h"
#include "platform/analytics.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Shows the follow-up dialogs one at a time and stores what the player decides in them. Buying a
// discovery and assigning points both end in CallNextAfterFightAction, and a dialog that has to
// come next is put at the front of afterFightActions_ before that call. The store answers later
// with a word that is empty on success, so coins, new recipes and statistics wait for that answer.
// A dialog's action returns whether the dialog may close.
AllPersistentInfo& Store() { return AllPersistentInfo::instance(); }

// To be called only once the store has accepted the discovery, since nothing here gives the coins
// back.
void PayForDiscovery(const Monster& monster, int price) {
  Store().newMonstersDiscovered.push_back(monster.id);
  Store().AddCurrencies(-price, 0);
  ActionSteps::RecordSpending({.coins = price}, "Monster", "DiscoverAfterFight");
  Analytics::DesignEvent("Vadaruzuziva:Monster:Discover_CoinsAfterFight:" + monster.analyticsName());
}

// The level-up dialog stays until its points are spent.
bool RemindToDecide() {
  DialogsManager::instance().ShowDialog({
      .onCancel = &CloseDialog,
      .headerIcon = VisualItemsLoader::LoadIcon("warning"),
      .headerText = Translate("MAKE_A_DECISION"),
      .subheaderText = Translate("DIALOG_ASSIGN_STATS_BLOCK_SUBTITLE"),
      .cancelButtonText = Translate("OK"),
  });
  return false;
}

// Takes only the recipes that start at exactly this level. The ids are appended without a check
// for duplicates, so a level should be marked once, when it is first reached.
void MarkRecipesOfLevel(int level) {
  AllPersistentInfo& store = Store();
  for (const auto& recipe : store.allRecipes_list) {
    if (recipe->availableFromLevel != level) continue;
    if (recipe->to_type == ItemType::Drink) store.newDrinksDiscovered.push_back(recipe->id);
    if (recipe->to_type == ItemType::Cookie) store.newCookiesDiscovered.push_back(recipe->id);
    if (recipe->to_type == ItemType::Ingredient) store.newIngredientsDiscovered.push_back(recipe->id);
  }
}

void RecordStatChosen(const std::string& stat, int points) {
  if (points > 0) Analytics::DesignEvent("Vadaruzuziva:Monster:StatChosen:" + stat, static_cast<float>(points));
}

// The experience has been taken back, and with it the higher maximum.
void TakeBackLevelUpHealth(int monsterId) {
  // AssignPoints raised the health in advance. If it went from a maximum of 100 to 110, this
  // brings it back to 100; health already below the maximum stays as it is. The monster is looked
  // up by id, as it may no longer be there.
  if (const auto monster = Store().userOwnedMonsters.Find(monsterId)) {
    monster->currentHealth = std::min<double>(monster->currentHealth, monster->maxHealth());
  }
}

}  // namespace

void AfterFightSequence::ShowChallengeCompletedDialog() {
  ChallengesManager::instance().ShowChallengeCompletedDialog(onNextActionWithReturnTrue(),
                                                             onNextActionWithReturnTrue());
}

void AfterFightSequence::ShowNewDiscoveredMonsterDialog() {
  fight_.PlaySound("Unlocked");
  // This can be empty, and the action button then gets no label.
  const DialogAction share = ShareAction(FacebookManager::PostMessageType::Discover);
  DialogsManager::instance().ShowDialogMonster({
      .onCancel = onNextActionWithReturnTrue(),
      .onAction = share,
      .headerIcon = VisualItemsLoader::LoadMonsterIcon(enemy_->monsterId(), true),
      .headerText = Translate("DIALOG_NEW_MONSTER_CAPTION"),
      .subheaderText = Translate("DIALOG_NEW_MONSTER_SUBCAPTION", enemy_->baseMonster()->name),
      .cancelButtonText = Translate("OK"),
      .actionButtonText = share ? Translate("SHARE_ON_FACEBOOK") : "",
      .minContentWidth = 0,
  });
}

void AfterFightSequence::ShowOfferToDiscoverMonsterForCoinsDialog() {
  fight_.PlaySound("Unlocked");
  const Monster& kind = *enemy_->baseMonster();
  // Worked out once and captured by the action, so that the price charged is the one the dialog
  // shows.
  const int price = FightRewards::DiscoveryPrice(static_cast<int>(Store().userDiscoveredMonsters_list.size()),
                                                 Store().currency1.intValue(), kind.priceCurrency1);
  DialogsManager::instance().ShowDialogMonster({
      .onCancel = onNextActionWithReturnTrue(),
      .onAction = [self = Ref(*this), price] { return !self || self->BuyDiscovery(price); },
      .headerIcon = VisualItemsLoader::LoadMonsterIcon(kind.id, true),
      .headerText = Translate("DIALOG_NEW_MONSTER_FOR_COINS_CAPTION"),
      .subheaderText = Translate("DIALOG_NEW_MONSTER_FOR_COINS_SUBCAPTION", kind.name, price),
      .cancelButtonText = Translate("NO"),
      .actionButtonText = Translate("DIALOG_NEW_MONSTER_FOR_COINS_YES_BUTTON", price),
      .minContentWidth = 0,
  });
}

// Both refusals return false and leave the offer open, so the player can try again or decline.
// Otherwise the offer closes at once, and the loading screen covers the wait for the answer.
bool AfterFightSequence::BuyDiscovery(int priceSoftCurrency) {
  if (!ActionSteps::RequireConnection()) return false;
  if (const std::string shortfall = ActionSteps::Shortfall(Store(), {.coins = priceSoftCurrency}); !shortfall.empty()) {
    ActionSteps::ShowNotEnoughDialogFor(shortfall);
    return false;
  }

  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  const std::shared_ptr<Monster> kind = enemy_->baseMonster();
  Store().AddUserDiscoveredMonster(kind->id, [self = Ref(*this), kind, priceSoftCurrency](const std::string& word) {
    // Comes before the check of `self`: an accepted discovery has to be paid for even if the
    // sequence is gone. The captured `kind` keeps the monster's data alive for this.
    if (word.empty()) PayForDiscovery(*kind, priceSoftCurrency);
    if (!self) return;
    LoadingScreenManager::instance().HideLoadingScreen(false);
    // Goes ahead of the steps still waiting, so the news follows the purchase directly. After a
    // failure the sequence moves on without it.
    if (word.empty()) self->afterFightActions_.emplace_front(self, &AfterFightSequence::ShowNewDiscoveredMonsterDialog);
    self->CallNextAfterFightAction();
  });
  return true;
}

void AfterFightSequence::ShowLevelUpDialog() {
  fight_.PlaySound("LevelUp");
  // One point for each level above the first, less those already spent: at level 5 with 2, 1 and 0
  // in the stats, 5 - 3 - 1 = 1 is left.
  const int freePoints = monsterLevel_ - monster_->attack - monster_->defence - monster_->luck - 1;
  IDialog* const dialog = DialogsManager::instance().ShowDialogLevelup(
      &RemindToDecide, {this, &AfterFightSequence::AssignPoints}, monster_, freePoints, "", "");
  ExplainLevelUpIfDue(*dialog);
}

void AfterFightSequence::AssignPoints(int attackInc, int defenseInc, int luckInc) {
  // The new experience is not added yet, so maxHealth() is still that of the old level and the
  // increase is added by hand. This heals the monster fully for its new level.
  monster_->currentHealth = monster_->maxHealth() + monster_->baseMonster()->healthIncrease;
  OwnedMonsterUpdate update = fight_.HealthUpdate();
  update.addExperience = FightRewards::Boosted(rewardXP, rewardXPBoost);
  // The stats are sent as new totals, but the experience as an amount to add.
  update.attack = monster_->attack + attackInc;
  update.defence = monster_->defence + defenseInc;
  update.luck = monster_->luck + luckInc;

  // The answer normally comes when the fight has been unloaded.
  const int id = update.monsterId;
  const int level = monsterLevel_;
  // Read before the update is sent, because the stored maximum may already include this level when
  // the answer comes.
  const bool isFirstAtLevel = Store().userInfo->maxMonsterLevel < level;
  Store().UpdateUserOwnedMonster(update, [=](const std::string& word) {
    // A refused update marks no recipes and records no score or stats.
    if (!word.empty()) return TakeBackLevelUpHealth(id);
    PostExperienceScore();
    if (isFirstAtLevel) MarkRecipesOfLevel(level);
    RecordStatChosen("Attack", attackInc);
    RecordStatChosen("Defense", defenseInc);
    RecordStatChosen("Luck", luckInc);
  });

  // Decided without waiting for the store's answer, and put in front so that the call below shows
  // it next.
  if (ChallengesManager::instance().UserMonsterLevelUp(*monster_)) {
    afterFightActions_.emplace_front(this, &AfterFightSequence::ShowChallengeCompletedDialog);
  }
  CallNextAfterFightAction();
}

}  // namespace fk
