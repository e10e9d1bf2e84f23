/*
 * Plays the controls of a running fight through scripted taps and checks what they leave in the
 * action bar. A tap on an ability opens the power bar, and a second tap, or the bar's own time
 * limit, turns it into the action, id and power that the fight reads. Cookies go through their box
 * and dialogs into the same fields, while a cooldown or an empty slot only opens an explanation.
 * Account changes come before StartFight, and after a turn has been used the tests step on to the
 * next choice. The power formula is checked without a scene, and the luck wheels are spun side by
 * side.
 */
#include "app/driver/account_plan.h"
#include "dialogs/dialog_headers.h"
#include "dialogs/dialogs_manager.h"
#include "engine/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "fight/player_local.h"
#include "fight/presentation/cookie_box_controller.h"
#include "fight/presentation/cooldown_visual_effects.h"
#include "fight/presentation/countdown_controller.h"
#include "fight/presentation/luck_roll_controller.h"
#include "fight/presentation/power_bar_controller.h"
#include "records/item.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tests/support/fight_scene_test.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Eating it shows the Attack icon among the player's active effects.
constexpr int kAttackCookie = 4;

class FightControls : public FightSceneTest {
 protected:
  void GiveCookie() {
    // The callback keeps the engine stepping while the account is being changed.
    AdvanceAccount({.items = {{kAttackCookie, ItemType::Cookie, 1}}}, [this] { Step(); });
  }
  static int CookiesOwned() { return Item::GetOwnedItemCount(kAttackCookie, ItemType::Cookie); }
};

TEST(PowerBar, IsFullNearTheSweetSpotAndNothingAQuarterAway) {
  // Pairs of the distance from the sweet spot and the power there. The spot lies at 0.5 + offset,
  // and the value falls evenly beyond the full zone: 0.155 is midway between 0.06 and 0.25 and
  // gives 0.5. Both sides must agree.
  const std::pair<float, float> cases[] = {{0, 1}, {0.059f, 1}, {0.155f, 0.5f}, {0.25f, 0}, {0.7f, 0}};
  for (const float offset : {-0.3f, 0.0f, 0.2f}) {
    for (const auto [distance, value] : cases) {
      EXPECT_NEAR(PowerBarController::CalculatePowerValue(0.5f + offset + distance, offset), value, 1e-5);
      EXPECT_NEAR(PowerBarController::CalculatePowerValue(0.5f + offset - distance, offset), value, 1e-5);
    }
  }
}

TEST_F(FightControls, ATapOnTheSweetSpotCastsAtFullPower) {
  StartFight();
  Play("tap Ability1Button");
  std::optional<bool> rests;
  // Once the wait succeeds, the bar rests on the sweet spot. That is why six more seconds do not
  // make it stop by itself, and the later tap still gets full power.
  manager().StartRoutine(bar().powerBar->WaitForPerfectValue([&](bool success) { rests = success; }));
  ASSERT_TRUE(StepUntil([&] { return rests.has_value(); }, 2));
  EXPECT_TRUE(*rests);

  // A second tap on the ability's own button must not count as the tap that stops the bar. The tap
  // elsewhere on the screen does.
  Play("wait 6\ntap Ability1Button");
  EXPECT_EQ(bar().userActionType, TurnAction::None);
  Play("tap 640 400\nwait 0.2\nexpect \"Perfect!\"");
  EXPECT_EQ(bar().userActionType, TurnAction::Ability);
  EXPECT_EQ(bar().userAction, manager().player1->ability1_id);
  EXPECT_EQ(bar().userPower, 1);
  StepSeconds(1);
  EXPECT_FALSE(bar().powerBar->powerBar->activeSelf());
  EXPECT_FALSE(FindComponent<PowerBarAccuracyTextController>());
}

TEST_F(FightControls, TheBarStopsItselfAtTheWeakestPowerAfterThreeSweeps) {
  StartFight();
  // The two waits bracket the end of the sweeps: nothing is chosen after 4.2 seconds, and the bar
  // has decided before 5.5.
  Play("tap Ability1Button\nwait 4.2");
  EXPECT_EQ(bar().userActionType, TurnAction::None);
  ASSERT_TRUE(StepUntil([] { return bar().userActionType == TurnAction::Ability; }, 1.3));
  EXPECT_EQ(bar().userPower, -1);
  Play("wait 0.2\nexpect \"Weak\"");
}

