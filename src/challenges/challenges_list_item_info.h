#pragma once

#include <cstdint>
#include <optional>

#include "ui/list_controller.h"

namespace fk {

class ChallengeBase;
class SpriteRenderer;

// A row of the challenges screen, as high as its description needs. While no random challenge is active, a last row
// promises one for tomorrow.
class ChallengesListItemInfo : public ListItemInfo {
 public:
  // The two pieces of the background. The upper one is cut off where the lower one begins.
  static constexpr float kBackgroundHeight = 3.617188f;
  static constexpr float kBottomHeight = 0.515625f;

  static int GetChallengesCount();
  // Where the challenge that it shows is in the active list by now; -1 if it has left.
  int challengeIndex() const;
  void ShowMarks(const ChallengeBase& challenge);
  void CloseButtonClick();

  float ItemHeight() override { return _itemHeight; }
  void InitializeItem() override;
  void UpdateItemContent() override;
  void UpdateItemHeight() override;
  void DisableNewAttribute() override;

  float _maximumItemHeight = 1;
  Ref<Text2D> captionText;
  Ref<Text2D> descriptionText;
  Ref<SpriteRenderer> icon;
  Ref<SceneObject> newIcon;
  Ref<SceneObject> completedIcon;
  Ref<GUIButton2D> closeButton;
  Ref<SpriteRenderer> background;
  Ref<SpriteRenderer> background_bottom;
  Color spriteColorForSingle;
  Color spriteColorForContinuous;
  Ref<SceneObject> captionSceneObject;
  float captionSceneObject_positionOriginalY = 0;

 private:
  void ShowPlaceholder();
  void ShowChallenge(ChallengeBase& challenge);

  std::optional<std::int64_t> shownId_;  // Absent in the placeholder.
  float _itemHeight = 1.85f;
  float _listItemCreationTime = -1;
};

}  // namespace fk
