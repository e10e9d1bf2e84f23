// Seeded fights over the shipped content. A failure prints the figure; docs/content.md says what to turn.

#include "engine/application.h"
#include "fight/fight_simulator.h"
#include "records/owned_monster.h"
#include "tests/support/store_test.h"

namespace fk {
namespace {

class Balance : public StoreTest {
 protected:
  struct Figures {
    int winPercent;
    int percentOfUsualLength;
  };

  Figures PlayQuickFights(int monsterId, int level, int count) {
    const auto monster = FightSimulator::TrainedMonster(monsterId, level);
    int wins = 0;
    int ofUsualLength = 0;
    for (int fight = 0; fight < count; ++fight) {
      const FightSimulator::Result result = simulator.PlayQuickFight(monster);
      wins += result.won;
      ofUsualLength += result.playerTurns >= 4 && result.playerTurns <= 10;
      for (const auto& fighter : {monster, store().chosenEnemyMonster}) {
        EXPECT_TRUE(fighter->currentHealth >= 0 && fighter->currentHealth <= fighter->maxHealth());
      }
    }
    const Figures figures{wins * 100 / count, ofUsualLength * 100 / count};
    RecordProperty(fmt::format("monster_{}_level_{}", monsterId, level),
                   fmt::format("{} % won, {} % of 4 to 10 turns", figures.winPercent, figures.percentOfUsualLength));
    return figures;
  }

  FightSimulator simulator{Application::shareFolder() / "content"};
};

TEST_F(Balance, EachStarterWinsMostQuickFightsInFourToTenTurns) {
  for (const int starter : {1, 13, 14}) {
    for (const int level : {1, 3, 5, 10, 15, 20, 25}) {
      SCOPED_TRACE(fmt::format("monster {} at level {}", starter, level));
      const Figures figures = PlayQuickFights(starter, level, 600);
      EXPECT_GE(figures.winPercent, 55);
      EXPECT_LE(figures.winPercent, 80);
      EXPECT_GT(figures.percentOfUsualLength, 50);
    }
  }
}

TEST_F(Balance, NoMonsterNearlyAlwaysWinsOrLosesAtTheLevelWhereItIsMet) {
  for (const auto& monster : store().allMonsters_list) {
    SCOPED_TRACE(monster->name);
    const Figures figures = PlayQuickFights(monster->id, monster->generateFromUserLevel, 300);
    EXPECT_GE(figures.winPercent, 20);
    EXPECT_LE(figures.winPercent, 90);
  }
}

}  // namespace
}  // namespace fk
