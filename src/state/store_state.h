#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  // A save that may not be replaced before a copy of it is on disk.
  struct UnkeptSave {
    std::string text;
    // Names the copy, and says in the log what it is.
    std::string_view kind;
    bool failureLogged = false;
  };
  std::optional<UnkeptSave> unkeptSave;
  bool backendFailureShown = false;
};

}  // namespace fk
