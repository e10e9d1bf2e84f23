#pragma once

#include <map>
#include <string>

namespace fk {

// A catalogue text in several languages, by language code ("EN").
using LocalizedTexts = std::map<std::string, std::string>;

// The text in the player's language, else in the first supported one. Empty without either, and until the store has
// been read.
std::string TextByLanguage(const LocalizedTexts& texts);

}  // namespace fk
