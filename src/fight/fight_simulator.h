#pragma once

#include <filesystem>
#include <memory>

#include "engine/object.h"

namespace fk {

class FightManager;
class OwnedMonster;

// Plays whole fights without a stage, for the balance of the content and for the benchmark. The player plays sensibly
// but plainly: the ready ability that is worth most, with middling power, and no cookies.
class FightSimulator {
 public:
  struct Result {
    bool won = false;
    int playerTurns = 0;
  };

  // Needs an engine whose frames it may step. Makes a store of the content pack, with the tutorial behind it.
  explicit FightSimulator(const std::filesystem::path& contentFolder);

  // A monster as its owner would have raised it: points spent in turn, and the best abilities that it may take.
  static std::shared_ptr<OwnedMonster> TrainedMonster(int monsterId, int level);

  // The monster starts rested. Throws if the fight does not end.
  Result Play(const std::shared_ptr<OwnedMonster>& monster, const std::shared_ptr<OwnedMonster>& opponent);
  // Against a generated opponent of the same level.
  Result PlayQuickFight(const std::shared_ptr<OwnedMonster>& monster);

 private:
  Ref<FightManager> fight_;
};

}  // namespace fk
