/*
 * Turns the result of a fight action into clips, effects, tints and numbers. ApplyVisual keeps one
 * Playback in its own routine and awaits the defender's change, then the attacker's. For each,
 * Play picks a routine by the stat, the direction of the change and the kind of cast. Those
 * routines wait for the moment of release, show the change, and record in one shared field how
 * long the longest effect still needs. ApplyVisual sits out that time at the end, which is what
 * holds up its caller.
 */
#include "fight/presentation/fight_playback.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/clock.h"
#include "engine/collider.h"
#include "engine/render/material.h"
#include "fight/castable_in_fight.h"
#include "fight/player.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_cameras_controller.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "fight/presentation/number_effect.h"
#include "fight/presentation/particle_effect_controller.h"
#include "state/all_persistent_info.h"
#include "ui/visual_items_loader.h"

namespace fk::FightPlayback {
namespace {

constexpr float kCrossFadeSeconds = 0.1f;
constexpr float kTintSeconds = 0.33f;
// How long a number is left to be read before the fight goes on.
constexpr float kReadingSeconds = 1;
// A rest no longer than this becomes a wait of one frame.
constexpr float kNoWait = 0.0001f;
constexpr float kTriggerScale = 0.5f;
constexpr float kProjectileSpeed = 5;
// Health this close to zero counts as death, so float noise cannot leave a fighter standing.
constexpr float kDeadBelow = 1e-10f;
// A rate of 1 means no critical hit; the small excess absorbs rounding.
constexpr float kCriticalAbove = 1.00001f;
constexpr int kMaxLuckPercent = 100;
// Keeps float noise from tipping a whole percentage over to the next.
constexpr double kPercentTolerance = 1e-3;

// The name selects an ability type's effects and sounds.
struct Element {
  const char* name;
  Color tint;
};

Element ElementOf(TAbilityType type) {
  switch (type) {
    case TAbilityType::Electric: return {"Electric", {0.6f, 0.7f, 0.8f, 1}};
    case TAbilityType::Fear: return {"Fear", {0.7f, 0.1f, 0.5f, 1}};
    case TAbilityType::Force: return {"Force", {0.85f, 0.45f, 0.25f, 1}};
    case TAbilityType::Toxic: return {"Toxic", {0.35f, 0.55f, 0.1f, 1}};
  }
  // Any other type borrows the Force effects, with a grey tint.
  return {"Force", {0.7f, 0.7f, 0.7f, 1}};
}

// Fighters.

// 0 unless that state is playing or fading in.
float HowLongTillEnd(const IPlayer& player, std::string_view animationName) {
  const Animator& animator = *player.monsterAnimator;
  // The next state comes first: during a cross-fade the clip just started is the next one, and the
  // current one is on its way out. This also picks the new run when the same clip is restarted.
  for (const AnimatorStateInfo& state : {animator.GetNextAnimatorStateInfo(), animator.GetCurrentAnimatorStateInfo()}) {
    // A clip of 1.2 s at normalized time 0.25 has 0.9 s left. The clamp keeps a time past 1 from
    // giving a negative rest.
    if (state.IsName(animationName)) return state.length * (1 - Clamp01(state.normalizedTime));
  }
  return 0;
}

// A clip that is not playing counts as 0, so the maximum finds whichever of the two was started.
float HowLongTillHitOrDeathEnd(const IPlayer& player) {
  return std::max(HowLongTillEnd(player, "hit"), HowLongTillEnd(player, "death"));
}

void CrossFade(const IPlayer& player, std::string_view state) {
  player.monsterAnimator->CrossFadeInFixedTime(state, kCrossFadeSeconds);
}

// False for a model without the marker, so callers must cope with a release that never comes.
bool TriggerFires(const IPlayer& caster) {
  return caster.attackEffectIndicator && caster.attackEffectIndicator->localScale().x >= kTriggerScale;
}

void EnableColliders(const IPlayer& player, bool enable) {
  for (BoxCollider* collider : player.monsterVisual->GetAll<BoxCollider>()) collider->SetEnabled(enable);
}

// A monster's main colour is added to its picture, so black is no tint.
Routine TemporaryColorizeCharacter(std::vector<std::shared_ptr<Material>> materials, Color tint) {
  // The first step is taken at once, without waiting for a frame. At 0.033 s a frame, faded grows
  // by 0.1, so the tint is gone after about ten steps. The last step sets black exactly, so no
  // trace of the tint stays in the material.
  for (float faded = 0;; co_await NextFrame()) {
    faded = std::min(1.0f, faded + Time::delta() / kTintSeconds);
    for (const auto& material : materials) material->color = faded < 1 ? Lerp(tint, kBlack, faded) : kBlack;
    if (faded >= 1) co_return;
  }
}

void PlayHitOrDeath(const IPlayer& player, float HPTo) {
  const bool dies = HPTo < kDeadBelow;
  if (dies) Fight3DActions::PlaySound("Death");
  CrossFade(player, dies ? "death" : "hit");
}

// Effects.

ParticleEffectController& InstantiateEffect(std::string_view category, std::string_view name, const SceneObject& spot,
                                            std::string soundName) {
  SceneObject& object = VisualItemsLoader::LoadParticleEffect(category, name, spot.position(), spot.rotation());
  auto& effect = *Ref(object.Get<ParticleEffectController>());
  effect.effectSoundName = std::move(soundName);
  return effect;
}

// Uses the Force effect whatever the ability's type; only the tint of the victim tells the type in
// a melee attack.
ParticleEffectController& InstantiateMeleeParticleEffect(const SceneObject& meleeParticleSpot) {
  return InstantiateEffect("Melee", "Force", meleeParticleSpot, "Force");
}

ParticleEffectController& InstantiateAreaParticleEffect(const SceneObject& areaParticleSpot, const std::string& name) {
  return InstantiateEffect("Area", name, areaParticleSpot, name + "Area");
}

ParticleEffectController& InstantiateRangeParticleEffect(const SceneObject& rangeParticleSpot,
                                                         const std::string& name) {
  // For "Toxic" the flight sounds as "ToxicProjectile" and the splash as "ToxicMelee".
  auto& projectile = InstantiateEffect("Range", name, rangeParticleSpot, name + "Projectile");
  SceneObject& object = projectile.object();
  // Must come before the velocity is set, since forward() is read from the turned object.
  object.Rotate({90, 0, 0});
  Ref(object.Get<Body>())->velocity = object.forward() * kProjectileSpeed;
  projectile.projectileSplashEffectName = name;
  projectile.projectileSplashEffectSoundName = name + "Melee";
  return projectile;
}

void InstantiateNumberEffect(const SceneObject& numberEffectSpot, const std::string& stat, int value, bool isInstant,
                             bool isCritical, bool isPercentage) {
  SceneObject& number = VisualItemsLoader::LoadNumberEffect(numberEffectSpot.position(), {});
  number.LookAt(FightScreenToSceneObjectLinker::instance()->stage().main3DCamera->position());
  Ref(number.Get<NumberEffect>())->SetAndStartNumberEffect(stat, value, isInstant, isCritical, isPercentage);
}

// What an action did to one fighter.
struct Change {
  IPlayer& player;
  std::string stat;
  float from;
  float to;
  bool isSelfCasted;
};

// One run of ApplyVisual. It lives in that routine, and so outlives its own.
struct Playback {
  Routine Play(Change change);

