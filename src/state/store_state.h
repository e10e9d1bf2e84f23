#pragma once

#include <memory>
#include <optional>
#include <string>

#include "state/all_persistent_info.h"

namespace fk {

// What outlives any one store. Only the store's own files use this.
struct StoreState {
  std::unique_ptr<AllPersistentInfo> instance;
  // Stays set when the read fails, so that no half-read store is ever handed out.
  bool readHasBegun = false;
  AllPersistentInfo::UserDataStatus userDataStatus = AllPersistentInfo::UserDataStatus::NotAvailable;
  std::optional<Ticks> tempTosTimestamp;
  // The JSON that is read when there is no save.
  std::string defaultParams = "{}";
  // The text of an unreadable save of which there is no copy on disk yet.
  std::optional<std::string> unkeptSave;
  bool backendFailureShown = false;
};

}  // namespace fk
