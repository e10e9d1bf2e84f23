/*
 * Implements the chained calls with which the builders dress a scene object. A Widget only points
 * to its object, and all state lies in the object's components, so the methods are const and
 * return the widget, or a descendant in the case of Part. Calls about text go through LabelOf and
 * calls about touches through TouchableOf, which both add what they need if the object lacks it.
 * Captions and icons are measured from the object's extent at the time of the call, so its size
 * has to be settled before them.
 */
#include "scenes/widget.h"

#include <algorithm>
#include <stdexcept>

#include <boost/core/demangle.hpp>

#include "engine/render/text_mesh.h"
#include "scenes/builders.h"
#include "scenes/widget_parts.h"
#include "ui/grows_with_caption.h"
#include "ui/positioners.h"
#include "ui/sprite_widgets.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

// Shares of the widget's height.
constexpr float kCaptionShare = 0.42f;
constexpr float kIconShare = 0.66f;
constexpr float kCaptionPadding = 0.22f;
constexpr float kSmallestCaption = 0.3f;

// What is drawn on a button sinks with its face.
SceneObject& FaceOf(SceneObject& object) {
  const auto* const button = object.Get<GUIButton2D>();
  // Anything that is not a button, or is a button without a face, serves as its own face.
  return button && button->face ? *button->face : object;
}

// Takes the icon's side of the widget from the caption, once it has both.
void ArrangeFace(SceneObject& object) {
  // Both LabelOf and Icon call this, so the caption and the icon can be added in either order.
  // Until both exist it does nothing.
  SceneObject* const icon = FaceOf(object).FindChild("Icon");
  SceneObject* const caption = FaceOf(object).FindChild("Caption");
  if (!icon || !caption) return;
  Text2D& label = *caption->Get<Text2D>();
  const float iconWidth = parts::ExtentOf(*icon).size.x;
  Rect frame = label.frame();
  // With an icon 0.6 wide and a caption frame from -1.2 to 1.2, the icon goes to 0.24 right of the
  // frame's left edge, and the frame then runs from -0.6 to 1.2. The icon is placed first, as it
  // needs the old edge.
  icon->SetLocalX(caption->localPosition().x + frame.x + iconWidth * 0.4f);
  frame.x += iconWidth;
  frame.width -= iconWidth;
  label.SetFrame(frame);
}

// A button sets the colour of its text whenever it goes up or down.
void AdoptCaption(SceneObject& owner, Text2D& label) {
  // The layers hold either one label or a list of them, so the lambda is generic and skips the
  // kind that the owner doesn't have.
  const auto adopt = [&](auto* layers, auto labels) {
    if (!layers) return;
    layers->topTextLayer = labels;
    // Both states get the label's present colour, or the next press would bring back the old one.
    layers->topTextLayerUpColor = layers->topTextLayerDownColor = label.color();
  };
  using Labels = std::vector<Ref<Text2D>>;
  adopt(owner.Get<ButtonTextLayers<Ref<Text2D>>>(), Ref(label));
  adopt(owner.Get<ButtonTextLayers<Labels>>(), Labels{label});
}

void KeepButtonColor(Text2D& label) {
  const auto* const button = label.object().GetInParents<GUIButton2D>();
  // Only the button's own caption counts. Other labels on its face, such as names and stats, keep
  // their colours to themselves.
  if (button && FaceOf(button->object()).FindChild("Caption") == &label.object()) AdoptCaption(button->object(), label);
}

// The room on either side of a caption of that size on a widget of that height.
float CaptionPadding(float height, float size) {
  // At a height of 1.3, text of 0.546 gets max(0.286, 0.41) = 0.41, while text of 0.2 gets 0.286.
  // Heights above 1.3 add no more.
  return std::max(std::min(height, 1.3f) * kCaptionPadding, size * theme::kCaptionMargin);
}

