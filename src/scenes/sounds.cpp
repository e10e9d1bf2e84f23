/*
 * Gives a scene's object one AudioPlayer with the clips it can play. The two public functions
 * choose the music and the scene's own list; AddPlayer loads the music, then the shared sounds,
 * then that list. The menu thus gets 1 + 8 + 6 = 15 entries and the fight 1 + 8 + 25 = 34.
 */
#include "scenes/sounds.h"

#include <span>
#include <string>
#include <string_view>

#include "core/general_actions.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene_object.h"
#include "scenes/theme.h"
#include "ui/audio_player.h"

namespace fk {
namespace {

// Dialogs survive scene loads and can open during a fight, so both scenes have their sounds.
constexpr std::string_view kSharedSounds[] = {theme::kClickSound,     "Unlocked",     "CookieUse",
                                              "ChallengeComplete",    "DailyRewards", "Dismiss",
                                              "ButtonWithCoinsClick", "MutagensSpend"};

// A name in these lists is also the end of a path under Audio/Effects/, so the two must change
// together.
constexpr std::string_view kMenuSounds[] = {"CraftItem", "DrinkUse",    "DrinkUseAcid",
                                            "Scanner",   "ChestReward", "CameraShutter"};

constexpr std::string_view kFightSounds[] = {
    "Force",          "Death",     "ElectricProjectile", "FearProjectile", "ForceProjectile", "ToxicProjectile",
    "ElectricMelee",  "FearMelee", "ForceMelee",         "ToxicMelee",     "ElectricArea",    "FearArea",
    "ForceArea",      "ToxicArea", "HealArea",           "BuffArea",       "CountdownFirst",  "CountdownSecond",
    "CountdownThird", "CoinsDrop", "CoinPickUp",         "Bomb",           "Victory",         "Defeat",
    "LevelUp"};

void AddPlayer(SceneObject& object, std::string music, std::span<const std::string_view> ownSounds) {
  // Each is played by the name of its clip.
  auto& effects = object.Add<AudioPlayer>().audioEffects;
  // Only this entry sets the loop and music flags; the effects below keep the defaults.
  effects.push_back({.loop = true, .playAsMusic = true, .clip = LoadAudioClip("Audio/Music/" + music)});
  // The arrays differ in length, so the first is made a span explicitly to give both items in the
  // braces one type.
  for (const auto names : {std::span<const std::string_view>(kSharedSounds), ownSounds}) {
    for (const std::string_view name : names)
      effects.push_back({.clip = LoadAudioClip("Audio/Effects/" + std::string(name))});
  }
}

}  // namespace

void AddMenuSounds(SceneObject& object) { AddPlayer(object, GeneralActions::kMenuMusic, kMenuSounds); }

void AddFightSounds(SceneObject& object) { AddPlayer(object, "FightMusic", kFightSounds); }

}  // namespace fk
