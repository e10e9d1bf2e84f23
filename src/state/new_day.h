#pragma once

namespace fk {

class AllPersistentInfo;

// The backend has announced a new day: tops up the random challenges, and gives the reward at that position of the
// daily lists, counted from 0. The reward is never reported: the backend credits it by itself.
void BeginNewDay(AllPersistentInfo& store, int dailyListId, int dailyItemId);

}  // namespace fk