// Looks for a label on the object itself, then for a caption on its face, and makes a caption if
// there is neither. So even a call like OneLine gives a bare button a caption.
Text2D& LabelOf(SceneObject& object) {
  if (Text2D* own = object.Get<Text2D>()) return *own;
  SceneObject& face = FaceOf(object);
  if (SceneObject* caption = face.FindChild("Caption")) return Widget(*caption).As<Text2D>();

  const Bounds extent = parts::ExtentOf(object);
  const float height = extent.size.y;
  // A widget 1.3 high gets text of 0.546. One 0.4 high would get 0.168, which is raised to 0.28,
  // since 0.7 of its height is less than 0.3. One 2 high would get 0.84, which is cut to the
  // title's 0.7.
  const float size = std::clamp(height * kCaptionShare, std::min(kSmallestCaption, height * 0.7f), theme::kTitle.size);
  const float padding = CaptionPadding(height, size);
  const Vec2 frame(extent.size.x - 2 * padding, std::max(height - 1.5f * padding, size * 1.2f));
  auto& label = Label(face, "Caption", theme::kHeading.Sized(size), frame).At(Vec2(extent.center)).As<Text2D>();
  AdoptCaption(object, label);
  ArrangeFace(object);
  return label;
}

bool IsCaptionOf(SceneObject& object, const Text2D& label) {
  return &label.object() != &object && FaceOf(object).FindChild("Caption") == &label.object();
}

// A caption that gets another size keeps the same share of it free on either side.
void KeepCaptionMargin(SceneObject& object, Text2D& label, float newSize) {
  const float height = parts::ExtentOf(object).size.y;
  // The label's present size is the old one, so this has to run before the new style is applied.
  // From 0.546 to 0.7 at a height of 1.3, the margin grows by about 0.116 on each side; for a
  // smaller size the change is negative and the frame widens.
  const float change = CaptionPadding(height, newSize) - CaptionPadding(height, label.scaleFactor());
  Rect frame = label.frame();
  // Keeps the old frame if nothing would be left of it.
  if (frame.width <= 2 * change) return;
  frame.x += change;
  frame.width -= 2 * change;
  label.SetFrame(frame);
}

void AlignHorizontally(SceneObject& object, TTextAlign align, float shareLeftOfPosition) {
  if (auto* plain = object.Get<TextMesh>()) {
    plain->anchor.x = shareLeftOfPosition;
    return;
  }
  Text2D& label = LabelOf(object);
  label.SetTextAlign(align);
  // A caption stays within its button's frame, and only its text moves. A label of its own also
  // shifts its frame, so that its position becomes the text's left or right end: a width of 2 with
  // a share of 1 lies from -2 to 0.
  if (&label.object() != &object) return;
  Rect frame = label.frame();
  frame.x = -frame.width * shareLeftOfPosition;
  label.SetFrame(frame);
}

TouchableSceneObject& TouchableOf(SceneObject& object) {
  // Whatever touchable is there is kept, even one without a pressed look. Otherwise the object
  // becomes a button that darkens and clicks, so Sound can follow OnClick to change the click.
  if (auto* touchable = object.Get<TouchableSceneObject>()) return *touchable;
  parts::AddCollider(object);
  auto& button = object.Add<GUIButton2D>();
  button.downTint = theme::kPressedTint;
  button.clickSound = theme::kClickSound;
  return button;
}

UIAppearTweener& AddEntrance(SceneObject& object, float delay) {
  // PopIn and SlideIn share one tweener and so can be combined; the later call sets the delay of
  // both.
  auto& tweener = object.GetOrAdd<UIAppearTweener>();
  tweener.initialDelay = delay;
  return tweener;
}

}  // namespace

void Widget::ThrowMissing(const std::type_info& type) const {
  throw std::logic_error(object_->Path() + " has no " + boost::core::demangle(type.name()));
}

