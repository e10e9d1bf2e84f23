/*
 * Draws a button in its up or down look, with up to two more sprite layers and with labels that
 * change colour or place. Touches, selection and switching off change flags, and UpdateHighlighted
 * turns these into a call of the virtual SetUpState or SetDownState. Each override runs its base
 * first and then dresses its own layer, so one call restyles the whole button.
 */
#include "ui/gui_button_2d.h"

#include "engine/render/sprite_renderer.h"
#include "ui/sprite_widgets.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using SpritePtr = std::shared_ptr<Sprite>;

// Up is settled before down, because down falls back to it: a layer that shows A, with neither
// sprite given, ends with A for both states.
void DefaultSprites(const SpriteRenderer* layer, SpritePtr& up, SpritePtr& down) {
  if (layer && !up) up = layer->sprite;
  if (!down) down = up;
}

// A layer without a sprite for the state keeps the one that the code gave it.
void ShowSprite(SpriteRenderer* layer, const SpritePtr& sprite) {
  if (!layer || !sprite) return;
  layer->sprite = sprite;
  GUIButton2D::UpdateSpriteRenderer(*layer);
}

void SetColors(const Ref<Text2D>& label, Color color) {
  if (label) label->SetColor(color);
}

void SetColors(const std::vector<Ref<Text2D>>& labels, Color color) {
  for (const Ref<Text2D>& label : labels) label->SetColor(color);
}

}  // namespace

void GUIButton2D::OnCreate() {
  TouchableSceneObject::OnCreate();
  spriteRenderer_ = object().Get<SpriteRenderer>();
  DefaultSprites(spriteRenderer_, upSprite, downSprite);
  // A screen may select a tab or switch a button off before it is first shown.
  if (selected_ || !interactable_) UpdateHighlighted();
}

void GUIButton2D::SetHighlighted(bool value) {
  // An unchanged value returns here, so the look is not applied again.
  if (value == highlighted()) return;
  TouchableSceneObject::SetHighlighted(value);
  UpdateHighlighted();
}

void GUIButton2D::SetSelected(bool selected) {
  if (std::exchange(selected_, selected) != selected) UpdateHighlighted();
}

void GUIButton2D::SetInteractable(bool interactable) {
  if (std::exchange(interactable_, interactable) == interactable) return;
  // The base version only records the flag; the override would restyle the button as well, and
  // UpdateHighlighted below does that once for both changes.
  TouchableSceneObject::SetHighlighted(false);
  UpdateHighlighted();
}

void GUIButton2D::TouchBegan(TouchAndMouse touch) {
  if (interactable_) TouchableSceneObject::TouchBegan(touch);
}

// A finger that is down when the button is switched off has its end dropped here. The button does
// not stay down for it, since SetInteractable has already cleared the highlight.
void GUIButton2D::TouchEnded(TouchAndMouse touch) {
  if (interactable_) TouchableSceneObject::TouchEnded(touch);
}

// Selection counts as much as a finger: a selected button stays down when the finger leaves, and
// the disabled sprite is considered only in the up state.
void GUIButton2D::UpdateHighlighted() { highlighted() || selected_ ? SetDownState() : SetUpState(); }

void GUIButton2D::SetUpState() {
  ShowSprite(spriteRenderer_, !interactable_ && disabledSprite ? disabledSprite : upSprite);
  ShowPressed(false);
}

void GUIButton2D::SetDownState() {
  ShowSprite(spriteRenderer_, downSprite);
  ShowPressed(true);
}

// The shift is relative, so it must be applied once per change: with a shift of -0.1 a face at 0
// goes to -0.1 and back to 0, and a second down call does not take it to -0.2. Before creation
// nothing moves and the flag stays as it was.
void GUIButton2D::ShowPressed(bool pressed) {
  if (!isCreated() || std::exchange(showsPressed_, pressed) == pressed) return;
  if (face) face->SetLocalPosition(face->localPosition() + (pressed ? faceDownShift : -faceDownShift));
  if (!downTint || !spriteRenderer_) return;
  Color& color = spriteRenderer_->color;
  if (pressed) {
    // Keeps the colour from before the tint, both to restore it and to recognise the tinted colour
    // on release.
    upColor_ = std::exchange(color, color * *downTint);
  } else if (color == upColor_ * *downTint) {
    // Otherwise the code has coloured it in the meantime.
    color = upColor_;
  }
}

