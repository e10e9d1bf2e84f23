// Whole fights without a stage, on one core.

#include "bench/bench.h"
#include "core/internet_connectivity_manager.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/temporary_folder.h"
#include "fight/fight_simulator.h"

namespace fk::bench {

void MeasureFights(Run& run) {
  constexpr int kFightsPerLevel = 1000;
  constexpr int kLevels[] = {1, 5, 10, 15, 20, 25};
  constexpr int kStarters[] = {1, 13, 14};

  const TemporaryFolder folder;
  const Engine engine(folder.path());
  // A fixed seed, set before the simulator is built, keeps the random draws from changing with
  // each run.
  Random::Seed(1);
  InternetConnectivityManager::instance().replacementProbe = [] { return ConnectionState::Connected; };
  FightSimulator simulator(Application::shareFolder() / "content");

  const auto start = SteadyClock::now();
  for (const int level : kLevels) {
    for (const int starter : kStarters) {
      // Training falls within the timed stretch, but happens only once per 1,000 fights.
      const auto monster = FightSimulator::TrainedMonster(starter, level);
      for (int fight = 0; fight < kFightsPerLevel; ++fight) simulator.PlayQuickFight(monster);
    }
  }
  // 18 pairs of level and starter make 18,000 fights. The factor 1000 turns milliseconds into
  // seconds: 9,000 ms would give 2,000 fights a second.
  run.figures["fights_per_second"] =
      std::size(kLevels) * std::size(kStarters) * kFightsPerLevel * 1000 / MillisecondsSince(start);
}

}  // namespace fk::bench
