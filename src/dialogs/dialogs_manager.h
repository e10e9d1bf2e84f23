#pragma once

#include <memory>
#include <string>

#include "dialogs/dialog.h"
#include "dialogs/holiday_type.h"
#include "engine/delegate.h"

namespace fk {

class Sprite;
class StoreOffersList;
enum class StoreOffersListType;

// A dialog's button. Answering true closes the dialog.
using DialogAction = Delegate<bool()>;

// The stack of open dialogs, with a show operation for each kind.
// TODO: the stack itself. Nothing is shown yet, and every show operation gives null.
class DialogsManager : public Object {
 public:
  enum class BackButtonAndBackgroundAction { none, onCancel, onAction, closeDialog };

  // The generic message dialog. Texts are translated already, and a button without a text is left out.
  struct Message {
    DialogAction onCancel{};
    DialogAction onAction{};
    std::shared_ptr<Sprite> headerIcon{};
    std::string headerText{};
    std::string subheaderText{};
    std::string contentLeftText{};
    std::string contentRightText{};
    std::string cancelButtonText{};
    std::string actionButtonText{};
    float minContentWidth = 7.15f;
    std::string actionButtonSound{};
    bool thickHeaderIcon = false;
    float headerIconScale = 1;
    BackButtonAndBackgroundAction backButtonAndBackgroundAction = BackButtonAndBackgroundAction::onCancel;
    bool isImportant = false;
  };

  static DialogsManager& instance();

  void HideDialog(IDialog* dialog);
  // Cancels the topmost dialog. False when none is open.
  bool HandleBackAction();
  bool HasImportantDialogs() const;
  bool HasActiveDialogWithName(const std::string& dialogName) const;

  IDialog* ShowDialog(const Message& message);
  IDialog* ShowDialogAbout();
  IDialog* ShowDialogSettings();
  IDialog* ShowDialogGreetingCard(HolidayType cardType);
  IDialog* ShowDialogStore(StoreOffersListType selectedTab);
  IDialog* ShowDialogDailyReward(const std::shared_ptr<StoreOffersList>& storeOffersList, int currentRewardStep);
  IDialog* ShowDialogTermsAndPrivacy(DialogAction onAccept);
};

}  // namespace fk
