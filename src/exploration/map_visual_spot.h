#pragma once

#include <memory>
#include <string>

#include "core/state_machine.h"
#include "engine/tween.h"
#include "exploration/map_visual_spot_info.h"
#include "ui/touchable.h"

namespace fk {

// The marker of one place on the map, on an object with a button and a picture. Its size, and what its bubble offers,
// follow the player's distance.
class MapVisualSpot : public Component {
 public:
  // How far in front of its marker a bubble lies.
  static constexpr float kBubbleLift = 0.5f;
  // Of the picture, for a place within seeking distance and for one farther away.
  static constexpr float kNearScale = 0.7f;
  static constexpr float kFarScale = 0.4f;

  PlaceVisualSpotType type() const { return type_; }
  // Its share of its size, which it has with the map.
  float sizeFactor() const { return sizeFactor_; }
  void SetSizeFactor(float factor);
  void SetType(PlaceVisualSpotType type);

  // Does nothing while the place is out of range.
  void ShowPlaceObjectSpotInfo(TouchHandler seek, TouchHandler interact);
  void HidePlaceObjectSpotInfo();

  void OnCreate() override;
  void OnFrame() override;
  void OnRemove() override { HidePlaceObjectSpotInfo(); }

  std::shared_ptr<Sprite> randomPlaceObjectSpotSprite;
  std::shared_ptr<Sprite> markerPlaceObjectSpotSprite;
  Template placeObjectSpotTemplate;

  std::shared_ptr<Place> place;
  // Kilometres from the player, kept up to date by the map.
  float distance = 0;
  // How far the player stands above the middle of the screen, for a bubble to find its room.
  float playerHeight = 0;
  // What the bubble says within reach.
  std::string text;
  // The open bubble, if any.
  Ref<MapVisualSpotInfo> placeObjectSpotInfo;

  // It has no state until its first frame.
  StateMachine::StateMachine<MapVisualSpot> stateMachine{*this, nullptr};
  StateMachine::StatePtr<MapVisualSpot> closeRange, midRange, farRange, outOfRange;

 private:
  void EnterRange(float scale);
  void LeaveMap();
  void ScaleTo(float scale, float seconds, Ease ease);
  void FillBubble();

  PlaceVisualSpotType type_ = PlaceVisualSpotType::Unknown;
  Tween scaling_;
  // The scale of the state that it is in, before the size factor.
  float rangeScale_ = 0;
  float sizeFactor_ = 1;
};

}  // namespace fk
