// The particle effects. Each element has its own shapes and its own motion: Electric is jagged and flickers, Fear
// swirls and drifts upwards, Force is stars and shock waves, and Toxic splashes and bubbles.
#include <initializer_list>

#include <fmt/format.h>

#include "engine/collider.h"
#include "engine/render/particle_system.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "fight/presentation/particle_effect_controller.h"
#include "scenes/builders.h"
#include "scenes/fight/fight_parts.h"

namespace fk {
namespace {

using Range = ParticleSystem::Range;
using Shape = ParticleSystem::Shape;

constexpr Color kSpark = Color::Hex(0xffe95c);
constexpr Color kIce = Color::Hex(0x8fe3ff);
constexpr Color kSpook = Color::Hex(0xb866ff);
constexpr Color kMagenta = Color::Hex(0xff5cc8);
constexpr Color kSlime = Color::Hex(0x8be63c);
constexpr Color kMint = Color::Hex(0x8dffb0);

// How a particle's size goes over its life.
enum class Life { Shrinks, Pops, Swells };

// A particle system in the making. Later ones of an effect are drawn over earlier ones.
class Emitter {
 public:
  // The child carries the picture's name, which need not be unique: ToxicShot has two called
  // "blob". The reference to the system is bound before the body runs, so the body can fill it in.
  Emitter(SceneObject& effect, std::string_view picture, Range size, Range lifetime, Life life = Life::Shrinks)
      : system_(effect.AddChild(std::string(picture)).Add<ParticleSystem>()) {
    system_.sprites = {LoadSprite(fmt::format("Fight/Particles/{}", picture))};
    system_.startSize = size;
    system_.startLifetime = lifetime;
    system_.startSpeed = 0;
    // The new child is already counted here, so the first emitter gets order 1, the second 2, and
    // so on.
    system_.sortingOrder = effect.childCount();
    // Shrinks and Pops end at size 0, so their particles vanish without fading. Swells ends at
    // full size and has to fade out through its colour instead.
    if (life == Life::Shrinks) system_.sizeOverLife = {1, 1, 0.7f, 0};
    if (life == Life::Pops) system_.sizeOverLife = {0.45f, 1.1f, 1, 0.95f, 0.8f, 0};
    if (life == Life::Swells) {
      system_.sizeOverLife = {0.25f, 0.7f, 0.9f, 1};
      system_.colorOverLife = {kWhite, kWhite, kWhite.WithAlpha(0.6f), kWhite.WithAlpha(0)};
    }
  }

  Emitter& Colors(std::initializer_list<Color> colors) { return Set(system_.startColors, colors); }

  // When. Without a rate, a stream or a trail, nothing is emitted.
  Emitter& Burst(int count, float at = 0) {
    // Bursts add up, while the other settings are overwritten by a later call. Burst(7).Stream(10,
    // 0.35f) thus gives 17 particles in all.
    system_.bursts.push_back({at, count});
    return *this;
  }
  // In bursts that end early enough for the last particle to die with the effect.
  Emitter& Stream(int count, float seconds) {
    // The last burst comes one step before the end: Stream(3, 0.6f) emits at 0, 0.2 and 0.4. With
    // a lifetime of 0.5 the last particle is gone at 0.9, inside an effect of one second. Check
    // this sum against the category's seconds when changing a count, a time or a lifetime.
    for (int i = 0; i < count; ++i) Burst(1, seconds * static_cast<float>(i) / static_cast<float>(count));
    return *this;
  }
  // For as long as a projectile flies: carried along, or left behind.
  Emitter& Carried(float rate) { return Burst(1).Set(system_.rate, rate).Set(system_.loop, true); }
  // In world space a particle stays where it was emitted while the projectile flies on. Without
  // it, as with Carried, the particles move along with the projectile.
  Emitter& Trail(float rate) { return Carried(rate).Set(system_.worldSpace, true); }

