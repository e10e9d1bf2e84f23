/*
 * Animates coins and bombs while they are in play, and plays their effects. Each frame derives the
 * pose from animTime_ and the scale saved in the first frame, so errors do not add up. Parked
 * objects skip this, and their clocks stand still.
 */
#include "fight/presentation/droppable_object.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene.h"

namespace fk {
namespace {

// Bobs are in units, and spins in degrees a second.
constexpr float kCoinBob = 0.05f;
constexpr float kCoinSpin = -360;
constexpr float kNarrowestGlow = 0.45f;
constexpr float kLatestCoinStart = 100;
constexpr float kBombBob = 0.25f;
constexpr float kBombSquash = 0.15f;
constexpr float kBombBouncesASecond = 1.5f;
constexpr float kBombSpin = -270;

void PlayEffect(const Template& from, const SceneObject& where) {
  SceneObject& effect = Instantiate(from, where.position());
  // The effect removes itself after one run, so its template needs a ParticleSystem.
  effect.Destroy(Ref(effect.GetInChildren<ParticleSystem>())->duration);
}

void TurnTo(SceneObject& part, float yaw) {
  const Vec3 angles = part.localEulerAngles();
  part.SetLocalEulerAngles({angles.x, yaw, angles.z});
}

}  // namespace

void Coin::Glitter() const { PlayEffect(glitterTemplate, *coinContainer); }

// A start of its own keeps each coin out of step with the others.
void Coin::OnShow() { animTime_ = Random::Range(0, kLatestCoinStart); }

void Coin::OnFirstFrame() { primaryGlowScale_ = coinGlow->localScale(); }

void Coin::OnFrame() {
  if (currentState == DropState::Disabled) return;
  animTime_ += Time::delta();
  coinContainer->SetLocalY(kCoinBob * std::sin(2 * kPi * animTime_));
  TurnTo(*coinVisual, kCoinSpin * animTime_);
  // Runs from 0 to 1 and back twice a second, in step with the spin of one turn a second. At yaw 0
  // and 180 the glow is 0.45 wide, and at 90 and 270 it has its full width.
  const float swell = (1 - std::cos(4 * kPi * animTime_)) / 2;
  coinGlow->SetLocalScale(primaryGlowScale_ * Vec3(Lerp(kNarrowestGlow, 1.0f, swell), 1, 1));
}

void Bomb::Explode() const { PlayEffect(explosionTemplate, *bombContainer); }

void Bomb::OnFirstFrame() { primaryBombScale_ = bombContainer->localScale(); }

void Bomb::OnFrame() {
  if (currentState == DropState::Disabled) return;
  animTime_ += Time::delta();
  const float bounce = std::sin(2 * kPi * kBombBouncesASecond * animTime_);
  // Tallest at the top of the bob: there the height is 1.15 and the width 1 / 1.15, about 0.87. At
  // the bottom it is 0.85 high and about 1.18 wide.
  const float stretch = 1 + kBombSquash * bounce;
  bombContainer->SetLocalY(kBombBob * bounce);
  bombContainer->SetLocalScale(primaryBombScale_ * Vec3(1 / stretch, stretch, 1 / stretch));
  TurnTo(*bombVisual, kBombSpin * animTime_);
}

}  // namespace fk
