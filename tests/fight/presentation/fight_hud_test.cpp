/*
 * Checks what the fight shows around the fighters: names and health, the rows of active effects,
 * and the coins and bombs that drop onto the field. Most tests feed values straight into the
 * display of a real fight scene, let the tweens run and then measure positions and texts. The
 * stack of icons is built by hand, without a fight. Coins and bombs come from a pool and are never
 * counted by existence but by state: a drop flies, lands as Enabled, and goes back to Disabled
 * when it is collected or cleared.
 */
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "fight/presentation/active_effects_controller.h"
#include "fight/presentation/active_effects_icons.h"
#include "fight/presentation/coin_drop_controller.h"
#include "fight/presentation/droppable_object.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "tests/support/engine_test.h"
#include "tests/support/fight_scene_test.h"
#include "ui/input_manager.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using DropState = DroppableObject::DropState;
using FightHud = FightSceneTest;

TEST_F(FightHud, ShowsCutNamesAndRoundedHealth) {
  // Set before the scene is entered, because the name is cut to fit when the fight's display is
  // set up.
  AllPersistentInfo::instance().userOwnedMonsters_list.at(0)->SetDisplayName("WWWWWWWWWWWWWWWWWWWW");
  EnterFight();
  EXPECT_TRUE(hud().player1_NameTextMesh->text.ends_with("W..."));
  EXPECT_LE(hud().player1_NameTextMesh->bounds().size.x, GeneralUIActions::maxDisplayNameWidth);

  hud().SetPlayer1Health(86.5f, 150);
  EXPECT_EQ(hud().player1_HealthText_shadow->text(), "86/150");
  // The first player's bar is moved by the share that is missing: 1 - 86.5 / 150 = 0.4233 of its
  // width of 6.8125. The second player's bar, checked below, stays in place and is only scaled.
  EXPECT_NEAR(hud().player1_HealthProgressBar->localPosition().x, 6.8125f * 0.4233f, 1e-3);
  // One health text is short and the other long. The name must follow the end of the text and keep
  // the same gap of 0.2.
  for (const float health : {9.0f, 150.0f}) {
    hud().SetPlayer2Health(health, 150);
    const float textEnd =
        hud().player2_HealthText->object().position().x + hud().player2_HealthText->MeasureStringWidth();
    EXPECT_NEAR(hud().player2_NameTextMesh->bounds().min().x - textEnd, 0.2f, 1e-3);
    EXPECT_EQ(hud().player2_HealthProgressBar->localPosition().x, 0);
    EXPECT_FLOAT_EQ(hud().player2_HealthProgressBar->localScale().x, health / 150);
  }
}

TEST(ActiveEffects, WriteDifferencesWithSignAndOneDecimal) {
  // Halves are rounded away from zero, a decimal of 0 is dropped, and a difference that rounds to
  // 0 gives no text at all, as 0.04 does.
  const std::pair<float, const char*> cases[] = {{2, "+2"},        {-3.4f, "-3.4"}, {12.04f, "+12"}, {0.25f, "+0.3"},
                                                 {-0.25f, "-0.3"}, {9.96f, "+10"},  {0.04f, ""},     {0, ""}};
  for (const auto& [delta, text] : cases) EXPECT_EQ(ActiveEffectsController::DeltaText(delta), text);
}

TEST_F(FightHud, EffectRowsOpenAndCloseUp) {
  StartFight();
  for (const auto& row : {hud().player1_ActiveEffects, hud().player2_ActiveEffects}) {
    // The luck indicator stands behind the damage icons, so its place tells how much room they
    // take. On the right side the row grows to the left, and the indicator's own width has to be
    // subtracted too. The 0.3 seconds let the row finish moving.
    const auto expectLuckAfter = [&](float room) {
      StepSeconds(0.3);
      const float x = row->isOnRightSide ? -room - row->luckIndicator->RealNeededWidth() : room;
      EXPECT_NEAR(row->luckIndicator->object().localPosition().x, x, 1e-4);
    };
    row->UpdateValues({}, {}, 5, 3, {});
    // The first icon takes 0.79 and each further one 0.27, so three take 1.33.
    expectLuckAfter(0.79f + 2 * 0.27f);
    EXPECT_EQ(row->luckIndicator->text2D->text(), "+5%");
    EXPECT_EQ(row->damageIndicator->object().GetAllInChildren<Renderer>(Inactive::Skip).size(), 3u);

    // Without damage the luck indicator moves up to the start of the row. The single effect that
    // follows must bring back one picture and not the earlier three.
    row->UpdateValues({}, {}, {}, 0, {});
    expectLuckAfter(0);
    EXPECT_FALSE(row->damageIndicator->isShown());
    row->UpdateValues({}, {}, {}, 1, {});
    expectLuckAfter(0.79f);
    EXPECT_EQ(row->damageIndicator->object().GetAllInChildren<Renderer>(Inactive::Skip).size(), 1u);

    // The luck is not zero but would round to an empty text, so the indicator has to hide.
    row->UpdateValues({}, {}, 0.03f, {}, {});
    StepSeconds(0.3);
    EXPECT_FALSE(row->luckIndicator->isShown());
  }
}

