/*
 * Puts two texts side by side on one line; SetContentParams must run first, as it measures the
 * size that the other calls use.
 */
#include "store/dialog_content_buy_actions.h"

#include "engine/render/text_mesh.h"
#include "engine/scene_object.h"
#include "ui/text_2d.h"
#include "ui/text_mesh_wrapper.h"

namespace fk {

void DialogContentBuyActions::SetContentParams(const Parameters& contentParameters) {
  contentLeftText2D->SetText(GetParameter<std::string>(contentParameters, "contentLeftText"));
  contentRightTextMesh->text = GetParameter<std::string>(contentParameters, "contentRightText");
  width_ = contentLeftText2D->MeasureStringWidth() + TextMeshWrapper(*contentRightTextMesh).width();
  height_ = contentLeftText2D->MeasureStringHeight();
  StartAt(0);
}

float DialogContentBuyActions::GetContentHeight(float maxContentWidth) {
  // Asking for the height also centres the line: a width of 4 in a room of 6 starts at 1. Without
  // spare room it stays where it is.
  if (maxContentWidth > width_) StartAt((maxContentWidth - width_) / 2);
  return height_;
}

void DialogContentBuyActions::StartAt(float x) {
  contentLeftText2D->object().SetLocalX(x);
  contentRightTextMesh->object().SetLocalX(x + contentLeftText2D->MeasureStringWidth());
}

}  // namespace fk
