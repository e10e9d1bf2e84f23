/*
 * Plays single fight actions on a loaded stage and checks what the player sees and hears. Begin
 * starts FightPlayback::ApplyVisual with a callback that collects a report for each change of a
 * stat. A test then steps to the first report to look at the moment of impact, and on to the end
 * of the routine to look at what is left behind. The later tests go past the routine and drive its
 * parts directly: a projectile, the rounding of luck, the cells of a number and the two cameras.
 */
#include "fight/presentation/fight_playback.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/clock.h"
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "fight/presentation/fight_cameras_controller.h"
#include "fight/presentation/number_effect.h"
#include "fight/presentation/particle_effect_controller.h"
#include "records/ability.h"
#include "records/item.h"
#include "state/all_persistent_info.h"
#include "tests/support/fight_scene_test.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Plays actions on the real stage while the fight waits for the player's choice.
class FightPlaybackTest : public FightSceneTest {
 protected:
  FightPlaybackTest() { StartFight(); }

  struct Report {
    int difference;
    float seconds;
  };

  // Sets the values before and after by hand instead of through ApplyStats and leaves the
  // attacker's side alone, so playing the action should give exactly one report.
  static std::shared_ptr<FightAction> OnOpponent(std::string stat, float from, float to) {
    auto action = std::make_shared<FightAction>();
    action->SetStat(stat);
    action->defenderStat = stat;
    action->defenderFrom = from;
    action->defenderTo = to;
    return action;
  }

  static std::shared_ptr<Ability> Toxic(bool isRanged) {
    auto ability = std::make_shared<Ability>();
    ability->type = TAbilityType::Toxic;
    ability->isRanged = isRanged;
    return ability;
  }

  // The reports of the action before are dropped, so a test can play several in a row, but it
  // should finish each one first, as playing_ keeps a single handle. The start time is captured
  // when the callback is made, before the routine starts, so the seconds of a report include the
  // wind-up.
  void Begin(std::shared_ptr<FightAction> action, std::shared_ptr<const ICastableInFight> castable, float critRate = 1,
             bool isInstant = true) {
    reports.clear();
    const auto onChange = [this, start = Time::game()](IPlayer&, const std::string&, int difference, bool, bool) {
      reports.push_back({difference, Time::game() - start});
    };
    playing_ = manager().StartRoutine(FightPlayback::ApplyVisual(action, manager().player1, manager().player2, critRate,
                                                                 castable, isInstant, onChange, manager()));
  }
  // Both give up before a projectile would time out.
  bool ReachReport() {
    // A shot that meets nothing splashes by itself after about five seconds, as the projectile
    // test shows, so one that misses its target fails here instead of being saved by that.
    return StepUntil([this] { return !reports.empty(); }, 2);
  }
  bool Finish() {
    return StepUntil([this] { return playing_.IsDone(); }, 4.5);
  }

  static bool OpponentPlays(std::string_view state) {
    return manager().player2->monsterAnimator->GetNextAnimatorStateInfo().IsName(state);
  }

  std::vector<Report> reports;

 private:
  RoutineHandle playing_;
};

