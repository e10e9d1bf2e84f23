/*
 * Runs the badge's entrance and puts it back to rest when it is hidden. OnShow either schedules
 * ShowFirstTime or goes straight to the idle state, and OnHide cancels whatever is pending. The
 * first-time flag is cleared when the entrance begins, so a badge hidden during the delay gets its
 * full entrance at the next showing.
 */
#include "ui/new_discovered_item_animator_handler.h"

#include "core/manager_component.h"
#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "ui/audio_manager.h"

namespace fk {
namespace {

constexpr float kFirstShowDelay = 0.5f;
constexpr float kFlashInSeconds = 0.1f;
constexpr float kFlashOutSeconds = 0.5f;

// The lambdas hold the sprite by reference, so it has to outlive the tween.
Tween TintTo(SpriteRenderer& sprite, Color color, float seconds) {
  return Tween::Of(sprite, seconds).Tint([&] { return sprite.color; }, [&](Color now) { sprite.color = now; }, color);
}

}  // namespace

void NewDiscoveredItemAnimatorHandler::OnCreate() { particlesTemplate_ = Resources::LoadTemplate(kParticlesPath); }

void NewDiscoveredItemAnimatorHandler::OnShow() {
  // Zero scale keeps the badge out of sight while the first showing waits.
  animator->object().SetLocalScale(0);
  StopRunningRoutine();
  if (isFirstTime_) {
    runningRoutine_ = ManagerComponent::instance().StartRoutine(
        Delay(kFirstShowDelay, {this, &NewDiscoveredItemAnimatorHandler::ShowFirstTime}));
  } else {
    RewindFlash();
    animator->Play("Idle");
  }
}

void NewDiscoveredItemAnimatorHandler::OnHide() {
  StopRunningRoutine();
  if (particlesObj_) particlesObj_->Destroy();
  RewindFlash();
}

void NewDiscoveredItemAnimatorHandler::ShowFirstTime() {
  isFirstTime_ = false;
  AudioManager::instance().PlaySound("Unlocked");
  animator->Play("Animate");

  // As a child it is cut off with the list that the badge is in.
  particlesObj_ = Instantiate(particlesTemplate_, &object());
  // The template's own offset is added to the button's position, so it still counts.
  particlesObj_->SetPosition(mainButton->position() + particlesObj_->localPosition());
  ParticleSystem& particles = *Ref(particlesObj_->GetInChildren<ParticleSystem>());
  particles.SetSortingLayerName(flashOverlay->sortingLayerName());
  particlesObj_->Destroy(particles.duration);

  // Built once and kept after completion, so later entrances restart the same chain.
  if (!chain_.IsValid()) {
    chain_ = Tween::Chain()
                 .Then(TintTo(*flashOverlay, kWhite, kFlashInSeconds).WithEase(Ease::SineOut))
                 .Then(TintTo(*flashOverlay, kWhite.WithAlpha(0), kFlashOutSeconds).WithEase(Ease::SineIn))
                 .KeepWhenComplete();
  }
  chain_.Restart();
}

void NewDiscoveredItemAnimatorHandler::RewindFlash() {
  chain_.Complete();
  chain_.Rewind();
}

void NewDiscoveredItemAnimatorHandler::SetActiveAndRestoreInitialState(bool activate) {
  if (!activate) {
    isFirstTime_ = true;
    // Played before SetActive below, after which the animator may be inactive and would be
    // skipped.
    if (animator->object().activeInHierarchy()) animator->Play("Start");
  }
  object().SetActive(activate);
}

Routine NewDiscoveredItemAnimatorHandler::Delay(float time, Action callback) {
  co_await Seconds(time);
  callback();
}

void NewDiscoveredItemAnimatorHandler::StopRunningRoutine() { std::exchange(runningRoutine_, {}).Stop(); }

void NewDiscoveredItemAnimatorHandler::OnRemove() { chain_.Destroy(); }

}  // namespace fk
