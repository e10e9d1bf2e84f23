/*
 * Keeps one holiday overlay for all menu screens. Entering a screen compares today's holiday with
 * the one in the shared record, replaces the object if they differ, and shows its slot. Leaving
 * hides the slot only if the next state is one that must not show it, so the overlay stays up
 * between ordinary screens.
 */
#include "core/screen_actions_base.h"

#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialog_greeting_card_actions.h"
#include "engine/resources.h"
#include "engine/singleton.h"

namespace fk {
namespace {

// Shared by all screens. The object goes with its scene, and is then made again.
struct HolidayOverlay {
  HolidayType currentHolidayOverlayType = HolidayType::None;
  Ref<SceneObject> currentHolidayOverlay;
};

bool HidesHolidayOverlay(const ScreenState& state) {
  const MenuStates& states = MenuStates::i();
  return state == states.ar || state == states.camera || state == states.fight || state == states.initial ||
         state == states.initialLoading || state == states.reloadingData;
}

void UpdateHolidayOverlay(SceneObject& slot) {
  auto& [type, overlay] = Singleton<HolidayOverlay>();
  const HolidayType today = DialogGreetingCardActions::CurrentHoliday(true);
  if (today != type && overlay) {
    overlay->SetActive(false);
    overlay->Destroy();
    overlay = nullptr;
  }
  type = today;
  // Tests the object and not just a change of holiday: after a scene load the type is unchanged
  // but the object is gone and has to be made again.
  if (today != HolidayType::None && !overlay) {
    const std::string& path = DialogGreetingCardActions::holidayParameters(today).screenOverlayTemplate;
    overlay = Instantiate(Resources::LoadTemplate(path), &slot);
  }
}

}  // namespace

void ScreenActionsBase::ScreenOnEnter(GlobalGameStateManager& sender) {
  SceneObject& slot = *MenuScreenToSceneObjectLinker::instance()->screenHolidayOverlay;
  UpdateHolidayOverlay(slot);
  if (!HidesHolidayOverlay(sender.stateMachine.State())) slot.SetActive(true);
}

void ScreenActionsBase::ScreenOnExit(GlobalGameStateManager& sender) {
  if (HidesHolidayOverlay(sender.stateMachine.NextState())) {
    MenuScreenToSceneObjectLinker::instance()->screenHolidayOverlay->SetActive(false);
  }
}

}  // namespace fk
