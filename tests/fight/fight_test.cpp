// The rules of a fight, played by a script against a small catalogue.

#include <deque>

#include "engine/random.h"
#include "engine/render/graphics.h"
#include "engine/scene.h"
#include "fight/action_bar.h"
#include "fight/castable_description.h"
#include "fight/fight_manager.h"
#include "fight/fight_rewards.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "records/ability.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "tests/support/store_test.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

using enum TPlayer;

// Magnitudes carry the sign of the change, so damage is a negative "HP" and a heal a positive one.
// The defaults describe an effect of one turn without a spread for power.
FightAction Effect(std::string stat, TPlayer target, float magnitude, int duration = 1, float range = 0) {
  FightAction action;
  action.SetStat(std::move(stat));
  action.target = target;
  action.magnitude = magnitude;
  action.duration = duration;
  action.magnitudeRange = range;
  return action;
}

FightAction Percent(FightAction action, bool isFromCurrent = false) {
  action.isPercent = true;
  action.isFromCurrent = isFromCurrent;
  return action;
}

// Stands in for the real bar without a screen. Resetting the type to None at each selection drops
// the previous choice, so one Cast is not taken again in the next turn.
struct QuietBar : ActionBar {
  void InitializeScreen(IPlayer&) override {}
  void StartUserActionSelect() override { userActionType = TurnAction::None; }
};

// Replaces the visible stage with a log. PlayAction returns an empty routine, so the fight has no
// animation to wait for, and an action without a stat leaves no entry, which lets a test compare
// the whole of shown.
struct RecordingStage : FightStage {
  Routine PlayAction(Playback playback) override {
    if (playback.action->stat() != "") shown.push_back(playback.action->stat());
    return {};
  }
  void DropCoins(int count) override { coins += count; }
  void DestroyCoins() override { coins = 0; }

  std::vector<std::string> shown;
  int coins = 0;
};

// With this step emptied, a fight that is over stays in the Ended state, where ended() can see it.
struct FightWithoutRewards : FightManager {
  void StartAfterFightActions() override {}
};

// Both monsters have 100 health and no stats. The player is lucky enough to start, and nobody hits critically.
class Fight : public StoreTest {
 protected:
  Fight() {
    UseStore("{}").luckPointImpact = 0;
    store().userInfo->tutorialProgress = 7;
    const auto kind = std::make_shared<Monster>();
    kind->id = 1;
    kind->health = 100;
    store().allMonsters.Add(1, kind);
    // The id must be in allMonsters, which is why the kind is added first. Both fighters share
    // that one record and differ only in their OwnedMonster.
    own->SetMonsterId(1);
    own->currentHealth = 100;
    own->luck = 1;
    enemy->SetMonsterId(1);
    store().userOwnedMonsters_list = {own};
    store().chosenEnemyMonster = enemy;
    fight.stage = stage;
    fight.actionBar = bar;
  }

  // Puts a new ability into the slot.
  Ability& Teach(int& slot, FightAction instant, FightAction delayed = {}, int cooldown = 0) {
    const auto ability = std::make_shared<Ability>();
    // Ids follow the size of the catalogue, starting at 1. The catalogue holds the same object
    // that is returned, so a test can still set action2 or initCD through the reference, as long
    // as it does so before Begin.
    slot = ability->id = static_cast<int>(store().allAbilities.size()) + 1;
    ability->action1_instant = instant;
    ability->action1_delayed = delayed;
    ability->CD = cooldown;
    store().allAbilities.Add(slot, ability);
    return *ability;
  }

  void Begin() {
    fight.InitializeFight();
    Step(2);
  }

  // Up to the player's next choice.
  void Cast(int abilityId, float power = 0) {
    // An id of zero or less becomes a skip, which is how Skip uses it with -1.
    bar.userActionType = abilityId > 0 ? TurnAction::Ability : TurnAction::Skip;
    bar.userAction = abilityId;
    bar.userPower = power;
    Step(3);
  }
  void Skip() { Cast(-1); }