class EffectStacks : public EngineTest {};

TEST_F(EffectStacks, AreCopiesOfTheirFirstPicture) {
  auto& stack = NewObject("DamageOverTime").Add<ActiveEffects_IconStackController>();
  stack.tweener = stack.object().AddChild("Tweener");
  stack.baseIconTemplate = {"Image", [](SceneObject& image) {
                              image.layer = 5;
                              auto& picture = image.Add<SpriteRenderer>();
                              picture.sprite = LoadSprite("Icons/heal");
                              picture.size = Vec2(0.68f);
                              picture.color = Color(1, 0.5f, 0.5f, 1);
                              picture.sortingOrder = 7;
                            }};
  stack.baseIconObject = Instantiate(stack.baseIconTemplate, stack.tweener.get());
  // Only the object in the scene gets this scale, not the template. A copy made from the template
  // alone would miss it and fail the comparison below.
  stack.baseIconObject->SetLocalScale(Vec3(1.1f, 1.1f, 1));
  // Init comes last, when the tweener, the template and the first picture are all in place.
  stack.Init();
  Step();

  ASSERT_TRUE(stack.SetIconStackCount(3));
  const SceneObject& base = *stack.baseIconObject;
  const auto& first = *base.Get<SpriteRenderer>();
  ASSERT_EQ(stack.tweener->childCount(), 3);
  // Child 0 is the first picture itself, so the copies start at 1. Each lies 0.27 further right
  // and 0.01 lower in z than the one before.
  for (int i = 1; i < 3; ++i) {
    const SceneObject& copy = stack.tweener->child(i);
    const auto& picture = *Ref(copy.Get<SpriteRenderer>());
    EXPECT_EQ(copy.name, base.name);
    EXPECT_EQ(copy.layer, base.layer);
    EXPECT_EQ(picture.sprite.get(), first.sprite.get());
    EXPECT_EQ(picture.size, first.size);
    EXPECT_EQ(picture.color, first.color);
    EXPECT_EQ(picture.sortingOrder, first.sortingOrder);
    EXPECT_EQ(copy.localScale(), base.localScale());
    const Vec3 offset = copy.localPosition() - base.localPosition();
    EXPECT_NEAR(offset.x, 0.27f * static_cast<float>(i), 1e-5f) << i;
    EXPECT_NEAR(offset.z, -0.01f * static_cast<float>(i), 1e-5f) << i;
    EXPECT_TRUE(copy.activeSelf()) << i;
  }

  // Fewer effects hide the pictures that are left over, and more take them again before making new ones.
  ASSERT_TRUE(stack.SetIconStackCount(2));
  EXPECT_FALSE(stack.tweener->child(2).activeSelf());
  ASSERT_TRUE(stack.SetIconStackCount(3));
  EXPECT_EQ(stack.tweener->childCount(), 3);
  EXPECT_TRUE(stack.tweener->child(2).activeSelf());
}

class CoinDrops : public FightSceneTest {
 protected:
  CoinDrops() { StartFight(); }

  static CoinDropController& drops() { return *hud().coinDropController; }

  // Pooled objects stay in the scene when they are not in use, so they have to be filtered by
  // state. The result is a snapshot, and a loop over it is not disturbed when a tap changes the
  // states.
  template <class T>
  static std::vector<T*> In(DropState state) {
    std::vector<T*> found = FindComponents<T>();
    std::erase_if(found, [state](const T* dropped) { return dropped->currentState != state; });
    return found;
  }

