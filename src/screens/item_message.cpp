/*
 * Builds the part that dialogs about an item have in common, and puts currency tokens through the
 * translations' own adjusting function.
 */
#include "screens/item_message.h"

#include "records/item.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {

DialogsManager::Message ItemMessage(const Item& item, std::string text) {
  return {.onCancel = &CloseDialog,
          .headerIcon = VisualItemsLoader::LoadItemIcon(item),
          .headerText = item.name(),
          .subheaderText = Translate("ITEM_NAME_" + item.entityType()),
          .contentRightText = std::move(text),
          .cancelButtonText = Translate("OK"),
          .thickHeaderIcon = true,
          .headerIconScale = 1.38f};
}

std::string CurrencyIcon(std::string token) {
  const auto& adjust = TranslationManager::instance().adjustTranslationString;
  // The token is moved only in the branch that calls the function; when none is set, it comes back
  // unchanged.
  return adjust ? adjust(std::move(token)) : token;
}

}  // namespace fk