  // Where, and which way.
  Emitter& At(float x, float y) {
    // Relative to the effect and always at depth 0; the distance towards the camera is set on the
    // parent in BuildEffect.
    system_.object().SetLocalPosition({x, y, 0});
    return *this;
  }
  Emitter& Radial(Range speed, Range radius = 0, float drag = 0) {
    // A negative speed draws the particles inwards, as the ghosts of FearSpell do.
    return From(Shape::Circle, speed, radius).Drag(drag);
  }
  Emitter& Scatter(Range speed, Range radius) { return From(Shape::Sphere, speed, radius); }
  Emitter& Fountain(Range speed, float spread) { return From(Shape::Cone, speed, 0.2f).Set(system_.spread, spread); }
  // An area of {0, 0} makes the box a point, which lets a single picture float up from one place.
  // A negative speed sends the particles down.
  Emitter& Rising(Range speed, Vec2 area) { return From(Shape::Box, speed, 0).Set(system_.boxSize, Vec3(area, 0)); }

  // Motion.
  Emitter& Drag(float drag) { return Set(system_.drag, drag); }
  // Positive values pull upwards and negative ones act as gravity.
  Emitter& Lift(float acceleration) { return Set(system_.acceleration, kUp * acceleration); }
  Emitter& Sway(float width, float frequency) { return Set(system_.sway, width).Set(system_.swayFrequency, frequency); }
  // The axis is stored in the system's direction, so this call sets more than the orbit. Here it
  // is used only after Radial.
  Emitter& Orbit(float degrees, Vec3 axis) { return Set(system_.orbit, degrees).Set(system_.direction, axis); }
  Emitter& Tumble(float spin = 0) {
    // Without an argument the particles only start at random angles and do not turn. With 150,
    // each turns at its own speed between -150 and 150, so some go one way and some the other.
    return Set(system_.startRotation, Range(0, 360)).Set(system_.spin, Range(-spin, spin));
  }
  // One speed for the whole system, with the starting angle left alone. It writes the same setting
  // as Tumble, so the later of the two calls wins.
  Emitter& Spin(float spin) { return Set(system_.spin, Range(spin)); }
  // The picture is turned along its flight, so it needs a speed to point anywhere; stretch draws
  // it out with that speed.
  Emitter& Aimed(float stretch = 0) { return Set(system_.alignToVelocity, true).Set(system_.stretch, stretch); }

 private:
  template <class T, class Value>
  Emitter& Set(T& setting, Value value) {
    // The value is converted by the assignment, so a plain number can set a Range.
    setting = value;
    return *this;
  }
  // Replaces shape, speed and radius together, so an emitter has one of Radial, Scatter, Fountain
  // and Rising, and a second one would undo the first.
  Emitter& From(Shape shape, Range speed, Range radius) {
    return Set(system_.shape, shape).Set(system_.startSpeed, speed).Set(system_.radius, radius);
  }

