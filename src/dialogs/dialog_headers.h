// The frames with a plain header. The decorated one has a file of its own.
#pragma once

#include <memory>

#include "dialogs/dialog_actions_base.h"
#include "ui/fwd.h"

namespace fk {

class Sprite;
class SpriteRenderer;
class Texture;

// What the simple and the fancy frame share: a tall header over a sheet of paper.
class DialogWithContentBoxActions : public DialogActionsBase {
 public:
  static constexpr float Header_visual_height = 2.05f;

  // SpriteSliced, by their top left corners: the paper, under contentVisuals, and the panel behind everything.
  Ref<SceneObject> contentBox;
  Ref<SceneObject> backPanel;

 protected:
  float ContentBoxMarginToHeader_width() const override { return 0.25f; }
  float ContentMarginToContentBox_width() const override { return 0.5f; }
  float ContentBottomMarginToContentBox_whenNoButtons_height() const override { return 0.2f; }
  float ContentBottomMarginToContentBox_whenWithButtons_height() const override { return 1; }
  float GetHeaderHeight(float, const Parameters&) override { return 2.6f; }

  void FormatContentBox(float dialogWidth);
};

// An icon, a title and a subtitle: "headerIcon", "headerText", "subheaderText"; and "showMonsterHeaderFrame",
// "showHeaderIconShadow", "headerIconScale" (0 counts as 1) and "actionButtonSound".
class DialogWithSimpleHeaderActions : public DialogWithContentBoxActions {
 public:
  static constexpr float HeaderTextLeftMarginToHeaderBox_width = 2.2f;
  static constexpr float HeaderTextRightMarginToHeaderBox_width = 0.5f;

  Ref<SceneObject> headerBox;
  Ref<Text2D> headerText2D;
  Ref<Text2D> subheaderText2D;
  Ref<SpriteRenderer> headerIconFrame;
  Ref<SpriteRenderer> headerIcon;
  Ref<SpriteRenderer> headerIconShadow;
  std::shared_ptr<Sprite> headerIconFrameMonsterSprite;
  // The size of a figure that stands on the shadow, before its scale.
  Vec2 figureIconSize{1, 1};

 protected:
  float GetHeaderMinWidth(const Parameters& headerParameters) override;
  void FormatHeader(float dialogWidth, float headerHeight, const Parameters& headerParameters) override;
};

// A photo, cropped to the shape of the camera's picture and to 4:3 at the tallest: "photoTexture",
// "webCamTextureSize" and "headerText".
class DialogWithImageActions : public DialogActionsBase {
 public:
  Ref<SceneObject> headerVisuals;
  Ref<SceneObject> notifyText;
  // Has a MeshRenderer. Its x and y scale start equal, and are the photo's width.
  Ref<SceneObject> photoHolder;
  // Optional. The border is built around a 16:9 photo.
  Ref<SceneObject> imageBorder;
  Ref<Text2D> headerText;

 protected:
  float GetHeaderMinWidth(const Parameters& headerParameters) override;
  float GetHeaderHeight(float headerWidth, const Parameters& headerParameters) override;
  void FormatHeader(float dialogWidth, float headerHeight, const Parameters& headerParameters) override;

 private:
  std::shared_ptr<Texture> photoTexture_;
  Vec2 webCamTextureSize_{0, 0};
};

// A slim title bar, "headerText", over content whose origin is the middle of its top edge. It stands below the bars at
// the top of the screen, smaller where it must.
class DialogWithSwapAbilityHeaderActions : public DialogActionsBase {
 public:
  // How far the title's ribbon rises above the top edge, and the buttons hang below the bottom edge.
  static constexpr float kTitleRise = 0.45f;
  static constexpr float kButtonsDrop = 0.25f;
  // Where that may reach, on a 16:9 screen.
  static constexpr float kRoomTop = 3.25f;
  static constexpr float kRoomBottom = -4.45f;

  Ref<Text2D> headerText2D;
  Ref<SceneObject> headerVisuals;
  // A SpriteSliced, by its left edge.
  Ref<SceneObject> contentBackground;

  void SetDialogParams(const Parameters& dialogParameters) override;

 protected:
  float ContentBottomMarginToContentBox_whenNoButtons_height() const override { return 1; }
  float ContentBottomMarginToContentBox_whenWithButtons_height() const override { return 1; }
  float GetHeaderMinWidth(const Parameters& headerParameters) override;
  float GetHeaderHeight(float, const Parameters&) override { return 0.79f; }
  void FormatHeader(float dialogWidth, float headerHeight, const Parameters& headerParameters) override;
};

}  // namespace fk
