// The templates of dialogs and of their content panels, each loaded once.
#pragma once

#include <string_view>

#include "engine/template.h"

namespace fk::DialogHelper {

// Empty for a name that is not packaged.
const Template& GetDialogTemplate(std::string_view templateStr);
// Throws for a name that is loaded already.
const Template& LoadDialogTemplate(std::string_view templateStr);

}  // namespace fk::DialogHelper
