#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "ui/fwd.h"

namespace fk {

class GUIButton2D_Text;
class ListController;
class SpriteRenderer;

// Tells of one challenge: its progress and reward or, once it is completed, the button that collects it.
class ChallengesInfoBoxController : public Component {
 public:
  void ShowGenericInfo();
  void ClearInfo();
  // By its index in the active list. One beyond the running challenges is the placeholder.
  void ShowChallengeInfo(int challengeIdInList);
  void ButtonClick();

  void OnFrame() override;

  Ref<SpriteRenderer> infoBoxIcon;
  Ref<Text2D> infoBoxCaption;
  Ref<Text2D> infoBoxText;
  Ref<SceneObject> infoBoxNotCompletedStuff;
  Ref<Text2D> infoBoxNotCompletedStatus;
  Ref<Text2D> infoBoxNotCompletedReward;
  Ref<SceneObject> infoBoxCompletedStuff;
  Ref<GUIButton2D_Text> infoBoxCompletedButton;
  Ref<ListController> listToUpdate;

 private:
  // With neither of the two groups.
  void ShowTexts(const std::string& icon, std::string caption, std::string text);
  void OnCollected(std::int64_t id);
  void UpdateButton();

  std::optional<std::int64_t> shownId_;
};

}  // namespace fk
