#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_content_actions_base.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "ui/fwd.h"

namespace fk {

class Sprite;

// The volumes, the language and the switches that this phone has. Every choice takes effect at once. Before it reloads
// the game it calls "hideDialog".
class DialogContentSettingsActions : public DialogContentActionsBase {
 public:
  Ref<HorizontalSlider2D> musicSlider, soundFXSlider;
  Ref<GUIButton2D_Text> languageSelectButton, reloadDataButton;

  // The optional rows, inactive at first. A button's second layer is its tick.
  Ref<GUIButton2D_SecondLayer> locationServicesButton, generalNotificationsButton, locationNotificationsButton,
      fullScreenButton, usageSharingButton;
  Ref<SceneObject> locationServicesContent, generalNotificationsContent, locationNotificationsContent,
      fullScreenContent, usageSharingContent;
  // Two to a line.
  std::vector<Vec2> optionalPositions;
  std::shared_ptr<Sprite> tick_up, tick_down;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return 10.9f; }
  float GetContentHeight(float maxContentWidth) override;

  void MusicSliderChange(float newValue);
  void SoundFXSliderChange(float newValue);
  void ChangeLanguageClick();
  void OnChangeLanguage(const std::string& languageCode);
  void ReloadDataClick();
  void ChangeLocationServicesClick();
  void GeneralNotificationsClick();
  void LocationNotificationsClick();
  void ChangeFullScreenClick();
  void ChangeUsageSharingClick();

  void OnFirstFrame() override;
  void OnRemove() override;

 private:
  void UpdateTicks();
  void SetTick(GUIButton2D_SecondLayer& button, bool on);

  std::vector<Ref<SceneObject>> activePanels_;
  Action hideDialog_;
};

}  // namespace fk
