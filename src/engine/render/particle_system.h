#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace fk {

struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;
  float spin = 0;
  Color color{1, 1, 1, 1};
  // Picks the sprite and the phase of the sway.
  uint32_t seed = 0;
};

// Emits sprites that face the camera and moves them on game time. Give it a `Shader::Additive` material for light. It
// has a random source of its own, so effects never change the course of a game. Hiding it drops its particles.
class ParticleSystem : public Renderer {
 public:
  // Each particle draws its own value from a range.
  struct Range {
    Range(float value) : min(value), max(value) {}
    Range(float min, float max) : min(min), max(max) {}
    float min;
    float max;
  };
  struct Burst {
    float time;
    int count;
  };
  // Where particles start and which way they fly.
  enum class Shape {
    // Inside a ball, outwards.
    Sphere,
    // Inside a disc in the xy plane, outwards.
    Circle,
    // Inside a disc in the xz plane, outwards.
    GroundCircle,
    // On a disc across `direction`, along that give or take `spread`.
    Cone,
    // Inside `boxSize`, along `direction` give or take `spread`.
    Box,
  };

  // Emission. Times are seconds from the end of the delay.
  float duration = 1;
  float startDelay = 0;
  bool loop = false;
  bool playOnShow = true;
  // A looping system starts as if it had been running for a while.
  bool prewarm = false;
  // Switched off, it lets the live particles finish.
  bool emissionEnabled = true;
  // Particles a second.
  float rate = 0;
  std::vector<Burst> bursts;
  int maxParticles = 256;

  Shape shape = Shape::Sphere;
  Range radius = 0;
  Vec3 boxSize{1, 1, 1};
  Vec3 direction{0, 1, 0};
  // Degrees to each side.
  float spread = 0;

  // A new particle. Its size is its sprite's width in units; angles are degrees.
  Range startLifetime = 1;
  Range startSpeed = 1;
  Range startSize = 0.3f;
  Range startRotation = 0;
  Range spin = 0;
  // Each particle takes one of the sprites and one of the colours.
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<Color> startColors;

  // Motion.
  // Whether particles stay behind when the object moves, as a trail does.
  bool worldSpace = false;
  // In the space that the particles move in.
  Vec3 acceleration{0, 0, 0};
  // The rate at which speed dies away, per second.
  float drag = 0;
  // Degrees a second around `direction`, through the object.
  float orbit = 0;
  // A sideways swing, in units and swings a second.
  float sway = 0;
  float swayFrequency = 1;

  // Factors at evenly spaced moments from birth to death.
  std::vector<float> sizeOverLife;
  std::vector<Color> colorOverLife;
  // Turns each sprite's +x along its motion, and lengthens it by the way it covers in `stretch` seconds.
  bool alignToVelocity = false;
  float stretch = 0;

  // Starts from the beginning, unless it is emitting already.
  void Play();
  // Ends the emission; live particles finish.
  void Stop() { emitting_ = false; }
  void Emit(int count);
  // Moves on by that many seconds, as a frame does.
  void Simulate(float seconds);
  bool isPlaying() const { return emitting_ || !particles_.empty(); }

  const std::vector<Particle>& particles() const { return particles_; }
  void SetParticles(std::vector<Particle> particles) { particles_ = std::move(particles); }

  Bounds localBounds() const override;
  Bounds bounds() const override;
  void Draw(DrawList& list) const override;

  void OnShow() override;
  void OnHide() override;
  void OnAnimate() override;

 private:
  float Pick(Range range);
  Vec3 PickDirection(Vec3 axis, float degrees);
  void AdvanceEmission(float seconds);
  Bounds ParticleBounds() const;

  std::vector<Particle> particles_;
  std::minstd_rand random_{static_cast<uint32_t>(serial() * 2654435761u)};
  bool emitting_ = false;
  bool starting_ = false;
  // Negative during the delay.
  float time_ = 0;
  // The fraction of a particle that the rate has earned so far.
  float owed_ = 0;
};

}  // namespace fk
