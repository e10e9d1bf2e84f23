// What the builders of the fight scene share among themselves.
#pragma once

#include "engine/template.h"
#include "ui/audio_player.h"

namespace fk {

class FightBackButtonHandler;

// On the line on which the fighters stand, one unit of the stage is seen as so many of the interface.
inline constexpr float kStageMagnification = 1.6f;

// Depths in the interface. Coins lie behind the action bar, so that they never take the tap that stops the power bar.
inline constexpr float kActionBarZ = -5;
inline constexpr float kPauseButtonZ = -10;

// The three roots, all inactive until a fight is set up.
SceneObject& BuildFightStage(SceneObject& scene, AudioPlayer& audioPlayer);
SceneObject& BuildFightHud(SceneObject& scene, FightBackButtonHandler& backButton);
SceneObject& BuildActionBar(SceneObject& scene);

// Each has the controller of its name.
SceneObject& BuildCoinDrops(SceneObject& hud);
SceneObject& BuildPowerBar(SceneObject& actionBar);

// Templates.
void RegisterFightBackgrounds();
void RegisterFightEffects();
void BuildNumberEffect(SceneObject& effect);
void BuildCountdown(SceneObject& countdown);
void BuildCoinGlitter(SceneObject& effect);
void BuildBombExplosion(SceneObject& effect);

// The device reads a picture, and prepares a way of drawing it, when it first meets it. So that no cast has to wait for
// that, these show everything once as the stage opens, too faint to be seen.
inline constexpr float kRehearsalAlpha = 0.004f;
void RehearseEffects(SceneObject& parent);
void RehearseNumbers(SceneObject& parent);

// For a template that points its +z at the stage's camera: a child that faces the same way as the interface, so that
// the interface's builders and units serve under it. Call MoveToStage when it is filled.
SceneObject& Billboard(SceneObject& root, float scale);
void MoveToStage(SceneObject& root);

}  // namespace fk