TEST_F(FightControls, AWaitForThePerfectValueSurvivesTheBar) {
  StartFight();
  Play("tap Ability1Button");
  std::optional<bool> rests;
  manager().StartRoutine(bar().powerBar->WaitForPerfectValue([&](bool success) { rests = success; }));
  // The routine runs on the manager, so it goes on after the bar is destroyed. It must notice the
  // loss and report false, or its caller would wait for ever.
  bar().powerBar->object().Destroy();
  Step(3);
  EXPECT_EQ(rests, false);
}

TEST_F(FightControls, ACooldownExplainsItselfAndAnEmptySlotHasNone) {
  StartFight();
  PlayerLocal& player = *manager().player1;
  player.ability2_cd = 7;
  player.ability3_id = -1;
  player.ability3_cd = IPlayer::kEmptySlotCooldown;
  // The fighter was changed after the fight had set up the bar, so the bar has to read the slots
  // again before the next selection.
  bar().InitializeScreen(player);
  bar().StartUserActionSelect();
  StepSeconds(0.3);
  EXPECT_EQ(bar().ability2CooldownMarker->cooldownText->text(), "7");
  EXPECT_FALSE(bar().ability3CooldownMarker->isShown());

  Play(R"(tap Ability2Button
          wait "ready: 7"
          tap "OK"
          wait 1
          tap Ability3Button
          wait "Empty slot")");
  EXPECT_EQ(bar().userActionType, TurnAction::None);
}

TEST_F(FightControls, AMarkerThatIsNeededAgainStopsPoppingOut) {
  StartFight();
  // The 0 starts the marker's disappearance, and the 2 arrives two frames later while it is still
  // running. A tween left alive would shrink or hide the marker within the half second below.
  for (const int cooldown : {0, 2}) {
    manager().player1->ability2_cd = cooldown;
    bar().UpdateCooldownMarkers();
    Step(2);
  }
  StepSeconds(0.5);
  EXPECT_TRUE(bar().ability2CooldownMarker->isShown());
  EXPECT_FLOAT_EQ(bar().ability2CooldownMarker->tweener->localScale().x, 1);
}

TEST_F(FightControls, TheCookieBoxClosesWithTheChoice) {
  GiveCookie();
  StartFight();
  Play("tap CookieBoxButton\nexpect CookieButton_0\ntap SkipTurnButton\nexpect not CookieButton_0");
  // The skip used up the turn, so the box is opened again only at the next choice.
  StepUntilChoice();
  Play("tap CookieBoxButton\nexpect CookieButton_0\ntap Ability1Button\nexpect not CookieButton_0");
  // Opening and closing the box costs nothing.
  EXPECT_EQ(CookiesOwned(), 1);
}

TEST_F(FightControls, TheLastCookieCanBeEatenOnlyOnce) {
  GiveCookie();
  StartFight();
  Play("tap CookieBoxButton\ntap CookieInfoButton\nwait \"Use now\"\ntap \"Use now\"\nwait 1");
  EXPECT_EQ(bar().userActionType, TurnAction::Cookie);
  EXPECT_EQ(bar().userAction, kAttackCookie);
  // The cookie leaves the account as soon as it is chosen.
  EXPECT_EQ(CookiesOwned(), 0);

  StepUntilChoice();
  // The slot's button is still there after the meal, but tapping it only opens a dialog and must
  // not choose an action again.
  Play("expect Player1/ActiveEffects/Attack\ntap CookieBoxButton\ntap CookieButton_0\nwait \"crumbs\"");
  EXPECT_EQ(bar().userActionType, TurnAction::None);
}

TEST_F(FightControls, TheCookieDialogsHaveThePlainHeaderIcon) {
  // A failed ASSERT leaves only this lambda and not the test, so the argument names the dialog
  // that was being checked.
  const auto expectPlainHeader = [](const char* which) {
    const auto& dialogs = DialogsManager::instance().activeDialogs();
    ASSERT_FALSE(dialogs.empty()) << which;
    const auto& header = *Ref(dialogs.back()->dialogObject().GetInChildren<DialogWithSimpleHeaderActions>());
    EXPECT_NE(header.headerIconFrame->sprite.get(), header.headerIconFrameMonsterSprite.get()) << which;
    EXPECT_FLOAT_EQ(header.headerIcon->object().localScale().x, 1) << which;
    EXPECT_TRUE(header.headerIcon->sprite) << which;
  };
  GiveCookie();
  StartFight();
  Play("tap CookieBoxButton\ntap CookieInfoButton\nwait \"Use now\"");
  expectPlainHeader("info and use");
  Play("tap \"Use now\"\nwait 1");
  StepUntilChoice();
  Play("tap CookieBoxButton\ntap CookieButton_0\nwait \"crumbs\"");
  expectPlainHeader("eaten");
  Play("tap DialogCancel\nwait not \"crumbs\"\ntap CookieInfoButton\nwait DialogCancel\nexpect not \"Use now\"");
  expectPlainHeader("info");
}

