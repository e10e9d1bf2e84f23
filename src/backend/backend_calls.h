#pragma once

#include <string>

#include "backend/payloads.h"
#include "engine/delegate.h"

namespace fk {

// The player's actions that change data on the backend and mirror the change in the store. It holds nothing itself.
class BackendCalls : public Object {
 public:
  // Gets the result word: "ok", "no internet", or the backend's reason for refusing. May be empty.
  using OnResult = Delegate<void(const std::string&)>;

  static BackendCalls& instance();

  // Merges the backend's copy of the account into the store.
  bool Callback_GetUserInfo_initial(const UserDataResponse& response);

  void UpdateUserData(const UserDataChange& userDataToChange, OnResult onResult = nullptr);
  // By catalogue id, with the three starters first.
  void SortUserOwnedMonstersList();
};

}  // namespace fk