  // Applies one action outside the turns, with player1 as the attacker and player2 as the
  // defender. Both fighters must exist, so Begin has to come first.
  bool Apply(FightAction action, float critRate = 1, float power = 0) {
    return action.ApplyStats(*fight.player1, *fight.player2, critRate, power, nullptr, statistics());
  }
  ChallengePlayerActionInfo& statistics() { return fight.challengeFightActions.player1Info; }
  bool ended() const { return fight.fightSubState == FightManager::FightStateEnum::Ended; }

  const std::shared_ptr<OwnedMonster> own = std::make_shared<OwnedMonster>();
  const std::shared_ptr<OwnedMonster> enemy = std::make_shared<OwnedMonster>();
  // Members are initialised in the order of their declaration and before the constructor's body.
  // The object must therefore stand above the three components that are added to it.
  SceneObject& object = NewObject("Fight");
  FightManager& fight = object.Add<FightWithoutRewards>();
  RecordingStage& stage = object.Add<RecordingStage>();
  QuietBar& bar = object.Add<QuietBar>();
};

TEST_F(Fight, DamageAndHealsAreRoundedToTheEvenNeighbour) {
  // Every case starts from 60 of 100 health. Halves go to the even number: 12.5 takes 12 and 13.5
  // takes 14. Half power adds half of the range and a critical hit doubles the sum, (20 + 5) * 2 =
  // 50. An attack of 100 doubles 10 to 20. A percentage ignores attack, power and critical hits:
  // 25% of the full 100 takes 25. Taken from current, damage uses the health that is left, 25% of
  // 60 = 15, and a heal the health that is missing, 50% of 40 = 20.
  const struct {
    FightAction action;
    float critRate, power;
    int attack, defence;
    double healthAfter;
  } cases[] = {
      {Effect("HP", Defender, -12.5f), 1, 0, 0, 0, 48},
      {Effect("HP", Defender, -13.5f), 1, 0, 0, 0, 46},
      {Effect("HP", Defender, -20, 1, 10), 2, 0.5f, 0, 0, 10},
      {Effect("HP", Defender, -10), 1, 0, 100, 0, 40},
      {Effect("HP", Defender, -10), 1, 0, 100, 500, 55},
      {Percent(Effect("HP", Defender, -25, 1, 10)), 2, 1, 100, 0, 35},
      {Percent(Effect("HP", Defender, -25), true), 1, 0, 0, 0, 45},
      {Percent(Effect("HP", Defender, 50), true), 2, 0, 0, 0, 80},
      {Effect("HP", Defender, 0, 1, 10), 2, 0.5f, 0, 0, 70},
      {Effect("HP", Defender, 500), 1, 0, 0, 0, 100},
      {Effect("HP", Defender, -500), 1, 0, 0, 0, 0},
      {Effect("ATK ", Defender, -5), 1, 0, 0, 0, 60},
  };
  Begin();
  for (const auto& test : cases) {
    // The fighters outlive a case, so health, attack and defence are all set anew. The statistics
    // are left to add up for the checks after the loop.
    enemy->currentHealth = 60;
    enemy->defence = test.defence;
    own->attack = test.attack;
    Apply(test.action, test.critRate, test.power);
    EXPECT_EQ(enemy->currentHealth, test.healthAfter) << test.action.ToString();
  }
  // Four cases pass a rate of 2, yet a single critical hit is counted.
  EXPECT_EQ(statistics().criticalHitCount_enemy, 1);
  // The heal of 500 counts in full although only 40 health was missing.
  EXPECT_EQ(statistics().healAmount_enemy, 20 + 10 + 500);
}

