// How catalogue records are named in analytics events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/localized_texts.h"

namespace fk {

// Monster 7, "Fire Imp!", is "007_Fire_Imp_": every UTF-16 unit that is no ASCII letter or digit becomes an underscore,
// and the whole is cut to 40 characters.
std::string AnalyticsName(std::int64_t id, std::string_view name, int idDigits = 3);
// From the English name.
std::string AnalyticsName(int id, const LocalizedTexts& names);

}  // namespace fk
