/*
 * Drops coins and a bomb on the field and counts what the player taps. DropCoins draws the spots
 * and starts a routine that takes objects from two pools, adds to a pool that has run out, and
 * lets the objects hop to their spots. They are Enabling in flight, Enabled once landed, Disabling
 * while they shrink away and Disabled in the pool; a tap counts only when Enabled. Parked objects
 * lie at the pool holder's position, and distance from it marks the others as on the field.
 * Tapping the bomb or the last coin clears the rest.
 */
#include "fight/presentation/coin_drop_controller.h"

#include "engine/collider.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "fight/presentation/droppable_object.h"
#include "fight/presentation/fight_cameras_controller.h"
#include "fight/presentation/fight_hints.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using DropState = DroppableObject::DropState;

constexpr float kSpacing = 1.2f;
constexpr int kTriesForASpot = 6;
// For each unit to the right, objects get smaller by this much.
constexpr float kCoinPerspective = 0.05f;
constexpr float kBombPerspective = 0.025f;
constexpr float kDepthShare = 0.95f;
constexpr float kHopHeight = 2;
constexpr float kGrowShare = 0.4f;
constexpr Vec3 kVanishedScale{0.1f, 0.1f, 0.1f};
constexpr Vec3 kParkedScale{0.2f, 0.2f, 0.18f};
constexpr float kParkedWithin = 0.01f;
constexpr float kTutorialDelay = 0.5f;

void SetState(DroppableObject& dropped, DropState state) {
  dropped.currentState = state;
  // The collider follows the state, so it is off while an object flies, shrinks or lies parked.
  Ref(dropped.object().Get<BoxCollider>())->SetEnabled(state == DropState::Enabled);
}

// Null unless a finger really went down on an object that is waiting for it.
template <class T>
T* Tapped(ITouchable* sender, const TouchAndMouse& touch) {
  T* const dropped = TouchableSceneObject::ObjectOf(sender).Get<T>();
  return touch.touchWasReal && dropped && dropped->currentState == DropState::Enabled ? dropped : nullptr;
}

}  // namespace

void CoinDropController::OnFirstFrame() {
  for (SceneObject* child : droppableObjectPoolHolder->children()) {
    auto* const dropped = child->Get<DroppableObject>();
    if (!dropped) continue;
    (child->Get<Coin>() ? coinPool_ : bombPool_).emplace_back(dropped);
    // Parking also sets the Disabled state that the pool search looks for.
    DisableDroppableObject(*dropped);
  }

  // A dry run, so that the first real drop costs no more than any other.
  offscreenCamera->Render();
  DroppableObject& first = GetAvailableDroppableObject(coinPool_, coin);
  AddInstantiateTweenToDroppableObject(first, first.object().position(), first.object().localScale());
  // Ends the trial flight before its completion can enable the coin.
  DisableDroppableObject(first);
}

// Dropping.

void CoinDropController::DropCoins(Ref<AudioPlayer> audioPlayer, int coinsToDrop) {
  audioPlayer_ = audioPlayer;
  CalculateDroppedObjectPositions(coinsToDrop);
  InstantiateDroppableObjects();
}

void CoinDropController::CalculateDroppedObjectPositions(int coinCount) {
  recentDroppedObjectPositions_.clear();
  isThereBomb_ = true;
  const Vec2 half = droppableAreaSize / 2.0f;
  // One spot more than there are coins, for the bomb: 3 coins take 4 spots.
  for (int i = 0; i < coinCount + 1; ++i) {
    Vec2 spot;
    const auto crowdsSpot = [&spot](Vec2 taken) { return glm::distance(taken, spot) < kSpacing; };
    for (int tries = 0; tries < kTriesForASpot; ++tries) {
      spot = {Random::Range(-half.x, half.x), Random::Range(-half.y, half.y)};
      // After the sixth try the spot is kept even if it crowds another, so a full area cannot hold
      // up the loop.
      if (std::ranges::none_of(recentDroppedObjectPositions_, crowdsSpot)) break;
    }
    recentDroppedObjectPositions_.push_back(spot);
  }
}

void CoinDropController::InstantiateDroppableObjects() {
  if (object().activeInHierarchy()) StartRoutine(InstantiateDroppableObjectsDelayed());
}

