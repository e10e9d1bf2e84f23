#include "exploration/map_visual_spot_info.h"

#include "engine/render/sprite_renderer.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"

namespace fk {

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

void MapVisualSpotInfo::HangBelowMarker() {
  body->SetLocalY(bodyYBelowMarker);
  tail->SetLocalY(tailYBelowMarker);
  tail->SetLocalScale({1, -1, 1});
}

}  // namespace fk
