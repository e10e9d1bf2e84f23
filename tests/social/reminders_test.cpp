#include <map>
#include <vector>

#include "engine/clock.h"
#include "platform/simulated_phone.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

constexpr int kFirstIdleReminder = 100333, kSecondIdleReminder = 100777, kDailyReward = 101000;

class Reminders : public GameTest {
 public:
  Reminders() {
    Launch();
    Play("account advanced");
    // Slow enough that a monster of about 100 health takes hours.
    AllPersistentInfo::instance().restoreHealthPerSecond = 0.01f;
  }

  static const RecordList<OwnedMonster>& monsters() { return AllPersistentInfo::instance().userOwnedMonsters_list; }

  // Leaves each of the first monsters that many seconds (and a little) short of full health, and the rest at full.
  static void Hurt(const std::vector<int>& seconds) {
    const float rate = AllPersistentInfo::instance().restoreHealthPerSecond;
    for (std::size_t i = 0; i < monsters().size(); ++i) {
      OwnedMonster& monster = *monsters()[i];
      const double missing = i < seconds.size() ? (seconds[i] + 0.5) * rate : 0;
      monster.currentHealth = monster.maxHealth() - missing;
      monster.SetCurrentHealthSetTime(WallClock::UtcNow());
    }
  }

  // What going to the background schedules besides the daily reward's reminder, which lives from one load to the
  // next: the id, and the whole seconds until it is due.
  std::map<int, Ticks> ScheduledOnPause() {
    Play("pause");
    std::map<int, Ticks> scheduled;
    for (const PhoneNotification& notice : SimulatedPhone::instance().notifications.pending()) {
      if (notice.id != kDailyReward) scheduled[notice.id] = (notice.due - WallClock::UtcNow().ticks) / kTicksPerSecond;
    }
    Play("resume");
    return scheduled;
  }

  static int IdOf(std::size_t monster) { return monsters().at(monster)->monsterId(); }
};

TEST_F(Reminders, MergesHealthNoticesThatFallCloseAndSkipsTheNearlyHealed) {
  ASSERT_GE(monsters().size(), 3u);
  const struct {
    std::vector<int> seconds;
    std::map<int, Ticks> health;
  } kCases[] = {
      // Within 600 s of each other: one notice, for the slowest.
      {{1000, 1500, 5000}, {{IdOf(2), 5000}}},
      // Exactly 600 s apart: apart.
      {{1000, 1600}, {{IdOf(0), 1000}, {IdOf(1), 1600}}},
      // A minute or less is not worth a notice.
      {{60, 61}, {{IdOf(1), 61}}},
      // Equal times: the first in the list speaks for both.
      {{3000, 3000}, {{IdOf(0), 3000}}},
  };
  for (const auto& [seconds, health] : kCases) {
    Hurt(seconds);
    std::map<int, Ticks> expected = health;
    expected[kFirstIdleReminder] = 3 * 86'400;
    expected[kSecondIdleReminder] = 7 * 86'400;
    EXPECT_EQ(ScheduledOnPause(), expected) << seconds.size() << " monsters, the first " << seconds[0] << " s";
  }
  for (const PhoneNotification& notice : SimulatedPhone::instance().notifications.pending()) {
    EXPECT_EQ(notice.id, kDailyReward) << "still pending after the return";
  }
}

}  // namespace
}  // namespace fk
