#pragma once

#include "dialogs/dialog_content_actions_base.h"
#include "ui/fwd.h"

namespace fk {

class TextMesh;

// A dialog panel of two texts on one line: "contentLeftText", with pictures, and "contentRightText", in any script.
class DialogContentBuyActions : public DialogContentActionsBase {
 public:
  Ref<Text2D> contentLeftText2D;
  Ref<TextMesh> contentRightTextMesh;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return width_; }
  float GetContentHeight(float maxContentWidth) override;

 private:
  void StartAt(float x);

  float width_ = 0;
  float height_ = 0;
};

}  // namespace fk
