#pragma once

#include <memory>
#include <vector>

#include "dialogs/dialog_headers.h"
#include "engine/tween.h"

namespace fk {

class Material;

// The frame for celebrations: a coloured banner with a decoration, moving wings and rays, all on real time.
//
// Parameters: "headerText", "topBoxType", "decorationType", "wingsType", and "showRaysInSeconds", negative for none.
class DialogWithFancyHeaderActions : public DialogWithContentBoxActions {
 public:
  enum class TopBoxType { Green, Blue, Yellow };
  // Added to the top box's value, these index `decoration`.
  enum class DecorationType { None = -1, Star = 0, Rhombus = 3, UpArrow = 6 };
  enum class WingsType { Wings, DownBoxes, Arrows };

  static constexpr float kWidth = 10;

  Ref<Text2D> headerText;
  Ref<Text2D> headerTextOutline;
  // By TopBoxType.
  std::vector<Ref<SceneObject>> topBox;
  std::vector<std::shared_ptr<Material>> headerTextOutlineMaterial;
  // Empty where a pair has no picture.
  std::vector<Ref<SceneObject>> decoration;
  Ref<SceneObject> backgroundRays;

  // All are drawn for the left side, with the pivot where they join the banner.
  Ref<SceneObject> headerVictoryWingLeft, headerVictoryWingRight;
  Ref<SceneObject> headerDefeatWingLeft, headerDefeatWingRight;
  Ref<SceneObject> headerLevelupUpLeftArrow, headerLevelupDownLeftArrow;
  Ref<SceneObject> headerLevelupUpRightArrow, headerLevelupDownRightArrow;

 protected:
  float GetHeaderMinWidth(const Parameters&) override { return kWidth; }
  void FormatHeader(float dialogWidth, float headerHeight, const Parameters& headerParameters) override;

 private:
  void ShowDecoration(TopBoxType topBoxType, DecorationType decorationType);
  void ShowWings(WingsType wingsType);
};

}  // namespace fk