Routine CoinDropController::InstantiateDroppableObjectsDelayed() {
  co_await NextFrame();
  // Leftovers go first, since a sweep after the placing would take the new objects too. Those
  // still shrinking are not Disabled yet, so the pools do not hand them out below.
  if (currentDroppedObjectCount_ > 0) DestroyAllDroppableObjects();
  const int count = static_cast<int>(recentDroppedObjectPositions_.size());
  SetCurrentDroppedObjectCount(count);
  // The index -1 matches no object.
  const int bombIndex = isThereBomb_ ? Random::Exclusive(0, count) : -1;
  for (int i = 0; i < count; ++i) Place(recentDroppedObjectPositions_[i], i == bombIndex);

  if (FightHints::IsOpen(FightHints::Fight2::Coins)) {
    // As long as the longest flight, 0.5 seconds, so that the objects lie in place when the
    // tutorial appears.
    co_await Seconds(kTutorialDelay);
    ShowCoinsTutorial();
  }
}

void CoinDropController::Place(Vec2 spot, bool isBomb) {
  ++(isBomb ? bombsGenerated : coinsGenerated);
  DroppableObject& dropped =
      isBomb ? GetAvailableDroppableObject(bombPool_, bomb) : GetAvailableDroppableObject(coinPool_, coin);
  Ref(dropped.object().Get<TouchableSceneObject>())->onTouchDown = {
      this, isBomb ? &CoinDropController::BombTouchDown : &CoinDropController::CoinTouchDown};

  Vec3 start = droppableObjectOriginSpot->position();
  float scale = 1 - kBombPerspective * spot.x;
  if (!isBomb) {
    // Smaller coins lie further back, and all of them behind the bomb.
    const float size = Random::Range(0.9f, 1.1f);
    // The flight moves x and y but not z, so the depth set here is final. A coin of size 0.9 lies
    // 1.3 from the bomb's depth and one of 1.1 lies 0.7 from it. At x = 2, the size of 1.1 gives a
    // scale of 1.0.
    start.z += 4 - 3 * size;
    scale = size - kCoinPerspective * spot.x;
  }
  dropped.object().SetPosition(start);
  AddInstantiateTweenToDroppableObject(dropped, droppableAreaCenter->position() + Vec3(spot, 0),
                                       Vec3(1, 1, kDepthShare) * scale);
}

void CoinDropController::ShowCoinsTutorial() const {
  TutorialManager::instance().ShowTutorialForArea(
      droppableAreaCenter, Vec3(0), Vec3(droppableAreaSize + 1.0f, 1),
      {.pointerAxis = PointerAxis::DownLeft,
       .pointerOffset = 1,
       .infoText = Translate("TUTORIAL_FIGHT2_COINS"),
       .textOffset = 4.9f,
       .pause = true,
       .callbackAfterClick = FightHints::Completing(FightHints::Fight2::Coins, "Coins"),
       .waitForNoDialogs = true});
}

// Clearing.

void CoinDropController::SetCurrentDroppedObjectCount(int count) {
  currentDroppedObjectCount_ = count;
  // With the bomb still out, a count of 1 means that the coins are gone, and the bomb is cleared
  // as well: with 3 coins and a bomb, the third coin tapped brings the count from 4 to 1.
  if (count == 1 && isThereBomb_) DestroyAllDroppableObjects();
}

void CoinDropController::DestroyAllDroppableObjects() {
  for (DroppableObject* dropped : ObjectsOnTheField()) DisableDroppableObjectWithTween(*dropped);
  // Set directly, because SetCurrentDroppedObjectCount itself calls this method.
  currentDroppedObjectCount_ = 0;
}

// Parks the objects at once, without the shrinking. Of the tallies, this resets the collected
// coins and leaves the others as they are.
void CoinDropController::ClearAllDroppableObjects() {
  for (DroppableObject* dropped : ObjectsOnTheField()) DisableDroppableObject(*dropped);
  coinsCollected = 0;
  currentDroppedObjectCount_ = 0;
}

// One object. Each change of course ends the tweens of the one before, whose completion would otherwise undo it.

DroppableObject& CoinDropController::GetAvailableDroppableObject(Pool& pool, const Template& from) {
  auto found = std::ranges::find(pool, DropState::Disabled, [](const auto& dropped) { return dropped->currentState; });
  if (found == pool.end()) {
    SceneObject& made = Instantiate(from, droppableObjectPoolHolder->position(), {}, droppableObjectPoolHolder);
    found = pool.emplace(pool.end(), made.Get<DroppableObject>());
  }
  // Claims the object at once, so that the next search passes it over. The returned reference
  // outlasts growth of the pool, which holds handles and not the objects themselves.
  SetState(**found, DropState::Enabling);
  return **found;
}