TEST_F(Fight, BuffsCompoundInOrderAndRunOutInTheirCastersTurns) {
  own->attack = 20;
  // The flat loss comes first and the percentage works on its result: (20 - 10) * 1.5 = 15. The
  // other order would give 20 * 1.5 - 10 = 20.
  Teach(own->ability1, Effect("ATK", Both, -10, 2)).action2_instant = Percent(Effect("ATK", Attacker, 50, 3));
  Begin();
  Cast(own->ability1);
  EXPECT_EQ(fight.player1->currentAttack(), 15);
  // The opponent has no attack to lose, and the value stops at 0 instead of falling to -10.
  EXPECT_EQ(fight.player2->currentAttack(), 0);
  EXPECT_EQ(fight.player2->activeBuffs().size(), 1u);
  Skip();
  // The loss of 10 lasted two turns and is gone, while the bonus of three turns now works on the
  // full 20.
  EXPECT_EQ(fight.player1->currentAttack(), 30);
  EXPECT_TRUE(fight.player2->activeBuffs().empty());
  Skip();
  EXPECT_EQ(fight.player1->currentAttack(), 20);
}

TEST_F(Fight, CooldownsFallBeforeTheCheckAndTheFirstSlotTakesThem) {
  Teach(own->ability1, Effect("HP", Defender, -10), {}, 2);
  Begin();
  Cast(own->ability1);
  // The cooldown of 2 has fallen only to 1 in this turn, so the cast is refused. In the next turn
  // it reaches 0 before the check, and the same cast goes through.
  Cast(own->ability1);
  EXPECT_TRUE(Logged("Can't cast ability: 1"));
  EXPECT_EQ(enemy->currentHealth, 90);
  Cast(own->ability1);
  EXPECT_EQ(enemy->currentHealth, 80);

  // The same ability now sits in two slots. The first would be at 1 in the coming turn, but the
  // third is ready, so the cast succeeds. The new cooldown and the count still go to the first
  // slot that holds the id.
  fight.player1->ability3_id = own->ability1;
  fight.player1->ability3_cd = 0;
  Cast(own->ability1);
  EXPECT_EQ(fight.player1->ability1_cd, 2);
  EXPECT_EQ(statistics().ability1CastAmount, 3);
  EXPECT_EQ(statistics().ability3CastAmount, 0);
}

TEST_F(Fight, AnUnknownAbilityLeavesASlotEmptyAndNoChangeOverflowsIt) {
  enemy->ability1 = 999;
  Teach(enemy->ability2, {}).initCD = 3;
  Begin();
  EXPECT_TRUE(Logged("unknown ability 999"));
  // The change reaches every slot of the defender: the second goes from 3 to 5, while the empty
  // one must keep its marker value exactly.
  Apply(Effect("CLD", Defender, 2));
  EXPECT_EQ(fight.player2->ability1_cd, IPlayer::kEmptySlotCooldown);
  // Only the whole part of the change counts, so 5 falls by 1 to 4. The -9 that follows stops at
  // 0.
  Apply(Effect("CLD", Defender, -1.6f));
  EXPECT_EQ(fight.player2->ability2_cd, 4);
  Apply(Effect("CLD", Defender, -9));
  EXPECT_EQ(fight.player2->ability2_cd, 0);
}

TEST_F(Fight, ADelayedDispelTakesOnlyWhatWouldHitItsSide) {
  // The order of the actions decides what the dispel can catch. The repeat of the -5 comes before
  // it and still hits, while the repeat of the -1 and the -7 come after it and are removed for the
  // attacker.
  Ability& ability = Teach(own->ability1, Effect("HP", Attacker, -5, 9), Effect("DSP", Attacker, 0));
  ability.action2_instant = Effect("HP", Attacker, -1, 9);
  ability.action2_delayed = Effect("HP", Both, -7, 2);
  Begin();
  Cast(ability.id);
  // In order: the two instant hits of 5 and 1, then the one repeat of 5 that came before the
  // dispel.
  EXPECT_EQ(own->currentHealth, 100 - 5 - 1 - 5);
  EXPECT_EQ(enemy->currentHealth, 93);
  Skip();
  Skip();
  EXPECT_EQ(own->currentHealth, 89);
  // The action aimed at both keeps its half against the opponent, which takes 7 twice, 100 - 14 =
  // 86.
  EXPECT_EQ(enemy->currentHealth, 86);
  // Narrowing that action to one side must happen on the fight's own copy. A change to the
  // catalogue's record would spoil each later cast.
  EXPECT_EQ(ability.action2_delayed, Effect("HP", Both, -7, 2));
}

