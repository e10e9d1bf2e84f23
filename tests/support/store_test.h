#pragma once

#include <string_view>

#include "state/all_persistent_info.h"
#include "tests/support/engine_test.h"

namespace fk {

// An engine with the save's cipher ready, but no scene and no backend: for tests of records and of the store alone.
class StoreTest : public EngineTest {
 public:
  using Status = AllPersistentInfo::UserDataStatus;

  StoreTest();

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  // Makes this JSON the save, and reads it.
  static AllPersistentInfo& ReadSave(std::string_view json);
  // The same, as if the backend had confirmed it.
  static AllPersistentInfo& UseStore(std::string_view json);
  // Quits, which saves as the game would, and starts again with no store read yet.
  void Restart();
};

}  // namespace fk