TEST_F(FightPlaybackTest, AHitLandsWithFlinchTintShakeNumberAndSound) {
  const Vec3 cameraHome = stage().main3DCamera->position();
  const auto action = OnOpponent("HP", 50, 47.5f);
  Begin(action, Toxic(false), 2);
  ASSERT_TRUE(ReachReport());

  // 50 to 47.5 is a loss of 2.5, which is reported as -2 and not -3.
  EXPECT_EQ(reports[0].difference, -2);
  EXPECT_TRUE(OpponentPlays("hit"));
  // Black is the colour at rest, so green on the target alone is the tint of the hit.
  EXPECT_GT(manager().player2->monsterMaterials.at(0)->color.g, 0.5f);
  EXPECT_EQ(manager().player1->monsterMaterials.at(0)->color, kBlack);
  EXPECT_LT(stage().main3DCamera->position().y, cameraHome.y);
  EXPECT_TRUE(Ref(FindComponent<NumberEffect>())->criticalText->activeSelf());

  ASSERT_TRUE(Finish());
  EXPECT_EQ(reports.size(), 1u);
  // The playback empties the stat on the shared action by the time it is done, so whatever is
  // needed from it must be read before.
  EXPECT_EQ(action->defenderStat, "");
  EXPECT_EQ(manager().player2->monsterMaterials.at(0)->color, kBlack);
  EXPECT_EQ(stage().main3DCamera->position(), cameraHome);
  // Death has to be ruled out here, before the second action brings the health to 0 and plays it.
  Play("expect sound Force\nexpect not sound Death");

  Begin(OnOpponent("HP", 5, 0), Toxic(true));
  ASSERT_TRUE(ReachReport());
  EXPECT_TRUE(OpponentPlays("death"));
  ASSERT_TRUE(Finish());
  Play("expect sound ToxicProjectile\nexpect sound ToxicMelee\nexpect sound Death");
}

TEST_F(FightPlaybackTest, EachKindOfChangeHasItsSpell) {
  // Each case starts from 10. A rise of ATK is a buff and a fall of DEF is toxic, but CLD counts
  // the other way: 10 to 8 is the buff and 10 to 12 the harm. A stat that stays at 10 still gets a
  // spell, a healing one for HP and a toxic one for LCK.
  const struct {
    const char* stat;
    float to;
    const char* sound;
  } cases[] = {{"HP", 12, "HealArea"},   {"HP", 10, "HealArea"}, {"ATK", 12, "BuffArea"},  {"DEF", 8, "ToxicArea"},
               {"LCK", 10, "ToxicArea"}, {"CLD", 8, "BuffArea"}, {"CLD", 12, "ToxicArea"}, {"DSP", 10, "HealArea"}};
  for (const auto& [stat, to, sound] : cases) {
    SCOPED_TRACE(fmt::format("{} to {}", stat, to));
    Begin(OnOpponent(stat, 10, to), Toxic(true), 2);
    ASSERT_TRUE(ReachReport());
    const auto* number = FindComponent<NumberEffect>();
    EXPECT_EQ(number != nullptr, std::string(stat) != "DSP");
    // The critical rate is 2 in every case, yet only a change of HP may say so.
    if (number) EXPECT_EQ(number->criticalText->activeSelf(), std::string(stat) == "HP");
    ASSERT_TRUE(Finish());
    Play(fmt::format("expect sound {}\nwait 0.3", sound));
  }
}

TEST_F(FightPlaybackTest, EveryMonsterShootsAndStrikesInTime) {
  PlayerLocal& caster = *manager().player1;
  for (const auto& [id, monster] : AllPersistentInfo::instance().allMonsters) {
    SCOPED_TRACE(id);
    caster.UnloadVisual();
    Step();
    caster.LoadVisual(id);
    Fight3DActions::InitializeMonsterVisuals(caster, *stage().playerSpot, *stage().playerNumberEffectSpot,
                                             *stage().playerMeleeEffectSpot);
    for (const bool isRanged : {true, false}) {
      Begin(OnOpponent("HP", 50, 40), Toxic(isRanged));
      ASSERT_TRUE(ReachReport());
      // Without a marker the hit comes only after 0.9 seconds, as a later test shows, so a strike
      // within 0.7 must have been released by the clip. Shots are not timed, because their flight
      // adds to the wait.
      if (!isRanged) EXPECT_LT(reports[0].seconds, 0.7f) << "the clip has no moment of release";
      ASSERT_TRUE(Finish());
    }
  }
}

