#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/json_fwd.h"

namespace fk {

class AllPersistentInfo;
class UserChallenges;

// Keeps the backend's copy of the challenges in step with the game's. A change stays pending, also in the save, until
// a request that carried it has been answered. One request is under way at a time, and its answer never undoes what
// happened after it left. Each store has one, and BackendCalls::UpdateChallenges is the way to use it.
class ChallengeSync {
 public:
  explicit ChallengeSync(AllPersistentInfo& store) : store_(store) {}

  // Only notes that there is something to send, so that a save written before the next Send knows of it.
  void MarkChanged(bool needsRandomChallengeStamp);
  bool isPending() const { return changed_; }

  // Sends a pending change, unless a request is unanswered or the player data is not up to date.
  void Send(Action onDone = {});
  // For the end of a load sequence: forgets a request that was given up, and sends what is still pending.
  void Resume();
  // For the record that comes with the account. A newer one replaces the game's state and whatever is pending, unless
  // it is the game's own last request, whose answer was lost.
  void Merge(const UserChallenges& record);

  void MapJson(JsonMapper& json);

 private:
  struct Texts {
    static Texts Of(const UserChallenges& record);
    bool operator==(const Texts&) const = default;
    void MapJson(JsonMapper& json);

    std::string challengesId, challengesProgress, activeChallengesId, activeChallengesProgress;
  };

  Texts CurrentTexts() const;
  void OnAnswer(const UserChallenges* answer, const Texts& sent, std::vector<Action> onDone);
  bool IsNewer(const UserChallenges& record) const;
  void TakeTimestamps(const UserChallenges& record);
  void TakeTexts(const UserChallenges& record);

  AllPersistentInfo& store_;

  // Saved.
  bool changed_ = false;
  bool needsStamp_ = false;
  std::optional<Texts> lastSent_;

  // From a send until its answer. It lives as long as the call does, so it has expired if that was given up.
  std::optional<std::weak_ptr<const Texts>> unanswered_;
  bool stampAskedSinceSend_ = false;
  // Of the callers whose change no request has carried yet.
  std::vector<Action> waiting_;
};

}  // namespace fk
