#pragma once

#include <optional>

#include "engine/component.h"

namespace fk {

class FightManager;
class IDialog;

// The back key of the fight scene. While the fight runs, the key, the pause button, leaving the application and the
// screen blocker all lead to one pause dialog, which stops game time while it is up. After the fight the key leaves for
// the menu.
class FightBackButtonHandler : public Component {
 public:
  Ref<FightManager> fightManager;

  void ManageBackButton();
  void PauseClick() { ManageBackButton(); }
  void PauseGame();
  void OnApplicationFocusOrUnpause(bool activated);

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnRemove() override;

 private:
  bool isFightRunning() const;
  void HoldTimeWhileTheDialogShows();
  bool Resume();
  bool Leave(bool leavingTooEarly);

  Ref<IDialog> dialog_;
  // Set for as long as this has stopped game time, even if someone else has taken the dialog away.
  std::optional<float> timeScaleBeforePause_;
  bool wasScreenBlocked_ = false;
};

}  // namespace fk
