// Whether the game and its backend tell the same story about the player, for the tests of what a kill, a fault or a
// monster of a player can break.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fk {

struct UserDataResponse;

// What the game-state store holds that the backend's record of the account does not, one line for each difference in
// coins, mutagens, slots, finished tutorial chapters, fights, the running boost, monsters, discoveries or items. A
// daily reward that the backend has announced counts as received, since the game adds it at once. Empty when they
// agree, or when the player has no account yet. Meaningful only while no call is on its way.
//
// This one reads the embedded backend's record in process; without an embedded backend it finds nothing, so use
// AgreementCheck where the backend may be another.
std::vector<std::string> FindDisagreements();
// The same, with the account as the backend answers GetUserData, after it has credited any reward that it announced.
std::vector<std::string> FindDisagreements(const UserDataResponse& account);

// Compares the store with whichever backend the game uses. The embedded one's record is read at once. Any other is
// asked for the account through its API, as the game asks it, with the game's ids, over the same transport and
// signed alike; that takes frames, and a backend that does not answer makes the check fail rather than pass.
class AgreementCheck {
 public:
  // Starts it. The game's calls must all have been answered.
  AgreementCheck();

  bool IsDone() const;
  // Once it is done: the differences, or a line that says why the backend's account could not be had.
  std::vector<std::string> Differences() const;

 private:
  struct Fetch;
  std::shared_ptr<Fetch> fetch_;
  std::vector<std::string> differences_;
};

}  // namespace fk
