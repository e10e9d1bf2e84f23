#pragma once

#include <memory>

#include "engine/scene_object.h"
#include "exploration/place.h"

namespace fk {

class GUIButton2D;
class GUIButton2D_SecondLayer;
class Sprite;
class SpriteRenderer;
class Text2D;

enum class PlaceVisualSpotType { Unknown, Random, POI };

// The bubble of a marker: what stands at the place, and the buttons that lead there. Its origin is the marker's.
class MapVisualSpotInfo : public Component {
 public:
  // Chooses the background and the colour of the text.
  void SetType(PlaceVisualSpotType type);
  // Chooses the icon of the interact button.
  PlaceObjectType objectType() const { return objectType_; }
  void SetObjectType(PlaceObjectType objectType);
  std::string text() const;
  void SetText(std::string text);
  // Moves the body, which starts above the marker, away from the player as far as the screen allows, and under the
  // marker where the bars at the top would cover it. The player stands that far above the middle of the screen.
  void ArrangeFor(Vec2 markerPosition, float playerHeight);

  std::shared_ptr<Sprite> openIcon, openIcon_down, fightIcon, fightIcon_down;
  std::shared_ptr<Sprite> randomPlaceObjectBackground, markerPlaceObjectBackground;
  Color randomPlaceObjectTextColor, markerPlaceObjectTextColor;

  // All but the tail hangs under the body.
  Ref<SceneObject> body;
  float bodyYBelowMarker = 0;
  Ref<SceneObject> tail;
  float tailYBelowMarker = 0;
  Ref<SpriteRenderer> backgroundSpriteRenderer;
  Ref<Text2D> infoText;
  Ref<GUIButton2D_SecondLayer> interactButton;
  Ref<GUIButton2D> seekButton;
  Ref<SpriteRenderer> iconRenderer;
  Ref<SceneObject> placeObjectIconBottomShadow;
  Ref<SceneObject> levelBox;
  Ref<Text2D> levelText;
  Ref<SpriteRenderer> levelTextBackground;

 private:
  PlaceObjectType objectType_ = PlaceObjectType::Unknown;
};

}  // namespace fk
