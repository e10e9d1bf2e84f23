// Where everything on a sheet lies. The unit is a pixel of a window of 1280 by 720, counted from the middle of the
// window with y down; a window of another size scales it all.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "platform/sheets/sheet.h"
#include "platform/sheets/sheet_text.h"

namespace fk {

// Window pixels to a unit, and the window in units.
float SheetScale();
Rect SheetView();
Vec2 SheetPointAt(Vec2 pixel);
Rect PixelsOf(Rect sheetRect);

struct SheetBox {
  Rect rect;
  Color color;
  int radius = 0;
};

struct SheetLine {
  std::string text;
  SheetFont font;
  Color color;
  // The middle of the line's height, at that share of its width.
  Vec2 position;
  float alignment = 0;
};

// What can be seen or tapped.
struct SheetPart {
  // With its rectangle in units.
  SheetItem item;
  std::function<void()> action;
};

struct SheetLayout {
  static constexpr int kControlRadius = 8;

  // Back to front.
  std::vector<std::variant<SheetBox, SheetLine>> shapes;
  std::vector<SheetPart> parts;

  // Also brings the sheet's page into range.
  void AddSheet(Sheet& sheet, const SheetForm& form);
  void AddNotice(const std::string& text, float opacity);

  const SheetPart* ControlAt(Vec2 point) const;
};

}  // namespace fk
