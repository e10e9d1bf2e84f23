// A one-line label for a name that someone chose. A name a little too wide for the label's frame shrinks, as any
// label's text does, but no further than `leastScale` of the label's size: beyond that its end gives way to "...", so
// that what is shown stays readable. It follows the label's text, and whatever the label follows or is given is cropped
// alike.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace fk {

class Text2D;

class CroppedToFrame : public Component {
 public:
  // Put in place of the end that does not fit.
  std::string ending = "...";
  // Of the label's own size.
  float leastScale = 0.8f;

  void OnCreate() override;
  void OnRemove() override;

  // The text itself when it fits the label's frame at `scale`; otherwise its longest start that fits with the ending
  // after it, without the blanks before the ending.
  static std::string Cropped(const Text2D& label, std::string_view text, std::string_view ending, float scale);

 private:
  void Crop(const std::string& text);
};

}  // namespace fk
