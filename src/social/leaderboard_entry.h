#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/template.h"
#include "ui/fwd.h"

namespace fk {

class Sprite;
class SpriteRenderer;
class Texture;

// One row of a board or of the friends: a picture, a name cut to the room that is left, the place and the score.
class LeaderboardEntry : public Component {
 public:
  // Its panel sets the y.
  Vec3 localPosition;
  Color localPlayerTextColor = Color::Bytes(255, 235, 4);
  Color otherPlayersTextColor = kWhite;
  std::shared_ptr<Sprite> defaultImage;
  Ref<SpriteRenderer> userIcon;
  Ref<Text2D> userName, userScore, userPlace;
  Vec3 startingUserPlacePosition;
  float placeToScorePadding = 0.2f;
  float nameToPlacePadding = 0.2f;

  // A rank above 99 is shown as a percentage of the count.
  void SetNameNScore(const std::string& username, const std::string& score, bool showPlace, std::optional<int> rank,
                     std::optional<std::uint64_t> rankCount);
  void CropName(const std::string& append, float targetWidth);
  // The row keeps it until it is cleared. Null changes nothing.
  void ShowPicture(const std::shared_ptr<Texture>& picture);
  void UpdateEntry(bool localEntry);
  void ClearData();
};

// The rows of a panel, which are hidden and used again but never destroyed, and the waits for their pictures.
class LeaderboardRows {
 public:
  LeaderboardEntry& Add(const Template& from, SceneObject& parent, float pitch);
  // On the event hub, until the rows are cleared.
  void StartPictureWait(Routine wait);
  void Clear();

 private:
  // The first `used_` are shown.
  std::vector<Ref<LeaderboardEntry>> rows_;
  std::size_t used_ = 0;
  std::vector<RoutineHandle> runningRoutines_;
};

}  // namespace fk
