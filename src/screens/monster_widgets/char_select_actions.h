#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/template.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class SpriteRenderer;

// One tile of the carousel. Its button is a child of the tile.
class CharSelectItemActions : public Component {
 public:
  // Only monster tiles have one.
  Ref<SpriteRenderer> icon;
  Ref<GUIButton2D> button;
  int idInList = -1;
  // What fades with the tile.
  std::vector<Ref<SpriteRenderer>> allSpriteRenderers;
};

// The main screen's strip of monster slots: a tile for each owned monster, an empty one for each free slot, and one
// that sells more. Three are in view. A position is the index of the tile on the left, fractional while moving.
class CharSelectActions : public Component {
 public:
  // Their renderers are enabled only while the strip can move that way.
  Ref<SceneObject> arrowToLeft;
  Ref<SceneObject> arrowToRight;
  // Five: the three in view, between the two where tiles come and go.
  std::vector<Ref<SceneObject>> spotPositions;
  Ref<SceneObject> listItemsHolder;
  Template template_CharSelect_buy;
  Template template_CharSelect_empty;
  Template template_CharSelect_monster;
  // Takes over a drag that has begun on a tile.
  Template slotSwipeCatcher;
  std::vector<Ref<SceneObject>> allListItems;

  // Makes the tiles anew and stands at that position; -1 has the current monster in the middle.
  void InitializeList(int currentLeftItem);
  void UpdateList(int currentLeftItem) { InitializeList(currentLeftItem); }

  // The position to move to. Setting it keeps it within the strip and updates the arrows.
  int leftMostItemNumberInOwnedMonstersList() const { return leftMostItemNumberInOwnedMonstersList_; }
  void SetLeftMostItemNumberInOwnedMonstersList(int target);
  float currentInterpolatedPosition() const { return currentInterpolatedPosition_; }

  // Moving.
  void UpdateListItemPositions();
  void CalculateInterpolatedPositions();
  Routine AnimateToNeededPosition();
  void StopAllRoutinesProperly() { slotAnimation_.Stop(); }

  // Touches.
  void ArrowIsBeingTouched(ITouchable* sender, TouchAndMouse touch);
  void SlotDragStart(ITouchable* sender, TouchAndMouse touch);
  void SlotDragMove(ITouchable*, TouchAndMouse) {}
  void SlotDragEnd(ITouchable* sender, TouchAndMouse touch);
  void ListScrollCatcher_DragStart(ITouchable*, TouchAndMouse) { dragEndedSpeed_ = 0; }
  void ListScrollCatcher_DragMove(ITouchable* sender, TouchAndMouse touch);
  void ListScrollCatcher_DragEnd(ITouchable* sender, TouchAndMouse touch);
  void SelectMonsterClick(ITouchable* sender, TouchAndMouse touch);
  void AddMonsterClick();
  void AddSlotClick();

  void OnHide() override { DestroyCatcher(); }

 private:
  SceneObject& MakeTile(int index, bool isLast);
  void ShowBuySlotHintIfDue();
  void FollowFinger(float touchX);
  void DestroyCatcher();

  int leftMostItemNumberInOwnedMonstersList_ = -1;
  float currentInterpolatedPosition_ = -1;
  // -1, 0 or 1.
  int slotAnimationDirection_ = 0;
  RoutineHandle slotAnimation_;

  // Pixels and unscaled seconds.
  float dragStartPosX_ = 0;
  float scrolledSlotsPosStartValue_ = 0;
  float dragPrevPosX_ = 0;
  float dragEndedSpeed_ = 0;
  float dragPrevTime_ = 0;
  float dragStartTime_ = 0;
  Ref<TouchableSceneObject> listScrollCatcherInstance_;
};

}  // namespace fk
