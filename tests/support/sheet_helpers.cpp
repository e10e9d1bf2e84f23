/*
 * Finds items on the visible sheets and turns taps and typing into input on the test's engine.
 */
#include "tests/support/sheet_helpers.h"

#include "tests/support/engine_test.h"

namespace fk {

std::string OpenSheetName() { return Sheets::top() ? Sheets::top()->name : ""; }

std::optional<SheetItem> FindOnSheet(std::string_view target) {
  std::optional<SheetItem> found;
  for (const SheetItem& item : Sheets::VisibleItems()) {
    // A later match replaces an earlier one until a touchable one is found: a label "OK" before a
    // button "OK" yields the button.
    if ((item.name == target || item.text == target) && !(found && found->touchable)) found = item;
  }
  return found;
}

void TapOnSheet(EngineTest& test, std::string_view target) {
  const std::optional<SheetItem> item = FindOnSheet(target);
  ASSERT_TRUE(item) << "No sheet shows " << target;
  test.Tap(item->rect.center());
}

void TypeOnSheet(EngineTest& test, std::string text) {
  Input::Push(Input::TextTyped{std::move(text)});
  test.Step();
}

}  // namespace fk
