/*
 * Writes the animation clips of the creatures from a table of body plans. A plan picks an idle, a
 * strike and a fall, and each clip function feeds these through a Choreography, which turns short
 * lists of keys into tracks for named joints. Key times are shares of the clip's length. General
 * layers such as Dangle and Fling come first and the plan's own moves after them, because a later
 * rotation of a joint replaces an earlier one; swapping them would lose the special move.
 */
#include "scenes/models/body_plans.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/models/model.h"

namespace fk {
namespace {

using namespace rig;
using enum BodyPlan::Idle;
using enum BodyPlan::Strike;
using enum BodyPlan::Fall;

// Looked up by exact name, first match first, so names must be unique. A figure names its plan,
// and the shared animations ask for "biped" and "floater".
constexpr BodyPlan kPlans[] = {
    {"biped", Breathe, Punch, Topple, 3.2f, 1},     {"tall", Sway, Spin, Wilt, 3.6f, 0.8f},
    {"brute", Breathe, Slam, Splay, 4.4f, 0.7f},    {"dragon", Breathe, Pounce, Topple, 3.8f, 0.9f},
    {"quadruped", Breathe, Pounce, Splay, 2.6f, 1}, {"crawler", Wobble, Pounce, Splay, 2.8f, 0.5f},
    {"hopper", Hop, Slam, Splay, 3.4f, 1.3f},       {"bird", Hop, Whip, Topple, 2.8f, 1},
    {"blob", Wobble, Slam, Melt, 3, 1.4f},          {"serpent", Sway, Whip, Wilt, 3.6f, 1},
    {"plant", Sway, Whip, Wilt, 4, 0.9f},           {"floater", Hover, Spin, Drop, 3.6f, 1.1f},
    {"flyer", Flap, Dive, Drop, 3, 0.8f},           {"chest", Hover, Slam, Topple, 3.6f, 0.5f},
};

// A joint that follows the body loosely. Angles are those of the right one of a pair; the left one mirrors them.
struct LoosePart {
  // Without a side: Turn also addresses the joints with this name plus R and L.
  const char* name;
  // At idle it swings this far to either side, so many times a loop, this share of a swing behind the body.
  Vec3 swing;
  // Must be whole and at least 1, or the idle loop would jump where it starts again.
  int swings;
  // A lag of 0.25 with two swings a loop comes to 0.125 of the loop.
  float lag;
  // Thrown out by an effort, and hanging limp.
  Vec3 flung;
  Vec3 limp;
};

constexpr LoosePart kLooseParts[] = {
    {"head", {2, 3, 3}, 1, 0.1f, {-12, 0, 0}, {6, 0, 18}},
    {"arm", {0, -4, 8}, 2, 0.15f, {-15, -15, 42}, {0, 0, -28}},
    {"wing", {0, 6, 7}, 2, 0.15f, {0, -10, 32}, {0, 10, -35}},
    {"ear", {0, 7, 4}, 2, 0.25f, {-8, 12, 12}, {0, 0, -32}},
    {"brow", {0, 0, 2}, 2, 0.2f, {0, 0, 5}, {0, 0, -10}},
    {"tail", {0, 12, 6}, 3, 0.1f, {16, 0, 8}, {-20, 0, 0}},
    {"snout", {4, 0, 3}, 2, 0.3f, {-24, 0, 0}, {10, 0, 0}},
    {"crest", {3, 0, 5}, 2, 0.3f, {-14, 0, 0}, {10, 0, 26}},
    {"crown", {0, 0, 3}, 2, 0.25f, {-10, 0, 4}, {0, 0, 20}},
    {"flame", {0, 0, 7}, 6, 0, {-14, 0, 0}, {0, 0, 50}},
    {"load", {0, 0, 3}, 2, 0.3f, {-8, 0, 0}, {0, 0, 16}},
    {"jaw", {3, 0, 0}, 2, 0, {12, 0, 0}, {8, 0, 0}},
    {"lid", {4, 0, 0}, 2, 0.2f, {-22, 0, 0}, {14, 0, 0}},
    {"leg", {0, 0, 0}, 1, 0, {10, 0, 10}, {0, 0, 24}},
    {"foreleg", {0, 0, 0}, 1, 0, {-35, 0, 6}, {-20, 0, 40}},
    {"hindleg", {0, 0, 0}, 1, 0, {25, 0, 6}, {20, 0, 40}},
};

constexpr float kWingBeatsPerSecond = 3.3f;
// The share of a casting clip at which the effect is let go, and for how many seconds the marker says so.
constexpr float kRelease = 0.45f;
constexpr float kMarkerHoldSeconds = 0.22f;
// The keys of the actions are shares of these.
constexpr float kCastSeconds = 1.05f;
constexpr float kHitSeconds = 0.5f;
constexpr float kDeathSeconds = 1.2f;

template <typename Change>
Keyframes Mapped(Keyframes keys, Change change) {
  // Only values change; times and easing stay as they were.
  for (Keyframe& key : keys) key.value = change(key.value);
  return keys;
}

// Turns keys of single numbers into multiples of `axis`.
Keyframes Along(Vec3 axis, Keyframes amounts) {
  // A key made from one number holds it in all three components, so this product puts it on the
  // axis. Keys that are full vectors work too: Turn mirrors angles this way.
  return Mapped(std::move(amounts), [&](Vec3 amount) { return amount * axis; });
}

// A sine wave between two values that fits the clip a whole number of times.
Keyframes Wave(Vec3 from, Vec3 to, int times, float lag = 0) {
  Keyframes keys;
  // Even halves give `from` and odd ones `to`; -1 % 2 is -1, which still counts as odd. Starting a
  // whole swing early covers the clip's beginning when there is a lag: two swings with a lag of
  // 0.25 have keys at -0.375, -0.125, 0.125 and so on up to 1.125. This holds for lags from 0 to
  // 1.
  for (int half = -2; half <= 2 * times; ++half) {
    keys.emplace_back((static_cast<float>(half) / 2 + lag) / static_cast<float>(times), half % 2 ? to : from);
  }
  return keys;
}

// Writes one clip of a plan.
class Choreography {
 public:
  Choreography(const BodyPlan& plan, std::string name, float seconds) : plan_(plan), clip_(std::move(name), seconds) {
    // From here on, 0 in a position or rotation and 1 in a scale mean the pose as built.
    clip_.Relative();
  }