void GUIButton2D::UpdateSpriteRenderer(SpriteRenderer& renderer) {
  if (SpriteCut* cut = renderer.object().Get<SpriteCut>()) cut->UpdateSpriteInSheedPosition();
}

void GUIButton2D_SecondLayer::OnCreate() {
  GUIButton2D::OnCreate();
  DefaultSprites(secondLayer, secondLayerUpSprite, secondLayerDownSprite);
}

void GUIButton2D_SecondLayer::SetUpState() {
  GUIButton2D::SetUpState();
  ShowSprite(secondLayer, secondLayerUpSprite);
}

void GUIButton2D_SecondLayer::SetDownState() {
  GUIButton2D::SetDownState();
  ShowSprite(secondLayer, secondLayerDownSprite);
}

void GUIButton2D_ThirdLayer::OnCreate() {
  GUIButton2D_SecondLayer::OnCreate();
  DefaultSprites(thirdLayer, thirdLayerUpSprite, thirdLayerDownSprite);
}

void GUIButton2D_ThirdLayer::SetUpState() {
  GUIButton2D_SecondLayer::SetUpState();
  ShowSprite(thirdLayer, thirdLayerUpSprite);
}

void GUIButton2D_ThirdLayer::SetDownState() {
  GUIButton2D_SecondLayer::SetDownState();
  ShowSprite(thirdLayer, thirdLayerDownSprite);
}

template <class Labels>
void ButtonTextLayers<Labels>::ColorTexts(bool down) {
  SetColors(topTextLayer, down ? topTextLayerDownColor : topTextLayerUpColor);
  SetColors(bottomTextLayer, down ? bottomTextLayerDownColor : bottomTextLayerUpColor);
}
// ColorTexts is defined in this source file, so each kind of label list needs its instantiation
// here; a new kind without one would not link.
template struct ButtonTextLayers<Ref<Text2D>>;
template struct ButtonTextLayers<std::vector<Ref<Text2D>>>;

// Stores each position only once, while the label still stands at its up place. The state methods
// call it too, as a state can be set before OnCreate.
void GUIButton2D_TextShift::RecordUpPositions() {
  if (topTextLayer && !originalUpPosition_) originalUpPosition_ = topTextLayer->object().localPosition();
  if (bottomTextLayer && !originalBottomPosition_) originalBottomPosition_ = bottomTextLayer->object().localPosition();
}

void GUIButton2D_TextShift::OnCreate() {
  RecordUpPositions();
  GUIButton2D_SecondLayer_Text::OnCreate();
}

void GUIButton2D_TextShift::SetUpState() {
  GUIButton2D_SecondLayer_Text::SetUpState();
  RecordUpPositions();
  if (topTextLayer) topTextLayer->object().SetLocalPosition(*originalUpPosition_);
  if (bottomTextLayer) bottomTextLayer->object().SetLocalPosition(*originalBottomPosition_);
}

void GUIButton2D_TextShift::SetDownState() {
  GUIButton2D_SecondLayer_Text::SetDownState();
  RecordUpPositions();
  if (!topTextLayer) return;
  // Counted from the recorded place, so repeated calls do not add up. With the top text at y 0.10,
  // the bottom at 0.08 and a shift of -0.05, both land at 0.05.
  const Vec3 shifted = *originalUpPosition_ + downStateTextShift;
  topTextLayer->object().SetLocalPosition(shifted);
  if (bottomTextLayer) bottomTextLayer->object().SetLocalPosition(shifted);
}

}  // namespace fk