  Routine PlaySelfAnimationWithAreaEffect(Change change, std::string effectName);
  Routine PlayLossWithoutAttack(Change change);
  Routine PlayRangedAttack(Change change);
  Routine PlayMeleeAttack(Change change);

  // Starts the caster's clip and ends at its moment of release, or with the clip if that never comes.
  Routine WindUp(std::string state);
  void PlayHitOrDeathWithColorize(const Change& change);
  void Impact(const Change& change);
  void Announce(const Change& change);
  // Keeps the longest time, not the sum, because the effects run side by side: 0.33, 1 and 0.8
  // give 1. The field serves both changes of an action, and time that passes after an entry is not
  // taken off it.
  void ExtendWait(float seconds) { waitForEffectToEndInSeconds = std::max(waitForEffectToEndInSeconds, seconds); }

  // The references hold because ApplyVisual's parameters own these objects for as long as the
  // Playback exists.
  const FightAction& action;
  IPlayer& attacker;
  const ICastableInFight& ability;
  float critRate;
  bool isInstant;
  OnStatChanged onStatChanged;
  Ref<Component> fightManager;
  // The longest of what is still playing.
  float waitForEffectToEndInSeconds = 0;
};

// Not a coroutine itself: it hands back the chosen routine, which gets its own copy of the change.
// A stat that matches no case yields an empty routine, so nothing is shown or reported.
Routine Playback::Play(Change change) {
  const std::string& stat = change.stat;
  const std::string harm = ElementOf(ability.type).name;
  const bool rose = change.to > change.from;
  if (stat == "HP" && change.to < change.from) {
    // A loss the caster inflicts on itself, or a tick of a delayed action, has no strike to show,
    // only the victim's reaction.
    if (change.isSelfCasted || !isInstant) return PlayLossWithoutAttack(change);
    return ability.isRanged ? PlayRangedAttack(change) : PlayMeleeAttack(change);
  }
  // Losses of HP have returned above, so HP here has risen or stayed the same.
  if (stat == "HP" || stat == "DSP") return PlaySelfAnimationWithAreaEffect(change, "Heal");
  if (stat == "ATK" || stat == "DEF" || stat == "LCK")
    return PlaySelfAnimationWithAreaEffect(change, rose ? "Buff" : harm);
  // The reverse of the stats above: a rise of CLD is shown as harm and a fall as a buff.
  if (stat == "CLD") return PlaySelfAnimationWithAreaEffect(change, rose ? harm : "Buff");
  return {};
}

Routine Playback::PlaySelfAnimationWithAreaEffect(Change change, std::string effectName) {
  co_await WindUp("self");
  // The caster makes the gesture, but the effect appears on the fighter whose stat changed. If the
  // clip ended without a release, there is no effect.
  if (TriggerFires(attacker)) {
    ExtendWait(InstantiateAreaParticleEffect(*change.player.monsterVisual, effectName).lifetime());
  }
  ExtendWait(HowLongTillEnd(attacker, "self"));
  Announce(change);
  // A dispel shows no number, so it needs no time for reading.
  if (change.stat != "DSP") ExtendWait(kReadingSeconds);
}

Routine Playback::PlayLossWithoutAttack(Change change) {
  PlayHitOrDeathWithColorize(change);
  // Gives the animator a frame to take up the new clip; its remaining time is read right after.
  co_await NextFrame();
  ExtendWait(HowLongTillHitOrDeathEnd(change.player));
  Announce(change);
  ExtendWait(kReadingSeconds);
}

Routine Playback::PlayRangedAttack(Change change) {
  const std::string effectName = ElementOf(ability.type).name;
  // ApplyVisual has switched off the colliders of both fighters. Only the target's come back on,
  // so the projectile can hit it but not the one who shoots.
  EnableColliders(change.player, true);
  co_await WindUp("attack_range");

  const bool released = TriggerFires(attacker);
  Ref<ParticleEffectController> projectile;
  if (released) projectile = InstantiateRangeParticleEffect(*attacker.attackEffectIndicator, effectName);
  while (projectile && !projectile->hasProjectileFinished) co_await NextFrame();
  // The reaction waits until the projectile has finished or is gone. Without a release there was
  // none to wait for, and the reaction follows the wind-up directly.
  Impact(change);
  co_await NextFrame();

  // Lets the attacker finish its clip, so that the victim's remaining time is read as late as
  // possible.
  if (const float rest = HowLongTillEnd(attacker, "attack_range"); rest > 0) co_await Seconds(rest);
  if (!released && attacker.attackEffectIndicator) {
    projectile = InstantiateRangeParticleEffect(*attacker.attackEffectIndicator, effectName);
  }
  if (projectile && projectile->projectileSplash) {
    ExtendWait(Ref(projectile->projectileSplash->Get<ParticleEffectController>())->lifetime());
  }
  ExtendWait(HowLongTillHitOrDeathEnd(change.player));
}

Routine Playback::PlayMeleeAttack(Change change) {
  co_await WindUp("attack_melee");
  const bool released = TriggerFires(attacker);
  Impact(change);
  if (!released) co_await NextFrame();
  // The spot is the attacker's own, as it marks where its strikes land.
  const Ref<ParticleEffectController> flash = InstantiateMeleeParticleEffect(*attacker.attackMeleeEffectSpot);

  if (const float rest = HowLongTillEnd(attacker, "attack_melee"); rest > 0) co_await Seconds(rest);
  // The flash may have ended and gone while the attacker's clip ran on.
  if (flash) ExtendWait(flash->lifetime());
  ExtendWait(HowLongTillHitOrDeathEnd(change.player));
}

Routine Playback::WindUp(std::string state) {
  CrossFade(attacker, state);
  co_await NextFrame();
  const float animationTime = HowLongTillEnd(attacker, state);
  // With a clip of 1 s whose marker reaches the trigger scale at 0.4 s, this ends at about 0.4 s;
  // without a marker it takes the full second. If the clip is not playing, the time is 0 and the
  // loop is skipped.
  for (float timer = 0; timer < animationTime && !TriggerFires(attacker); timer += Time::delta()) co_await NextFrame();
}

void Playback::PlayHitOrDeathWithColorize(const Change& change) {
  fightManager->StartRoutine(TemporaryColorizeCharacter(change.player.monsterMaterials, ElementOf(ability.type).tint));
  PlayHitOrDeath(change.player, change.to);
  // Nothing awaits the tint routine, so its length is entered here.
  ExtendWait(kTintSeconds);
}

void Playback::Impact(const Change& change) {
  PlayHitOrDeathWithColorize(change);
  FightScreenToSceneObjectLinker::instance()->cameras().ShakeCameras();
  Announce(change);
}

// Floats the number, which a dispel does not have, and reports the change.
void Playback::Announce(const Change& change) {
  const int difference = StatDiffForDisplay(change.stat, change.from, change.to);
  if (change.stat != "DSP") {
    // Only a flat change of HP can be marked as critical; a percentage or another stat is not,
    // even at a rate of 1.5.
    const bool isCritical = critRate > kCriticalAbove && !action.isPercent && action.stat() == "HP";
    InstantiateNumberEffect(*change.player.statNumberEffectSpot, action.stat(), difference, isInstant, isCritical,
                            change.stat == "LCK");
  }
  // Reported for a dispel as well, although no number was shown.
  onStatChanged(change.player, action.stat(), difference, isInstant, change.isSelfCasted);
}

}  // namespace

int StatDiffForDisplay(const std::string& stat, float from, float to) {
  const int points = RoundToInt(to - from);
  if (stat != "LCK") return points;
  // With an impact of 0.005, a gain of 3 points is 1.5 percent and shows as 2, while a loss of 3
  // shows as -1, since ceil rounds upwards. A product of 3.0000001 stays 3 thanks to the
  // tolerance. Only gains are capped.
  const double percent = static_cast<double>(AllPersistentInfo::instance().luckPointImpact) * points * 100;
  return static_cast<int>(std::min<double>(kMaxLuckPercent, std::ceil(percent - kPercentTolerance)));
}

Routine ApplyVisual(std::shared_ptr<FightAction> action, std::shared_ptr<IPlayer> attacker,
                    std::shared_ptr<IPlayer> defender, float critRate, std::shared_ptr<const ICastableInFight> ability,
                    bool isInstant, OnStatChanged onStatChanged, Ref<Component> fightManager) {
  Playback playback{*action, *attacker, *ability, critRate, isInstant, onStatChanged, fightManager};
  EnableColliders(*attacker, false);
  EnableColliders(*defender, false);

  co_await playback.Play({*defender, action->defenderStat, action->defenderFrom, action->defenderTo, false});
  // Cleared only after the change has been played; Play finds no case for a cleared stat.
  action->defenderStat.clear();
  co_await playback.Play({*attacker, action->attackerStat, action->attackerFrom, action->attackerTo, true});
  action->attackerStat.clear();

  const float rest = playback.waitForEffectToEndInSeconds;
  co_await (rest > kNoWait ? Seconds(rest) : NextFrame());
}

Routine ApplyVisualWithNoEffect(std::shared_ptr<IPlayer> attacker) {
  CrossFade(*attacker, "self");
  // As in WindUp, the clip's time is read a frame after the cross-fade starts.
  co_await NextFrame();
  co_await Seconds(HowLongTillEnd(*attacker, "self"));
}

}  // namespace fk::FightPlayback