  // After the default 0.6 seconds the pieces have landed and can be tapped. A shorter time leaves
  // them in flight.
  void Drop(int coins, double seconds = 0.6) {
    drops().DropCoins(manager().audioPlayer, coins);
    StepSeconds(seconds);
  }

  static Vec2 PixelOf(const DroppableObject* dropped) {
    // Uses the camera that the input works with, so that a tap at this pixel meets the object.
    return InputManager::instance().cameraForInputDepth()->WorldToScreenPoint(dropped->object().position());
  }

  // Parked means more than disabled: the collider must be off, so that an unseen piece catches no
  // tap, and the piece must be back at its parent's origin.
  static void ExpectAllParked() {
    for (const DroppableObject* dropped : FindComponents<DroppableObject>()) {
      EXPECT_EQ(dropped->currentState, DropState::Disabled);
      EXPECT_FALSE(dropped->object().Get<BoxCollider>()->enabled());
      EXPECT_LT(glm::length(dropped->object().localPosition()), 0.01f);
    }
  }
};

TEST_F(CoinDrops, AFightStartsWithAnEmptyField) {
  ExpectAllParked();
  EXPECT_EQ(drops().bombsGenerated, 0);
}

TEST_F(CoinDrops, TheLastCoinTakesTheBombWithIt) {
  Drop(3);
  // Each drop adds one bomb to its coins.
  ASSERT_EQ(In<Bomb>(DropState::Enabled).size(), 1u);
  for (const Coin* coin : In<Coin>(DropState::Enabled)) Tap(PixelOf(coin));
  StepSeconds(0.5);
  ExpectAllParked();
  EXPECT_EQ(drops().coinsCollected, 3);
  // The bomb is cleared away without counting as collected, and so without its sound.
  EXPECT_EQ(drops().bombsCollected, 0);
  Play("expect sound CoinPickUp\nexpect not sound Bomb");
}

TEST_F(CoinDrops, TheBombCostsTheCoinsThatAreLeft) {
  Drop(4);
  Tap(PixelOf(In<Coin>(DropState::Enabled).at(0)));
  // Chosen while it is still enabled, since the bomb's tap changes the state and the search would
  // no longer find it. The pointer stays good because the pool keeps its objects.
  const Coin* const next = In<Coin>(DropState::Enabled).at(0);
  Tap(PixelOf(In<Bomb>(DropState::Enabled).at(0)));
  Tap(PixelOf(next));
  StepSeconds(0.5);
  ExpectAllParked();
  EXPECT_EQ(drops().coinsGenerated, 4);
  EXPECT_EQ(drops().coinsCollected, 1);
  EXPECT_EQ(drops().bombsCollected, 1);
  Play("expect sound Bomb");
}

TEST_F(CoinDrops, SlidingOverACoinDoesNotCollectIt) {
  Drop(4);
  // The press begins on an empty spot and only then moves onto the coin, so it is a drag and not a
  // tap.
  Press({20, 300});
  MoveTo(PixelOf(In<Coin>(DropState::Enabled).at(0)));
  Release();
  EXPECT_EQ(drops().coinsCollected, 0);
}

TEST_F(CoinDrops, WhatIsSentAwayInFlightNeverLands) {
  // Sent away with the shrinking tween, and put back at once as the fight's set-up does.
  for (const bool atOnce : {false, true}) {
    Drop(9, 0.25);
    atOnce ? drops().ClearAllDroppableObjects() : drops().DestroyAllDroppableObjects();
    // StepUntil is expected to fail: in a whole second not one piece may reach the landed state,
    // although all were in the air when they were sent away.
    EXPECT_FALSE(StepUntil([] { return !In<DroppableObject>(DropState::Enabled).empty(); }, 1));
    ExpectAllParked();
  }
}

TEST_F(CoinDrops, ANewDropReplacesTheOldAndThePoolStopsGrowing) {
  for (int i = 0; i < 4; ++i) Drop(9);
  EXPECT_EQ(In<DroppableObject>(DropState::Enabled).size(), 10u);
  // One drop needs nine coins and a bomb. The pool holds two such sets, so the third and fourth
  // drops must have reused pieces instead of making new ones.
  EXPECT_EQ(FindComponents<DroppableObject>().size(), 20u);
  EXPECT_EQ(drops().coinsGenerated, 36);
}

}  // namespace
}  // namespace fk
