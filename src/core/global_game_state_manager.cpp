/*
 * Builds the table that turns navigation requests into screen changes. A screen writes
 * stateMessage, and OnFrame steps the machine, which tests the conditions that `on` makes here
 * against that one field and the state of the player's data. A served request stays in the field,
 * so its condition remains true after the change. For that reason no transition lists its own
 * target as a source, or the screen would be due again at the next step; a new entry must keep to
 * this.
 */
#include "core/global_game_state_manager.h"

#include "core/persistent_component.h"
#include "state/all_persistent_info.h"

namespace fk {

GlobalGameStateManager& GlobalGameStateManager::instance() {
  return PersistentComponent<GlobalGameStateManager>("Managers_persistent");
}

// From initial the ways out are title, fight and reloadingData; from reloadingData there is only
// title.
void GlobalGameStateManager::OnCreate() {
  using enum TStateMessage;
  using enum AllPersistentInfo::UserDataStatus;
  using Change = StateMachine::Transition<GlobalGameStateManager>;
  const MenuStates& s = MenuStates::i();

  // A request may also need the player's data to be at least so fresh.
  const auto on = [this](TStateMessage request, AllPersistentInfo::UserDataStatus needed = NotAvailable) {
    // The request and the minimum are captured by value because the condition outlives this call,
    // while stateMessage and the data status are read anew at each test. So ShowMainScreen written
    // on the title screen while the data is NotAvailable does nothing at first, and fires once the
    // status reaches MayBeOutdated. The >= relies on the statuses being declared from least to
    // most fresh.
    return [=, this] { return stateMessage == request && AllPersistentInfo::userDataStatus() >= needed; };
  };

  // clang-format off
  stateMachine.AddTransitions({
      Change::From({s.initial}).To(s.title).When(on(ShowTitleScreen)),
      Change::From({s.initial}).To(s.fight).When(on(ShowFightScreen)),
      Change::FromAny().Except({s.reloadingData}).To(s.reloadingData).When(on(ReloadingData)),
      Change::FromAny().Except({s.title}).To(s.title).When(on(ShowTitleScreen)),
      Change::From({s.title}).To(s.tutorialSelectMonster).When(on(ShowTutorialSelectMonsterScreen, UpToDate)),
      Change::From({s.title, s.tutorialSelectMonster, s.challenges, s.vadaruzuziva, s.crafting, s.inventory, s.ar,
                    s.fightTypeSelect, s.manageMonster, s.monsterInfo, s.manageMonsterAbilities, s.accountInfo, s.fight})
          .To(s.main).When(on(ShowMainScreen, MayBeOutdated)),
      Change::From({s.main, s.vadaruzuziva, s.crafting, s.inventory, s.manageMonster, s.monsterInfo,
                    s.manageMonsterAbilities, s.accountInfo})
          .To(s.challenges).When(on(ShowChallengesScreen)),
      Change::From({s.main, s.challenges, s.crafting, s.inventory, s.manageMonster, s.monsterInfo,
                    s.manageMonsterAbilities, s.accountInfo})
          .To(s.vadaruzuziva).When(on(ShowVadaruzuzivaScreen)),
      Change::From({s.main, s.vadaruzuziva, s.challenges, s.inventory, s.manageMonster, s.monsterInfo,
                    s.manageMonsterAbilities, s.accountInfo})
          .To(s.crafting).When(on(ShowCraftingScreen)),
      Change::From({s.main, s.vadaruzuziva, s.challenges, s.crafting, s.manageMonster, s.monsterInfo,
                    s.manageMonsterAbilities, s.accountInfo})
          .To(s.inventory).When(on(ShowInventoryScreen)),
      Change::From({s.main, s.manageMonster}).To(s.ar).When(on(ShowARScreen)),
      Change::From({s.fightTypeSelect, s.camera, s.accountInfo}).To(s.scanner).When(on(ShowScannerScreen)),
      Change::From({s.scanner, s.accountInfo}).To(s.camera).When(on(ShowCameraScreen)),
      Change::From({s.camera, s.scanner, s.fightTypeSelect, s.tutorialSelectMonster, s.title})
          .To(s.fight).When(on(ShowFightScreen)),
      Change::From({s.main, s.fight, s.scanner, s.camera, s.accountInfo})
          .To(s.fightTypeSelect).When(on(ShowFightTypeSelectScreen)),
      Change::From({s.main, s.vadaruzuziva, s.monsterInfo, s.manageMonsterAbilities, s.accountInfo, s.ar})
          .To(s.manageMonster).When(on(ShowManageMonsterScreen)),
      Change::From({s.vadaruzuziva, s.accountInfo}).To(s.monsterInfo).When(on(ShowMonsterInfoScreen)),
      Change::From({s.manageMonster, s.accountInfo})
          .To(s.manageMonsterAbilities).When(on(ShowManageMonsterAbilitiesScreen)),
      Change::From({s.main, s.challenges, s.vadaruzuziva, s.crafting, s.inventory, s.scanner, s.camera,
                    s.fightTypeSelect, s.manageMonster, s.monsterInfo, s.manageMonsterAbilities})
          .To(s.accountInfo).When(on(ShowAccountInfoScreen)),
  });
  // clang-format on
  if (!AllPersistentInfo::supportsAR || !AllPersistentInfo::supportsNetwork) {
    // With both AR and network, ShowFightScreen has no transition from main, and the way to a
    // fight leads through another screen such as fightTypeSelect.
    stateMachine.AddTransition(Change::From({s.main}).To(s.fight).When(on(ShowFightScreen)));
  }
}

}  // namespace fk
