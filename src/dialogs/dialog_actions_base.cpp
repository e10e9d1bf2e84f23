#include "dialogs/dialog_actions_base.h"

#include <algorithm>

#include "dialogs/dialog_content_actions_base.h"
#include "dialogs/dialog_helper.h"
#include "engine/scene.h"
#include "ui/grows_with_caption.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using qrvPlugin::Helpers::GetParameter;

constexpr float kNoHeight = 0.0001f;
// What fits on a 16:9 screen, with the buttons hanging over the bottom edge.
constexpr Vec2 kLargestSize{15.7f, 7.7f};

// One of the two buttons: with a caption it is shown, at least as wide as it is built, wider for a caption that would
// otherwise shrink.
class FrameButton {
 public:
  FrameButton(SceneObject& button, std::string text, float ownWidth, TouchHandler onClick)
      : button_(button), grows_(button.Get<GrowsWithCaption>()), ownWidth_(ownWidth), shown_(!text.empty()) {
    auto& touchable = *button.Get<GUIButton2D_Text>();
    touchable.onClick = std::move(onClick);
    if (shown_) {
      touchable.topTextLayer->SetText(std::move(text));
    } else {
      button.SetActive(false);
    }
  }

  bool shown() const { return shown_; }
  // Its width once it may widen that far.
  float Fit(float widest) {
    if (!shown_) return 0;
    if (!grows_) return ownWidth_;
    grows_->widest = std::max(ownWidth_, widest);
    grows_->Fit();
    return std::max(ownWidth_, grows_->width());
  }
  void PlaceAt(float x) { button_.SetLocalX(x); }

 private:
  SceneObject& button_;
  GrowsWithCaption* grows_;
  float ownWidth_;
  bool shown_;
};

}  // namespace

void DialogActionsBase::SetDialogParams(const Parameters& dialogParameters) {
  const auto text = [&](std::string_view name) { return GetParameter<std::string>(dialogParameters, name); };
  SceneObject& panel = Instantiate(DialogHelper::GetDialogTemplate(text("contentTemplateStr")), contentHolder);
  const Ref content(panel.Get<DialogContentActionsBase>());
  panel.SetLocalPosition({0, 0, 0});
  content->SetContentParams(GetParameter<Parameters>(dialogParameters, "contentParameters"));
  isImportant = GetParameter<bool>(dialogParameters, "isImportant");

  // A button whose caption needs it widens, and the dialog with it, as far as a dialog can before it is scaled down.
  // Two share that room, the longer caption taking what the shorter leaves. Each button comes with the space on its
  // left.
  FrameButton cancel(*cancelButton, text("cancelButtonText"), CancelButton_width,
                     {this, &DialogActionsBase::OnCancelClick});
  FrameButton action(*actionButton, text("actionButtonText"), ActionButton_width,
                     {this, &DialogActionsBase::OnActionClick});
  hasButtons_ = cancel.shown() || action.shown();
  const float boxMargin = ContentBoxMarginToHeader_width();
  const float room = kLargestSize.x - 2 * boxMargin - (1 + cancel.shown() + action.shown()) * ButtonsSpacing_width;
  float cancelWidth = cancel.Fit(room);
  float actionWidth = action.Fit(room);
  if (cancelWidth + actionWidth > room) {
    const float half = room / 2;
    if (cancelWidth <= half) {
      actionWidth = action.Fit(room - cancelWidth);
    } else if (actionWidth <= half) {
      cancelWidth = cancel.Fit(room - actionWidth);
    } else {
      cancelWidth = cancel.Fit(half);
      actionWidth = action.Fit(half);
    }
  }
  const float cancelRoom = cancel.shown() ? ButtonsSpacing_width + cancelWidth : 0;
  const float actionRoom = action.shown() ? ButtonsSpacing_width + actionWidth : 0;
  const float rowWidth =
      2 * boxMargin + (hasButtons_ ? cancelRoom + actionRoom : ButtonsSpacing_width) + ButtonsSpacing_width;

  const float margins = 2 * (boxMargin + ContentMarginToContentBox_width());
  const float width = std::max({GetHeaderMinWidth(dialogParameters), rowWidth, margins + content->GetContentWidth()});
  const float headerHeight = GetHeaderHeight(width - margins, dialogParameters);

  const float rowStart = (width - rowWidth) / 2 + boxMargin + ButtonsSpacing_width;
  cancel.PlaceAt(rowStart + cancelWidth / 2);
  action.PlaceAt(rowStart + cancelRoom + actionWidth / 2);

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
