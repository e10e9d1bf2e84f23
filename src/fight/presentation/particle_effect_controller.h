#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace fk {

class ParticleSystem;

// The life of a fight's particle effect. A plain one sounds, faces the camera and goes when its time is up; a
// projectile flies until its Body touches something, and leaves a splash there. The creator sets the names before the
// effect's first frame.
class ParticleEffectController : public Component {
 public:
  bool isProjectile = false;
  // Empty for the system on the effect's own object.
  std::vector<Ref<ParticleSystem>> particleSystems;
  // Empty for none.
  std::string effectSoundName;

  // The splash is of the category "Melee".
  std::string projectileSplashEffectName;
  std::string projectileSplashEffectSoundName;
  Ref<SceneObject> projectileSplash;
  bool hasProjectileFinished = false;

  // In seconds: the longest duration of a system, and the longest life of a particle.
  float lifetime() const { return calculateEffectLifetime(); }
  float calculateEffectLifetime() const;
  float calculateEffectMaxStartLifetime() const;

  void SetEnableEmission(bool enable);

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  std::vector<Ref<ParticleSystem>> Systems() const;
  Routine FlyUntilTimeOut();
  void Strike();
};

}  // namespace fk