std::vector<DroppableObject*> CoinDropController::ObjectsOnTheField() const {
  std::vector<DroppableObject*> found;
  for (const Pool* pool : {&coinPool_, &bombPool_}) {
    for (const auto& dropped : *pool) {
      // Going by place and not by state takes in flying and shrinking objects too.
      const float fromHolder = glm::distance(dropped->object().position(), droppableObjectPoolHolder->position());
      if (fromHolder > kParkedWithin) found.push_back(dropped);
    }
  }
  return found;
}

void CoinDropController::AddInstantiateTweenToDroppableObject(DroppableObject& dropped, Vec3 targetPosition,
                                                              Vec3 targetScale) {
  SceneObject& flier = dropped.object();
  Tween::DestroyAllOf(flier);
  SetState(dropped, DropState::Enabling);
  const float seconds = Random::Range(0.3f, 0.5f);
  // The hop peaks 2 above the midpoint of both heights: from 0 to 2, the peak is at 3.
  const float peak = (targetPosition.y + flier.position().y) / 2 + kHopHeight;
  Tween::Chain()
      .Then(Tween::Of(flier, seconds / 2).PositionY(peak).WithEase(Ease::QuadOut))
      .Then(Tween::Of(flier, seconds / 2).PositionY(targetPosition.y).WithEase(Ease::QuadInOut));
  // The sideways tween lasts as long as both vertical halves together, so the object becomes
  // tappable as it lands.
  Tween::Of(flier, seconds).PositionX(targetPosition.x).WithEase(Ease::QuadOut).OnComplete({&dropped, [&dropped] {
                                                                                              SetState(
                                                                                                  dropped,
                                                                                                  DropState::Enabled);
                                                                                            }});
  Tween::Of(flier, seconds * kGrowShare).Scale(targetScale).WithEase(Ease::CircInOut);
}

void CoinDropController::DisableDroppableObjectWithTween(DroppableObject& dropped) {
  Tween::DestroyAllOf(dropped.object());
  SetState(dropped, DropState::Disabling);
  // Takes 0.2 to 0.32 seconds. The object is free for reuse when the tween completes and parks it.
  Tween::Of(dropped.object(), 0.4f * Random::Range(0.5f, 0.8f))
      .Scale(kVanishedScale)
      .WithEase(Ease::BackIn)
      .OnComplete({this, [this, &dropped] { DisableDroppableObject(dropped); }});
}

void CoinDropController::DisableDroppableObject(DroppableObject& dropped) {
  Tween::DestroyAllOf(dropped.object());
  SetState(dropped, DropState::Disabled);
  // ObjectsOnTheField relies on this position to tell parked objects from the others.
  dropped.object().SetPosition(droppableObjectPoolHolder->position());
  dropped.object().SetLocalScale(kParkedScale);
}

// Taps.

void CoinDropController::CoinTouchDown(ITouchable* sender, TouchAndMouse touch) {
  Coin* const tapped = Tapped<Coin>(sender, touch);
  if (!tapped) return;
  ++coinsCollected;
  tapped->Glitter();
  // The coin is parked before the count drops, because a count of 1 sweeps the field and would
  // catch it there.
  DisableDroppableObject(*tapped);
  SetCurrentDroppedObjectCount(currentDroppedObjectCount_ - 1);
  if (audioPlayer_) audioPlayer_->PlaySound("CoinPickUp");
}

void CoinDropController::BombTouchDown(ITouchable* sender, TouchAndMouse touch) {
  Bomb* const tapped = Tapped<Bomb>(sender, touch);
  if (!tapped) return;
  ++bombsCollected;
  FightScreenToSceneObjectLinker::instance()->cameras().ShakeCameras();
  tapped->Explode();
  DisableDroppableObject(*tapped);
  // The count is not lowered for the bomb: the sweep sets it to 0 and removes the remaining coins
  // without adding them to coinsCollected.
  isThereBomb_ = false;
  DestroyAllDroppableObjects();
  if (audioPlayer_) audioPlayer_->PlaySound("Bomb");
}

}  // namespace fk
