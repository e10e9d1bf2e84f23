#pragma once

#include <string>

#include "dialogs/dialog_actions_base.h"
#include "dialogs/dialogs_manager.h"
#include "platform/simulated_phone.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {

// A player on the main screen, with no dialog open.
class DialogsTest : public GameTest {
 public:
  void SetUp() override { LaunchAsPlayer(); }

  static DialogsManager& dialogs() { return DialogsManager::instance(); }
  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static SimulatedPhone::Record& phoneRecord() { return SimulatedPhone::instance().record; }
  static size_t OpenCount() { return dialogs().activeDialogs().size(); }

  // A component of the top dialog.
  template <class T = DialogActionsBase>
  static T& Top() {
    return *Ref(dialogs().activeDialogs().at(OpenCount() - 1)->dialogObject().GetInChildren<T>());
  }

  // Lets a dialog grow in.
  void Settle() { StepSeconds(0.4); }
  void TapBackground() { Tap({4, 4}); }
};

}  // namespace fk