TEST_F(FightControls, CookieSlotsTakeTheLastColumns) {
  AllPersistentInfo::instance().userInfo->cookieSlots = 3;
  StartFight();
  const CookieBoxController& box = *bar().cookieBox;
  const Vec3 start = box.cookieButtonStart->position(), end = box.cookieButtonEnd->position();
  // A step of a sixth of the width means seven columns in two rows. Three slots need two columns,
  // filled from top to bottom, and they sit at the far end instead of the start.
  const float lastButOne = end.x - (end.x - start.x) / 6;
  const Vec2 places[] = {{lastButOne, start.y}, {lastButOne, end.y}, {end.x, start.y}};
  ASSERT_EQ(box.cookies->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(glm::distance(Vec2(box.cookies->child(i).position()), places[i]), 1e-4) << i;
    // The box is still closed, so its cookies must not catch taps.
    EXPECT_FALSE(box.cookies->child(i).Get<BoxCollider>()->enabled());
  }
  EXPECT_NEAR(box.cookieBoxBackground->localPosition().x, 3.3492f, 1e-3);
}

TEST_F(FightControls, TheLuckArrowRestsClearlyInTheStartersSector) {
  StartFight();
  struct Spin {
    Ref<LuckRollController> wheel;
    float chance;
    int whoStarts;
  };
  std::vector<Spin> spins;
  // The chances and stops crowd around the borders, where a narrow sector or a stop on the line
  // could leave the arrow's side in doubt.
  for (const float chance : {0.0f, 0.01f, 0.035f, 0.04f, 0.3f, 0.5f, 0.96f, 0.99f, 1.0f}) {
    for (const float stop : {0.0f, 0.005f, 0.02f, chance / 2, chance, chance + 0.001f, 0.97f, 0.995f, 1.0f}) {
      // A chance of 1 plus 0.001 would lie beyond the wheel.
      if (stop > 1) continue;
      SceneObject& countdown = VisualItemsLoader::LoadCountdown();
      countdown.SetPosition(stage().countdownSpot->position());
      // A stop exactly on the border belongs to player 1, except with a chance of 0, where player
      // 1 has no sector and a stop at 0 goes to player 2.
      spins.push_back(
          {countdown.Get<CountdownController>()->luckRollController, chance, stop <= chance && chance > 0 ? 1 : 2});
      Step();
      spins.back().wheel->Init(1, 2, spins.back().whoStarts, chance, stop);
    }
  }
  // All wheels turn during the same 1.2 seconds, which keeps the test short.
  StepSeconds(1.2);

  constexpr float kMargin = 0.017f;
  for (const auto& [wheel, chance, whoStarts] : spins) {
    // Player 1's sector as drawn, which may differ a little from the chance. For 0.01 the arrow
    // needs 0.017 of room on both sides, so the sector must be wider than 0.034, and the tolerance
    // of 0.026 allows up to 0.036.
    const float area = 1 - wheel->player2LuckZone->Get<Renderer>()->ShaderValue("_CutoutVal", 0);
    // The sector may itself be rotated, so the arrow is measured from its edge. Repeat brings the
    // angle into one turn, and dividing by 360 makes it comparable with the area.
    const float turn = wheel->spinArrow->localEulerAngles().z - wheel->player2LuckZone->localEulerAngles().z;
    const float arrow = Repeat(turn, 360) / 360;
    SCOPED_TRACE(fmt::format("chance {}, starter {}, arrow {}", chance, whoStarts, arrow));
    EXPECT_NEAR(area, chance, 0.026f);
    EXPECT_GT(arrow, (whoStarts == 1 ? 0 : area) + kMargin);
    EXPECT_LT(arrow, (whoStarts == 1 ? area : 1) - kMargin);
    // Wherever it stops, the arrow has made between two and three full turns, 720 to 1080 degrees.
    EXPECT_NEAR(wheel->rotationFloat, -900, 180.01f);
  }
}

}  // namespace
}  // namespace fk
