#pragma once

#include "dialogs/dialog.h"

namespace fk {

// The frame that most dialogs share: a header, a content panel and up to two buttons. It takes the width of the widest
// of the three and centres itself. Its origin is its top left corner.
//
// Parameters: "contentTemplateStr", "contentParameters", "cancelButtonText", "actionButtonText", "isImportant", and
// those of the header.
class DialogActionsBase : public ModalDialog {
 public:
  static constexpr float CancelButton_width = 2.6851563f;
  static constexpr float ActionButton_width = 4.71875f;
  static constexpr float ButtonsSpacing_width = 0.25f;

  // Lies on the bottom edge, and holds the buttons and the content box.
  Ref<SceneObject> contentVisuals;
  // Each has a GUIButton2D_Text.
  Ref<SceneObject> cancelButton;
  Ref<SceneObject> actionButton;
  Ref<SceneObject> contentHolder;

  void SetDialogParams(const Parameters& dialogParameters) override;
  // As laid out.
  Vec2 size() const { return size_; }
  bool hasContent() const { return hasContent_; }
  bool hasButtons() const { return hasButtons_; }

  void OnCancelClick() { CloseIf(onAction1); }
  void OnActionClick() { CloseIf(onAction2); }

 protected:
  virtual float ContentBoxMarginToHeader_width() const { return 0; }
  virtual float ContentMarginToContentBox_width() const { return 0; }
  virtual float ContentBottomMarginToContentBox_whenNoButtons_height() const { return 0; }
  virtual float ContentBottomMarginToContentBox_whenWithButtons_height() const { return 0; }

  // Called once each, in this order.
  virtual float GetHeaderMinWidth(const Parameters& headerParameters) = 0;
  virtual float GetHeaderHeight(float headerWidth, const Parameters& headerParameters) = 0;
  virtual void FormatHeader(float dialogWidth, float headerHeight, const Parameters& headerParameters) = 0;

 private:
  Vec2 size_{0, 0};
  bool hasContent_ = false;
  bool hasButtons_ = false;
};

// Markers for templates.
namespace qrvPlugin {
class DialogBaseController : public Component {};
class DialogCanvasController : public Component {};
}  // namespace qrvPlugin

}  // namespace fk