Widget Widget::Part(std::string_view name) const {
  SceneObject* const part = object_->FindDescendant(name);
  // A wrong name stops the building at once, with the object's path in the message.
  if (!part) throw std::logic_error(object_->Path() + " has no part " + std::string(name));
  return *part;
}

Widget Widget::At(float x, float y) const {
  // Keeps z, so At and Z can come in either order.
  object_->SetLocalPosition({x, y, object_->localPosition().z});
  return *this;
}

Widget Widget::Z(float z) const {
  object_->SetLocalZ(z);
  return *this;
}

Widget Widget::Scale(float scale) const {
  object_->SetLocalScale({scale, scale, 1});
  return *this;
}

Widget Widget::Rotate(float degrees) const {
  object_->SetLocalEulerAngles({0, 0, degrees});
  return *this;
}

Widget Widget::Anchor(Edge edge) const {
  using enum Edge;
  // A corner matches two of these conditions and gets two positioners, one for each direction. The
  // side positioners are added anew by each call, unlike the others, so an object should be
  // anchored once.
  if (edge == Bottom || edge == BottomLeft || edge == BottomRight) object_->GetOrAdd<KeepAtBottomPositioner>();
  if (edge == Middle || edge == MiddleLeft || edge == MiddleRight) object_->GetOrAdd<KeepAtCenterPositioner>();
  if (edge == Left || edge == BottomLeft || edge == MiddleLeft) object_->Add<KeepAtSidePositioner>(-1.0f);
  if (edge == Right || edge == BottomRight || edge == MiddleRight) object_->Add<KeepAtSidePositioner>(1.0f);
  return *this;
}

Widget Widget::Hidden() const {
  object_->SetActive(false);
  return *this;
}

Widget Widget::SortingLayer(std::string_view name) const {
  parts::RegisterResources();
  // The component keeps the name on the object, while the loops set it on the renderers and labels
  // that exist already.
  object_->GetOrAdd<parts::SortingLayerRoot>().layerName = name;
  for (Renderer* renderer : object_->GetAllInChildren<Renderer>()) renderer->SetSortingLayerName(name);
  for (Text2D* label : object_->GetAllInChildren<Text2D>()) label->SetSortingLayerName(std::string(name));
  return *this;
}

Widget Widget::Caption(std::string_view translationId) const {
  Text2D& label = LabelOf(*object_);
  label.SetTranslationStringId(std::string(translationId));
  label.SetTextProvider(TTextProvider::Translation);
  return *this;
}

Widget Widget::Text(std::string text) const {
  if (auto* plain = object_->Get<TextMesh>()) {
    plain->text = std::move(text);
    return *this;
  }
  Text2D& label = LabelOf(*object_);
  // A label that shows a translation is switched to its own text first, so Text also works after
  // Caption.
  if (label.textProvider() != TTextProvider::Field) label.SetTextProvider(TTextProvider::Field);
  label.SetText(std::move(text));
  return *this;
}

Widget Widget::Style(const theme::TextStyle& style) const {
  Text2D& label = LabelOf(*object_);
  // The margin is worked out from the old size, so it comes before ApplyStyle; the button takes
  // over the new colour, so that comes after.
  if (IsCaptionOf(*object_, label)) KeepCaptionMargin(*object_, label, style.size);
  parts::ApplyStyle(label, style);
  KeepButtonColor(label);
  return *this;
}

Widget Widget::AlignLeft() const {
  AlignHorizontally(*object_, TTextAlign::Left, 0);
  return *this;
}

Widget Widget::AlignRight() const {
  AlignHorizontally(*object_, TTextAlign::Right, 1);
  return *this;
}

Widget Widget::AlignTop() const {
  Text2D& label = LabelOf(*object_);
  label.SetVerticalTextAlign(TVerticalTextAlign::Top);
  // As with the sides, only a label of its own moves: its top comes to lie at its position, and it
  // extends down from there.
  if (&label.object() == object_) label.SetFrame({label.frame().x, 0, label.frame().width, label.frame().height});
  return *this;
}

