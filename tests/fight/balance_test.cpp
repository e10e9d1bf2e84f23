// Seeded fights over the shipped content. A failure prints the figure; docs/content.md says what to turn.

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/application.h"
#include "fight/fight_simulator.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "tests/support/store_test.h"

namespace fk {
namespace {

constexpr int kStarters[] = {1, 13, 14};
constexpr int kLevels[] = {1, 3, 5, 10, 15, 20, 25};

class Balance : public StoreTest {
 protected:
  using Opponent = std::function<std::shared_ptr<OwnedMonster>()>;

  struct Figures {
    int winPercent;
    int percentOfUsualLength;
    int medianPlayerTurns;
  };

  void Simulate(FightSimulator::Style playing) {
    style = playing;
    simulator.emplace(Application::shareFolder() / "content", style);
  }

  // Against generated opponents of the same level, or against the given ones.
  Figures PlayFights(const std::string& name, int monsterId, int level, int count, Opponent opponent = {}) {
    const auto monster = FightSimulator::TrainedMonster(monsterId, level, style);
    int wins = 0;
    int ofUsualLength = 0;
    std::vector<int> playerTurns;
    for (int fight = 0; fight < count; ++fight) {
      const FightSimulator::Result result =
          opponent ? simulator->Play(monster, opponent()) : simulator->PlayQuickFight(monster);
      wins += result.won;
      ofUsualLength += result.playerTurns >= 4 && result.playerTurns <= 10;
      playerTurns.push_back(result.playerTurns);
      for (const auto& fighter : {monster, store().chosenEnemyMonster}) {
        EXPECT_TRUE(fighter->currentHealth >= 0 && fighter->currentHealth <= fighter->maxHealth());
      }
    }
    std::ranges::nth_element(playerTurns, playerTurns.begin() + count / 2);
    const Figures figures{wins * 100 / count, ofUsualLength * 100 / count, playerTurns[count / 2]};
    RecordProperty(name, fmt::format("{} % won, {} % of 4 to 10 turns, median {}", figures.winPercent,
                                     figures.percentOfUsualLength, figures.medianPlayerTurns));
    return figures;
  }

  void ExpectStartersToWinMostQuickFights(int leastWinPercent = 55) {
    for (const int starter : kStarters) {
      for (const int level : kLevels) {
        SCOPED_TRACE(fmt::format("monster {} at level {}", starter, level));
        const Figures figures = PlayFights(fmt::format("monster_{}_level_{}", starter, level), starter, level, 600);
        EXPECT_GE(figures.winPercent, leastWinPercent);
        EXPECT_LE(figures.winPercent, 80);
        EXPECT_GT(figures.percentOfUsualLength, 50);
      }
    }
  }

  FightSimulator::Style style{};
  std::optional<FightSimulator> simulator;
};

TEST_F(Balance, EachStarterWinsMostQuickFightsInFourToTenTurns) {
  Simulate(FightSimulator::Style::Sensible);
  ExpectStartersToWinMostQuickFights();
}

// Such a player gives up what heals and buffs are worth, but is never far behind.
TEST_F(Balance, APlayerWhoOnlyEverHitsHardestIsNeverFarBehind) {
  Simulate(FightSimulator::Style::Plain);
  ExpectStartersToWinMostQuickFights(45);
}

// In the second fight the player starts and the opponent hits at its weakest: even a player who only ever hits hardest,
// with a starter fresh from the first fight, comes through.
TEST_F(Balance, ANewPlayerWinsTheSecondTutorialFight) {
  Simulate(FightSimulator::Style::Plain);
  // The first fight and the crafting behind it.
  store().userInfo->tutorialProgress =
      static_cast<std::int64_t>(TutorialStates::Fight1) | static_cast<std::int64_t>(TutorialStates::Crafting);
  for (const int starter : kStarters) {
    for (const int level : {1, 2}) {
      SCOPED_TRACE(fmt::format("monster {} at level {}", starter, level));
      EXPECT_GE(PlayFights(fmt::format("tutorial_monster_{}_level_{}", starter, level), starter, level, 200).winPercent,
                95);
    }
  }
}

TEST_F(Balance, NoMonsterNearlyAlwaysWinsOrLosesAtTheLevelWhereItIsMet) {
  Simulate(FightSimulator::Style::Sensible);
  for (const auto& kind : store().allMonsters_list) {
    SCOPED_TRACE(kind->name);
    const int level = kind->generateFromUserLevel;
    const Figures asOwned = PlayFights(fmt::format("monster_{}_level_{}", kind->id, level), kind->id, level, 300);
    EXPECT_GE(asOwned.winPercent, 20);
    EXPECT_LE(asOwned.winPercent, 90);

    for (const int starter : kStarters) {
      const Figures against =
          PlayFights(fmt::format("starter_{}_against_{}_level_{}", starter, kind->id, level), starter, level, 200,
                     [&] { return OwnedMonster::GetRandomStatsOwnedMonster(kind->id, level, kind->name); });
      EXPECT_GE(against.winPercent, 10) << "starter " << starter;
      EXPECT_LE(against.winPercent, 90) << "starter " << starter;
    }
  }
}

}  // namespace
}  // namespace fk
