#include "dialogs/dialogs_manager.h"

#include "engine/log.h"
#include "engine/singleton.h"

namespace fk {

DialogsManager& DialogsManager::instance() { return Singleton<DialogsManager>(); }

// TODO: everything below, and the operations that are missing here.
DialogsManager::DialogsManager() = default;
void DialogsManager::HideDialog(IDialog*) {}
bool DialogsManager::HandleBackAction() { return false; }
bool DialogsManager::HasImportantDialogs() const { return false; }
bool DialogsManager::HasActiveDialogWithName(const std::string&) const { return false; }

IDialog* DialogsManager::ShowDialog(const Message& message) {
  LogInfo("Dialog: {}", message.headerText);
  return nullptr;
}
IDialog* DialogsManager::ShowDialogAbout() { return nullptr; }
IDialog* DialogsManager::ShowDialogSettings() { return nullptr; }
IDialog* DialogsManager::ShowDialogGreetingCard(HolidayType) { return nullptr; }
IDialog* DialogsManager::ShowDialogStore(StoreOffersListType) { return nullptr; }
IDialog* DialogsManager::ShowDialogDailyReward(const std::shared_ptr<StoreOffersList>&, int) { return nullptr; }
IDialog* DialogsManager::ShowDialogTermsAndPrivacy(DialogAction) { return nullptr; }

}  // namespace fk