TEST_F(FightPlaybackTest, EveryAbilityAndCookiePlaysToItsEnd) {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  std::vector<std::shared_ptr<const ICastableInFight>> castables;
  for (const auto& [id, ability] : store.allAbilities) castables.push_back(ability);
  for (const auto& [id, cookie] : store.allItemCookies) castables.push_back(cookie);
  // An empty catalogue would let the loop below pass without playing anything.
  ASSERT_GT(castables.size(), 50u);

  ChallengeFightInfo& statistics = manager().challengeFightActions;
  for (const auto& castable : castables) {
    for (const FightAction* definition : castable->actions()) {
      if (!definition->hasAction()) continue;
      SCOPED_TRACE(definition->ToString());
      // ApplyStats and the playback both write to the action, so a copy is played and the
      // catalogue keeps its definition.
      const auto action = std::make_shared<FightAction>(definition->Clone());
      action->ApplyStats(*manager().player1, *manager().player2, 1, 0, castable, statistics.player1Info);
      // Counted before the playback, which empties the stats it has shown. An action that changes
      // both fighters should give two reports.
      const size_t sides = !action->attackerStat.empty() + !action->defenderStat.empty();
      // Whether an action is instant is told by its address within the castable, so the definition
      // is compared and not the copy.
      Begin(action, castable, 1, definition == &castable->action1_instant || definition == &castable->action2_instant);
      ASSERT_TRUE(Finish());
      EXPECT_EQ(reports.size(), sides);
      // Health is given back after each action, so that the damage of the whole catalogue does not
      // add up.
      manager().player1->ReceiveHealth(100, true, false);
      manager().player2->ReceiveHealth(100, true, false);
    }
  }
}

TEST_F(FightPlaybackTest, AModelWithoutAMarkerStillLandsItsHits) {
  manager().player1->attackEffectIndicator = nullptr;
  for (const bool isRanged : {true, false}) {
    Begin(OnOpponent("HP", 50, 40), Toxic(isRanged));
    ASSERT_TRUE(Finish());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GT(reports[0].seconds, 0.9f);
  }
}

TEST_F(FightPlaybackTest, AProjectileSplashesOnceEvenIfItMeetsNothing) {
  SceneObject& shot = VisualItemsLoader::LoadParticleEffect("Range", "Fear", {0, 20, 0}, {});
  const Ref projectile(shot.Get<ParticleEffectController>());
  projectile->projectileSplashEffectName = "Fear";
  // The two waits bracket the time-out: nothing at 4.9 seconds, a splash by 5.1. At a height of 20
  // the shot has nobody to hit before that.
  StepSeconds(4.9);
  EXPECT_FALSE(projectile->hasProjectileFinished);
  StepSeconds(0.2);
  const Ref<SceneObject> splash = projectile->projectileSplash;
  ASSERT_TRUE(splash);

  // A contact that comes after the time-out must leave the first splash in place and not load a
  // second.
  shot.Get<Body>()->onContact.Raise(*manager().player2->monsterVisual->Get<BoxCollider>());
  EXPECT_EQ(projectile->projectileSplash.get(), splash.get());
  StepSeconds(1);
  EXPECT_FALSE(FindComponent<ParticleEffectController>());
}

TEST_F(FightPlaybackTest, LuckIsShownInWholePercentages) {
  for (const int points : {-150, -10, -7, 7, 10, 29, 100}) {
    EXPECT_EQ(FightPlayback::StatDiffForDisplay("LCK", 200, 200 + points), points);
  }
  // A rise of 150 points stops at 100, while the fall of 150 above is shown in full.
  EXPECT_EQ(FightPlayback::StatDiffForDisplay("LCK", 0, 150), 100);
  AllPersistentInfo::instance().luckPointImpact = 0.005f;
  // With 0.005 to a point, 7 points are 3.5 percent, which is shown as 4.
  EXPECT_EQ(FightPlayback::StatDiffForDisplay("LCK", 0, 7), 4);
}

