// Operating the phone's sheets in an EngineTest, through the real input path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sheets/sheet.h"

namespace fk {

class EngineTest;

// Empty when none is open.
std::string OpenSheetName();
// By its name or its text; a control comes before a plain text.
std::optional<SheetItem> FindOnSheet(std::string_view target);
// Fails the test when the target is not visible.
void TapOnSheet(EngineTest& test, std::string_view target);
void TypeOnSheet(EngineTest& test, std::string text);

}  // namespace fk