  // Owned by the scene object, not by the emitter. The emitters below are temporaries that are
  // gone at the end of their statement, while the system lives on.
  ParticleSystem& system_;
};

void Glow(SceneObject& e, Color color, float size, float seconds, float height = 0) {
  Emitter(e, "glow", size, seconds, Life::Swells).Colors({color}).At(0, height).Burst(1);
}

void Shockwave(SceneObject& e, Color color, float size) {
  Emitter(e, "ring", size, 0.32f, Life::Swells).Colors({color}).Burst(1);
}

void GroundWaves(SceneObject& e, Color color) {
  // The rings start at 0, 0.2 and 0.4 and lie just above the ground, so that they do not sink into
  // it.
  Emitter(e, "ground_ring", 3.2f, 0.5f, Life::Swells).Colors({color}).At(0, 0.05f).Stream(3, 0.6f);
}

// Projectiles. The head is renewed many times a second, so that it goes out with the emission.

void ElectricShot(SceneObject& e) {
  Emitter(e, "bolt", {0.35f, 0.6f}, {0.12f, 0.25f}).Colors({kSpark, kIce}).Trail(45).Scatter({0.5f, 2}, 0.25f).Tumble();
  Emitter(e, "glow", 1.6f, 0.1f).Colors({kIce}).Carried(20);
  // At 36 a second and 0.08 seconds of life about three are alive at once, each at its own random
  // angle, which makes the head flicker.
  Emitter(e, "zap", {0.85f, 1.15f}, 0.08f, Life::Pops).Carried(36).Tumble();
}

void FearShot(SceneObject& e) {
  Emitter(e, "puff", {0.4f, 0.65f}, {0.35f, 0.55f}, Life::Pops)
      .Colors({kSpook, theme::kFear, kMagenta})
      .Trail(42)
      .Scatter(0.3f, 0.15f)
      .Lift(3.5f)
      .Tumble(120);
  Emitter(e, "glow", 1.6f, 0.1f).Colors({kMagenta}).Carried(20);
  // 60 a second for 0.07 seconds keeps about four copies on top of each other, so no gap shows
  // between one and the next. They are not tumbled, so the skull stays upright.
  Emitter(e, "skull", 0.85f, 0.07f).Carried(60);
}

void ForceShot(SceneObject& e) {
  Emitter(e, "ring", 0.95f, 0.35f, Life::Swells).Colors({theme::kPaperColor}).Trail(11);
  Emitter(e, "star", {0.15f, 0.3f}, 0.35f)
      .Colors({theme::kGold, theme::kOrange})
      .Trail(30)
      .Scatter(0.9f, 0.2f)
      .Tumble(400);
  // The pictures all start at the same angle and turn by 900 * 0.07 = 63 degrees before they go,
  // so the head trembles in one direction.
  Emitter(e, "pow", 0.95f, 0.07f).Carried(60).Spin(-900);
}

void ToxicShot(SceneObject& e) {
  // The drops fall behind the shot and point along their fall, while the blobs below mark its
  // path.
  Emitter(e, "drop", {0.2f, 0.32f}, 0.45f).Colors({kSlime}).Trail(16).Scatter(0.6f, 0.15f).Lift(-9).Aimed();
  Emitter(e, "blob", {0.42f, 0.5f}, 0.55f).Colors({kSlime, theme::kToxic}).Trail(13).Scatter(0.15f, 0.05f);
  Emitter(e, "blob", {0.7f, 0.76f}, 0.07f).Colors({kSlime}).Carried(60);
}

// Impacts.

void ElectricHit(SceneObject& e) {
  Glow(e, kIce, 3.4f, 0.3f);
  Emitter(e, "bolt", {0.7f, 1.1f}, {0.14f, 0.24f}, Life::Pops)
      .Colors({kSpark, kIce, kWhite})
      .Burst(7)
      .Stream(10, 0.35f)
      .Radial({2, 4}, {0.5f, 0.9f})
      .Aimed();
  // High speed with strong drag: the streaks shoot out and are nearly spent before they vanish.
  Emitter(e, "streak", 0.2f, {0.25f, 0.5f}).Colors({kSpark}).Burst(14).Radial({5, 10}, 0, 4).Aimed(0.05f);
  Emitter(e, "zap", {1.7f, 2.1f}, 0.1f, Life::Pops).Stream(4, 0.26f).Tumble();
}

void FearHit(SceneObject& e) {
  Shockwave(e, kMagenta, 3);
  Emitter(e, "puff", {0.6f, 1}, {0.4f, 0.6f}, Life::Pops)
      .Colors({kSpook, theme::kFear})
      .Burst(10)
      .Radial({2.5f, 4.5f}, 0.2f, 5)
      .Orbit(260, kForward)
      .Tumble(150);
  Emitter(e, "ghost", {0.4f, 0.58f}, {0.55f, 0.68f}, Life::Pops).Burst(5).Radial({2, 4}, 0.3f, 4).Lift(9).Sway(0.1f, 3);
  // The point-sized area keeps the one skull in the middle as it rises.
  Emitter(e, "skull", 1.7f, 0.42f, Life::Swells).Burst(1).Rising(0.8f, {0, 0});
}

void ForceHit(SceneObject& e) {
  Shockwave(e, kWhite, 3.3f);
  Emitter(e, "streak", 0.4f, 0.26f).Colors({kWhite, theme::kGold}).Burst(12).Radial({7, 11}, 0.4f, 5).Aimed(0.07f);
  Emitter(e, "pow", 1.9f, 0.2f, Life::Pops).Burst(1).Tumble();
  Emitter(e, "star", {0.28f, 0.48f}, {0.45f, 0.65f})
      .Colors({theme::kGold, theme::kOrange})
      .Burst(7)
      .Fountain({4, 7}, 75)
      .Lift(-15)
      .Tumble(500);
}

void ToxicHit(SceneObject& e) {
  Emitter(e, "splat", 2.1f, 0.34f, Life::Pops).Colors({kSlime}).Burst(1).Tumble();
  Emitter(e, "drop", {0.25f, 0.45f}, {0.45f, 0.68f})
      .Colors({kSlime, theme::kToxic})
      .Burst(16)
      .Fountain({3, 6.5f}, 85)
      .Lift(-16)
      .Aimed(0.02f);
  // The last of the seven bubbles starts at 0.3 * 6 / 7 = 0.26 and is gone by 0.66, just within
  // the 0.7 of a melee effect.
  Emitter(e, "bubble", {0.2f, 0.42f}, 0.4f, Life::Pops)
      .Colors({kSlime})
      .Stream(7, 0.3f)
      .Rising({0.6f, 1.4f}, {1.4f, 1});
}

// Spells, from the feet of a fighter that is up to 2.7 tall.

void ElectricSpell(SceneObject& e) {
  GroundWaves(e, kIce);
  Glow(e, kIce, 3.6f, 0.7f, 1.1f);
  // The burst and the stream both emit at 0, so the spell opens with two bolts and then adds one
  // every 0.1 seconds.
  Emitter(e, "lightning", {0.8f, 1.05f}, 0.16f, Life::Pops)
      .At(0, 1.5f)
      .Burst(1)
      .Stream(7, 0.7f)
      .Rising(0, {1.7f, 0.1f});
  Emitter(e, "streak", 0.18f, 0.3f).Colors({kSpark}).Stream(30, 0.7f).Fountain({4, 7}, 70).Lift(-12).Aimed(0.04f);
}

void FearSpell(SceneObject& e) {
  GroundWaves(e, kMagenta);
  Emitter(e, "puff", {0.6f, 0.95f}, 0.55f, Life::Pops)
      .Colors({kSpook, theme::kFear})
      .At(0, 0.2f)
      .Stream(16, 0.45f)
      .Rising({0.2f, 0.8f}, {2.2f, 0.2f})
      .Tumble(90);
  // The ghosts circle while drifting inwards: at 0.5 for 0.65 seconds they come about 0.33 closer
  // from a radius of up to 1.2.
  Emitter(e, "ghost", {0.5f, 0.7f}, 0.65f, Life::Pops)
      .At(0, 1.2f)
      .Stream(5, 0.35f)
      .Radial(-0.5f, 1.2f)
      .Orbit(330, kForward);
  Emitter(e, "skull", 1.5f, 0.6f, Life::Swells).At(0, 1.2f).Burst(1, 0.3f).Rising(0.9f, {0, 0});
}

void ForceSpell(SceneObject& e) {
  GroundWaves(e, theme::kOrange);
  // Falls from 3 at a speed of 9 for 0.28 seconds, about 2.5, and so ends a little above the feet.
  // The dust and the stars below wait until 0.22, when the first streaks have come down about 2;
  // the delay has to follow a change of speed or height.
  Emitter(e, "streak", 0.4f, 0.28f)
      .Colors({kWhite, theme::kGold})
      .At(0, 3)
      .Stream(14, 0.3f)
      .Rising(-9, {2, 0.4f})
      .Aimed(0.08f);
  Emitter(e, "puff", {0.5f, 0.8f}, 0.5f, Life::Pops)
      .Colors({Color::Hex(0xf0d9a8)})
      .At(0, 0.15f)
      .Burst(12, 0.22f)
      .Rising({0.3f, 1}, {2.6f, 0.1f})
      .Tumble(90);
  Emitter(e, "star", {0.3f, 0.45f}, 0.7f)
      .Colors({theme::kGold})
      .Burst(9, 0.22f)
      .Fountain({5, 8}, 35)
      .Lift(-18)
      .Tumble(400);
}

void ToxicSpell(SceneObject& e) {
  GroundWaves(e, kSlime);
  Emitter(e, "puff", {0.9f, 1.4f}, 0.6f, Life::Swells)
      .Colors({kSlime.WithAlpha(0.8f), theme::kToxic.WithAlpha(0.8f)})
      .At(0, 0.4f)
      .Stream(10, 0.4f)
      .Rising({0.5f, 1.4f}, {1.8f, 0.4f})
      .Tumble(60);
  // The tightest timing of this spell: the last bubble starts at 0.38 and may live 0.6, which ends
  // at 0.98 of the one second there is.
  Emitter(e, "bubble", {0.25f, 0.6f}, {0.45f, 0.6f}, Life::Pops)
      .Colors({kSlime, Color::Hex(0xe3ff7a)})
      .At(0, 0.3f)
      .Stream(20, 0.4f)
      .Rising({1.5f, 3.5f}, {2, 0.4f})
      .Sway(0.1f, 3);
}

void HealSpell(SceneObject& e) {
  GroundWaves(e, kMint);
  Glow(e, kMint.WithAlpha(0.8f), 3.8f, 0.9f, 1.1f);
  Emitter(e, "sparkle", {0.2f, 0.4f}, 0.4f, Life::Pops).At(0, 1.2f).Stream(14, 0.6f).Rising(0.5f, {2.2f, 2});
  Emitter(e, "plus", {0.3f, 0.55f}, 0.6f, Life::Pops)
      .Colors({kMint, kWhite})
      .At(0, 0.6f)
      .Stream(11, 0.4f)
      .Rising({1.5f, 2.4f}, {2, 0.9f})
      .Sway(0.06f, 1.5f);
}

void BuffSpell(SceneObject& e) {
  Glow(e, theme::kGold.WithAlpha(0.8f), 3.8f, 0.8f, 1.1f);
  // Each ring climbs 4 * 0.55 = 2.2 from the feet, most of the height of a tall fighter, and the
  // last one is gone at 0.95.
  Emitter(e, "ground_ring", 2.6f, 0.55f, Life::Pops).Colors({theme::kGold}).Stream(3, 0.6f).Rising(4, {0, 0});
  Emitter(e, "streak", 0.25f, 0.35f)
      .Colors({kWhite})
      .At(0, 0.2f)
      .Stream(18, 0.6f)
      .Rising({4, 7}, {2.2f, 0.3f})
      .Aimed(0.08f);
  Emitter(e, "chevron", {0.4f, 0.62f}, 0.5f, Life::Pops)
      .Colors({theme::kGold, theme::kOrange})
      .At(0, 0.4f)
      .Stream(9, 0.5f)
      .Rising({1, 2}, {2, 0.5f})
      .Lift(8);
}

// Reaches only the systems that exist already, so it has to be called after the emitters are made.
void SetDuration(SceneObject& effect, float seconds) {
  for (ParticleSystem* system : effect.GetAllInChildren<ParticleSystem>()) system->duration = seconds;
}

struct Category {
  const char* name;
  // Given as the duration to each system of the effect.
  float seconds;
  // Towards the camera, to be seen in front of the fighter.
  float nearer;
  bool isProjectile;
};

// Not moved towards the camera, so that what is seen of the projectile stays where its collider
// is.
constexpr Category kRange{"Range", 1, 0, true};
constexpr Category kMelee{"Melee", 0.7f, 1.3f, false};
constexpr Category kArea{"Area", 1, 1.5f, false};

struct Effect {
  Category category;
  const char* name;
  void (*emit)(SceneObject&);
};

// Each element has all three categories, while Heal and Buff are spells only. Category and name
// together form the template's path, so a pair must not occur twice.
constexpr Effect kEffects[] = {
    {kRange, "Electric", ElectricShot}, {kMelee, "Electric", ElectricHit}, {kArea, "Electric", ElectricSpell},
    {kRange, "Fear", FearShot},         {kMelee, "Fear", FearHit},         {kArea, "Fear", FearSpell},
    {kRange, "Force", ForceShot},       {kMelee, "Force", ForceHit},       {kArea, "Force", ForceSpell},
    {kRange, "Toxic", ToxicShot},       {kMelee, "Toxic", ToxicHit},       {kArea, "Toxic", ToxicSpell},
    {kArea, "Heal", HealSpell},         {kArea, "Buff", BuffSpell}};

void BuildEffect(SceneObject& root, const Effect& effect) {
  SceneObject& emitters = root.AddChild("Emitters");
  // Only the emitters are moved nearer. The root, which carries the controller, keeps its place.
  emitters.SetLocalZ(effect.category.nearer);
  effect.emit(emitters);
  SetDuration(root, effect.category.seconds);

  auto& controller = root.Add<ParticleEffectController>();
  // Collected once, so a system added to the root later would be unknown to the controller.
  for (ParticleSystem* system : root.GetAllInChildren<ParticleSystem>())
    controller.particleSystems.emplace_back(system);
  controller.isProjectile = effect.category.isProjectile;
  // Impacts and spells stop here and get neither a collider nor a body.
  if (!controller.isProjectile) return;
  // It meets the fighters alone: neither the interface nor a spent projectile shares their layer.
  root.Add<BoxCollider>(Vec3(0.2f));
  // The mask is taken from the layer the root has now, before the next line moves it to
  // "Projectiles". In the other order the projectile would collide with its own kind and miss the
  // fighters.
  root.Add<Body>().collidesWith = MaskOf(root.layer);
  root.layer = LayerNamed("Projectiles");
}

}  // namespace

void RegisterFightEffects() {
  for (const Effect& effect : kEffects) {
    // For Heal the path is "Fight/ParticleEffects/Area/Heal/ParticleEffect". The builder may keep
    // a reference to its effect because the table lives as long as the program.
    Resources::RegisterTemplate(
        fmt::format("Fight/ParticleEffects/{}/{}/ParticleEffect", effect.category.name, effect.name),
        [&effect](SceneObject& root) { BuildEffect(root, effect); });
  }
}

void RehearseEffects(SceneObject& parent) {
  // Puts the emitters of all effects under one parent, without the controllers, colliders and
  // bodies that BuildEffect adds.
  for (const Effect& effect : kEffects) effect.emit(parent);
  for (ParticleSystem* system : parent.GetAllInChildren<ParticleSystem>()) {
    // Cuts each system down to one particle at the very start, whatever its own bursts and rate
    // were.
    system->bursts = {{0, 1}};
    system->rate = 0;
    // The largest size is used and the curve over life dropped, as a curve that starts small, such
    // as the 0.25 of Swells, would shrink the particle at first.
    system->startSize = system->startSize.max;
    system->sizeOverLife.clear();
    // Replaces the fading of Swells as well, so the particles keep one faint alpha throughout.
    system->colorOverLife = {kWhite.WithAlpha(kRehearsalAlpha)};
  }
}

void BuildCoinGlitter(SceneObject& e) {
  e.layer = LayerNamed(theme::kInterfaceLayer);
  Shockwave(e, theme::kGold, 1.9f);
  Emitter(e, "sparkle", {0.3f, 0.6f}, {0.3f, 0.55f})
      .Colors({theme::kGold, kWhite})
      .Burst(10)
      .Radial({2.5f, 5}, 0.1f, 4)
      .Spin(180);
  // Longer than the 0.55 that the longest-lived sparkle may last.
  SetDuration(e, 0.6f);
}

void BuildBombExplosion(SceneObject& e) {
  e.layer = LayerNamed(theme::kInterfaceLayer);
  Shockwave(e, kWhite, 6);
  Emitter(e, "puff", {1, 1.7f}, {0.45f, 0.75f}, Life::Pops)
      .Colors({theme::kFadedInk, theme::kOrange, theme::kRed})
      .Burst(14)
      .Radial({3, 8}, 0.3f, 5)
      .Lift(4)
      .Tumble(120);
  // Made last and so drawn over the ring and the smoke, but gone after 0.25 seconds, while the
  // smoke goes on for up to 0.75 of the 0.8 seconds set below.
  Emitter(e, "pow", 3.6f, 0.25f, Life::Pops).Burst(1).Tumble();
  SetDuration(e, 0.8f);
}

}  // namespace fk
