/*
 * Ends an effect by one of two paths. A plain effect schedules its own destruction on its first
 * frame, while a projectile waits for a contact or a timeout, and both of these lead to Strike.
 * Strike halts it, spawns the splash and schedules the destruction.
 */
#include "fight/presentation/particle_effect_controller.h"

#include "engine/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene.h"
#include "fight/presentation/fight_3d_actions.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kLongestFlightSeconds = 5;

}  // namespace

std::vector<Ref<ParticleSystem>> ParticleEffectController::Systems() const {
  return particleSystems.empty() ? std::vector{Ref(object().Get<ParticleSystem>())} : particleSystems;
}

float ParticleEffectController::calculateEffectLifetime() const {
  float longest = 0;
  for (const auto& system : Systems()) longest = std::max(longest, system->duration);
  return longest;
}

float ParticleEffectController::calculateEffectMaxStartLifetime() const {
  float longest = 0;
  for (const auto& system : Systems()) longest = std::max(longest, system->startLifetime.max);
  return longest;
}

void ParticleEffectController::SetEnableEmission(bool enable) {
  for (const auto& system : Systems()) system->emissionEnabled = enable;
}

void ParticleEffectController::OnCreate() {
  if (Body* body = object().Get<Body>()) body->onContact.Add(this, &ParticleEffectController::Strike);
}

void ParticleEffectController::OnFirstFrame() {
  if (!effectSoundName.empty()) Fight3DActions::PlaySound(effectSoundName);
  if (isProjectile) {
    StartRoutine(FlyUntilTimeOut());
    return;
  }
  if (const SceneObject* camera = FindWithTag(Fight3DActions::kCameraTag)) object().LookAt(camera->position());
  object().Destroy(lifetime());
}

// Gives a projectile that touches nothing the same end as a hit, splash included, so it cannot fly
// on for good.
Routine ParticleEffectController::FlyUntilTimeOut() {
  co_await Seconds(kLongestFlightSeconds);
  Strike();
}

void ParticleEffectController::Strike() {
  // A spent projectile lingers while its trail fades, and may be touched again.
  if (!isProjectile || hasProjectileFinished) return;
  // After a contact the timeout is still pending, and this cancels it.
  StopAllRoutines();
  if (Body* body = object().Get<Body>()) body->velocity = Vec3(0);
  // Stops new particles only; those already emitted live out their time, which the delay of the
  // final Destroy allows for.
  SetEnableEmission(false);
  hasProjectileFinished = true;

  projectileSplash = VisualItemsLoader::LoadParticleEffect("Melee", projectileSplashEffectName, object().position(),
                                                           object().rotation());
  auto& splash = *Ref(projectileSplash->Get<ParticleEffectController>());
  // Set right after loading, since the splash plays its sound on its own first frame.
  splash.effectSoundName = projectileSplashEffectSoundName;
  // The longer time counts: with particles living up to 1.2 s and a splash of 0.8 s, the
  // projectile goes after 1.2 s.
  object().Destroy(std::max(calculateEffectMaxStartLifetime(), splash.lifetime()));
}

}  // namespace fk
