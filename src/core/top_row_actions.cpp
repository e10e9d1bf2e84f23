/*
 * Turns button presses into screen requests and lights the badges over three of the buttons. A
 * press only assigns a message to the shared GlobalGameStateManager; no screen is opened here.
 * OnShow reads the badges' state from the store and the challenges manager and changes neither, so
 * showing the row does not use up a discovery.
 */
#include "core/top_row_actions.h"

#include "challenges/challenges_manager.h"
#include "core/global_game_state_manager.h"
#include "state/all_persistent_info.h"
#include "ui/new_discovered_item_animator_handler.h"

namespace fk {
namespace {

void Ask(TStateMessage request) { GlobalGameStateManager::instance().stateMessage = request; }

}  // namespace

void TopRowActions::ChallengesClick() { Ask(TStateMessage::ShowChallengesScreen); }
void TopRowActions::VadaruzuzivaClick() { Ask(TStateMessage::ShowVadaruzuzivaScreen); }
void TopRowActions::CraftingClick() { Ask(TStateMessage::ShowCraftingScreen); }
void TopRowActions::InventoryClick() { Ask(TStateMessage::ShowInventoryScreen); }

void TopRowActions::OnShow() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const ChallengesManager& challenges = ChallengesManager::instance();
  challengesAttn->SetActiveAndRestoreInitialState(challenges.HasCompletedChallenges() || challenges.HasNewChallenges());
  // One non-empty list is enough: with no new monsters and one new companion the badge shows. It
  // goes out only at an OnShow that finds both lists empty.
  vadaruzuzivaAttn->SetActiveAndRestoreInitialState(!store.newMonstersDiscovered.empty() ||
                                                    !store.newCompanionsDiscovered.empty());
  craftingAttn->SetActiveAndRestoreInitialState(!store.newIngredientsDiscovered.empty() ||
                                                !store.newCookiesDiscovered.empty() ||
                                                !store.newDrinksDiscovered.empty());
}

}  // namespace fk