TEST_F(Fight, ADeathStopsWhatWouldHaveFollowed) {
  Ability& ability = Teach(own->ability1, {}, Effect("HP", Defender, -100));
  ability.action2_delayed = Effect("ATK", Attacker, 5, 2);
  Begin();
  Cast(ability.id);
  EXPECT_TRUE(ended());
  // The empty instant action is not recorded, and the attack bonus that was due after the deadly
  // hit was never played.
  EXPECT_EQ(stage.shown, std::vector<std::string>{"HP"});
  EXPECT_EQ(fight.challengeFightActions.turnCount, 3);
}

TEST_F(Fight, WithoutShadersOfItsOwnTheSetUpReadiesEveryShader) {
  Begin();
  EXPECT_EQ(Upkeep().unloads, 1);
  // The sum relies on DepthMask being the last value of an enumeration that starts at 0. A shader
  // added after it has to replace it here.
  EXPECT_EQ(Upkeep().lastWarmedUp.size(), static_cast<size_t>(Shader::DepthMask) + 1);
}

TEST_F(Fight, TheFirstFightOpensStronglyAndEndsWithTheThirdCast) {
  store().userInfo->tutorialProgress = 0;
  store().luckPointImpact = 1;
  own->luck = enemy->luck = 0;
  Teach(own->ability1, Effect("HP", Defender, -10));
  Teach(enemy->ability1, Effect("HP", Defender, -10, 1, 8));
  Begin();
  Cast(own->ability1);
  // The opening cast takes 22 instead of the ability's 10. The second is back to 10.
  EXPECT_EQ(enemy->currentHealth, 78);
  Cast(own->ability1);
  EXPECT_EQ(enemy->currentHealth, 68);
  Cast(own->ability1);
  EXPECT_TRUE(ended());
  // The opponent answered twice at the weakest power, 10 - 8 = 2 health each time. The third cast
  // ends the fight before another answer, though the opponent still has health left.
  EXPECT_EQ(own->currentHealth, 96);
}

TEST_F(Fight, AnOpponentFarAheadGetsLuckAndEatsItsCookiesWhenItCannotCast) {
  for (const auto& [id, action] : {std::pair{2, Effect("HP", Attacker, 5)}, {8, Effect("CLD", Attacker, -1)}}) {
    const auto cookie = std::make_shared<ItemCookie>();
    cookie->id = id;
    cookie->action1_instant = action;
    store().allItemCookies.Add(id, cookie);
  }
  enemy->experience = protocol::OpponentExperience(4);
  // A long first cooldown keeps the only ability out of reach for the whole test, which leaves
  // cookies as the opponent's only move.
  Teach(enemy->ability1, {}).initCD = 50;
  Random::Replace([] { return 0.0; });
  Begin();
  EXPECT_EQ(enemy->luck, 200);
  enemy->currentHealth = 20;
  for (int turn = 0; turn < 5; ++turn) Skip();
  EXPECT_EQ(enemy->currentHealth, 25);
  // Three cookies go in five turns. The one that heals 5 accounts for the rise from 20 to 25.
  EXPECT_EQ(fight.challengeFightActions.player2Info.cookiesUsed, (std::map<int, int>{{2, 1}, {8, 2}}));
  EXPECT_TRUE(fight.player2->ownedItemCookies().empty());
}

TEST_F(Fight, AHurtOpponentHealsUnlessThePlayerIsAsBadlyOff) {
  Teach(enemy->ability1, Effect("HP", Defender, -1));
  Teach(enemy->ability2, Effect("HP", Attacker, 1));
  Random::Replace([] { return 0.0; });
  Begin();
  enemy->currentHealth = 5;
  Skip();
  EXPECT_EQ(enemy->currentHealth, 6);
  // Now the player has 5 and the opponent 6, so the opponent strikes instead of healing.
  own->currentHealth = 5;
  Skip();
  EXPECT_EQ(enemy->currentHealth, 6);
  EXPECT_EQ(own->currentHealth, 4);
}

