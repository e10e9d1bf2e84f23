#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/template.h"
#include "ui/audio_player.h"
#include "ui/touchable.h"

namespace fk {

class Camera;
class DroppableObject;

// Scatters coins and one bomb over the HUD. A tap collects a coin; a tap on the bomb costs all that are left. The
// objects are pooled, and wait at the pool holder while they are not in use.
class CoinDropController : public Component {
 public:
  Ref<SceneObject> droppableAreaCenter;
  Vec2 droppableAreaSize{1, 1};
  Ref<SceneObject> droppableObjectOriginSpot;
  Template coin;
  Template bomb;
  Ref<SceneObject> droppableObjectPoolHolder;
  // Draws the parked objects once, so that the first drop finds their pictures on the device.
  Ref<Camera> offscreenCamera;

  // Over the whole fight.
  int coinsGenerated = 0;
  int coinsCollected = 0;
  int bombsGenerated = 0;
  int bombsCollected = 0;

  // The objects appear in the next frame, in place of any earlier drop. An inactive controller places nothing.
  void DropCoins(Ref<AudioPlayer> audioPlayer, int coinsToDrop);
  // Lets all that is on the field shrink away.
  void DestroyAllDroppableObjects();
  // Parks it at once, and forgets the coins collected.
  void ClearAllDroppableObjects();

  // Sets what is left of the current drop. A bomb that would be left alone goes too.
  void SetCurrentDroppedObjectCount(int count);

  void OnFirstFrame() override;

 private:
  using Pool = std::vector<Ref<DroppableObject>>;

  void CalculateDroppedObjectPositions(int coinCount);
  void InstantiateDroppableObjects();
  Routine InstantiateDroppableObjectsDelayed();
  void Place(Vec2 spot, bool isBomb);
  void ShowCoinsTutorial() const;

  DroppableObject& GetAvailableDroppableObject(Pool& pool, const Template& from);
  std::vector<DroppableObject*> ObjectsOnTheField() const;
  void AddInstantiateTweenToDroppableObject(DroppableObject& dropped, Vec3 targetPosition, Vec3 targetScale);
  void DisableDroppableObjectWithTween(DroppableObject& dropped);
  void DisableDroppableObject(DroppableObject& dropped);

  void CoinTouchDown(ITouchable* sender, TouchAndMouse touch);
  void BombTouchDown(ITouchable* sender, TouchAndMouse touch);

  Pool coinPool_;
  Pool bombPool_;
  // From the middle of the area.
  std::vector<Vec2> recentDroppedObjectPositions_;
  int currentDroppedObjectCount_ = 0;
  bool isThereBomb_ = false;
  Ref<AudioPlayer> audioPlayer_;
};

}  // namespace fk
