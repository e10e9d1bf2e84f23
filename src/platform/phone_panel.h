#pragma once

#include "platform/sheets/sheet.h"

namespace fk {

// What F1 opens: the keys, the notification tray and the switches. From here the game can also be put in the
// background with the window still open, which is the way to see its reminders arrive and to open it from one.
class PhonePanel : public Sheet {
 public:
  PhonePanel();

  void Fill(SheetForm& form) override;
  // Also brings the game back.
  void OnBack() override;

 private:
  void FillKeys(SheetForm& form);
  void FillNotifications(SheetForm& form);
  void FillSwitches(SheetForm& form);

  int tab_ = 0;
};

}  // namespace fk
