#include "exploration/map_visual_spot_info.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "ui/camera_2d_positioner.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

// In units from the player. Further out the body would reach under the bars.
constexpr float kMaxBodyX = 4.1f;
constexpr float kMaxYForOutside = 0.6f;
// As far as the tail still meets the body.
constexpr float kSideShift = 1.95f;
// How far above its marker's foot a bubble reaches when it stands over it, and how far down from the top of the
// design the bars reach, to the foot of the monster selector. A bubble that would meet them hangs under its marker
// instead.
constexpr float kReachAbove = 3.4f;
constexpr float kTopBarsDepth = 1.65f;

}  // namespace

void MapVisualSpotInfo::SetType(PlaceVisualSpotType type) {
  const bool isRandom = type == PlaceVisualSpotType::Random;
  backgroundSpriteRenderer->sprite = isRandom ? randomPlaceObjectBackground : markerPlaceObjectBackground;
  infoText->SetColor(isRandom ? randomPlaceObjectTextColor : markerPlaceObjectTextColor);
}

void MapVisualSpotInfo::SetObjectType(PlaceObjectType objectType) {
  objectType_ = objectType;
  const bool isMonster = objectType == PlaceObjectType::Monster;
  interactButton->secondLayerUpSprite = isMonster ? fightIcon : openIcon;
  interactButton->secondLayerDownSprite = isMonster ? fightIcon_down : openIcon_down;
  interactButton->secondLayer->sprite = interactButton->secondLayerUpSprite;
}

std::string MapVisualSpotInfo::text() const { return infoText->text(); }

void MapVisualSpotInfo::SetText(std::string text) { infoText->SetText(std::move(text)); }

void MapVisualSpotInfo::ArrangeFor(Vec2 markerPosition, float playerHeight) {
  const float wantedX = markerPosition.x + std::copysign(kSideShift, markerPosition.x);
  body->SetLocalX(std::clamp(wantedX, -kMaxBodyX, kMaxBodyX) - markerPosition.x);

  const bool hasRoomOutside = std::abs(markerPosition.y) < kMaxYForOutside;
  const float roomAbove = Camera2DPositioner::kDesignHeight / 2 + Camera2DPositioner::deltaY() - kTopBarsDepth;
  const bool fitsAbove = playerHeight + markerPosition.y + kReachAbove <= roomAbove;
  const bool hangsBelow = (markerPosition.y < 0) == hasRoomOutside || !fitsAbove;
  if (!hangsBelow) return;
  body->SetLocalY(bodyYBelowMarker);
  tail->SetLocalY(tailYBelowMarker);
  tail->SetLocalScale({1, -1, 1});
}

}  // namespace fk