  AnimationClip& clip() { return clip_; }

  // Positive amounts stretch and negative ones squash; the volume stays the same.
  void Stretch(Keyframes amounts) {
    // Width is 1 / sqrt(height), so width * width * height stays 1. A blob's slam has the deepest
    // squash: -0.3 * 1.4 gives a height of 0.58 and a width of 1.31. The product must stay above
    // -1, or the root has no real value.
    clip_.Scale(kStance, Mapped(std::move(amounts), [&](Vec3 amount) {
                  const float height = 1 + amount.x * plan_.softness, width = 1 / std::sqrt(height);
                  return Vec3(width, height, width);
                }));
  }
  void Rise(Keyframes heights) { clip_.Position(kStance, Along(kUp, std::move(heights))); }
  void Advance(Keyframes distances) { clip_.Position(kRig, Along(kForward, std::move(distances))); }
  // Degrees forward.
  void Lean(Keyframes angles) {
    // What flies tips about its middle, and what stands tips about its feet. A clip that also
    // rotates the same object directly would replace the lean.
    clip_.Rotation(plan_.isAirborne() ? kCore : kStance, Along(kRight, std::move(angles)));
  }
  // 1 is as drawn, and 0 shuts the eyes.
  void Eyes(Keyframes openness) {
    // Height follows the openness, while width and depth hold until it falls below 0.2 and then
    // shrink as well, so a shut eye disappears instead of leaving a flat line. At 0.1 the scale is
    // 0.5, 0.1, 0.5; at 1.2 the eye grows in width and height but not in depth.
    clip_.Scale("eye", Mapped(std::move(openness), [](Vec3 open) {
                  return Vec3(std::min(open.x * 5, std::max(open.x, 1.f)), open.x, std::min(open.x * 5, 1.f));
                }));
  }
  void Mouth(Keyframes openness) {
    clip_.Scale("mouth", Mapped(std::move(openness), [](Vec3 open) { return Vec3(1, open.x, 1); }));
  }

