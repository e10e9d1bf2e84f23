/*
 * Sets up the 3D stage of a fight. Entering loads a background, stands it on its spot and shows it
 * one frame late, and leaving destroys it. Fighters and companions are placed by static methods
 * that work on the spots they are given. Sounds reach the stage's player through the scene's
 * registry, so callers need no reference to the stage.
 */
#include "fight/presentation/fight_3d_actions.h"

#include "core/helpers.h"
#include "engine/collider.h"
#include "engine/render/renderer.h"
#include "engine/tween.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "fight/presentation/fighter_visual.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr int kNoCompanion = -1;
constexpr float kCompanionDelay = 1;
constexpr float kCompanionGrowSeconds = 0.5f;

// Clears position and rotation but leaves the scale, so callers that need a certain size set it
// afterwards.
void StandOn(SceneObject& object, SceneObject& spot) {
  object.SetParent(&spot, Keep::LocalPose);
  object.SetLocalPosition(Vec3(0));
  object.SetLocalRotation({});
}

}  // namespace

void Fight3DActions::Fight3DOnEnter() {
  currBackgroundObject_ = VisualItemsLoader::LoadFightBackground();
  StandOn(*currBackgroundObject_, *background);
  currBackgroundObject_->SetLocalScale(1);
  object().SetActive(true);
  StartRoutine(ActivateBackgroundDelayed());
}

void Fight3DActions::Fight3DOnExit() {
  object().SetActive(false);
  // The check allows leaving a stage that was not entered, and clearing the reference lets a
  // second exit pass.
  if (currBackgroundObject_) currBackgroundObject_->Destroy();
  currBackgroundObject_ = nullptr;
}

// The cameras are not fitted to the screen until the stage has had a frame.
Routine Fight3DActions::ActivateBackgroundDelayed() {
  // The same list serves both loops, so renderers on inactive objects are left untouched.
  const std::vector<Renderer*> found = currBackgroundObject_->GetAllInChildren<Renderer>(Inactive::Skip);
  const std::vector<Ref<Renderer>> renderers(found.begin(), found.end());
  for (const auto& renderer : renderers) renderer->SetEnabled(false);
  co_await NextFrame();
  for (const auto& renderer : renderers) renderer->SetEnabled(true);
}

void Fight3DActions::InitializeMonsterVisuals(FighterVisual& player, SceneObject& monsterSpot,
                                              SceneObject& numberEffectSpot, SceneObject& meleeEffectSpot) {
  StandOn(*player.monsterVisual, monsterSpot);
  player.statNumberEffectSpot = numberEffectSpot;
  player.attackMeleeEffectSpot = meleeEffectSpot;
  // The spot loses its colliders here, so a second model placed on the same spot would find none
  // to take over.
  for (BoxCollider* collider : monsterSpot.GetAll<BoxCollider>()) {
    qrvHelpers::AddComponentWithValues(*player.monsterVisual, *collider);
    collider->Remove();
  }
}

// Takes the spot as a Ref by value, because the routine goes on after the caller's arguments are
// gone.
Routine Fight3DActions::InitializeCompanionVisuals(int companionId, Ref<SceneObject> companionSpot) {
  if (companionId == kNoCompanion) co_return;
  co_await NextFrame();
  SceneObject& companion = VisualItemsLoader::LoadCompanion3DVisual(companionId);
  StandOn(companion, *companionSpot);
  // Keeps the companion unseen during the delay. It starts to grow after 1 second and has its full
  // size at 1.5.
  companion.SetLocalScale(0);
  Tween::Of(companion, kCompanionGrowSeconds).Scale(Vec3(1)).Delay(kCompanionDelay).WithEase(Ease::BackOut);
}

void Fight3DActions::PlaySound(std::string_view name) {
  const auto registry = FightScreenToSceneObjectLinker::instance();
  // Each link may be absent: the registry, its stage, the component, and the audio player.
  const auto* const stage = registry && registry->fight3D ? registry->fight3D->Get<Fight3DActions>() : nullptr;
  if (stage && stage->audioPlayer) stage->audioPlayer->PlaySound(name);
}

}  // namespace fk