TEST_F(Fight, TheOpponentsChoiceKeepsItsEnemyWhileItWaits) {
  Teach(enemy->ability1, Effect("HP", Defender, -1));
  PlayerAI_Stupid opponent(enemy, {}, 1);
  auto target = std::make_shared<PlayerAI_Stupid>(own, IPlayer::Cookies{}, 1);
  TurnChoice made;
  // The routine outlives this statement and receives target as a shared pointer. It has to keep
  // its own share, or the reset below would destroy the fighter while the choice is pending. The
  // callback writes into made, which lives until the test ends.
  fight.StartRoutine(opponent.DecideWhatToDo([&made](const TurnChoice& choice) { made = choice; }, target));
  // As when the fight is left in the middle of a turn: nothing else holds the player's fighter any more.
  target = nullptr;
  Step(2);
  EXPECT_EQ(made.actionType, TurnAction::Ability);
  EXPECT_EQ(made.actionValue, enemy->ability1);
}

TEST_F(Fight, ACopiedFighterSharesItsEffectsAndSlotsButNotItsModel) {
  Teach(enemy->ability2, {}).initCD = 3;
  Begin();
  // Changed after the set-up, so the copy must take over the present cooldown and not compute it
  // again from the ability.
  fight.player2->ability1_cd = 4;
  fight.player2->monsterVisual = NewObject("Model");
  PlayerAI_Stupid copy(*fight.player2);
  EXPECT_EQ(copy.ability2_id, enemy->ability2);
  EXPECT_EQ(copy.ability2_cd, 3);
  EXPECT_EQ(copy.ability1_cd, 4);
  EXPECT_EQ(copy.ability3_cd, IPlayer::kEmptySlotCooldown);
  EXPECT_EQ(copy.monster(), fight.player2->monster());
  fight.player2->activeBuffs().push_back({});
  EXPECT_EQ(copy.activeBuffs().size(), 1u);
  // The list is shared, so this also takes the blank buff away from the original fighter.
  copy.activeBuffs().clear();
  EXPECT_FALSE(copy.monsterVisual);
}

TEST_F(Fight, OnlyInstantHitsOnTheOtherFighterDropOrDestroyCoins) {
  Random::Replace([] { return 0.0; });
  Begin();
  // The first call fails for not being instant, the second for being cast on oneself. Either one
  // is enough to keep coins from dropping.
  fight.StatChanged(*fight.player2, "HP", -5, /*isInstant=*/false, /*isSelfCasted=*/false);
  fight.StatChanged(*fight.player2, "HP", -5, true, true);
  EXPECT_EQ(stage.coins, 0);
  fight.StatChanged(*fight.player2, "HP", -5, true, false);
  fight.StatChanged(*fight.player1, "HP", -5, true, true);
  EXPECT_EQ(stage.coins, 5);
  // A hit by the opponent on the player is the one that destroys the coins lying there.
  fight.StatChanged(*fight.player1, "HP", -5, true, false);
  EXPECT_EQ(stage.coins, 0);
}

TEST_F(Fight, TheWheelAgreesWithTheRollEvenAtTheEnds) {
  own->luck = 30;
  enemy->luck = 10;
  // With luck of 30 against 10 the player's share is 30 / 40 = 0.75, so the two rolls lie just on
  // either side of the border.
  Random::Replace([] { return 0.74; });
  EXPECT_EQ(FightManager::ChooseWhoStarts(*own, *enemy), 1);
  Random::Replace([] { return 0.76; });
  EXPECT_EQ(FightManager::ChooseWhoStarts(*own, *enemy), 2);
  EXPECT_GT(FightManager::LuckRollEndValue(*own, *enemy, 2), 0.75f);
  enemy->luck = 0;
  // Without luck a fighter has no sector at all, and the value then rests on the very end of the
  // wheel.
  EXPECT_EQ(FightManager::LuckRollEndValue(*own, *enemy, 2), 1);
  EXPECT_EQ(FightManager::LuckRollEndValue(*enemy, *own, 1), 0);
}

