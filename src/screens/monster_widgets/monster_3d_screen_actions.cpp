/*
 * Shows a monster's model, with a companion if there is one, and lets a finger turn it or tap it
 * to make it move and speak. ShowMonster loads the models, or, for the monster already shown, puts
 * back the animation states that SaveAnimationTime stored; the dust resumes either way. Touch down
 * resets the measurements, each move turns the model and adds to the distance, and touch up
 * decides from time and distance whether it was a tap.
 */
#include "screens/monster_widgets/monster_3d_screen_actions.h"

#include <array>

#include "dialogs/speech_bubble.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/text.h"
#include "records/owned_monster.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kDegreesPerInch = -80;
constexpr float kLongestTapSeconds = 0.2f;
constexpr float kLongestTapInches = 0.1f;
// A share of the clip that is left.
constexpr float kSelfFade = 0.1f;

constexpr double kHurtHealthShare = 0.8;
constexpr float kComplaintSeconds = 3.5f;
constexpr float kShortestTalkSeconds = 2;
constexpr float kTalkSecondsPerCharacter = 0.07f;
// Each gets the monster's name as {0} and its gang as {1}.
constexpr std::array smallTalkPhrases = {"SMALLTALK_HELLO", "SMALLTALK_HOW_DO_YOU_DO", "SMALLTALK_I_WANT_TO_FIGHT",
                                         "SMALLTALK_GANG"};
// By TMonsterType.
constexpr std::array gangs = {"none", "GANG_SLIMES", "GANG_SPOOKS", "GANG_FUNKIES"};

// Saved particles are used once: the exchange empties the store, so a later call without a new
// save just plays.
void ResumeDust(ParticleSystem& dust, std::vector<Particle>& saved) {
  dust.Play();
  if (!saved.empty()) dust.SetParticles(std::exchange(saved, {}));
}

}  // namespace

// Leaves the animator alone, because the loader receives it while the arguments of this call are
// still being evaluated.
void Monster3DScreenActions::Figure::Place(SceneObject& model, SceneObject& holder) {
  visual = model;
  model.SetParent(&holder, Keep::LocalPose);
  model.SetLocalPosition({});
  model.SetLocalRotation({});
  model.SetLocalScale(1);
  model.SetLayerRecursively(holder.layer);
}

void Monster3DScreenActions::Figure::Save() {
  if (animator) savedState = animator->GetCurrentAnimatorStateInfo();
}

void Monster3DScreenActions::Figure::Restore() const {
  if (animator && savedState) animator->Play(savedState->fullPathHash, savedState->normalizedTime);
}

// Clears the animator and the saved state along with the model, so the next model does not take up
// the old one's animation.
void Monster3DScreenActions::Figure::Destroy() {
  if (visual) visual->Destroy();
  *this = {};
}

void Monster3DScreenActions::ShowMonster(int monsterId, int companionId) {
  if (monsterId == currentMonsterId_) {
    monster_.Restore();
    companion_.Restore();
  } else {
    // Has to come before the load: it resets the whole figure and would wipe an animator set by
    // the loader.
    DestroyMonster();
    monster_.Place(VisualItemsLoader::LoadMonster3DVisual(monsterId, monster_.animator), *monsterHolder);
    currentMonsterId_ = monsterId;
    DestroyCompanion();
    if (companionId != -1) {
      companion_.Place(VisualItemsLoader::LoadCompanion3DVisual(companionId, companion_.animator), *companionHolder);
    }
  }
  ResumeDust(*dustParticlesInFront, dustParticlesInFrontCached_);
  ResumeDust(*dustParticlesBehind, dustParticlesBehindCached_);
}

void Monster3DScreenActions::DestroyMonster() {
  monster_.Destroy();
  // Without this, asking for the same monster again would count as already shown and load nothing.
  currentMonsterId_ = -1;
}

void Monster3DScreenActions::SaveAnimationTime() {
  monster_.Save();
  companion_.Save();
  dustParticlesInFrontCached_ = dustParticlesInFront->particles();
  dustParticlesBehindCached_ = dustParticlesBehind->particles();
}

void Monster3DScreenActions::PlaySelfAnimation() {
  if (monster_.animator) monster_.animator->CrossFade("self", kSelfFade);
}

void Monster3DScreenActions::OnRotatorTouchDown(ITouchable*, TouchAndMouse touch) {
  rotatorPrevPosX_ = touch.position.x;
  // Distances are divided by this, so a reading of 1 or less, zero included, gives way to the
  // default.
  dpi_ = Screen::dpi() > 1 ? Screen::dpi() : kDefaultDpi;
  rotatorTouchDownTime_ = Time::unscaled();
  rotatorTotalDeltaX_ = 0;
}

// At 160 dots per inch, 40 pixels to the right are a quarter of an inch and turn the model by -20
// degrees. The total adds up absolute distances, so a finger that goes out and comes back is still
// no tap.
void Monster3DScreenActions::OnRotatorTouchMove(ITouchable*, TouchAndMouse touch) {
  const float moved = touch.position.x - std::exchange(rotatorPrevPosX_, touch.position.x);
  if (monster_.visual) monster_.visual->Rotate({0, moved * kDegreesPerInch / dpi_, 0});
  rotatorTotalDeltaX_ += std::abs(moved);
}

void Monster3DScreenActions::OnRotatorTouchUp(ITouchable* sender, TouchAndMouse touch) {
  // Counts the last stretch of movement before the tap is judged.
  OnRotatorTouchMove(sender, touch);
  const bool isTap = Time::unscaled() - rotatorTouchDownTime_ < kLongestTapSeconds &&
                     rotatorTotalDeltaX_ / dpi_ < kLongestTapInches && touch.touchDownWasInThisElement &&
                     touch.touchWasReal;
  if (!isTap) return;
  PlaySelfAnimation();
  Speak();
}

void Monster3DScreenActions::Speak() const {
  const auto monster = AllPersistentInfo::instance().userOwnedMonsters.Find(currentMonsterId_);
  if (!monster || !monster->baseMonster()) return;
  SpeechBubble* const bubble = MonsterDisplay::MainScreenBubble();
  if (!bubble) return;

  // With a maximum of 50, a monster at 39 counts as hurt. The random draw lets a hurt one make
  // small talk too.
  if (monster->currentHealth < kHurtHealthShare * monster->maxHealth() && Random::Range(0, 1) > 0.5f) {
    bubble->ShowSpeech(Translate("BUBBLE_MONSTER_NOT_FULL_HP"),
                       {&MonsterDisplay::NamePanel(), &MonsterNameAndHPActions::ShowHealthInventoryPopup},
                       kComplaintSeconds);
    return;
  }
  // The type serves as an index, so the gangs must keep the order of the enum; at() throws for a
  // type beyond the table.
  const std::string text =
      Translate(smallTalkPhrases[Random::Exclusive(0, smallTalkPhrases.size())], monster->displayName(),
                Translate(gangs.at(static_cast<size_t>(monster->baseMonster()->type))));
  // Counts UTF-16 units rather than bytes, so letters of several bytes do not stretch the time. A
  // text of 40 stays for 2.8 seconds; one of 20 would get 1.4 and is raised to 2.
  const float readingSeconds = static_cast<float>(ToUtf16(text).size()) * kTalkSecondsPerCharacter;
  bubble->ShowSpeech(text, nullptr, std::max(kShortestTalkSeconds, readingSeconds));
}

}  // namespace fk