  // Turns a joint, or both of a pair. A later call for the same joint replaces an earlier one.
  void Turn(const std::string& joint, const Keyframes& angles) {
    // The left side keeps the pitch and negates the other two angles: an arm flung to -15, -15, 42
    // has a partner at -15, 15, -42.
    clip_.Rotation(joint, angles).Rotation(joint + "R", angles).Rotation(joint + "L", Along({1, -1, -1}, angles));
  }
  // 1 throws every loose part out, and a negative effort draws them in.
  void Fling(const Keyframes& effort) {
    for (const LoosePart& part : kLooseParts) Turn(part.name, Along(part.flung, effort));
    // Has to follow the loop, which has just written the wings' rotation as loose parts.
    BeatWings();
  }
  void Dangle(float liveliness) {
    for (const LoosePart& part : kLooseParts) {
      // Liveliness widens the swing but leaves its rhythm alone.
      Turn(part.name, Wave(-part.swing * liveliness, part.swing * liveliness, part.swings, part.lag));
    }
    BeatWings();
    clip_.Position("orbit", Wave(kUp * -0.07f, kUp * 0.07f, 1, 0.3f));
    clip_.Scale("flame", Wave({1.04f, 0.94f, 1.04f}, {0.96f, 1.08f, 0.96f}, 8));
    // One blink a loop, about 0.2 seconds long in a loop of 3.2.
    Eyes({{0.6f, 1}, {0.62f, 0}, {0.635f, 0}, {0.665f, 1}});
    // Loops without a seam because the waves above fit a whole number of times and the eyes begin
    // and end open.
    clip_.Looping();
  }

  // Tells the moment of release through the marker's scale. Scales are relative, so 10 times the
  // rest scale of 0.1 makes it 1. It jumps up within 0.005 of the clip before the release, and in
  // a clip of 1.05 seconds it stays up from 0.45 to about 0.66.
  void RaiseMarker() {
    constexpr float kRaised = 1 / kMarkerRestScale, kEdge = 0.005f;
    const float end = kRelease + kMarkerHoldSeconds / clip_.length;
    clip_.Scale(kMarker, {{kRelease - kEdge, 1}, {kRelease, kRaised}, {end, kRaised}, {end + kEdge, 1}});
  }

 private:
  // Gives flapping plans a steady beat in place of the loose swing. Rounding keeps the beats
  // whole: 3 seconds give 10, and a cast of 1.05 seconds gives 3.
  void BeatWings() {
    if (plan_.idle != Flap) return;
    Turn("wing", Wave({0, -12, -24}, {0, 10, 20}, RoundToInt(clip_.length * kWingBeatsPerSecond)));
  }

