#pragma once

#include <filesystem>
#include <memory>

#include "engine/object.h"

namespace fk {

class FightManager;
class OwnedMonster;

// Plays whole fights without a stage, for the balance of the content and for the benchmark. The player casts with
// middling power and eats no cookies.
class FightSimulator {
 public:
  enum class Style {
    // The ready ability that is worth most, buffs and heals weighed against damage.
    Sensible,
    // The ready ability that takes most health from the opponent now and later, weighing nothing else: a check on the
    // weights of the first style, which were chosen with the content in view.
    Plain,
  };

  struct Result {
    bool won = false;
    int playerTurns = 0;
  };

  // Needs an engine whose frames it may step. Makes a store of the content pack, with the tutorial behind it.
  explicit FightSimulator(const std::filesystem::path& contentFolder, Style style = Style::Sensible);

  // A monster as its owner would have raised it: points spent in turn, and the best abilities that it may take, by
  // the measure of the style.
  static std::shared_ptr<OwnedMonster> TrainedMonster(int monsterId, int level, Style style = Style::Sensible);

  // The monster starts rested. Throws if the fight does not end.
  Result Play(const std::shared_ptr<OwnedMonster>& monster, const std::shared_ptr<OwnedMonster>& opponent);
  // Against a generated opponent of the same level.
  Result PlayQuickFight(const std::shared_ptr<OwnedMonster>& monster);

 private:
  Ref<FightManager> fight_;
};

}  // namespace fk
