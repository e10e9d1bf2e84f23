// What the fight rules and the opponent take for granted of the shipped content.

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json.h"
#include "fight/castable_in_fight.h"
#include "fight/fight_simulator.h"
#include "records/ability.h"
#include "records/item.h"
#include "state/all_persistent_info.h"
#include "tests/support/store_test.h"

namespace fk {
namespace {

class ContentRules : public StoreTest {
 protected:
  // Reads the shipped file itself rather than the loaded records, so that a key missing from the
  // JSON can be noticed.
  static Json Items(const char* file) {
    return Json::parse(ReadFile(Application::shareFolder() / "content" / file).value())["items"];
  }

  const FightSimulator simulator{Application::shareFolder() / "content"};
};

TEST_F(ContentRules, CastablesSpreadOnlyFlatAmountsAndNeverBeyondThem) {
  // One check serves abilities and cookies alike, as both offer their actions through the same
  // interface.
  const auto check = [](const ICastableInFight& castable, int id) {
    for (const FightAction* action : castable.actions()) {
      if (!action->hasAction()) continue;
      SCOPED_TRACE(fmt::format("castable {}: {}", id, action->ToString()));
      // Beyond its size, a weak blow would heal.
      EXPECT_LE(std::abs(action->magnitudeRange), std::abs(action->magnitude));
      const bool isBuff = action->stat() == "ATK" || action->stat() == "DEF" || action->stat() == "LCK";
      // Buffs and percentages must be exact, so they may have no spread at all.
      if (isBuff || action->isPercent) EXPECT_EQ(action->magnitudeRange, 0);
      // One of one turn would be gone before its caster acted again.
      if ((action->stat() == "ATK" || action->stat() == "LCK") && action->target == TPlayer::Attacker &&
          action->magnitude > 0) {
        EXPECT_GE(action->duration, 2);
      }
    }
    // A dispel has no words of its own.
    if (std::ranges::any_of(castable.actions(), [](auto* action) { return action->stat() == "DSP"; })) {
      // At least one other action that does something must stand beside the dispel, to give the
      // castable a description.
      EXPECT_TRUE(std::ranges::any_of(castable.actions(),
                                      [](auto* action) { return action->hasAction() && action->stat() != "DSP"; }))
          << "castable " << id;
    }
  };
  // With an empty store the loops below would pass without having checked anything.
  ASSERT_FALSE(store().allAbilities.empty());
  for (const auto& [id, ability] : store().allAbilities) check(*ability, id);
  for (const auto& cookie : store().allItemCookies_list) check(*cookie, cookie->id);

  // All four, even where they do nothing.
  for (const char* file : {"abilities.json", "cookies.json"}) {
    for (const Json& castable : Items(file)) {
      for (const char* action : {"action1_instant", "action1_delayed", "action2_instant", "action2_delayed"}) {
        // The test for the key comes first, because indexing a constant JSON object with a missing
        // key is undefined.
        EXPECT_TRUE(castable.contains(action) && castable[action].is_object()) << file << " " << castable["id"];
      }
    }
  }
}

TEST_F(ContentRules, OpponentsCarryCookiesThatHealOrHurryThem) {
  // The ids are fixed, so renumbering the cookies breaks this test; at() throws if one is gone.
  for (const int id : {1, 2, 3}) EXPECT_TRUE(store().allItemCookies.at(id)->HasHeal()) << "cookie " << id;
  EXPECT_TRUE(ICastableInFightHelpers::HasSelfCooldownReduction(*store().allItemCookies.at(8)));
}

TEST_F(ContentRules, BoostingDrinksBoostAndTheFirstLevelHasIngredients) {
  for (const Json& drink : Items("drinks.json")) {
    const int id = drink["id"];
    // Only these four ids are held to the rule, and a value of exactly 1 fails too.
    if (id == 31 || id == 32 || id == 41 || id == 42) EXPECT_GT(drink["paramDouble"].get<double>(), 1) << id;
  }
  int atLevelOne = 0;
  // Each comparison adds 1 or 0, which counts the ingredients available at level 1 or below.
  for (const Json& ingredient : Items("ingredients.json")) atLevelOne += ingredient["availableFromLevel"] <= 1;
  EXPECT_GE(atLevelOne, 2);
}

}  // namespace
}  // namespace fk
