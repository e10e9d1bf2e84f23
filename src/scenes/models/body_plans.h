#pragma once

#include <string_view>

#include "engine/animation/animation_clip.h"

namespace fk {

// The objects above a creature's joints that the clips move.
namespace rig {
// Travels towards the opponent, with the marker.
inline constexpr char kRig[] = "rig";
// Where effects start. Its x scale passes 0.5 at the moment of release.
inline constexpr char kMarker[] = "hlp_effect";
inline constexpr float kMarkerRestScale = 0.1f;
// No clip moves it: a stage may turn it to show more of the face without spoiling the aim.
inline constexpr char kFacing[] = "facing";
// Squashes and leans about the feet.
inline constexpr char kStance[] = "stance";
// Rolls and spins about the middle.
inline constexpr char kCore[] = "core";
}  // namespace rig

// How a family of creatures moves. Its clips are relative and address joints by name, so they fit any of its members.
struct BodyPlan {
  enum class Idle { Breathe, Wobble, Hop, Sway, Hover, Flap };
  enum class Strike { Punch, Slam, Pounce, Whip, Spin, Dive };
  enum class Fall { Topple, Melt, Splay, Wilt, Drop };

  std::string_view name;
  Idle idle;
  Strike strike;
  Fall fall;
  // Seconds for the idle loop: the heavier, the longer.
  float idleSeconds;
  // How far the body squashes and stretches; 1 is an ordinary creature.
  float softness;

  bool isAirborne() const { return idle == Idle::Hover || idle == Idle::Flap; }
};

// Throws ModelError for an unknown name.
const BodyPlan& BodyPlanNamed(std::string_view name);

AnimationClip IdleClip(const BodyPlan& plan);
AnimationClip FloatClip(const BodyPlan& plan);
AnimationClip MeleeClip(const BodyPlan& plan);
AnimationClip RangeClip(const BodyPlan& plan);
AnimationClip SelfClip(const BodyPlan& plan);
AnimationClip HitClip(const BodyPlan& plan);
AnimationClip DeathClip(const BodyPlan& plan);

}  // namespace fk
