/*
 * Measures and arranges the upper part of three kinds of dialog: an icon with title and subtitle,
 * a photo, and a title over a content panel. GetHeaderMinWidth comes first, as it sets the texts
 * or keeps the photo that later steps measure. FormatHeader then places the parts for the final
 * width. Many of the moves and scalings build on the present values, so a layout is meant to run
 * once for each dialog.
 */
#include "dialogs/dialog_headers.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "ui/sprite_widgets.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"

namespace fk {
namespace {

using qrvPlugin::Helpers::GetParameter;

// How far the panel reaches out beyond the dialog's own edges.
constexpr float kPanelOverhang = 0.1f;
constexpr float kPanelLip = 0.35f;
constexpr float kShadowedIconLift = 0.04f;
// A scale below this counts as not given, and the icon is then shown at scale 1.
constexpr float kUnsetIconScale = 0.0001f;
// Heights over widths.
constexpr float kTallestPhoto = 0.75f;
constexpr float kBorderShape = 0.5625f;
constexpr float kSwapTitleMargin = 0.5f;
// From the bottom edge up to just above the buttons, which stand astride it.
constexpr float kRoomOfButtons = 0.7f;

void Resize(SceneObject& sliced, float width, float height) {
  sliced.Get<SpriteSliced>()->SetWidth(width);
  sliced.Get<SpriteSliced>()->SetHeight(height);
}

// Multiplies the height that the object has already, so calls add up.
void ScaleHeight(SceneObject& object, float factor) { object.SetLocalScale(object.localScale() * Vec3(1, factor, 1)); }

}  // namespace

void DialogWithContentBoxActions::FormatContentBox(float dialogWidth) {
  const float margin = ContentBoxMarginToHeader_width();
  // The box gets what the header leaves: a dialog 6 high with a header of 2 has a box of 4.
  const float height = size().y - Header_visual_height;
  contentBox->SetLocalPosition({margin, height, contentBox->localPosition().z});
  Resize(*contentBox, dialogWidth - 2 * margin, height);
  contentBox->SetActive(hasContent());
  backPanel->SetLocalX(-kPanelOverhang);
  // The overhang counts on both sides: a dialog 10 wide gets a panel of 10.2 that starts at -0.1.
  Resize(*backPanel, dialogWidth + 2 * kPanelOverhang, size().y + backPanel->localPosition().y + kPanelLip);
}

float DialogWithSimpleHeaderActions::GetHeaderMinWidth(const Parameters& headerParameters) {
  headerText2D->SetText(GetParameter<std::string>(headerParameters, "headerText"));
  subheaderText2D->SetText(GetParameter<std::string>(headerParameters, "subheaderText"));
  // A subtitle longer than its frame wraps, so it asks for no more than the frame's width. With a
  // title of 4 and a subtitle of 9 in a frame of 6, the texts need 6 plus the margins.
  const float subtitleWidth = std::min(subheaderText2D->MeasureStringWidth(), subheaderText2D->frame().width);
  return std::max(headerText2D->MeasureStringWidth(), subtitleWidth) + HeaderTextLeftMarginToHeaderBox_width +
         HeaderTextRightMarginToHeaderBox_width;
}

void DialogWithSimpleHeaderActions::FormatHeader(float dialogWidth, float, const Parameters& headerParameters) {
  SceneObject& icon = headerIcon->object();
  const bool hasShadow = GetParameter<bool>(headerParameters, "showHeaderIconShadow");
  if (GetParameter<bool>(headerParameters, "showMonsterHeaderFrame")) {
    headerIconFrame->sprite = headerIconFrameMonsterSprite;
    if (hasShadow) icon.SetLocalY(icon.localPosition().y + kShadowedIconLift);
  }
  headerIconShadow->object().SetActive(hasShadow);
  if (hasShadow) headerIcon->size = figureIconSize;
  // Without a sprite in the parameters, the icon keeps its own picture and scale.
  if (auto sprite = GetParameter<std::shared_ptr<Sprite>>(headerParameters, "headerIcon")) {
    const float asked = GetParameter<float>(headerParameters, "headerIconScale");
    const float scale = asked < kUnsetIconScale ? 1 : asked;
    headerIcon->sprite = std::move(sprite);
    icon.SetLocalScale({scale, scale, icon.localScale().z});
  }
  // Without a sound in the parameters, the button keeps the one it has.
  if (const auto sound = GetParameter<std::optional<std::string>>(headerParameters, "actionButtonSound")) {
    actionButton->Get<TouchableSceneObject>()->clickSound = *sound;
  }

  // The title and the lines of the subtitle are centred together beside the icon.
  const float subtitleHeight =
      subheaderText2D->text().empty() ? 0 : subheaderText2D->MeasureStringHeight(subheaderText2D->frame().width);
  // A subtitle 1 high lifts both labels by 0.5; an empty one leaves them where they are.
  for (const Text2D* label : {headerText2D.get(), subheaderText2D.get()}) {
    label->object().SetLocalY(label->object().localPosition().y + subtitleHeight / 2);
  }

  // With nothing under it but the buttons, the header reaches down to them, where there would be an empty band.
  const float growth =
      hasContent() || !hasButtons() ? 0 : std::max(0.0f, size().y - kRoomOfButtons - Header_visual_height);
  // The header grows downwards, so its parts go down by half the growth to stay in its middle.
  // With a height of 5 and a header of 2.5, the growth is 5 - 0.7 - 2.5 = 1.8 and the parts move
  // by 0.9.
  for (SceneObject* part : {&icon, &headerIconFrame->object(), &headerIconShadow->object(), &headerText2D->object(),
                            &subheaderText2D->object()}) {
    part->SetLocalY(part->localPosition().y - growth / 2);
  }
  Resize(*headerBox, dialogWidth, Header_visual_height + growth);
  // This reckons with the header's height without the growth. The two do not clash, since the
  // header grows only when there is no content and the box is hidden.
  FormatContentBox(dialogWidth);
}

float DialogWithImageActions::GetHeaderMinWidth(const Parameters& headerParameters) {
  photoTexture_ = GetParameter<std::shared_ptr<Texture>>(headerParameters, "photoTexture");
  webCamTextureSize_ = GetParameter<Vec2>(headerParameters, "webCamTextureSize");
  // The photo asks for no width of its own; the dialog's other parts decide it.
  return 0;
}

float DialogWithImageActions::GetHeaderHeight(float, const Parameters&) {
  const float photoShape =
      photoTexture_ ? static_cast<float>(photoTexture_->height()) / static_cast<float>(photoTexture_->width())
                    : kBorderShape;
  // Both sides must be positive, which also keeps the division below from meeting a zero.
  // Otherwise the tallest allowed shape stands in for the camera's.
  const bool knowsCamera = webCamTextureSize_.x > 0 && webCamTextureSize_.y > 0;
  const float cameraShape = knowsCamera ? webCamTextureSize_.y / webCamTextureSize_.x : kTallestPhoto;
  // The share of the photo's height that is shown. A photo 900 wide and 1200 high has shape 1.333;
  // with no camera size the limit is 0.75, so 0.5625 of it shows. A photo flatter than the limit
  // is shown whole.
  const float shownShare = std::min(std::min(cameraShape, kTallestPhoto) / photoShape, 1.0f);

  Material& material = *photoHolder->Get<Renderer>()->material();
  material.mainTexture = photoTexture_;
  material.textureScale = {1, shownShare};
  // Cuts equal strips off the top and the bottom: a share of 0.5625 starts at 0.21875.
  material.textureOffset = {0, (1 - shownShare) / 2};
  // The holder takes the shape of the visible part, 1.333 * 0.5625 = 0.75 in that example, so the
  // picture is not stretched. This relies on the holder's height scale equalling its width scale
  // beforehand.
  ScaleHeight(*photoHolder, photoShape * shownShare);
  return photoHolder->localScale().y;
}

void DialogWithImageActions::FormatHeader(float dialogWidth, float headerHeight, const Parameters& headerParameters) {
  if (headerText) headerText->SetText(GetParameter<std::string>(headerParameters, "headerText"));
  headerVisuals->SetLocalPosition({dialogWidth / 2, -headerHeight / 2, headerVisuals->localPosition().z});
  // Needs the holder's final scale from GetHeaderHeight. The border's own shape is divided out:
  // around a photo of shape 0.75 it becomes 0.75 / 0.5625 = 1.333 times as high.
  if (imageBorder) ScaleHeight(*imageBorder, photoHolder->localScale().y / photoHolder->localScale().x / kBorderShape);
  notifyText->SetLocalX(notifyText->localPosition().x + dialogWidth / 2);
}

void DialogWithSwapAbilityHeaderActions::SetDialogParams(const Parameters& dialogParameters) {
  DialogActionsBase::SetDialogParams(dialogParameters);
  // The base class has to lay out the dialog first, as this needs its final size. The reach adds
  // the title above the frame and the buttons below it.
  const float reach = size().y + kTitleRise + kButtonsDrop;
  // Shrinks a dialog that is too tall for the room but never enlarges one: a reach of 12 in a room
  // of 10 gives at most 0.83.
  const float scale = std::min(object().localScale().x, (kRoomTop - kRoomBottom) / reach);
  object().SetLocalScale({scale, scale, 1});
  object().SetLocalX(-size().x / 2 * scale);
  // Centred in the room.
  defaultPosY = (kRoomTop + kRoomBottom) / 2 + (reach / 2 - kTitleRise) * scale;
  // The height set just before counts from the frame's top edge, which lies kTitleRise below the
  // top of the whole, hence the subtraction there.
  OnReposition();
}

float DialogWithSwapAbilityHeaderActions::GetHeaderMinWidth(const Parameters& headerParameters) {
  headerText2D->SetText(GetParameter<std::string>(headerParameters, "headerText"));
  return headerText2D->MeasureStringWidth() + kSwapTitleMargin;
}

void DialogWithSwapAbilityHeaderActions::FormatHeader(float dialogWidth, float headerHeight, const Parameters&) {
  headerVisuals->SetLocalX(dialogWidth / 2);
  contentBackground->SetLocalX(0);
  contentBackground->Get<SpriteSliced>()->SetWidth(dialogWidth);
  // The holder hangs centred from the header's lower edge.
  contentHolder->SetLocalPosition({dialogWidth / 2, -headerHeight, contentHolder->localPosition().z});
}

}  // namespace fk
