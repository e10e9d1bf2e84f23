#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/ease.h"
#include "engine/scene_object.h"
#include "scenes/theme.h"
#include "ui/text_2d.h"
#include "ui/touchable.h"

namespace fk {

// The edges of the screen that a widget stays with. What has no anchor stays with the top and the middle of the width.
enum class Edge { Middle, Bottom, Left, Right, BottomLeft, BottomRight, MiddleLeft, MiddleRight };

// What every builder returns: the new object, with calls to chain. It serves as the parent of further widgets, and
// can be assigned to a Ref of the object or of the first component of any type in it:
//
//   actions.price = Label(card, "Price", theme::kValue, {2, 0.5f}).At(1, -0.4f).AlignRight();
class Widget {
 public:
  Widget(SceneObject& object) : object_(&object) {}

  SceneObject& object() const { return *object_; }
  SceneObject* operator->() const { return object_; }
  operator SceneObject&() const { return *object_; }
  // On the object or under it. Throws when there is none.
  template <class T>
  T& As() const {
    if constexpr (std::same_as<T, SceneObject>) {
      return *object_;
    } else {
      T* const found = object_->GetInChildren<T>();
      if (!found) ThrowMissing(typeid(T));
      return *found;
    }
  }
  template <class T>
  operator Ref<T>() const {
    return As<T>();
  }
  // The same assignment in the middle of a chain.
  template <class T>
  Widget Into(Ref<T>& field) const {
    field = Ref<T>(As<T>());
    return *this;
  }
  // A part by name, at any depth, such as a button's "Caption" and "Icon". Throws when there is none.
  Widget Part(std::string_view name) const;

  // Placement, in the parent's space. Z takes the widget out of the automatic order.
  Widget At(float x, float y) const;
  Widget At(Vec2 position) const { return At(position.x, position.y); }
  Widget Z(float z) const;
  Widget Scale(float scale) const;
  Widget Rotate(float degrees) const;
  // Follows that edge on screens that are not 16:9. Anchor a group, not also what is in it.
  Widget Anchor(Edge edge) const;
  Widget Hidden() const;
  // For all that is under it now, and for the widgets that are built under it later.
  Widget SortingLayer(std::string_view name) const;

  // Text, of a label; any other widget gets a "Caption" label that fills it. A caption follows the language.
  Widget Caption(std::string_view translationId) const;
  Widget Text(std::string text) const;
  Widget Style(const theme::TextStyle& style) const;
  // A label's position is the middle of its frame; these move it to that side of the frame.
  Widget AlignLeft() const;
  Widget AlignRight() const;
  Widget AlignTop() const;
  // Shrinks without wrapping; wraps without shrinking.
  Widget OneLine() const;
  Widget NoShrink() const;
  // A button whose caption would have to shrink widens first, up to that width, keeping that edge in place (Left,
  // Right or Middle). The caption is the named label on its face, or else its "Caption".
  Widget GrowsForCaption(float widest, Edge kept = Edge::Middle, std::string_view captionPart = {}) const;

  // Pictures. An icon fills a button or a panel, or stands left of its caption; it is a button's second layer. A size
  // of 0 suits the widget, and an empty path leaves the sprite to the code.
  Widget Icon(std::string_view path, float size = 0) const;
  // Of a label's text or a picture.
  Widget Tint(Color color) const;
  // The point of the picture that lies at its position, as fractions from the bottom left.
  Widget Pivot(float x, float y) const;

  // Touch. A picture becomes a button by being given a handler.
  Widget OnClick(TouchHandler handler) const;
  template <std::derived_from<Object> Owner, class F>
  Widget OnClick(Owner& owner, F function) const {
    return OnClick(TouchHandler(&owner, std::move(function)));
  }
  // Binds a slot of the widget, such as "onClick", to a method that an IBindable component lists.
  Widget Bind(std::string slotName, Component& source, std::string methodName) const;
  // In place of the click sound.
  Widget Sound(std::string_view name) const;
  // Keeps touches from what lies behind.
  Widget BlockTouches() const;

  // Entrances, played whenever it is shown: a UIAppearTweener.
  Widget PopIn(float delay = 0) const;
  Widget SlideIn(Vec2 fromOffset, float delay = 0) const;

 private:
  [[noreturn]] void ThrowMissing(const std::type_info& type) const;

  SceneObject* object_;
};

}  // namespace fk
