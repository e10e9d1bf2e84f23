/*
 * Simulates short-lived sprites and draws them facing the camera. Each animated frame runs
 * `Simulate`, which moves and ages the live particles, drops the expired ones and then lets
 * `AdvanceEmission` work out how many new ones are due. `Play` only sets flags; the first step
 * after it resets the clock. Particles live in world space or in the object's space, as
 * `worldSpace` says, and emission, bounds and drawing must agree on that.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/render/draw_list.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

constexpr float kPrewarmStep = 0.1f;

// Blends between evenly spaced keys: with three keys, a particle at 75% of its life is at 1.5,
// halfway between the second and the third. At the very end the next index is held at the last
// key.
template <class T>
T AlongLife(const std::vector<T>& keys, const Particle& particle, T neutral) {
  if (keys.empty()) return neutral;
  const float at = Clamp01(particle.age / particle.lifetime) * static_cast<float>(keys.size() - 1);
  const auto index = static_cast<size_t>(at);
  return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], at - static_cast<float>(index));
}

}  // namespace

void ParticleSystem::OnShow() {
  Renderer::OnShow();
  if (playOnShow) Play();
}

void ParticleSystem::OnHide() {
  emitting_ = false;
  particles_.clear();
  Renderer::OnHide();
}

void ParticleSystem::OnAnimate() { Simulate(Time::delta()); }

// The settings are read at the first step, so they may still be changed after the system has been added or shown.
void ParticleSystem::Play() {
  // Calling this while emitting changes nothing; after `Stop` it starts the clock anew and keeps
  // the live particles.
  if (!std::exchange(emitting_, true)) starting_ = true;
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  if (std::exchange(starting_, false)) {
    time_ = -startDelay;
    owed_ = 0;
    // Particles that were put back stand for the time that has gone by.
    if (prewarm && loop && particles_.empty()) {
      // Each step calls back into this method, which is why `starting_` is cleared first. A delay
      // of 0.5 and a longest life of 2 take about 25 steps.
      for (float passed = 0; passed < startDelay + startLifetime.max; passed += kPrewarmStep) Simulate(kPrewarmStep);
    }
  }

  // The exponential makes the decay independent of the step: two steps of 0.1 damp as much as one
  // of 0.2.
  const float damping = std::exp(-drag * seconds);
  const Vec3 centre = worldSpace ? object().position() : Vec3(0);
  const Quat turn = AngleAxis(orbit * seconds, worldSpace ? object().TransformDirection(direction) : direction);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + acceleration * seconds) * damping;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
    if (orbit != 0) {
      particle.position = centre + turn * (particle.position - centre);
      particle.velocity = turn * particle.velocity;
    }
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  // New particles come after the move and the removal, so they start at age 0 and can take the
  // places just freed under `maxParticles`.
  if (emitting_) AdvanceEmission(seconds);
}

// Walks through every cycle that the step touches. With duration 1, rate 10 and looping, a step
// from 0.9 to 1.2 earns one particle up to the end, then goes round with the clock at 0.2 and
// earns two more.
void ParticleSystem::AdvanceEmission(float seconds) {
  float from = std::exchange(time_, time_ + seconds);
  while (true) {
    const float to = std::min(time_, duration);
    if (emissionEnabled && to > 0) {
      owed_ += rate * (to - std::max(from, 0.f));
      int count = static_cast<int>(owed_);
      owed_ -= static_cast<float>(count);
      // The window includes its start and excludes its end, so a burst on the border between two
      // steps fires once.
      for (const Burst& burst : bursts) count += burst.time >= from && burst.time < to ? burst.count : 0;
      Emit(count);
    }
    if (time_ < duration) return;
    // Without a length there is no cycle to subtract, and the loop would never end.
    if (!loop || duration <= 0) return Stop();
    time_ -= duration;
    from = 0;
  }
}

float ParticleSystem::Pick(Range range) {
  return Lerp(range.min, range.max, static_cast<float>(random_()) / static_cast<float>(random_.max()));
}

// Evenly over the cap of the sphere that reaches so many degrees from the axis.
Vec3 ParticleSystem::PickDirection(Vec3 axis, float degrees) {
  // Equal heights along the axis cover equal areas of a sphere, so an evenly picked height gives
  // an even spread. At 60 degrees it lies between 0.5 and 1, at 180 between -1 and 1.
  const float along = Pick({std::cos(glm::radians(degrees)), 1}), around = Pick({0, 2 * kPi});
  const float across = std::sqrt(1 - along * along);
  return FromToRotation(kForward, axis) * Vec3(across * std::cos(around), across * std::sin(around), along);
}

void ParticleSystem::Emit(int count) {
  for (; count > 0 && static_cast<int>(particles_.size()) < maxParticles; --count) {
    const float angle = Pick({0, 2 * kPi});
    const Vec3 flat(std::cos(angle), std::sin(angle), 0);
    Vec3 heading = PickDirection(direction, shape == Shape::Sphere ? 180 : spread);
    if (shape == Shape::Circle) heading = flat;
    if (shape == Shape::GroundCircle) heading = {flat.x, 0, flat.y};

    Particle particle{.position = heading * Pick(radius),
                      .velocity = heading * Pick(startSpeed),
                      .lifetime = Pick(startLifetime),
                      .size = Pick(startSize),
                      .rotation = Pick(startRotation),
                      .spin = Pick(spin),
                      .color = startColors.empty() ? kWhite : startColors[random_() % startColors.size()],
                      .seed = static_cast<uint32_t>(random_())};
    if (shape == Shape::Cone) particle.position = FromToRotation(kForward, direction) * flat * Pick(radius);
    if (shape == Shape::Box) particle.position = (Vec3{Pick({0, 1}), Pick({0, 1}), Pick({0, 1})} - 0.5f) * boxSize;
    if (worldSpace) {
      particle.position = object().TransformPoint(particle.position);
      // A w of 0 leaves out the object's translation but keeps its turn and scale.
      particle.velocity = Vec3(object().worldMatrix() * Vec4(particle.velocity, 0));
    }
    // A positive lifetime keeps the division in `AlongLife` valid.
    if (particle.lifetime > 0) particles_.push_back(particle);
  }
}

// In the space that the particles move in.
Bounds ParticleSystem::ParticleBounds() const {
  Bounds all{particles_.front().position};
  for (const Particle& particle : particles_) {
    const float length =
        particle.size * AlongLife(sizeOverLife, particle, 1.f) + glm::length(particle.velocity) * stretch;
    // Reaches the whole length to each side, and further by the sway, which is added only when
    // drawing.
    all.Encapsulate({particle.position, Vec3(2 * (length + sway))});
  }
  return all;
}

Bounds ParticleSystem::localBounds() const {
  if (particles_.empty()) return {};
  return worldSpace ? ParticleBounds().Transformed(glm::inverse(object().worldMatrix())) : ParticleBounds();
}

Bounds ParticleSystem::bounds() const {
  // A detour through the object's space and back could enlarge the box.
  return worldSpace && !particles_.empty() ? ParticleBounds() : Renderer::bounds();
}

void ParticleSystem::Draw(DrawList& list) const {
  const Mat4 toWorld = worldSpace ? Mat4(1) : object().worldMatrix();
  // The rows of the view matrix are the camera's axes in world space; glm stores columns, hence
  // the transpose.
  const Mat4 viewRows = glm::transpose(list.view());
  const Vec3 right(viewRows[0]), up(viewRows[1]);
  const float scale = std::abs(object().worldScale().x);
  const std::shared_ptr<Sprite> white = WhiteSprite();

  for (const Particle& particle : particles_) {
    const Sprite* sprite = (sprites.empty() ? white : sprites[particle.seed % sprites.size()]).get();
    if (!sprite) continue;
    Vec2 size(particle.size * AlongLife(sizeOverLife, particle, 1.f) * scale);
    float angle = glm::radians(particle.rotation);
    if (alignToVelocity) {
      const Vec3 velocity(toWorld * Vec4(particle.velocity, 0));
      const Vec2 seen(glm::dot(velocity, right), glm::dot(velocity, up));
      angle += std::atan2(seen.y, seen.x);
      size.x += glm::length(seen) * stretch;
    }
    // The pose scales a sprite that has a size of its own, so a sprite 2 wide for a particle of
    // size 1 gets 0.5, on both axes to keep its proportions.
    size /= sprite->size().x;
    const float swing = sway * scale * std::sin(2 * kPi * swayFrequency * particle.age + particle.seed % 97);
    const float cosine = std::cos(angle), sine = std::sin(angle);
    const Mat4 pose(Vec4((right * cosine + up * sine) * size.x, 0), Vec4((up * cosine - right * sine) * size.y, 0),
                    Vec4(0), toWorld * Vec4(particle.position, 1) + Vec4(right * swing, 0));
    list.AddSprite(*sprite, sprite->size(), pose, particle.color * AlongLife(colorOverLife, particle, kWhite), *this);
  }
}

}  // namespace fk
