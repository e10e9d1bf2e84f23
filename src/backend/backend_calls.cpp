#include "backend/backend_calls.h"

#include "engine/singleton.h"

namespace fk {

BackendCalls& BackendCalls::instance() { return Singleton<BackendCalls>(); }

// TODO: send the change, and copy it into the store on "ok".
void BackendCalls::UpdateUserData(const UserDataChange&, OnResult) {}

// TODO: sort the list.
void BackendCalls::SortUserOwnedMonstersList() {}

}  // namespace fk