Widget Widget::OneLine() const {
  LabelOf(*object_).SetWrapText(false);
  return *this;
}

Widget Widget::GrowsForCaption(float widest, Edge kept, std::string_view captionPart) const {
  auto& grows = object_->Add<GrowsWithCaption>();
  // Without a part's name the widget's own label is used, and made if need be.
  grows.caption = captionPart.empty() ? Ref(LabelOf(*object_)) : Ref(Part(captionPart).As<Text2D>());
  grows.widest = widest;
  // -1 keeps the left edge in place, 1 the right one, and 0 stands for every other edge.
  grows.keptEdge = kept == Edge::Left || kept == Edge::BottomLeft || kept == Edge::MiddleLeft      ? -1.0f
                   : kept == Edge::Right || kept == Edge::BottomRight || kept == Edge::MiddleRight ? 1.0f
                                                                                                   : 0.0f;
  return *this;
}

Widget Widget::NoShrink() const {
  LabelOf(*object_).SetFitToFrameText(false);
  return *this;
}

Widget Widget::Icon(std::string_view path, float size) const {
  const Bounds extent = parts::ExtentOf(*object_);
  // A size of 0 asks for 0.66 of the shorter side, so 0.858 on a button of 3.6 by 1.3.
  if (size == 0) size = std::min(extent.size.x, extent.size.y) * kIconShare;
  const Widget icon = Picture(FaceOf(*object_), "Icon", path, size).At(Vec2(extent.center));
  if (auto* button = object_->Get<GUIButton2D_SecondLayer>()) button->secondLayer = icon;
  ArrangeFace(*object_);
  return *this;
}

Widget Widget::Tint(Color color) const {
  if (auto* label = object_->Get<Text2D>()) {
    label->SetColor(color);
    // Otherwise a button would put the old colour back on its caption at the next press.
    KeepButtonColor(*label);
  } else if (auto* plain = object_->Get<TextMesh>()) {
    plain->color = color;
  } else {
    As<SpriteRenderer>().color = color;
  }
  return *this;
}

Widget Widget::Pivot(float x, float y) const {
  auto& renderer = As<SpriteRenderer>();
  // The renderer gets the sprite that WithPivot returns. Without a sprite there is nothing to turn
  // about, and the call does nothing.
  if (renderer.sprite) renderer.sprite = WithPivot(*renderer.sprite, {x, y});
  return *this;
}

Widget Widget::OnClick(TouchHandler handler) const {
  TouchableOf(*object_).onClick = std::move(handler);
  return *this;
}

Widget Widget::Bind(std::string slotName, Component& source, std::string methodName) const {
  // The cast gives null if the object has no bindable, and the slot is then looked up on the
  // touchable, which is made if need be.
  auto* const bindable = dynamic_cast<Component*>(object_->Get<IBindable>());
  BindByName(bindable ? *bindable : TouchableOf(*object_), std::move(slotName), source, std::move(methodName));
  return *this;
}

Widget Widget::Sound(std::string_view name) const {
  TouchableOf(*object_).clickSound = name;
  return *this;
}

Widget Widget::BlockTouches() const {
  parts::AddCollider(*object_);
  // With no handler it merely takes the touch. A later OnClick finds this touchable and adds no
  // button, so there is no darkening.
  object_->GetOrAdd<TouchableSceneObject>();
  return *this;
}

Widget Widget::PopIn(float delay) const {
  // Starts from a scale of 0.
  AddEntrance(*object_, delay).scaleFactorOnStart = 0;
  return *this;
}

Widget Widget::SlideIn(Vec2 fromOffset, float delay) const {
  UIAppearTweener& tweener = AddEntrance(*object_, delay);
  // The offset is where the object starts relative to its place: {3, 0} comes in from the right.
  tweener.positionOffsetOnStart = Vec3(fromOffset, 0);
  tweener.easeType = Ease::CubicOut;
  return *this;
}

}  // namespace fk