TEST_F(FightPlaybackTest, NumbersPickTheirCellsAndSaturate) {
  // What the atlas of digits shows, row by row. A is "-1" and B is "+1".
  constexpr std::string_view kAtlas =
      "123456"
      "7890-+"
      "??????"
      "%?AB??"
      "??????"
      " ?????";
  // There are four cells: a sign, blank for 0, then the digits, padded with blanks. Plain numbers
  // stop at 999. A percentage of three digits has no room for its sign, so one cell holds both the
  // sign and the 1, and the value stops at 100: -150 becomes "A00%".
  const struct {
    int value;
    bool percentage;
    const char* cells;
  } cases[] = {{-7, false, "-7  "},   {0, false, " 0  "},     {86, false, "+86 "},
               {-305, false, "-305"}, {-1100, false, "-999"}, {5, true, "+5% "},
               {-12, true, "-12%"},   {100, true, "B00%"},    {-150, true, "A00%"}};
  for (const auto& [value, percentage, cells] : cases) {
    const Ref number(VisualItemsLoader::LoadNumberEffect({}, {}).Get<NumberEffect>());
    number->SetAndStartNumberEffect("HP", value, true, false, percentage);
    std::string shown;
    for (const auto& cell : {number->digit1, number->digit2, number->digit3, number->digit4}) {
      const Vec2 offset = cell->material()->textureOffset * 6.0f;
      // The offset in sixths gives the cell, with y running against the order of the rows. For x =
      // 4 and y = 5 the row is (6 - 5) % 6 = 1, so the index is 1 * 6 + 4 = 10, the "-". The
      // remainder brings y = 0 back to row 0.
      shown += kAtlas.at((6 - RoundToInt(offset.y)) % 6 * 6 + RoundToInt(offset.x));
    }
    EXPECT_EQ(shown, cells);
    // Each number has to end before the next is loaded, or it could not be taken up again and the
    // count below would grow.
    ASSERT_TRUE(StepUntil([&] { return !number->isShown(); }, 2));
  }
  EXPECT_EQ(FindComponents<NumberEffect>(Inactive::Include).size(), 2u) << "spent numbers are used again";
}

TEST_F(FightPlaybackTest, AShakeSwingsDownThenUpLessEachTimeAndStartsAgainWhenRepeated) {
  FightCamerasController& cameras = registry().cameras();
  const SceneObject& flat = cameras.background2DCamera->object();
  const SceneObject& deep = cameras.fight3DCamera->object();
  const Vec3 flatHome = flat.position();
  const Vec3 deepHome = deep.position();
  const auto drop = [&] { return flat.position().y - flatHome.y; };

  cameras.ShakeCameras();
  EXPECT_NEAR(drop(), -0.16f, 1e-5);
  EXPECT_LE(std::abs(flat.position().x - flatHome.x), 0.16f);
  EXPECT_LT(deep.position().y, deepHome.y);
  ASSERT_TRUE(StepUntil([&] { return drop() > 0; }, 0.1));
  EXPECT_NEAR(drop(), 0.14f, 1e-5);

  // Repeated while the camera is 0.14 above its home. The new swing must still start from home:
  // measured from where the camera is now, the drop would be only -0.02.
  cameras.ShakeCameras();
  EXPECT_NEAR(drop(), -0.16f, 1e-5);
  StepSeconds(0.5);
  EXPECT_EQ(flat.position(), flatHome);
  EXPECT_EQ(deep.position(), deepHome);
}

TEST_F(FightPlaybackTest, TheCamerasKeepTheWidthOfTheStageInView) {
  const FightCamerasController& cameras = registry().cameras();
  const auto enemyOnScreen = [&] {
    return cameras.fight3DCamera->WorldToViewportPoint(stage().enemySpot->position()).x;
  };
  const float place = enemyOnScreen();
  const float fieldOfView = cameras.fight3DCamera->fieldOfView;

  Play("resize 1024 768\nwait 0.1");
  EXPECT_NEAR(enemyOnScreen(), place, 1e-4);
  // Half the width stays 8: 6 * 1024 / 768 here, as 4.5 * 16 / 9 before. On the wider 1680 by 720
  // the size stays 4.5 and more is seen at the sides.
  EXPECT_NEAR(cameras.background2DCamera->orthographicSize, 6, 1e-4);
  Play("resize 1680 720\nwait 0.1");
  EXPECT_NEAR(cameras.fight3DCamera->fieldOfView, fieldOfView, 1e-4);
  EXPECT_EQ(cameras.background2DCamera->orthographicSize, 4.5f);
}

}  // namespace
}  // namespace fk