TEST_F(Fight, RewardsFollowTheLevelTheOutcomeAndTheKindOfFight) {
  using enum FightType;
  const struct {
    int level, totalXp;
    bool won;
    FightType type;
    int xp, coins;
  } highest[] = {{1, 0, true, RandomPlayer, 119, 44},   {1, 0, false, GPSPOISpot, 11, 0},
                 {5, 90, true, GPSRandomSpot, 150, 88}, {6, 900, true, GPSPOISpot, 200, 124},
                 {24, 900, false, RandomPlayer, 35, 0}, {25, 900, true, RandomPlayer, 0, 175}};
  // The highest roll yields the upper end of each reward. In the table a loss brings experience
  // but no coins, and a win at level 25 coins but no experience.
  Random::Replace([] { return 1.0; });
  for (const auto& test : highest) {
    const FightRewards::Reward reward = FightRewards::Draw(test.level, test.totalXp, test.won, test.type);
    EXPECT_EQ(std::pair(reward.xp, reward.coins), std::pair(test.xp, test.coins)) << "level " << test.level;
  }
  // Half of 1000 is 500, but for 40 the price is 50 and not 20. At level 4, 1000 becomes 1250,
  // while 2000 stays at 2000.
  EXPECT_EQ(FightRewards::DiscoveryPrice(3, 1000, 0), 500);
  EXPECT_EQ(FightRewards::DiscoveryPrice(3, 40, 0), 50);
  EXPECT_EQ(FightRewards::DiscoveryPrice(4, 40, 1000), 1250);
  EXPECT_EQ(FightRewards::DiscoveryPrice(4, 40, 2000), 2000);
}

TEST_F(Fight, DescriptionsAreMadeOfTheActions) {
  // At this impact 100 points of luck make a chance of 100 * 0.01 = 1, which the text words as
  // every hit being critical.
  store().luckPointImpact = 0.01f;
  const struct {
    FightAction instant, delayed;
    std::string text;
  } cases[] = {
      {Effect("HP", Defender, -14, 1, 5), Effect("HP", Both, -0.3f, 3),
       "Deals 9–19 fear damage + deals both fighters 0.3 fear damage in each of the next 3 turns"},
      {Effect("DSP", Attacker, 0), Percent(Effect("DEF", Attacker, 5, 3, 2.5f)),
       "Gives itself +3–+8% defence for the next 3 turns"},
      {Percent(Effect("HP", Attacker, 35), true), Effect("CLD", Defender, 1, 0),
       "Heals itself for 35% of missing health + lengthens cooldowns for the opponent by 1"},
      {Effect("LCK", Attacker, 100, 2), Effect("ATK", Defender, -20),
       "Makes every hit critical for 2 turns + gives the opponent -20 attack for the next turn"},
      {Effect("HP", Defender, -5, 0), Effect("HP", Defender, 0), ""},
  };
  TranslationLoader::SetTranslation("EN", false);
  Ability ability;
  ability.type = TAbilityType::Fear;
  for (const auto& test : cases) {
    // An action that has no text also drops the " + ", as with the dispel. Damage that lasts no
    // turns or has no magnitude is left out, but a change of cooldowns is described even with a
    // duration of 0. Bounds of 2.5 and 7.5 are written as 3 and 8.
    ability.action1_instant = test.instant;
    ability.action1_delayed = test.delayed;
    EXPECT_EQ(CastableDescription::GetDescription(ability), test.text);
  }
  TranslationLoader::SetTranslation("RU", false);
  // The delayed action is still the zero damage of the last case, which has no text, so the
  // sentence consists of the instant part alone.
  ability.action1_instant = Effect("HP", Defender, -30);
  EXPECT_EQ(CastableDescription::GetDescription(ability), "Наносит 30 ед. урона страхом");
}

}  // namespace
}  // namespace fk
