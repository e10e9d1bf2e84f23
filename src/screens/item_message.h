#pragma once

#include <string>

#include "dialogs/dialogs_manager.h"

namespace fk {

class Item;

// The dialog about an item: its icon, name and kind, the text, and an OK button. Callers add their action.
DialogsManager::Message ItemMessage(const Item& item, std::string text);

// The inline picture for "$s$" or "$h$", for a text that does not come from the translations.
std::string CurrencyIcon(std::string token);

}  // namespace fk
