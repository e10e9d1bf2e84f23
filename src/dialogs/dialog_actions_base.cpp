#include "dialogs/dialog_actions_base.h"

#include <algorithm>

#include "dialogs/dialog_content_actions_base.h"
#include "dialogs/dialog_helper.h"
#include "engine/scene.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using qrvPlugin::Helpers::GetParameter;

constexpr float kNoHeight = 0.0001f;
// What fits on a 16:9 screen, with the buttons hanging over the bottom edge.
constexpr Vec2 kLargestSize{15.7f, 7.7f};

void SetUpButton(SceneObject& button, const std::string& text, float x, TouchHandler onClick) {
  auto& touchable = *button.Get<GUIButton2D_Text>();
  touchable.onClick = std::move(onClick);
  if (text.empty()) return button.SetActive(false);
  touchable.topTextLayer->SetText(text);
  button.SetLocalX(x);
}

}  // namespace

void DialogActionsBase::SetDialogParams(const Parameters& dialogParameters) {
  const auto text = [&](std::string_view name) { return GetParameter<std::string>(dialogParameters, name); };
  SceneObject& panel = Instantiate(DialogHelper::GetDialogTemplate(text("contentTemplateStr")), contentHolder);
  const Ref content(panel.Get<DialogContentActionsBase>());
  panel.SetLocalPosition({0, 0, 0});
  content->SetContentParams(GetParameter<Parameters>(dialogParameters, "contentParameters"));
  isImportant = GetParameter<bool>(dialogParameters, "isImportant");

  // Each button comes with the space on its left.
  const std::string cancelText = text("cancelButtonText");
  const std::string actionText = text("actionButtonText");
  hasButtons_ = !cancelText.empty() || !actionText.empty();
  const float cancelRoom = cancelText.empty() ? 0 : ButtonsSpacing_width + CancelButton_width;
  const float actionRoom = actionText.empty() ? 0 : ButtonsSpacing_width + ActionButton_width;
  const float boxMargin = ContentBoxMarginToHeader_width();
  const float rowWidth =
      2 * boxMargin + (hasButtons_ ? cancelRoom + actionRoom : ButtonsSpacing_width) + ButtonsSpacing_width;

  const float margins = 2 * (boxMargin + ContentMarginToContentBox_width());
  const float width = std::max({GetHeaderMinWidth(dialogParameters), rowWidth, margins + content->GetContentWidth()});
  const float headerHeight = GetHeaderHeight(width - margins, dialogParameters);

  const float rowStart = (width - rowWidth) / 2 + boxMargin + ButtonsSpacing_width;
  SetUpButton(*cancelButton, cancelText, rowStart + CancelButton_width / 2, {this, &DialogActionsBase::OnCancelClick});
  SetUpButton(*actionButton, actionText, rowStart + cancelRoom + ActionButton_width / 2,
              {this, &DialogActionsBase::OnActionClick});

  float contentHeight = content->GetContentHeight(width - margins);
  hasContent_ = contentHeight >= kNoHeight;
  if (!hasContent_) contentHeight -= ContentBottomMarginToContentBox_whenNoButtons_height();
  const float bottom = hasButtons_ ? ContentBottomMarginToContentBox_whenWithButtons_height()
                                   : ContentBottomMarginToContentBox_whenNoButtons_height();
  size_ = {width, headerHeight + contentHeight + bottom};
  contentHolder->SetLocalY(-headerHeight);
  contentVisuals->SetLocalY(-size_.y);

  // A served notice can be of any length, and the buttons must stay within reach.
  const float scale = std::min({1.0f, kLargestSize.x / size_.x, kLargestSize.y / size_.y});
  object().SetLocalScale({scale, scale, 1});
  object().SetLocalX(-size_.x / 2 * scale);
  defaultPosY = size_.y / 2 * scale;
  OnReposition();

  FormatHeader(width, headerHeight, dialogParameters);
}

}  // namespace fk
