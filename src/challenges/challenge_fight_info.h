#pragma once

#include <map>

#include "engine/date_time.h"

namespace fk {

// What one fighter did in a fight. Amounts are as dealt, overkill and overheal included.
struct ChallengePlayerActionInfo {
  int ability1CastAmount = 0;
  int ability2CastAmount = 0;
  int ability3CastAmount = 0;

  // Of this fighter's effects, on itself and on its opponent.
  float healAmount_self = 0;
  float healAmount_enemy = 0;
  float damageDone_enemy = 0;
  float damageDone_self = 0;
  float maxDamageDoneInOneHit = 0;  // Never filled.
  int criticalHitCount_enemy = 0;
  int criticalHitCount_self = 0;

  // In the player's record only.
  int coinsGenerated = 0;
  int coinsCollected = 0;
  int bombsGenerated = 0;
  int bombsCollected = 0;

  float lifeOnStart = 0;
  float maxLifeOnStart = 0;
  float lifeOnEnd = 0;

  std::map<int, int> cookiesUsed;  // Uses, by item id.
};

// What happened in one fight. The fight fills it, and the challenges read it at the end; it is never stored or sent.
struct ChallengeFightInfo {
  using ChallengePlayerActionInfo = fk::ChallengePlayerActionInfo;

  // Logs the record, for debugging.
  void PrintAll() const;

  int turnCount = 0;        // Half-turns.
  DateTime fightStartTime;  // Local time, after the countdown.
  DateTime fightEndTime;
  ChallengePlayerActionInfo player1Info;  // The player.
  ChallengePlayerActionInfo player2Info;  // The opponent.
};

}  // namespace fk