  // Held by reference, so the plan must outlive the choreography.
  const BodyPlan& plan_;
  AnimationClip clip_;
};

}  // namespace

// The result points into a constant table, so callers may keep its address.
const BodyPlan& BodyPlanNamed(std::string_view name) {
  const auto plan = std::ranges::find(kPlans, name, &BodyPlan::name);
  if (plan == std::end(kPlans)) throw ModelError(fmt::format("there is no body plan \"{}\"", name));
  return *plan;
}

// Starts from the loose swing and a gentle breath, then adds what the plan's idle needs. Wobble
// and Hop stretch the stance a second time, with stronger keys for the same scale.
AnimationClip IdleClip(const BodyPlan& plan) {
  Choreography c(plan, "idle", plan.idleSeconds);
  c.Dangle(1);
  c.Stretch(Wave(Vec3(-0.025f), Vec3(0.03f), 2));
  switch (plan.idle) {
    case Breathe: c.clip().Rotation(kStance, Wave({0, -3, -1}, {0, 3, 1}, 1, 0.25f)); break;
    case Wobble:
      c.Stretch(Wave(Vec3(-0.04f), Vec3(0.04f), 3));
      c.clip().Rotation(kStance, Wave({0, -5, -2}, {0, 5, 2}, 2, 0.25f));
      break;
    case Hop:
      // The squash at 0.11 prepares the jump and the one at 0.31 takes the landing, so these times
      // must move together with the rise between 0.14 and 0.28.
      c.Rise({{0.14f, 0}, {0.21f, 0.22f, Ease::QuadOut}, {0.28f, 0, Ease::QuadIn}});
      c.Stretch({{0, 0},
                 {0.11f, -0.13f},
                 {0.17f, 0.1f},
                 {0.26f, 0.02f},
                 {0.31f, -0.11f},
                 {0.4f, 0.03f},
                 {0.7f, -0.025f},
                 {1, 0}});
      break;
    case Sway: c.clip().Rotation(kStance, Wave({0, -4, -3}, {0, 4, 3}, 1, 0.25f)); break;
    case Hover:
    case Flap:
      c.Rise(Wave(Vec3(-0.04f), Vec3(0.12f), plan.idle == Flap ? 3 : 2, 0.2f));
      c.clip().Rotation(kCore, Wave({0, -4, -4}, {0, 4, 4}, 1, 0.25f));
      // Loose legs have no swing of their own at idle, so without this they would hang stiff in
      // the air.
      c.Turn("leg", Wave({-8, 0, -4}, {8, 0, 6}, 2, 0.4f));
      break;
  }
  return c.clip();
}

AnimationClip FloatClip(const BodyPlan& plan) {
  Choreography c(plan, "float", 3.6f);
  c.Dangle(1.7f);
  c.Rise(Wave(Vec3(-0.1f), Vec3(0.14f), 1, 0.25f));
  c.Stretch(Wave(Vec3(-0.02f), Vec3(0.03f), 2));
  c.clip().Rotation(kCore, Wave({4, -10, -6}, {-2, 10, 6}, 1));
  // The legs of a pair pitch in opposite directions, as if treading water. Turn would give both
  // the same pitch, so the sides are written one by one.
  for (const char* leg : {"leg", "foreleg", "hindleg"}) {
    c.clip().Rotation(leg + std::string("R"), Wave({-18, 0, 5}, {18, 0, 5}, 3));
    c.clip().Rotation(leg + std::string("L"), Wave({18, 0, -5}, {-18, 0, -5}, 3));
  }
  return c.clip();
}

// Winds up until 0.27, arrives at full reach exactly when the marker goes up, and is home again by
// 0.92. The strike's own moves follow the shared ones and override them where they touch the same
// joint.
AnimationClip MeleeClip(const BodyPlan& plan) {
  constexpr float kWound = 0.27f, kReach = 1.5f;
  Choreography c(plan, "attack_melee", kCastSeconds);
  c.RaiseMarker();
  c.Advance({{0, 0}, {kWound, -0.3f}, {kRelease, kReach, Ease::QuadIn}, {0.58f, kReach}, {0.92f, 0}});
  c.Stretch({{0, 0}, {kWound, -0.2f}, {0.38f, 0.16f}, {0.5f, -0.14f}, {0.68f, 0.06f}, {0.9f, -0.07f}, {1, 0}});
  c.Fling({{0, 0}, {kWound, -0.5f}, {kRelease, 1}, {0.7f, -0.3f}, {1, 0}});
  c.Eyes({{0, 1}, {kWound, 0.6f}, {kRelease, 1.1f}, {0.8f, 1}});
  c.Mouth({{kWound, 1}, {kRelease, 1.35f}, {0.8f, 1}});
  // After the blow it keeps 80 percent of the lean for a moment, then rocks 4 degrees back before
  // coming to rest.
  const auto lean = [&](float back, float forward) {
    c.Lean({{0, 0}, {kWound, -back}, {kRelease, forward}, {0.58f, forward * 0.8f}, {0.85f, -4}, {1, 0}});
  };
  // Two hops: the first lands just after the release, and the lower second one carries the
  // creature back while Advance returns it.
  const auto leap = [&](float height) {
    c.Rise({{0.22f, 0},
            {0.36f, height, Ease::QuadOut},
            {kRelease + 0.02f, 0, Ease::QuadIn},
            {0.62f, 0},
            {0.76f, 0.25f, Ease::QuadOut},
            {0.9f, 0, Ease::QuadIn}});
  };
  switch (plan.strike) {
    case Punch:
      leap(0.2f);
      c.clip().Rotation(kStance,
                        {{0, 0}, {kWound, {-10, 30, 0}}, {kRelease, {16, -28, 0}}, {0.6f, {10, -22, 0}}, {0.95f, 0}});
      // Takes the right arm over from Fling; the left arm keeps the fling.
      c.clip().Rotation("armR",
                        {{0, 0}, {kWound, {20, 35, 45}}, {kRelease, {-25, -60, 15}}, {0.6f, {-20, -55, 5}}, {1, 0}});
      c.clip().Scale("armR", {{kWound, 1}, {kRelease, 1.45f}, {0.75f, 1}});
      break;
    case Slam:
      leap(0.85f);
      lean(10, 14);
      c.Stretch({{0, 0}, {0.22f, -0.26f}, {0.34f, 0.2f}, {0.5f, -0.3f}, {0.68f, 0.1f}, {0.9f, -0.1f}, {1, 0}});
      break;
    case Pounce:
      leap(0.5f);
      lean(18, 16);
      break;
    case Whip: lean(24, 34); break;
    case Spin:
      // A full turn looks the same as none, so no key has to bring it back.
      c.clip().Rotation(kCore, {{0, 0}, {kWound, {0, -45, 0}}, {0.56f, {0, 360, 0}}});
      // Leans the stance directly, because Lean would write to the core of an airborne plan and
      // replace the spin.
      c.clip().Rotation(kStance, Along(kRight, {{0, 0}, {kWound, -8}, {kRelease, 14}, {0.9f, 0}}));
      break;
    case Dive:
      c.Rise({{0, 0}, {kWound, 0.6f}, {kRelease, -0.2f, Ease::QuadIn}, {0.75f, 0.2f}, {1, 0}});
      lean(22, 42);
      break;
  }
  return c.clip();
}

// Draws back and swells until 0.34, then snaps forward at the release, when the marker goes up.
AnimationClip RangeClip(const BodyPlan& plan) {
  constexpr float kFull = 0.34f;
  Choreography c(plan, "attack_range", kCastSeconds);
  c.RaiseMarker();
  c.Advance({{0, 0}, {kFull, -0.2f}, {kRelease, 0.12f}, {0.62f, -0.25f, Ease::QuadOut}, {1, 0}});
  c.Lean({{0, 0}, {kFull, -17}, {kRelease, 16}, {0.6f, 10}, {0.82f, -4}, {1, 0}});
  c.Stretch({{0, 0}, {0.1f, -0.08f}, {kFull, 0.17f}, {0.48f, -0.18f}, {0.7f, 0.06f}, {0.86f, -0.03f}, {1, 0}});
  c.Fling({{0, 0}, {kFull, 1}, {0.5f, -0.6f}, {0.78f, 0.2f}, {1, 0}});
  // These three open wide for the shot and hold until 0.65. Fling has already turned them, so this
  // must come after it.
  for (const auto& [joint, open] : {std::pair{"snout", -38.f}, {"jaw", 16.f}, {"lid", -26.f}}) {
    c.Turn(joint, Along(kRight, {{0.25f, 0}, {kRelease, open}, {0.65f, open}, {0.95f, 0}}));
  }
  c.Eyes({{0.1f, 1}, {0.2f, 0}, {kFull, 0}, {kRelease, 1.12f}, {0.8f, 1}});
  c.Mouth({{kFull, 1}, {kRelease, 1.45f}, {0.65f, 1.35f}, {0.9f, 1}});
  return c.clip();
}

AnimationClip SelfClip(const BodyPlan& plan) {
  Choreography c(plan, "self", kCastSeconds);
  c.RaiseMarker();
  // Swaying plans do not leave the ground: they get no jump, stay stretched tall at 0.58 instead,
  // and twist about the feet.
  const bool rooted = plan.idle == Sway;
  if (!rooted) c.Rise({{0.2f, 0}, {kRelease, 0.5f, Ease::QuadOut}, {0.7f, 0, Ease::QuadIn}});
  c.Stretch({{0, 0},
             {0.18f, -0.22f},
             {0.32f, 0.18f},
             {0.58f, rooted ? 0.16f : 0.02f},
             {0.76f, -0.17f},
             {0.89f, 0.05f},
             {1, 0}});
  c.Fling({{0, 0}, {0.18f, -0.5f}, {0.38f, 1.2f}, {0.5f, 0.7f}, {0.62f, 1.2f}, {0.8f, -0.3f}, {1, 0}});
  if (plan.isAirborne()) {
    c.clip().Rotation(kCore, {{0.18f, 0}, {0.76f, {0, 360, 0}}});
  } else {
    // Rolls 9 degrees to one side and then the other, with 0.8 of that, 7.2 degrees, as a turn.
    c.clip().Rotation(rooted ? kStance : kCore, Along({0, 0.8f, 1}, {{0.2f, 0}, {0.38f, 9}, {0.58f, -9}, {0.8f, 0}}));
  }
  c.Eyes({{0.04f, 1}, {0.1f, 0}, {0.22f, 0}, {0.32f, 1.12f}, {0.8f, 1}});
  c.Mouth({{0.2f, 1}, {0.4f, 1.35f}, {0.85f, 1}});
  return c.clip();
}

// A quick recoil that eases out and swings a little past rest on the way back. There is no marker,
// as nothing is released.
AnimationClip HitClip(const BodyPlan& plan) {
  Choreography c(plan, "hit", kHitSeconds);
  c.Advance({{0, 0}, {0.25f, -0.4f, Ease::QuadOut}, {1, 0}});
  c.Lean({{0, 0}, {0.22f, -20, Ease::QuadOut}, {0.68f, 6}, {1, 0}});
  c.Stretch({{0, 0}, {0.2f, -0.2f, Ease::QuadOut}, {0.52f, 0.1f}, {0.8f, -0.04f}, {1, 0}});
  c.Fling({{0, 0}, {0.25f, 1}, {0.7f, -0.3f}, {1, 0}});
  c.Eyes({{0, 1}, {0.1f, 0}, {0.6f, 0}, {0.8f, 1}});
  return c.clip();
}

// Ends in the fallen pose: unlike the other actions, it has no keys that lead back to rest.
AnimationClip DeathClip(const BodyPlan& plan) {
  constexpr float kReeling = 0.3f, kDown = 0.62f;
  Choreography c(plan, "death", kDeathSeconds);
  // From rest, a little the other way, then all the way down with a bounce.
  const auto collapse = [](Vec3 rest, Vec3 fallen) -> Keyframes {
    return {{0, rest},
            {kReeling, glm::mix(rest, fallen, -0.18f)},
            {kDown, fallen, Ease::QuadIn},
            {0.76f, glm::mix(rest, fallen, 0.86f), Ease::QuadOut},
            {0.9f, fallen, Ease::QuadIn}};
  };
  struct Pose {
    // Degrees about the core, then the stance's change in height and its scale.
    Vec3 roll;
    float sink;
    Vec3 squash;
  };
  // In the order of BodyPlan::Fall.
  constexpr Pose kFallen[] = {{{-12, 0, 78}, -0.3f, {1.06f, 0.82f, 1.06f}},
                              {{0, 0, 0}, 0, {1.4f, 0.34f, 1.4f}},
                              {{-4, 0, 8}, -0.16f, {1.18f, 0.62f, 1.14f}},
                              {{-16, 0, 32}, -0.1f, {1.12f, 0.62f, 1.12f}},
                              {{-15, 0, 40}, -0.38f, {1.12f, 0.68f, 1.12f}}};
  // The plan's fall is the row number, so a new Fall needs its row at the same position.
  const Pose& fallen = kFallen[static_cast<int>(plan.fall)];
  c.clip().Rotation(kCore, collapse(Vec3(0), fallen.roll));
  // Set directly and not through Stretch, so softness has no part in it and the volume may change.
  c.clip().Scale(kStance, collapse(Vec3(1), fallen.squash));
  c.Rise(collapse(Vec3(0), Vec3(fallen.sink)));
  c.Advance({{0, 0}, {kReeling, -0.35f, Ease::QuadOut}});
  // Fling is not used here, so flapping wings stop beating and go limp like the rest.
  for (const LoosePart& part : kLooseParts) c.Turn(part.name, {{0, 0}, {kReeling, part.flung}, {0.75f, part.limp}});
  for (const char* spark : {"flame", "orbit"}) c.clip().Scale(spark, {{kReeling, 1}, {0.8f, 0}});
  // The eyes widen in shock and are shut before the body comes down at 0.62.
  c.Eyes({{0, 1}, {0.12f, 1.2f}, {0.42f, 1.2f}, {0.55f, 0}});
  return c.clip();
}

}  // namespace fk
