#pragma once

#include <memory>

#include "core/screen_actions_base.h"
#include "exploration/gps_wrapper.h"

namespace fk {

class OwnedMonster;

// The screen before and after a fight: seek one on the map, or fight at once against an opponent found for the player.
// It runs the location service while it is shown, and after a victory may ask for a rating.
class FightTypeSelectScreenActions : public ScreenActionsBase {
 public:
  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;

  // In a build with only quick fights, the main screen's button calls the second directly.
  void SeekClick();
  void QuickFightClick();
  void NetworkFightClick() {}

  // Seeking.
  void IsActiveLocation(bool isActive);
  void TryShowScannerScreen();
  void GPSStatusChanged(GPSWrapper::UnifiedLocationServiceStatus status);

  // The quick fight. An opponent that comes after the player has stopped waiting is dropped.
  void InitQuickFight();
  void TransitionToFightOnLoadScreen(const std::shared_ptr<OwnedMonster>& opponentMonster);

 private:
  GPSWrapper::UnifiedLocationServiceStatus currLocationStatus_{};
};

}  // namespace fk
